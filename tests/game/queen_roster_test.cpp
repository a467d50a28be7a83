// The roster: paced spawn orders, the ring slots, the cursor's inverse, the pool and the
// routines that act on the whole crowd.
#include "tests/game/queen_scene.h"

using namespace queentest;

namespace {

// The queen's ring cursor compared as one value: angle and step in degrees, then the ring radius.
// As an aggregate it can be written as a brace list in that order.
struct Cursor {
    float cur, step, radius;
};

void expectCursor(const game::QueenHandler& q, Cursor c) {
    EXPECT_FLOAT_EQ(q.curSudut, c.cur);
    EXPECT_FLOAT_EQ(q.stepSudut, c.step);
    EXPECT_FLOAT_EQ(q.radiusGroup, c.radius);
}

}  // namespace

using Roster = QueenScene;

TEST_F(Roster, OrderOf25IsServedInNineTicksWithOneSoundEach) {
    frames(1);
    queen->startRoutine(queen->MultiplyMe(25, 1));
    // The order shrinks by three a tick, 25 - 8 x 3 = 1, so the ninth tick makes the last
    // follower. Twelve frames leave three over, in which a surplus tick would add a log line and a
    // sound.
    frames(12);
    EXPECT_EQ(logLines("create: "),
              (std::vector<std::string>{"create: 25", "create: 22", "create: 19", "create: 16", "create: 13",
                                        "create: 10", "create: 7", "create: 4", "create: 1"}));
    EXPECT_EQ(timesPlayed("slot0"), 9);
    EXPECT_EQ(queen->groupSize, 25);
    EXPECT_EQ(queen->listCrowd.size(), 25u);
    EXPECT_EQ(queen->countToMake, 1);
    EXPECT_EQ(badgeLabel(), "25");
    EXPECT_TRUE(badge.activeSelf());
}

TEST_F(Roster, OrderOf7ComesOneAtATime) {
    frames(1);
    queen->startRoutine(queen->MultiplyMe(7, 1));
    EXPECT_EQ(queen->countToMake, 1);
    // Checking after each frame catches a skipped tick as well as two followers made in one; the
    // three frames after the loop show that the order stops at seven.
    for (int tick = 1; tick <= 7; ++tick) {
        frames(1);
        EXPECT_EQ(queen->groupSize, tick);
    }
    frames(3);
    EXPECT_EQ(logLines("create: ").size(), 7u);
}

TEST_F(Roster, MembersStandOnRingSlotsBehindRightFrontLeft) {
    frames(1);
    EXPECT_FALSE(badge.activeSelf());  // hidden until the first follower
    spawn(6);
    // The first stands in the centre, one unit behind the group's origin. The next four circle
    // that centre at radius 0.5 in steps of 90 degrees, angle 0 being behind. The sixth opens the
    // ring of radius 1.5, at z = -1 - 1.5 = -2.5, and leaves the cursor at 45 for the seventh.
    const pf::Vec3 expected[] = {{0, 0, -1}, {0, 0, -1.5f}, {0.5f, 0, -1}, {0, 0, -0.5f}, {-0.5f, 0, -1}, {0, 0, -2.5f}};
    ASSERT_EQ(queen->listCrowd.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        expectNear(queen->listCrowd[i]->localPosition(), expected[i]);
        EXPECT_EQ(controller(queen->listCrowd[i])->state, 0);
        EXPECT_TRUE(queen->listCrowd[i]->childNamed("ps_changeColor 2")->activeSelf());
    }
    expectCursor(*queen, {45, 45, 1.5f});
}

TEST_F(Roster, MinusGroupSizeStepsTheCursorBackExactly) {
    frames(1);
    spawn(1);
    queen->takeTailMember();
    queen->minusGroupSize();
    expectCursor(*queen, {0, 360, 0});
    EXPECT_EQ(badgeLabel(), "0");
    EXPECT_FALSE(badge.activeSelf());

    // Thirteen followers fill the centre and two rings, 1 + 4 + 8. Taking eight off empties the
    // outer ring and puts the cursor at its start; the ninth removal crosses back into the inner
    // ring, whose last place is at 270.
    spawn(13);
    for (int i = 0; i < 8; ++i) {
        queen->takeTailMember();
        queen->minusGroupSize();
    }
    expectCursor(*queen, {0, 45, 1.5f});  // as after five placements
    EXPECT_EQ(badgeLabel(), "5");
    queen->takeTailMember();
    queen->minusGroupSize();
    expectCursor(*queen, {270, 90, 0.5f});
}

