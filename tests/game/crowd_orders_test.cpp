// Orders and their arrivals: each run ends where, when and facing as the rule says.
#include <set>

#include "game/track/gate_handler.h"
#include "tests/game/crowd_fixture.h"

using namespace crowdtest;
using game::CrowdController;
using game::QueenHandler;

namespace {

// Order tests share the one-member rig of the base fixture. A member first spends one frame taking
// its slot, then gets its order, and the frame count after that decides which state the test
// expects. The owed planks and the active bridge are static fields of QueenHandler, so they carry
// over from one member to the next within a test.
class CrowdOrders : public CrowdFixture {
protected:
    // A bridge's red gate: the gate object with the counting child "ParentGate_red_bridge".
    game::GateHandler& addRedGate(int quantity, pf::Vec3 at) {
        // The tag and the trigger box sit on the gate object while the count sits on its child.
        // The returned handler is therefore the child's, and tests reach the gate itself through
        // object().parent().
        pf::SceneObject& gate = engine.world.create("RedGate");
        gate.setTag("RedGateBridge");
        auto* box = gate.add<pf::BoxVolume>();
        box->isTrigger = true;
        box->size = {6, 4, 1};
        gate.setPosition(at);
        auto* counter = engine.world.create("ParentGate_red_bridge", &gate).add<game::GateHandler>();
        counter->quantity = quantity;
        return *counter;
    }
};

TEST_F(CrowdOrders, APlankTurnsLiesBehindItsSpotAndCountsAsOwedWithoutARedGate) {
    CrowdController& c = addMember({0, 0, -1});
    frames(1);
    c.MoveToBridge({3, 0, 20}, 0);
    seconds(1);
    EXPECT_EQ(c.state, 2);
    EXPECT_EQ(c.object().parent(), nullptr);
    EXPECT_EQ(animState(c), "bridge_pose");
    EXPECT_NEAR(c.object().euler().y, 270, 1e-3f);
    // Facing -x after the turn, two units back in its own axes is two units towards +x.
    expectNear(c.object().position(), {5, 0, 20});
    // The fixture starts with activeBridge null, so this plank has no gate to count against and is
    // added to temporaryMinus instead.
    EXPECT_EQ(QueenHandler::temporaryMinus, 1);
    EXPECT_TRUE(logged("temporary minus"));
}

TEST_F(CrowdOrders, OwedPlanksAreSettledWithTheFirstPlankThatKnowsTheRedGate) {
    // At z 200 the gate is far beyond the planks at z 30, so no member touches it and activeBridge
    // stays null until the test sets it.
    game::GateHandler& gate = addRedGate(10, {0, 0, 200});
    for (int i = 0; i < 3; ++i) {
        CrowdController& c = addMember({float(i), 0, -1});
        frames(1);
        c.MoveToBridge({0, 0, 30}, 0);
        seconds(1);
    }
    EXPECT_EQ(QueenHandler::temporaryMinus, 3);
    EXPECT_EQ(gate.quantity, 10);
    // The active bridge is the gate object, not the child that holds the count.
    QueenHandler::activeBridge = gate.object().parent();
    CrowdController& last = addMember({0, 0, -2});
    frames(1);
    last.MoveToBridge({0, 0, 32}, 0);
    seconds(1);
    // The fourth plank pays for itself and the three owed: 10 - (3 + 1) = 6, and the debt goes
    // back to zero.
    EXPECT_EQ(gate.quantity, 6);
    EXPECT_EQ(QueenHandler::temporaryMinus, 0);
}

TEST_F(CrowdOrders, TouchingTheRedGateGlidesItByThePlanksStillNeeded) {
    struct Case {
        int quantity, owed;
        float glide;
        int left;
    };
    // With 5 needed and 2 owed, the touch leaves 3 and the gate glides 10 units. With nothing
    // needed the gate stays where it is and the debt of 2 is left untouched.
    for (Case k : {Case{5, 2, 10, 3}, Case{0, 2, 0, 0}}) {
        SCOPED_TRACE(k.quantity);
        QueenHandler::temporaryMinus = k.owed;
        game::GateHandler& gate = addRedGate(k.quantity, {0, 1, 10});
        CrowdController& c = addMember({0, 0, -1});
        frames(1);
        // The slot is at z -1, so a rig at z 11 puts the member at z 10, in the middle of the
        // gate's one unit deep box.
        rig.setPosition({0, 0, 11});
        frames(1);
        EXPECT_TRUE(logged("Red Gate Bridge"));
        EXPECT_EQ(QueenHandler::activeBridge, gate.object().parent());
        EXPECT_EQ(gate.quantity, k.left);
        EXPECT_EQ(QueenHandler::temporaryMinus, k.quantity < 1 ? k.owed : 0);
        seconds(0.25f);
        EXPECT_NEAR(gate.object().parent()->position().z, 10 + k.glide, 1e-4f);
        engine.world.destroy(gate.object().parent());
        engine.world.destroy(&c.object());
        // The rig goes back to the start so that the next case's member does not begin inside its
        // new gate.
        rig.setPosition({0, 0, 0});
        frames(1);
    }
}

TEST_F(CrowdOrders, AWallRunEndsNearItsPointInAThrownPose) {
    std::set<std::string> poses;
    // The end point and pose vary from run to run. Forty runs make it very unlikely that one of
    // the three poses is missing from the set compared at the end.
    for (int i = 0; i < 40; ++i) {
        CrowdController& c = addMember({0, 0, -1});
        frames(1);
        c.MoveToWall({2, 3, 80}, i % 2 == 0);
        seconds(0.6f);
        ASSERT_EQ(c.state, 7);
        // The bounds are the ordered point (2, 3) give or take 3 in x and 4 in y.
        pf::Vec3 p = c.object().position();
        EXPECT_GE(p.x, -1 - 1e-4f);
        EXPECT_LE(p.x, 5 + 1e-4f);
        EXPECT_GE(p.y, -1 - 1e-4f);
        EXPECT_LE(p.y, 7 + 1e-4f);
        poses.insert(animState(c));
        // On arrival the body is handed over to physics: it is no longer kinematic, its rotation
        // is unfrozen, and the member's own box gives way to the one on "gymnist".
        auto* body = c.object().get<pf::RigidBody>();
        EXPECT_FALSE(body->isKinematic());
        EXPECT_EQ(body->constraints, 0);
        EXPECT_FALSE(c.object().get<pf::BoxVolume>()->enabled());
        EXPECT_TRUE(c.object().childNamed("gymnist")->get<pf::BoxVolume>()->enabled());
        engine.world.destroy(&c.object());
    }
    EXPECT_EQ(poses, (std::set<std::string>{"breakWall_Pose1", "breakWall_Pose2", "breakWall_Pose3"}));
}

TEST_F(CrowdOrders, AChargeKillsTheFighterAndItsEnemyASecondAfterArrival) {
    // Both delays must give the same timing, which shows that the argument has no effect.
    for (float delay : {0.f, 2.f}) {
        SCOPED_TRACE(delay);
        pf::SceneObject& enemy = addEnemy({1, 0, 12});
        CrowdController& c = addMember({0, 0, -1});
        frames(1);
        c.AttackArmy(&enemy, delay);  // the delay is not used
        frames(1);
        EXPECT_EQ(c.state, 3);
        seconds(0.25f);
        EXPECT_EQ(enemy.get<pf::AnimationPlayer>()->currentState(), "fight1");
        seconds(0.25f);
        EXPECT_EQ(c.state, 2);
        // The fighter stops one unit short of the enemy at z 12.
        expectNear(c.object().position(), {1, 0, 11});
        seconds(1);
        EXPECT_FALSE(childActive(c.object(), "Human"));
        EXPECT_FALSE(childActive(c.object(), "gymnist"));
        EXPECT_TRUE(childActive(c.object(), "ps_DeadBlue"));
        EXPECT_FALSE(childActive(c.object(), "ps_fightSmall"));
        EXPECT_TRUE(childActive(enemy, "ps_DeadBrown"));
        EXPECT_TRUE(childActive(enemy, "ps_fightSmall"));  // an enemy keeps its dust
        EXPECT_FALSE(childActive(enemy, "Human"));
        EXPECT_TRUE(c.object().activeSelf());
        engine.world.destroy(&enemy);
        engine.world.destroy(&c.object());
        frames(1);
    }
}

// A follower sent to a saw stand has left the count: it runs to its place around the stand,
// faces it and dies there, so it never stands on a slot that a new follower takes.
TEST_F(CrowdOrders, SawStandVictimsRunToTheirAngleAroundTheStandAndDie) {
    const pf::Vec3 stand{2, 0, 30};
    std::vector<CrowdController*> victims;
    for (int i = 0; i < 5; ++i) victims.push_back(&addMember({float(i) - 2, 0, -1}));
    frames(1);
    for (int i = 0; i < 5; ++i) victims[i]->MoveToStandSaw(stand, -120.f + 60.f * i);
    for (CrowdController* c : victims) {  // out of the crowd at once
        EXPECT_EQ(c->object().parent(), nullptr);
        EXPECT_EQ(c->state, 12);
    }
    // Seven frames of 1/16 s, one short of the half second run, so the victims are still on their
    // way. The next frame brings them in.
    seconds(0.4375f);
    EXPECT_EQ(victims[0]->state, 12);
    frames(1);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        CrowdController& c = *victims[i];
        const float a = (-120.f + 60.f * i) * 3.14159265f / 180.f;
        const float r = CrowdController::kSawRingRadius;
        EXPECT_EQ(c.state, 2);
        // Angles turn from +x towards -z: 0 degrees is at x + r, and 60 degrees is at x + 0.5 r, z
        // - 0.87 r.
        expectNear(c.object().position(), {stand.x + std::cos(a) * r, 0, stand.z - std::sin(a) * r});
        // It faces the stand.
        pf::Vec3 towards = normalized(stand - c.object().position());
        expectNear(c.object().forward(), towards, 1e-3f);
    }
    seconds(1.1f);
    for (CrowdController* c : victims) {
        EXPECT_FALSE(childActive(c->object(), "Human"));
        EXPECT_TRUE(childActive(c->object(), "ps_DeadBlue"));
    }
}

