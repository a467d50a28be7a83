// The queen's closing sequences: the half turn and its passes, what each sequence plays and
// when it opens its result screen, and how the fall and the reward box start them.
#include "tests/game/queen_scene.h"

#include "game/finale/half_turn.h"
#include "platform/look/particle_effect.h"

using namespace queentest;

namespace {

class Closing : public QueenScene {
protected:
    pf::SceneObject& display = engine.world.create("UI");
    game::UIManager* ui = display.add<game::UIManager>();
    pf::SceneObject& confetti = engine.world.create("ps_confetti");
    pf::SceneObject& combine = engine.world.create("ps_queenCombine");

    Closing() {
        game::UIManager::level = 1;
        queen->uiManager = ui;
        queen->psConfetti = &confetti;
        queen->psQueenCombine = &combine;
        confetti.setActive(false);
        combine.setActive(false);
        frames(1);
    }
    ~Closing() override { game::UIManager::level = 1; }

    std::string queenState() const { return queenObject.get<pf::AnimationPlayer>()->currentState(); }
    float queenTurn() const { return queenObject.euler().y; }

    // Seconds of game time from now until a result screen opens (-1 if none within `limit`).
    double secondsUntilResult(double limit = 10) {
        const double from = engine.time.now;
        while (engine.outcome.result == "none" && engine.time.now - from < limit) frames(1);
        return engine.outcome.result == "none" ? -1 : engine.outcome.decidedAt - from;
    }
    // Runs frames of `dt` until the queen starts her turn (she plays "walk_sexy" for it).
    void framesUntilTheTurnBegins(float dt) {
        for (int i = 0; i < 40 && queenState() != "walk_sexy"; ++i) engine.frame(dt);
        ASSERT_EQ(queenState(), "walk_sexy");
    }
};

TEST(HalfTurn, ThePassesAtSteadyFrameTimesEndExactlyOnTheHalfTurn) {
    pf::Engine engine;
    pf::SceneObject& queen = engine.world.create("Queen");
    for (auto [frameTime, shares] : std::vector<std::pair<float, std::vector<float>>>{
             {0.2f, {0.4f, 0.8f, 1.0f}}, {0.3f, {0.6f, 1.0f}}, {0.5f, {1.0f}}}) {
        SCOPED_TRACE(frameTime);
        queen.setPosition({2, 0, 5});
        game::HalfTurn turn = game::HalfTurn::from(queen, {0, 0, 10});
        std::vector<float> seen;
        while (turn.morePasses()) seen.push_back(turn.pass(queen, frameTime));
        ASSERT_EQ(seen.size(), shares.size());
        for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], shares[i], 1e-6f);
        expectNear(queen.position(), {2, 0, 15});
        EXPECT_NEAR(queen.euler().y, 180, 1e-3f);
    }
}

// The boss win's turn: the pass that follows the wait and the one at the end of the same
// frame come together, so at 0.2 s a frame the queen has turned 0.8 after the first frame.
TEST_F(Closing, TheBossTurnTakesThreePassesAtAFifthOfASecondAndTwoAtThreeTenths) {
    queenObject.setPosition({3, 0, 4});
    queen->startRoutine(queen->ShowWinAnimationPart1());
    framesUntilTheTurnBegins(0.2f);
    EXPECT_NEAR(queenTurn(), 144, 1e-3f);
    EXPECT_FALSE(confetti.activeSelf());
    queenObject.setPosition({9, 0, 9});  // something moves her between frames
    engine.frame(0.2f);
    EXPECT_NEAR(queenTurn(), 180, 1e-3f);
    expectNear(queenObject.position(), {3, 0, 4});
    EXPECT_FALSE(confetti.activeSelf());
    engine.frame(0.2f);  // the last pass, too, waits for the end of a frame
    EXPECT_EQ(queenState(), "queen_pose");
    EXPECT_TRUE(confetti.activeSelf());
    EXPECT_EQ(engine.outcome.result, "none");  // the first half opens no screen
}

TEST_F(Closing, AtThreeTenthsOfASecondTheTurnIsOverInItsFirstFrame) {
    queen->startRoutine(queen->ShowWinAnimationPart1());
    for (int i = 0; i < 40 && queenState() != "queen_pose"; ++i) engine.frame(0.3f);
    EXPECT_EQ(queenState(), "queen_pose");
    EXPECT_NEAR(queenTurn(), 180, 1e-3f);
}

TEST_F(Closing, TheBossSecondHalfCheersThenOpensTheWinWithTheKickMultiplier) {
    queen->queenKickMult = 5;
    queen->startRoutine(queen->ShowWinAnimationPart2());
    frames(17);  // just past 1 s
    EXPECT_EQ(timesPlayed("slot10"), 1);
    EXPECT_NEAR(secondsUntilResult(), 1.0, 0.07);
    EXPECT_EQ(engine.outcome.result, "win");
    EXPECT_EQ(engine.outcome.multiplier, 5);
    EXPECT_EQ(game::UIManager::level, 2);
}

