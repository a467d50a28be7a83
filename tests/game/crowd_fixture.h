#pragma once
// A tiny level for crowd member tests: a rig with a crowd group, members hung under it, and
// the real loop driven in frames of 1/16 s (exact in binary, so run times land on the frame).
#include <gtest/gtest.h>

#include "game/core/crowd_controller.h"
#include "game/core/queen_handler.h"
#include "platform/anim/animation_player.h"
#include "platform/engine/engine.h"
#include "platform/physics/box_volume.h"
#include "platform/physics/rigid_body.h"
#include "tests/support/expect_near.h"

namespace crowdtest {

constexpr float kFrame = 1.f / 16.f;

using testsupport::expectNear;

class CrowdFixture : public ::testing::Test {
protected:
    pf::Engine engine;
    pf::SceneObject& rig = engine.world.create("Rig");
    pf::SceneObject& group = engine.world.create("CrowdGroup", &rig);

    CrowdFixture() {
        engine.log.keepLines(true);
        game::QueenHandler::activeBridge = nullptr;
        game::QueenHandler::temporaryMinus = 0;
    }
    ~CrowdFixture() override {
        game::QueenHandler::activeBridge = nullptr;
        game::QueenHandler::temporaryMinus = 0;
    }

    // A member as the template makes it: a kinematic body, its own box, the named children.
    game::CrowdController& addMember(pf::Vec3 slot) {
        pf::SceneObject& m = engine.world.create("CrowdMember", &group);
        m.add<pf::AnimationPlayer>();
        auto* body = m.add<pf::RigidBody>();
        body->setKinematic(true);
        body->useGravity = false;
        body->constraints = pf::FreezeRotation;
        m.add<pf::BoxVolume>()->size = {0.6f, 2, 0.6f};
        for (const char* name : {"ps_changeColor 2", "Trail", "ps_fightSmall", "Human"})
            engine.world.create(name, &m);
        engine.world.create("ps_DeadBlue", &m).setActive(false);
        pf::SceneObject& gymnist = engine.world.create("gymnist", &m);
        gymnist.add<pf::BoxVolume>()->setEnabled(false);
        pf::SceneObject& merge = engine.world.create("ps_crowdCombine", &m);
        merge.setActive(false);
        auto* c = m.add<game::CrowdController>();
        c->ps_crowdCombine = &merge;
        c->setBaseLocalPosition(slot, slot);
        return *c;
    }

    // An enemy figure as the lone enemy template has it.
    pf::SceneObject& addEnemy(pf::Vec3 at) {
        pf::SceneObject& e = engine.world.create("Enemy");
        e.add<pf::AnimationPlayer>();
        for (const char* name : {"gymnist", "Human", "ps_fightSmall"}) engine.world.create(name, &e);
        engine.world.create("ps_DeadBrown", &e).setActive(false);
        e.setPosition(at);
        return e;
    }

    static std::string animState(const game::CrowdController& c) {
        return c.object().get<pf::AnimationPlayer>()->currentState();
    }
    static bool childActive(const pf::SceneObject& o, const char* name) {
        return o.childNamed(name)->activeSelf();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(kFrame);
    }
    void seconds(float s) { frames(static_cast<int>(s / kFrame + 0.5f)); }

    bool logged(const std::string& line) const {
        for (const auto& l : engine.log.lines())
            if (l == line) return true;
        return false;
    }
};

}  // namespace crowdtest
