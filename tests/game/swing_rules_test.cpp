// The swing: boarding, the pendulum and the chain to the digit, letting go with the hop that
// lands one second later, and the swing over a real gap (with the faults of falling riders).
#include <cmath>

#include "tests/game/track_scene.h"

using namespace queentest;

namespace {

constexpr float kRope = 18.01797f;

}  // namespace

class Swing : public TrackScene {
protected:
    pf::SceneObject* swing = nullptr;
    pf::BoxVolume* swingBox = nullptr;

    Swing() { rig.remove(rigBody); }  // most cases need no track: the rig does not fall

    // A swing hanging from the pivot, its trigger at the queen's height at depth z.
    void addSwing(float z) {
        swing = &engine.world.create("Swing");
        swing->setTag("TriggerSwing");
        swing->setPosition({0, kRope, z});
        swingBox = swing->add<pf::BoxVolume>();
        swingBox->isTrigger = true;
        swingBox->center = {0, 1 - kRope, 0};
        swingBox->size = {17.52f, 2, 1};
    }
    void addExit(float z) {
        pf::SceneObject& exit = engine.world.create("SwingExit");
        exit.setTag("ExitSwing");
        exit.setPosition({0, 0, z});
        auto* box = exit.add<pf::BoxVolume>();
        box->isTrigger = true;
        box->center = {0, 2, 0};
        box->size = {17.52f, 4, 1};
    }
    // Boards the swing at z 20 and waits until she swings.
    void board() {
        addSwing(20);
        frames(1);
        walkThrough(20);
        for (int i = 0; i < 8 && queen->gameState != game::QueenHandler::kSwinging; ++i) frames(1);
    }
    // Steps frame by frame until the line "Exit Swing" is written once more; false if never.
    bool stepUntilExit(int maxFrames) {
        const std::size_t before = logLines("Exit Swing").size();
        for (int i = 0; i < maxFrames; ++i) {
            frames(1);
            if (logLines("Exit Swing").size() > before) return true;
        }
        return false;
    }
    void placeQueen(float x, float y) {
        const pf::Vec3 at = queenObject.position();
        queenObject.setPosition({x, y, at.z});
    }
};

TEST_F(Swing, BoardingHoldsTheQueenLinesUpTheChainAndSlidesTheRigOnInAFifthOfASecond) {
    frames(1);
    spawn(3);
    mover->speedZ = 20;
    addSwing(24);
    frames(1);
    rig.setPosition({0, 0, 23.5f});
    frames(1);
    ASSERT_EQ(queen->gameState, game::QueenHandler::kBoarding);
    EXPECT_EQ(queen->curSwing, swing);
    EXPECT_FALSE(swingBox->enabled());
    EXPECT_FALSE(queenObject.get<pf::RigidBody>()->useGravity);
    EXPECT_EQ(mover->speedZ, 0);

    // 0.2 s of frames after the boarding frame: 4 frames of 1/16 s reach 0.25.
    int frame = 0;
    while (queen->gameState == game::QueenHandler::kBoarding && frame < 10) frames(1), ++frame;
    EXPECT_EQ(frame, 4);
    EXPECT_NEAR(rig.position().z, 24, 1e-4f);
    frames(1);
    EXPECT_EQ(mover->speedZ, 20);
    EXPECT_EQ(queenObject.get<pf::AnimationPlayer>()->currentState(), "queen_swingSit");
    EXPECT_FALSE(badge.activeSelf());
    for (pf::SceneObject* m : queen->listCrowd) {
        EXPECT_EQ(controller(m)->state, 11);  // in the trail, out of the crowd group
        EXPECT_EQ(m->parent(), nullptr);
    }

    // The trigger is off: walking through it again boards nothing.
    walkThrough(24);
    EXPECT_EQ(queen->gameState, game::QueenHandler::kSwinging);
}