TEST_F(Roster, FreedSlotIsReusedByTheNextFollower) {
    frames(1);
    spawn(4);
    const pf::Vec3 slot = queen->listCrowd.back()->localPosition();
    queen->takeTailMember();
    queen->minusGroupSize();
    spawn(1);
    expectNear(queen->listCrowd.back()->localPosition(), slot);
}

TEST_F(Roster, PoolServesTheFirstHundredLastMadeFirstThenCopiesAreMade) {
    frames(1);
    ASSERT_EQ(queen->crowdPool.size(), 100u);
    // Copied because the queen's own list is empty by the end; the copy keeps the creation order
    // that the checks on pool[99] and pool[0] depend on.
    std::vector<pf::SceneObject*> pool = queen->crowdPool;
    for (pf::SceneObject* spare : pool) {
        EXPECT_FALSE(controller(spare)->enabled());
        EXPECT_EQ(spare->parent(), &group);
    }
    expectNear(pool.front()->position(), {1000, 1000, 0});

    spawn(60);
    spawn(101 - 60);
    ASSERT_EQ(queen->listCrowd.size(), 101u);
    EXPECT_EQ(queen->listCrowd[0], pool[99]);
    EXPECT_EQ(queen->listCrowd[99], pool[0]);
    pf::SceneObject* hundredFirst = queen->listCrowd[100];
    EXPECT_EQ(std::find(pool.begin(), pool.end(), hundredFirst), pool.end());
    EXPECT_EQ(hundredFirst->parent(), &group);
    EXPECT_TRUE(controller(hundredFirst)->enabled());
    EXPECT_TRUE(queen->crowdPool.empty());
}

TEST_F(Roster, NewFollowersNarrowDuringABridgeOnlyWhileItsFlagsAreSet) {
    frames(1);
    struct Case {
        bool in, mark;
        bool narrowing;
        float progress;
    };
    for (Case c : {Case{true, false, true, 0}, Case{false, true, true, 2}, Case{false, false, false, 0}}) {
        queen->bridgeIn = c.in;
        queen->bridgeMark = c.mark;
        queen->bridgeXPosition = 3;
        queen->bridgeZPosition = 50;
        // With these three fields set by hand, one direct call makes one follower and no frame
        // runs in between, so the width values are read just as the spawn left them.
        queen->targetSizeToCreate = 1;
        queen->countToMake = 1;
        queen->timerDelaySpawn = 0.02f;
        queen->TrySpawnCrowd();
        game::CrowdController* m = controller(queen->listCrowd.back());
        EXPECT_EQ(m->bridgeIn, c.narrowing);
        if (c.narrowing) {
            EXPECT_FLOAT_EQ(m->timeChangeWidth, c.progress);
            EXPECT_FLOAT_EQ(m->centerX, 3);
            EXPECT_FLOAT_EQ(m->bridgeZStart, 50);
        }
    }
}

TEST_F(Roster, RefreshReLaysEveryFollowerAndLeavesTheCursorAsAfterSpawning) {
    frames(1);
    queen->startRoutine(queen->RefreshCrowd());
    expectCursor(*queen, {0, 360, 0});

    spawn(7);
    const Cursor after{queen->curSudut, queen->stepSudut, queen->radiusGroup};
    pf::SceneObject* first = queen->listCrowd[0];
    first->setParent(nullptr, true);  // as if it had left for the swing trail
    queen->startRoutine(queen->RefreshCrowd());
    expectCursor(*queen, after);
    EXPECT_EQ(first->parent(), &group);
    EXPECT_EQ(controller(first)->state, -2);
    EXPECT_EQ(queen->groupSize, 7);
    // Twenty frames are 1.25 s, a quarter second more than both legs take.
    frames(20);  // 0.5 s to the group's origin, 0.5 s out to the slot
    expectNear(first->localPosition(), {0, 0, -1});
    EXPECT_EQ(controller(first)->state, 0);
}

TEST_F(Roster, ResetBringsTheGroupToTheQueensHeightAfterAQuarterSecond) {
    frames(1);
    group.setLocalPosition({0, 3, -0.5f});
    queenObject.setLocalPosition({0, 1, 0});
    queen->startRoutine(queen->ResetPosCrowd());
    // Three frames are 0.1875 s, still short of the quarter second, and two more make 0.3125 s, so
    // the two height checks stand on either side of the change.
    frames(3);
    EXPECT_FLOAT_EQ(group.localPosition().y, 3);
    frames(2);
    EXPECT_FLOAT_EQ(group.localPosition().y, 1);
}