TEST_F(CrowdOrders, TheTrailSpotIsAboveAndBehindTheQueenByTheMembersIndex) {
    CrowdController& c = addMember({0, 0, -1});
    frames(1);
    c.CreateTrail({0, 1, 50}, 2 * 3, 0);
    // The expected place is 4 units above and 9 behind the given point, for an index argument of
    // 6.
    seconds(0.25f);
    EXPECT_EQ(c.state, 11);
    expectNear(c.object().position(), {0, 5, 41});
    EXPECT_NEAR(c.object().euler().y, 180, 1e-3f);
}

TEST_F(CrowdOrders, TheWinWalkEndsOnItsRingFacingByItsDance) {
    struct Case {
        const char* anim;
        float radius, facing;
    };
    // At 30 degrees the member stands on the +x, -z side of the queen. The hailing one at yaw 300
    // (-60 read as 0 to 360) looks at her, and the dancer at 120 looks away from her.
    for (Case k : {Case{"hail_queenLoop", 8, 30 - 90 + 360}, Case{"dance1", 6, 30 + 90}}) {
        SCOPED_TRACE(k.anim);
        pf::SceneObject& queen = addEnemy({0, 0, 100});
        CrowdController& c = addMember({0, 0, -1});
        // The ring is centred on attackTarget, so it has to be set before the order.
        c.attackTarget = &queen;
        frames(1);
        c.WinAnimation(30, k.radius, k.anim);
        EXPECT_EQ(c.state, 5);
        seconds(1);
        EXPECT_EQ(c.state, 2);
        EXPECT_EQ(animState(c), k.anim);
        const float a = 30 * 3.14159265f / 180.f;
        expectNear(c.object().position(), {std::cos(a) * k.radius, 0, 100 - std::sin(a) * k.radius});
        EXPECT_NEAR(c.object().euler().y, k.facing, 1e-3f);
        engine.world.destroy(&queen);
        engine.world.destroy(&c.object());
        frames(1);
    }
}

