#pragma once
// A wall across the track, built of blocks, that shows how many followers it takes to break
// it ("-N"). Thrown enough followers it comes apart and its blocks are pushed on down the track.
#include <vector>

#include "platform/look/material.h"
#include "platform/scene/blueprint.h"
#include "platform/scene/component.h"

namespace pf {
class BoxVolume;
class SceneObject;
}  // namespace pf

namespace game {

class AudioManager;

class TembokController : public pf::Component {
public:
    static constexpr const char* kTypeName = "TembokController";

    // The wall's fixed shape: rows of one-unit blocks, and its trigger standing in front.
    static constexpr int kDefaultRows = 8;
    static constexpr float kBreakForce = 500;  // newtons along +z on every block, one step

    int quantity = 0;                          // followers needed; never changed at run time
    int column = 1;                            // blocks per row
    float wallWidth = 1;                       // along x, world units
    const pf::Blueprint* prefabCube = nullptr; // one block: a rigid body held by its constraints
    pf::SceneObject* text = nullptr;           // carries the 3D text label "-N"
    pf::Materials possibleMaterials;           // block colours, taken in turn
    pf::BoxVolume* boxCollider = nullptr;      // the wall's own trigger, sized at start

    // Builds the blocks row after row. Without a block template the wall stands as a bare
    // trigger and label; without materials the blocks keep the template's look. Both are
    // logged once.
    void onStart() override;

    // Runs the label from `quantity` down to `targetValue` in 1 / multSpeed s, in whole
    // numbers, ending on the target exactly; a target of 0 hides the label afterwards.
    pf::Routine updateText(int targetValue, float multSpeed);
    // The count-down of a wall that held: to `newValue` in 0.5 s.
    void updateWallValue(int newValue);
    // Breaks the wall: frees every block, runs the label to 0 and pushes the blocks away.
    // Breaking twice pushes twice; the wall keeps no flag.
    void scheduleDestroy();
    pf::Routine DestroyWall();

    // Read by tests and benchmarks.
    const std::vector<pf::SceneObject*>& cubes() const { return allCubes; }

private:
    int jumlahRow = kDefaultRows;
    std::vector<pf::SceneObject*> allCubes;
    AudioManager* audioManager = nullptr;

    void sizeTrigger();
    void buildBlocks();
};

}  // namespace game
