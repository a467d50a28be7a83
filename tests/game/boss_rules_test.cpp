// The boss finale's rules on a tiny arena: the merge and the growth, the strength bar's range
// and value law, the tap, and the kick's timeline down to the win screen, with the pieces a
// broken arena may lack.
#include "tests/game/queen_scene.h"

#include <cmath>

#include "game/finale/kick_bands.h"
#include "game/core/scene_effects.h"
#include "game/finale/str_bar_controller.h"

using namespace queentest;
using game::QueenHandler;
using game::StrBarController;

namespace {

class Boss : public QueenScene {
protected:
    pf::SceneObject& display = engine.world.create("UI");
    game::UIManager* ui = display.add<game::UIManager>();
    pf::SceneObject& bar = engine.world.create("StrengthBar");
    pf::SceneObject& arrow = engine.world.create("Arrow", &bar);
    pf::SceneObject& power = engine.world.create("Power", &bar);
    pf::SceneObject& enemy = engine.world.create("EnemyQueen");
    pf::SceneObject& throne = engine.world.create("throne");
    pf::SceneObject& seat = engine.world.create("Seat");
    pf::SceneObject& crown = engine.world.create("crown");
    pf::SceneObject& camKick = engine.world.create("VCamKick");
    pf::SceneObject& camKicked = engine.world.create("VCamQueenKicked");
    pf::SceneObject& zoom = engine.world.create("ps_zoomKick");
    pf::SceneObject& combine = engine.world.create("ps_queenCombine");
    pf::SceneObject& lamp = engine.world.create("Lamp");
    StrBarController* strength = bar.add<StrBarController>();
    pf::AnimationPlayer* swing = arrow.add<pf::AnimationPlayer>();
    pf::RigidBody* enemyBody = enemy.add<pf::RigidBody>();
    pf::RigidBody* throneBody = throne.add<pf::RigidBody>();
    pf::SceneObject* bossTrigger = nullptr;

    Boss() {
        game::UIManager::level = 1;
        game::UIManager::power = 1;
        strength->arrow = &arrow;
        strength->text = power.add<pf::TextLabel>();
        enemy.add<pf::AnimationPlayer>();
        enemy.setPosition({0, 0, 700});
        auto* enemyBox = enemy.add<pf::BoxVolume>();
        enemyBox->size = {1, 2, 1};
        enemyBox->center = {0, 1, 0};
        enemyBody->constraints = pf::FreezeRotation;
        seat.setPosition({0, -1, 700});  // she sits on it until the kick
        seat.add<pf::BoxVolume>()->size = {2, 2, 2};
        throneBody->constraints = pf::FreezeAll;
        crown.add<pf::AnimationPlayer>();
        for (auto* cam : {&camKick, &camKicked}) cam->add<pf::VirtualCamera>();
        zoom.setActive(false);
        combine.setActive(false);
        lamp.setTag("FinalLamp");
        queen->uiManager = ui;
        queen->strengthBar = &bar;
        queen->EnemyQueen = &enemy;
        queen->psZoomKick = &zoom;
        queen->psQueenCombine = &combine;
        bossTrigger = &trigger("Boss", "BossFight2", {0, 0, 10});
        mover->speedZ = 20;
        frames(1);
    }
    ~Boss() override {
        game::UIManager::level = 1;
        game::UIManager::power = 1;
        engine.time.timeScale = 1;
    }