TEST_F(Closing, TheWholeBossWinWithNoCelebratingCrowdStillEndsOnTheWinScreen) {
    queen->queenKickMult = 2;
    queen->startRoutine(queen->ShowWinAnimation());
    // 1 + 1 + 1 s of waits, the half turn, 2 s of pose.
    EXPECT_NEAR(secondsUntilResult(), 5.5, 0.13);
    EXPECT_EQ(engine.outcome.multiplier, 2);
    EXPECT_EQ(timesPlayed("slot10"), 1);
    EXPECT_TRUE(confetti.activeSelf());
}

TEST_F(Closing, TheCelebratingCrowdFansOutOnTwoAlternatingRings) {
    spawn(3);
    queen->listWinCrowd = queen->listCrowd;
    queen->startRoutine(queen->ShowWinAnimation());
    frames(34);  // past the first 2 s
    const std::vector<float> degrees{30, 105, 180};
    const std::vector<std::string> dances{"dance1", "hail_queenLoop", "dance1"};
    for (std::size_t k = 0; k < 3; ++k) {
        game::CrowdController* member = controller(queen->listWinCrowd[k]);
        EXPECT_FLOAT_EQ(member->targetDegree, degrees[k]) << k;
        EXPECT_EQ(member->tipeAnim, dances[k]) << k;
    }
    EXPECT_EQ(queenState(), "queen_idle");
}

TEST_F(Closing, AFallEndsOnTheLossScreenTwoSecondsLaterWithTheBalanceStored) {
    game::UIManager::diamond = 4;
    queenObject.setPosition({0, -1, 0});
    frames(1);
    EXPECT_EQ(queenState(), "jatuh");
    EXPECT_NEAR(secondsUntilResult(), 2.0, 0.07);
    EXPECT_EQ(engine.outcome.result, "lose");
    EXPECT_EQ(queenState(), "sad");
    EXPECT_EQ(engine.settings().getInt("diamond"), 4);
    EXPECT_FALSE(engine.settings().hasKey("level"));
    frames(40);
    EXPECT_EQ(logLines("Analytics Lose: ").size(), 1u);  // the fall fires once
}

TEST_F(Closing, AWallThatHoldsStopsTheRigAndOpensTheLossScreenAfterTwoAndAThirdSeconds) {
    mover->speedZ = 20;
    queen->startRoutine(queen->ShowLoseWallAnimation());
    frames(4);
    EXPECT_FLOAT_EQ(mover->speedZ, 20);
    frames(2);  // past 0.3 s
    EXPECT_FLOAT_EQ(mover->speedZ, 0);
    EXPECT_EQ(queenState(), "sad");
    EXPECT_EQ(timesPlayed("slot11"), 1);
    EXPECT_NEAR(secondsUntilResult(), 2.0, 0.07);
    EXPECT_EQ(engine.outcome.result, "lose");
}

TEST_F(Closing, TheRewardBoxStopsTheRigAndThePyramidWinWalksTurnsAndPays) {
    pf::SceneObject& last = engine.world.create("crowd (7)", &rig);
    last.add<pf::AnimationPlayer>();
    last.setLocalPosition({1, 2, 3});
    queen->pyramidHeight = 4;
    queen->radiusGroup = 20;
    camFinish.get<pf::VirtualCamera>()->fieldOfView = 45;
    mover->speedZ = 0;

    trigger("RewardBox", "RewardBox", {0, 0, 30});
    walkThrough(30);
    EXPECT_FALSE(mover->enabled());
    EXPECT_EQ(last.parent(), nullptr);
    expectNear(last.position(), rig.position() + pf::Vec3{1, 2, 3} - pf::Vec3{0, 0, 3});
    EXPECT_EQ(last.get<pf::AnimationPlayer>()->currentState(), "cheerlead_Pose");

    secondsUntilResult();
    EXPECT_EQ(engine.outcome.result, "win");
    EXPECT_EQ(engine.outcome.multiplier, 4);
    EXPECT_FLOAT_EQ(camFinish.get<pf::VirtualCamera>()->fieldOfView, 25);
    EXPECT_NEAR(queen->radiusGroup, 20 - 15, 1e-3f);
    EXPECT_NEAR(queenTurn(), 180, 1e-3f);
    EXPECT_EQ(queenState(), "queen_danceEnd");
    EXPECT_TRUE(combine.activeSelf());
    expectNear(combine.position(), queenObject.position());
}

TEST_F(Closing, ThePyramidWinLeavesARigChildThatIsNoFollowerInPlace) {
    pf::SceneObject& last = engine.world.create("Badge", &rig);
    const pf::Vec3 start = queenObject.position();
    queen->startRoutine(queen->ShowNewWinAnimation());
    EXPECT_EQ(last.parent(), &rig);
    secondsUntilResult();
    expectNear(queenObject.position(), start + pf::Vec3{0, 0, 10});
}

}  // namespace