TEST_F(Swing, ThePendulumPutsHerOnTheArcAndTheChainHangsAfterHer) {
    frames(1);
    spawn(3);
    board();
    ASSERT_EQ(queen->gameState, game::QueenHandler::kSwinging);
    frames(2);
    struct Case {
        float x;
        pf::Vec3 at;  // x, height; z is hers
        float tilt;   // local euler z, read in [0, 360)
    };
    const Case cases[] = {{0, {0, 0, 0}, 0}, {5, {4.818f, 0.656f, 0}, 15.51f}, {-5, {-4.818f, 0.656f, 0}, 344.49f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        placeQueen(c.x, 0);
        pf::SceneObject* first = queen->listCrowd[0];
        pf::SceneObject* second = queen->listCrowd[1];
        const pf::Vec3 secondBefore = second->position();
        frames(1);
        const pf::Vec3 q = queenObject.position();
        EXPECT_NEAR(q.x, c.at.x, 1e-3f);
        EXPECT_NEAR(q.y, c.at.y, 1e-3f);
        EXPECT_NEAR(queenObject.localEuler().z, c.tilt, 0.01f);
        EXPECT_NEAR(swing->localEuler().z, c.tilt, 0.01f);
        EXPECT_NEAR(swing->position().z, q.z, 1e-4f);  // the swing travels with her
        EXPECT_NEAR(swing->position().y, kRope, 1e-4f);
        // The rope's end is where she hangs.
        expectNear(swing->toWorld({0, -kRope, 0}), q, 1e-3f);

        expectNear(first->position(), {q.x - c.x / 5, q.y + 4, q.z}, 1e-4f);
        expectNear(first->forward(), {0, 0, -1});
        const pf::Vec3 half = secondBefore + (first->position() - secondBefore) * 0.5f;
        expectNear(second->position(), half, 1e-4f);
        const float yaw = 180 + (half.x - first->position().x) * -30;
        expectNear(second->forward(), pf::Quat::euler({0, yaw, 0}) * pf::Vec3::forward());
    }
    EXPECT_GT(rig.position().z, 21);  // walking on at 20 while she swings
}

TEST_F(Swing, LettingGoSheStandsUprightHopsAndLandsAtHeightZeroOneSecondLater) {
    frames(1);
    spawn(4);
    board();
    placeQueen(5, 0);
    frames(2);
    const float heldAt = queenObject.position().y;
    addExit(rig.position().z + 6);
    ASSERT_TRUE(stepUntilExit(10));
    EXPECT_EQ(logLines("Exit Swing").size(), 1u);
    EXPECT_EQ(queen->gameState, game::QueenHandler::kRunning);
    EXPECT_EQ(queen->curSwing, nullptr);
    EXPECT_TRUE(queenObject.get<pf::RigidBody>()->useGravity);
    expectNear(queenObject.up(), {0, 1, 0});
    EXPECT_EQ(queenObject.get<pf::AnimationPlayer>()->currentState(), "walk_sexy");
    for (pf::SceneObject* m : queen->listCrowd) EXPECT_EQ(m->parent(), &group);  // re-forming

    float highest = 0;
    for (int frame = 1; frame <= 16; ++frame) {
        SCOPED_TRACE(frame);
        frames(1);
        const float y = queenObject.position().y;
        highest = std::max(highest, y);
        if (frame < 16) {
            EXPECT_GT(y, 0);
            EXPECT_FALSE(badge.activeSelf());
        }
    }
    EXPECT_EQ(queenObject.position().y, 0);  // 16 frames of 1/16 s: one second
    EXPECT_TRUE(badge.activeSelf());
    EXPECT_EQ(badgeLabel(), "4");
    EXPECT_NEAR(highest, heldAt + 2.5f, 1e-4f);
    frames(1);
    EXPECT_EQ(queenObject.position().y, 0);
}

TEST_F(Swing, AloneOnTheSwingSheSwingsAndWithoutASwingAnExitStillHops) {
    frames(1);
    board();
    ASSERT_EQ(queen->gameState, game::QueenHandler::kSwinging);
    placeQueen(-5, 0);
    frames(1);
    EXPECT_NEAR(queenObject.position().x, -4.818f, 1e-3f);
    addExit(rig.position().z + 5);
    ASSERT_TRUE(stepUntilExit(10));
    frames(20);
    EXPECT_EQ(queenObject.position().y, 0);

    // Met again on the ground, with no swing: gravity, the hop and the refresh all the same.
    spawn(2);
    addExit(rig.position().z + 5);
    ASSERT_TRUE(stepUntilExit(10));
    EXPECT_EQ(queen->gameState, game::QueenHandler::kRunning);
    for (pf::SceneObject* m : queen->listCrowd) EXPECT_EQ(controller(m)->state, -2);
    frames(8);
    EXPECT_NEAR(queenObject.position().y, 2.5f, 0.2f);
    frames(8);
    EXPECT_EQ(queenObject.position().y, 0);
}

// Sixty frames of 1/60 s add up to a hair under one second in single precision: the hop
// still lands in the sixtieth frame after the one she let go in, not the sixty-first.
TEST_F(Swing, AtSixtyFramesASecondTheHopLandsInTheSixtiethFrame) {
    frames(1);
    spawn(1);
    addExit(5);
    rig.setPosition({0, 0, 4.5f});
    engine.frame(1.f / 60);
    ASSERT_EQ(logLines("Exit Swing").size(), 1u);
    int frame = 0;
    do {
        engine.frame(1.f / 60);
        ++frame;
    } while (queenObject.position().y > 0 && frame < 80);
    EXPECT_EQ(frame, 60);
    EXPECT_TRUE(badge.activeSelf());
}

TEST_F(Swing, AnExitMetWhileStillSlidingOnLeavesHerWalking) {
    frames(1);
    spawn(2);
    addSwing(20);
    addExit(20.5f);
    frames(1);
    walkThrough(20);  // boards at 20 and meets the exit at 23 in the next frame
    EXPECT_EQ(logLines("Exit Swing").size(), 1u);
    frames(20);
    EXPECT_EQ(queen->gameState, game::QueenHandler::kRunning);
    EXPECT_EQ(queenObject.get<pf::AnimationPlayer>()->currentState(), "walk_sexy");
    EXPECT_EQ(mover->speedZ, 20);
    EXPECT_TRUE(badge.activeSelf());
    EXPECT_EQ(queenObject.position().y, 0);
}

// The swing over a gap on a real track: the rig falls where there is no platform.
class SwingOverAGap : public TrackScene {
protected:
    SwingOverAGap() {
        addPlatform(-8.76f, 8.76f, -30, 20);  // the gap from 20 to 60
        addPlatform(-8.76f, 8.76f, 60, 120);
    }
    pf::SceneObject& addTagged(const char* tag, pf::Vec3 at, float height, float boxY) {
        pf::SceneObject& obj = engine.world.create(tag);
        obj.setTag(tag);
        obj.setPosition(at);
        auto* box = obj.add<pf::BoxVolume>();
        box->isTrigger = true;
        box->center = {0, boxY, 0};
        box->size = {17.52f, height, 1};
        return obj;
    }
    pf::SceneObject& addSwing(float z) { return addTagged("TriggerSwing", {0, kRope, z}, 2, 1 - kRope); }
    pf::SceneObject& addExit(float z) { return addTagged("ExitSwing", {0, 0, z}, 4, 2); }
};

TEST_F(SwingOverAGap, TheSwingCarriesHerAcrossAndWithoutItSheFalls) {
    addSwing(19);
    addExit(64);
    frames(1);
    spawn(6);
    walk(4.5f);
    EXPECT_FALSE(queen->isLose);
    EXPECT_EQ(logLines("Exit Swing").size(), 1u);
    EXPECT_GT(rig.position().z, 80);
    EXPECT_NEAR(rig.position().y, 0, 0.05f);
    EXPECT_NEAR(queenObject.position().y, rig.position().y, 1e-4f);
    EXPECT_EQ(queen->groupSize, 6);
}

TEST_F(SwingOverAGap, WithoutASwingTheExitDoesNotHoldUpAFallingQueen) {
    addExit(21);  // she drops past it as she goes over the edge
    addExit(26);
    frames(1);
    spawn(3);
    walk(3);
    EXPECT_TRUE(queen->isLose);
    EXPECT_EQ(timesPlayed("slot2"), 1);
    EXPECT_LT(queenObject.position().y, -10);
    EXPECT_EQ(queen->gameState, game::QueenHandler::kRunning);
}

TEST_F(SwingOverAGap, BoardedWhileAlreadyDroppingTheRigIsCaughtAndCarriedOver) {
    addSwing(21.5f);  // just past the edge: the rig has begun to fall when she reaches it
    addExit(64);
    frames(1);
    spawn(3);
    walk(1.1f);
    ASSERT_NE(queen->gameState, game::QueenHandler::kRunning);
    EXPECT_LT(rig.position().y, 0);
    EXPECT_FALSE(rigBody->useGravity);
    walk(3.5f);
    EXPECT_FALSE(queen->isLose);
    EXPECT_EQ(queen->gameState, game::QueenHandler::kRunning);
    EXPECT_GT(rig.position().z, 80);
    EXPECT_NEAR(rig.position().y, 0, 0.05f);
}

TEST_F(SwingOverAGap, AQueenAlreadyLostIsNotCaughtByASwingBelowHer) {
    pf::SceneObject& low = addSwing(30);
    frames(1);
    walk(1);  // over the edge and falling by z 30
    rig.setPosition({0, -3, 29.5f});
    rigBody->velocity = {0, -5, 0};
    low.setPosition({0, kRope - 3, 30});
    walk(0.5f);
    EXPECT_TRUE(queen->isLose);
    EXPECT_EQ(queen->gameState, game::QueenHandler::kRunning);
    EXPECT_TRUE(low.get<pf::BoxVolume>()->enabled());
    EXPECT_TRUE(rigBody->useGravity);
}