    void contact() { walkThrough(10); }
    void framesUntilTheTap(int limit = 80) {
        for (int i = 0; i < limit && queen->gameState != QueenHandler::kAwaitingKick; ++i) frames(1);
        ASSERT_EQ(queen->gameState, QueenHandler::kAwaitingKick);
    }
    void tap() {
        engine.input.queue({pf::PointerEvent::Kind::Down, {540, 900}});
        frames(1);
        engine.input.queue({pf::PointerEvent::Kind::Up, {540, 900}});
    }
    // Frames until a result screen opens, at most `limit` seconds of game time.
    // Notes the z at which the enemy queen falls through the landing height.
    void framesUntilResult(double limit = 60) {
        const double until = engine.time.now + limit;
        while (engine.outcome.result == "none" && engine.time.now < until) {
            frames(1);
            if (!crossed && enemy.position().y <= game::KickBands::kLandingHeight) {
                crossed = true;
                crossedAtZ = enemy.position().z;
            }
        }
    }
    bool crossed = false;
    float crossedAtZ = 0;
    float queenScale() const { return queenObject.localScale().x; }
};

TEST(StrengthBar, TheRangeFollowsTheQueensSize) {
    pf::Engine engine;
    auto* bar = engine.world.create("Bar").add<StrBarController>();
    EXPECT_EQ(bar->currentValue(), 0);  // nothing shown before the range is set
    struct Row {
        float size;
        int min, max;
    };
    for (Row row : std::vector<Row>{{1.8f, 180, 247}, {3, 180, 292}, {5, 180, 367}}) {
        SCOPED_TRACE(row.size);
        bar->setMinMax(row.size);
        EXPECT_EQ(bar->minPower(), row.min);
        EXPECT_EQ(bar->maxPower(), row.max);
    }
}

// The value law at size 1.8 (180 to 247), and the angles the arrow's animation reaches at its
// ends: 30 exactly, and 30 as read back from a rotation, must not count as a tilt of -330.
TEST(StrengthBar, TheValueFallsWithTheTiltEitherWayAndThirtyDegreesStaysOnItsSide) {
    struct Row {
        float angle;
        int value;
    };
    for (Row row : std::vector<Row>{{0, 247}, {350, 223}, {10, 223}, {30, 176}, {30.000002f, 176},
                                    {29.9999f, 176}, {330, 176}, {28.3f, 180}, {331.7f, 180}}) {
        SCOPED_TRACE(row.angle);
        EXPECT_EQ(StrBarController::powerAt(180, 67, row.angle), row.value);
    }
    pf::Engine engine;
    pf::SceneObject& arrow = engine.world.create("Arrow");
    auto* bar = engine.world.create("Bar").add<StrBarController>();
    bar->arrow = &arrow;
    bar->setMinMax(1.8f);
    for (float angle : {30.f, -30.f, 29.99f}) {
        SCOPED_TRACE(angle);
        arrow.setLocalEuler({0, 0, angle});  // a round trip through a rotation
        EXPECT_NEAR(bar->currentValue(), 176, 0.5);
    }
}

TEST_F(Boss, StopMovementFreezesTheArrowAndTheBarKeepsShowingItsValue) {
    bar.setActive(true);
    strength->setMinMax(1.8f);
    arrow.setLocalEuler({0, 0, 350});
    frames(1);
    EXPECT_EQ(game::labelText(&power), "223");
    EXPECT_EQ(strength->StopMovement(), 223);
    EXPECT_EQ(swing->speed(), 0);
    EXPECT_EQ(game::labelText(&power), "223");
}

// Each row: the crowd at the contact, the size she settles at, the top of the bar's range.
TEST_F(Boss, TheWholeCrowdMergesAndTheQueenGrowsByATenthPerFollowerUpToFive) {
    struct Row {
        int crowd;
        float size;
        int max;
    };
    for (Row row : std::vector<Row>{{0, 1.8f, 247}, {3, 2.1f, -1}, {40, 5, 367}}) {
        SCOPED_TRACE(row.crowd);
        queen->upSize = queen->curDispSize = 1.8f;
        queen->notFightYet = true;
        queen->gameState = QueenHandler::kRunning;
        if (row.crowd > 0) spawn(row.crowd);
        std::vector<pf::SceneObject*> followers = queen->listCrowd;
        double lastArrival = engine.time.now + kFrame;  // the frame of the contact
        contact();
        EXPECT_EQ(queen->groupSize, 0);
        EXPECT_TRUE(queen->listCrowd.empty());
        EXPECT_EQ(mover->speedZ, 0);
        EXPECT_TRUE(bar.activeSelf());
        EXPECT_FALSE(badge.activeSelf());
        EXPECT_FALSE(camGameplay.activeSelf());
        EXPECT_FALSE(camFinish.activeSelf());
        EXPECT_FALSE(steering->enabled());
        float largest = 0;
        double settledAt = 0;
        while (queen->gameState != QueenHandler::kAwaitingKick && engine.time.now < 20) {
            const int before = static_cast<int>(std::lround(queen->upSize * 10));
            frames(1);
            if (static_cast<int>(std::lround(queen->upSize * 10)) != before) lastArrival = engine.time.now;
            largest = std::max(largest, queenScale());
            settledAt = engine.time.now;
        }
        EXPECT_NEAR(queen->upSize, row.size, 1e-4f);
        EXPECT_NEAR(queenScale(), row.size, 1e-4f);  // the overshoot is dropped
        EXPECT_EQ(strength->minPower(), 180);
        if (row.max > 0) {
            EXPECT_EQ(strength->maxPower(), row.max);
        }
        EXPECT_NEAR(settledAt - lastArrival, 0.75, kFrame + 1e-6);
        if (row.crowd > 0) {
            EXPECT_GT(largest, row.size);  // she swells past her target on the way
        }
        for (pf::SceneObject* f : followers) EXPECT_FALSE(f->activeSelf());
        EXPECT_EQ(queenObject.get<pf::AnimationPlayer>()->currentState(), "queen_kickStart");
    }
}

// A tenth at a time in floating point, the 32nd arrival leaves her just short of 5.
TEST_F(Boss, TheThirtyThirdFollowerReachesTheCap) {
    for (int i = 0; i < 32; ++i) queen->DoUpSize();
    EXPECT_LT(queen->upSize, 5);
    EXPECT_GT(queen->upSize, 4.99f);
    queen->DoUpSize();
    EXPECT_EQ(queen->upSize, 5);
    queen->DoUpSize();
    EXPECT_EQ(queen->upSize, 5);
}

TEST_F(Boss, ASecondBossContactLeavesTheNewCrowdAlone) {
    spawn(3);
    contact();
    framesUntilTheTap();
    spawn(2);
    contact();
    frames(20);
    EXPECT_EQ(queen->groupSize, 2);
    EXPECT_EQ(queen->listCrowd.size(), 2u);
    EXPECT_NEAR(queen->upSize, 2.1f, 1e-4f);
}

TEST_F(Boss, ATapWhileSheIsStillGrowingDoesNothing) {
    spawn(5);
    contact();
    frames(4);
    tap();
    EXPECT_EQ(queen->gameState, QueenHandler::kRunning);
    EXPECT_EQ(swing->speed(), 1);
    EXPECT_EQ(timesPlayed("slot8"), 0);
    EXPECT_EQ(game::UIManager::power, 1);
}

// From the tap to the win screen, on the game clock: the wind-up, the kick at double speed, the
// fall through -32, the lamps, the second half of the win.
TEST_F(Boss, TheTapKicksAndTheLandingZDecidesTheWin) {
    game::UIManager::diamond = 3;  // collected in this level
    ui->startDiamond = 0;
    spawn(3);
    contact();
    framesUntilTheTap();
    EXPECT_EQ(timesPlayed("slot7"), 1);
    EXPECT_TRUE(combine.activeSelf());
    arrow.setLocalEuler({0, 0, 0});
    tap();
    EXPECT_EQ(queen->gameState, QueenHandler::kKicking);
    EXPECT_EQ(game::UIManager::power, strength->maxPower());  // the arrow straight up
    EXPECT_TRUE(camGameplay.activeSelf());
    EXPECT_EQ(timesPlayed("slot8"), 0);
    frames(16);  // the wind-up second
    EXPECT_EQ(timesPlayed("slot8"), 1);
    EXPECT_EQ(engine.time.timeScale, 2);
    EXPECT_TRUE(zoom.activeSelf());
    EXPECT_FALSE(camGameplay.activeSelf());
    EXPECT_FALSE(camKick.activeSelf());
    EXPECT_EQ(enemy.get<pf::AnimationPlayer>()->currentState(), "queen_endKicked");
    EXPECT_FALSE(crown.get<pf::AnimationPlayer>()->enabled());
    EXPECT_NE(crown.get<pf::RigidBody>(), nullptr);
    EXPECT_EQ(throneBody->constraints, 0);
    frames(1);  // the forces act in the next physics step
    EXPECT_GT(throneBody->angularVelocity.y, 0);
    EXPECT_GT(enemyBody->velocity.z, 0);
    framesUntilResult();
    EXPECT_EQ(engine.outcome.result, "win");
    ASSERT_TRUE(crossed);
    EXPECT_GT(crossedAtZ, 700);  // kicked forward
    EXPECT_EQ(queen->queenKickMult, game::KickBands::multiplierAt(crossedAtZ));
    EXPECT_EQ(timesPlayed("slot9"), 1);
    EXPECT_EQ(timesPlayed("slot10"), 1);
    EXPECT_FALSE(zoom.activeSelf());
    EXPECT_TRUE(lamp.activeSelf());
    EXPECT_FALSE(bar.activeSelf());
    EXPECT_FALSE(camKicked.activeSelf());
    EXPECT_EQ(engine.time.timeScale, 1);
    EXPECT_EQ(engine.outcome.multiplier, queen->queenKickMult);
    EXPECT_EQ(game::UIManager::diamond, 3 + 3 * queen->queenKickMult);
}

// A kick without force: she drops straight down from where she sits, so her seat is her z.
TEST_F(Boss, TheBandEdgesPayByTheZAtWhichSheFallsThroughMinus32) {
    struct Row {
        float z;
        int multiplier;
    };
    for (Row row : std::vector<Row>{{682.9f, 1}, {683, 2}, {700, 2}, {838.9f, 7}, {839, 15}, {2000, 15}}) {
        SCOPED_TRACE(row.z);
        EXPECT_EQ(game::KickBands::multiplierAt(row.z), row.multiplier);
    }
    for (Row row : std::vector<Row>{{682.9f, 1}, {700, 2}, {839, 15}}) {
        SCOPED_TRACE(row.z);
        engine.outcome = {};
        seat.setActive(false);
        enemy.setPosition({0, 0, row.z});
        enemyBody->velocity = {};
        crossed = false;
        queen->startRoutine(queen->StartKick(0));
        framesUntilResult();
        EXPECT_EQ(engine.outcome.result, "win");
        EXPECT_EQ(queen->queenKickMult, row.multiplier);
    }
}

// She stays on her seat, short of -32: the kick gives up on her after 30 s of game time, takes
// her z there and says so, and the level still ends in a win.
TEST_F(Boss, AnEnemyQueenThatNeverFallsEndsTheWaitAndTheLevel) {
    queen->startRoutine(queen->StartKick(0));
    const double kicked = engine.time.now;
    framesUntilResult(120);
    EXPECT_EQ(engine.outcome.result, "win");
    EXPECT_EQ(queen->queenKickMult, 2);
    EXPECT_GT(enemy.position().y, -32);
    EXPECT_NEAR(engine.outcome.decidedAt - kicked, 1 + 30 + 1.5 + 0.5 + 2, 0.2);
    ASSERT_EQ(logLines("/EnemyQueen: did not fall").size(), 1u);
}

// An arena without its bar, its enemy queen and its cameras plays to a result all the same.
TEST_F(Boss, AnArenaWithoutItsPiecesStillEndsInAWinAndSaysWhatIsMissing) {
    queen->strengthBar = nullptr;
    queen->EnemyQueen = nullptr;
    queen->VCamKick = nullptr;
    queen->VCamQueenKicked = nullptr;
    spawn(2);
    contact();
    framesUntilTheTap();
    tap();
    framesUntilResult();
    EXPECT_EQ(engine.outcome.result, "win");
    EXPECT_EQ(engine.outcome.multiplier, 1);
    EXPECT_EQ(game::UIManager::power, 0);
    EXPECT_EQ(logLines("/Rig/Queen: the boss arena has no").size(), 4u);
}

}  // namespace