TEST_F(CrowdOrders, AMergingMemberVanishesInTheFrameItReachesTheQueen) {
    pf::SceneObject& queen = engine.world.create("Queen");
    queen.add<QueenHandler>()->setEnabled(false);
    queen.setPosition({0, 0, 10});
    CrowdController& c = addMember({0, 0, -1});
    frames(1);
    c.MoveToMergeQueen(queen.position(), &queen);
    // State 8 is noted before each frame, because by the end the member is already in state 9 and
    // the run could no longer be seen.
    bool wasRunning = false;
    for (int i = 0; i < 20 && c.object().activeSelf(); ++i) {
        wasRunning = wasRunning || c.state == 8;
        frames(1);
    }
    EXPECT_TRUE(wasRunning);
    EXPECT_EQ(c.state, 9);
    EXPECT_FALSE(c.object().activeSelf());
    expectNear(c.object().position(), {0, 0, 10});
    EXPECT_TRUE(c.ps_crowdCombine->activeSelf());
    // The merge effect is detached from the member, so hiding the member does not hide it too.
    EXPECT_EQ(c.ps_crowdCombine->parent(), nullptr);
}

TEST_F(CrowdOrders, TheFallWaitsATenthOfASecondPerUnitOfDepth) {
    CrowdController& near = addMember({0, 0, 0});
    CrowdController& far = addMember({1, 0, -15});
    frames(1);
    near.TryMoveMeToTarget({0, 3, 0});
    far.TryMoveMeToTarget({0, 3, 0});
    frames(1);
    EXPECT_EQ(near.state, 2);
    EXPECT_EQ(near.object().parent(), nullptr);
    // The upward push varies, so only its range is checked.
    float up = near.object().get<pf::RigidBody>()->pendingForce().y;
    EXPECT_GE(up, 250);
    EXPECT_LE(up, 499);
    EXPECT_FALSE(near.object().get<pf::BoxVolume>()->enabled());
    // A depth of 15 means a wait of 1.5 s, or 24 frames. After 23 frames the far member still
    // follows, and after 25 it has dropped.
    seconds(1.375f);
    EXPECT_EQ(far.state, 0);
    seconds(0.125f);
    EXPECT_EQ(far.state, 2);
}

}  // namespace
