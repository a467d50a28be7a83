#pragma once
// A level built in code around the real templates, shared by the benchmarks: the rig with the
// queen and the crowd group, and a row of triggers along the track that every follower
// passes through.
#include <memory>

#include "game/core/queen_handler.h"
#include "game/core/z_mover.h"
#include "game/game_registry.h"
#include "game/meta/audio_manager.h"
#include "platform/content/content_loader.h"
#include "platform/engine/engine.h"
#include "platform/physics/box_volume.h"
#include "platform/physics/rigid_body.h"

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr int kTriggers = 300;
constexpr float kTriggerSpacing = 4;
constexpr float kTrackLength = kTriggers * kTriggerSpacing;

// The engine with the real templates and the audio manager, as every level has it, first.
struct BenchContent {
    pf::Engine engine;
    pf::Registry registry;
    std::shared_ptr<pf::ContentLoader> content;

    BenchContent() {
        pf::registerPlatformComponents(registry);
        game::registerGameComponents(registry);
        content = pf::setUpContent(engine, registry, RETINUE_CONTENT_DIR);
        engine.world.create("AudioManager").add<game::AudioManager>();
    }
};

// The rig walking at run speed with the queen on it, her body carried; her handler is the
// caller's to add once her other parts are on.
struct QueenRig {
    pf::SceneObject* rig;
    pf::SceneObject* queen;
    pf::RigidBody* body;
};

inline QueenRig makeQueenRig(pf::World& w) {
    pf::SceneObject& rig = w.create("Rig");
    rig.add<game::ZMover>()->speedZ = 20;
    pf::SceneObject& q = w.create("Queen", &rig);
    q.setTag("Queen");
    auto* body = q.add<pf::RigidBody>();
    body->setKinematic(true);
    return {&rig, &q, body};
}

struct CrowdLevel : BenchContent {
    pf::SceneObject* rig = nullptr;
    pf::SceneObject* group = nullptr;
    game::QueenHandler* queen = nullptr;

    CrowdLevel() {
        pf::World& w = engine.world;
        const QueenRig made = makeQueenRig(w);
        rig = made.rig;
        pf::SceneObject& q = *made.queen;
        q.add<pf::BoxVolume>()->size = {0.8f, 2, 0.8f};
        group = &w.create("CrowdGroup", rig);
        queen = q.add<game::QueenHandler>();
        queen->PrefabCrowd = &content->loadTemplate("CrowdMember");
        queen->CrowdGroup = group;
        for (int i = 0; i < kTriggers; ++i) {
            pf::SceneObject& t = w.create("Marker");
            t.setTag("MoveMid");
            auto* box = t.add<pf::BoxVolume>();
            box->isTrigger = true;
            box->size = {18, 3, 0.5f};
            t.setPosition({0, 1, (i + 1) * kTriggerSpacing});
        }
        engine.frame(kFrame);  // the queen starts and makes her pool
    }

    void order(int count, int batch) {
        queen->targetSizeToCreate = count;
        queen->countToMake = batch;
        queen->timerDelaySpawn = 0.02f;
    }
    void grow(int followers) {
        order(followers, (followers + 9) / 10);
        while (queen->groupSize < followers) engine.frame(kFrame);
        for (int i = 0; i < 40; ++i) engine.frame(kFrame);  // everyone has taken its slot
    }
    // The rig runs along the track and starts over at its end.
    void frame() {
        engine.frame(kFrame);
        if (rig->position().z > kTrackLength) rig->setPosition({0, 0, 0});
    }
};

}  // namespace
