#pragma once
// The track builder: when it starts it lays out a test track from the scene's templates:
// platforms end to end, three gate groups with their numbers, a long bridge after the fifth
// platform, and the scene's finish platform moved to the end.
#include <map>
#include <string>

#include "platform/scene/blueprint.h"
#include "platform/scene/component.h"

namespace pf {
class SceneObject;
}

namespace game {

class LevelGenerator : public pf::Component {
public:
    static constexpr const char* kTypeName = "LevelGenerator";

    // ---- the layout, in single precision as it was tuned ----
    static constexpr float kTrackLength = 227.14622f;
    static constexpr float kPlatformStep = 27.02437f;   // one platform's length
    static constexpr float kPlatformOffset = -60;       // platform centre from the running z
    static constexpr int kGatePlatform = 5;             // its placement also places gates and bridge
    static constexpr float kGate1X = 3;
    static constexpr float kGateOffsets[3] = {-40, -30, -20};
    static constexpr int kFirstGateNumber = 2, kSecondGateNumber = 3;
    static constexpr int kThirdGroupFirst = 15, kThirdGroupOthers = 10;
    static constexpr float kHalfPlatform = 13.512185f;
    static constexpr int kBridgeSize = 65;              // planks; a plank is 2 units long
    static constexpr float kBridgeHalfLength = 65;
    static constexpr float kBridgeSkip = 130, kBridgeSkipGap = 2;
    static constexpr float kFinalBack = -27.02437f, kFinalGap = -32;

    const pf::Blueprint* platform = nullptr;
    const pf::Blueprint* gate1 = nullptr;               // a gate group, placed twice
    const pf::Blueprint* gate2 = nullptr;
    const pf::Blueprint* prefabStandSaw = nullptr;      // not placed by the builder
    const pf::Blueprint* prefabEnemyStandalone = nullptr;  // not placed by the builder
    const pf::Blueprint* enemyPlatform = nullptr;       // not placed by the builder
    const pf::Blueprint* bridge = nullptr;              // carries a BridgeController
    pf::SceneObject* finalPlatform = nullptr;           // in the scene already: moved, not copied
    float length = 0;                                   // the track's length, set at start

    // Builds the track. A missing template leaves its pieces out (said once in the log);
    // the rest of the track is laid all the same.
    void onStart() override;

private:
    enum class Piece { kPlatform, kGate1, kGate2, kBridge };
    void placeGatesAndBridge(float d);
    // A copy at `at`, named after its template with its number among that template's copies
    // ("TrackPlatform 1" ... "TrackPlatform 5"), or none (said once per piece) when the scene
    // gave no template.
    pf::SceneObject* place(Piece piece, pf::Vec3 at);
    void sizeBridge(pf::SceneObject& copy);
    bool saidMissing_[4] = {};
    std::map<std::string, int> copiesOf_;  // copies laid so far, by template name
};

}  // namespace game
