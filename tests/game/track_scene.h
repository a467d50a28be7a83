#pragma once
// The queen's test level with a track under her: the rig gets the falling body and the box
// of the real Rig template, so that it rests on solid platforms and drops through gaps.
#include <string>

#include "tests/game/queen_scene.h"

namespace queentest {

class TrackScene : public QueenScene {
protected:
    pf::RigidBody* rigBody = nullptr;

    TrackScene() {
        rigBody = rig.add<pf::RigidBody>();
        rigBody->useGravity = true;
        rigBody->constraints = pf::FreezeRotation;
        auto* box = rig.add<pf::BoxVolume>();
        box->center = {0, 0.25f, 0};
        box->size = {0.5f, 0.5f, 0.5f};
    }

    // A solid slab with its top at height 0, from x0 to x1 and from z0 to z1.
    pf::SceneObject& addPlatform(float x0, float x1, float z0, float z1) {
        pf::SceneObject& slab = engine.world.create("Platform" + std::to_string(++platforms_));
        slab.setPosition({(x0 + x1) / 2, 0, (z0 + z1) / 2});
        auto* box = slab.add<pf::BoxVolume>();
        box->center = {0, -0.5f, 0};
        box->size = {x1 - x0, 1, z1 - z0};
        return slab;
    }

    // Runs the level at the run speed until `seconds` of game time have passed.
    void walk(float seconds, float speed = 20) {
        mover->speedZ = speed;
        frames(static_cast<int>(seconds / kFrame + 0.5f));
    }

    // Puts the queen at world x (as steering does) and keeps her there.
    void steerTo(float x) {
        const pf::Vec3 at = queenObject.position();
        queenObject.setPosition({x, at.y, at.z});
    }

private:
    int platforms_ = 0;
};

}  // namespace queentest
