// The two finales as the game plays them, through the real loop: the BossTrial scene (a short
// run, a crowd of 40 from two gates, the BossArena template), where the kick's power decides
// where the enemy queen comes down (the table of powers to multipliers is the README's), and
// the PyramidTrial scene (a gate of 10 and the PyramidFinish template).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/session.h"
#include "tests/game/scene_run.h"
#include "tests/support/quiet_session.h"
#include "game/core/queen_handler.h"
#include "game/finale/kick_bands.h"
#include "game/finale/str_bar_controller.h"
#include "game/meta/ui_manager.h"
#include "platform/engine/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/screen/screen_text.h"

namespace {

constexpr float kFrame = 1.f / 60;

class BossArena : public ::testing::Test {
protected:
    std::unique_ptr<app::Session> played;
    game::QueenHandler* queen = nullptr;
    pf::SceneObject* enemy = nullptr;

    static app::SessionOptions options() { return testsupport::quietSessionOptions(); }
    BossArena() { restart(); }
    app::Session& session() { return *played; }
    // The scene from its start, pressed once to set off.
    app::Session& fresh() {
        played = std::make_unique<app::Session>(options());
        return *played;
    }
    void restart(const char* scene = "BossTrial") {
        fresh();
        resetStatics();
        session().engine().log.keepLines(true);
        session().start(scene);
        queen = session().engine().world.findPath("/Rig/Queen")->get<game::QueenHandler>();
        enemy = session().engine().world.findPath("/BossArena/EnemyQueen");
        session().setScript(scenetest::SceneRun::pressToStart());
    }
    ~BossArena() override { resetStatics(); }
    static void resetStatics() {
        game::UIManager::level = 1;
        game::UIManager::diamond = 0;
        game::UIManager::power = 1;
    }

    void stepUntil(auto done, double limit) {
        while (!done() && session().gameTime() < limit) session().step(kFrame);
    }
    void walkToTheTap() {
        stepUntil([&] { return queen->gameState == game::QueenHandler::kAwaitingKick; }, 20);
        ASSERT_EQ(queen->gameState, game::QueenHandler::kAwaitingKick);
    }
    // Kicks with `power` as the tap would, and follows the enemy queen down: the multiplier and
    // the z at which she fell through the landing height.
    std::pair<int, float> kickWith(int power) {
        game::UIManager::power = power;
        queen->gameState = game::QueenHandler::kKicking;
        queen->startRoutine(queen->StartKick(power));
        float crossedAt = 0;
        stepUntil([&] {
            if (crossedAt == 0 && enemy->position().y <= game::KickBands::kLandingHeight) crossedAt = enemy->position().z;
            return session().engine().outcome.result != "none";
        }, session().gameTime() + 40);
        return {queen->queenKickMult, crossedAt};
    }
};

// The table of the README: the weakest tap lands short of the bands, a perfect tap with the
// queen at full size reaches the open band.
TEST_F(BossArena, ThePowersTheBarCanGiveSpreadOverTheBands) {
    struct Row {
        int power, multiplier;
    };
    for (Row row : std::vector<Row>{{176, 1}, {200, 2}, {247, 3}, {292, 5}, {330, 6}, {367, 15}}) {
        SCOPED_TRACE(row.power);
        restart();
        walkToTheTap();
        const auto [multiplier, z] = kickWith(row.power);
        std::printf("power %d: z %.1f, multiplier %d\n", row.power, z, multiplier);
        EXPECT_EQ(multiplier, row.multiplier);
        EXPECT_EQ(session().engine().outcome.multiplier, row.multiplier);
    }
}

TEST_F(BossArena, APerfectTapWithACrowdOfFortyPaysTheOpenBand) {
    walkToTheTap();
    EXPECT_EQ(queen->upSize, 5);
    auto* bar = session().engine().world.findPath("/BossArena/StrengthBar")->get<game::StrBarController>();
    bar->arrow->setLocalEuler({0, 0, 0});
    session().engine().input.queue({pf::PointerEvent::Kind::Down, {540, 900}});
    stepUntil([&] { return session().engine().outcome.result != "none"; }, session().gameTime() + 40);
    EXPECT_EQ(game::UIManager::power, 367);
    EXPECT_EQ(session().engine().outcome.multiplier, 15);
    EXPECT_EQ(session().engine().outcome.diamonds, 5 + 5 * 15);  // the five on the way, paid 15 times
    // The win screen says what was earned.
    for (auto [line, text] : {std::pair{"/UI/TextMultiplier", "x15"}, std::pair{"/UI/TextBonus", "+75"}}) {
        pf::SceneObject* shown = session().engine().world.findPath(line);
        ASSERT_NE(shown, nullptr) << line;
        EXPECT_TRUE(shown->activeSelf()) << line;
        EXPECT_EQ(shown->get<pf::ScreenText>()->text, text);
    }
}

// Each row stands on a step, a whole number of steps up; the queen's first reward box ends the level once.
TEST_F(BossArena, ThePyramidOfTenClimbsTheStepsAndWinsSixOnce) {
    restart("PyramidTrial");
    stepUntil([&] { return session().engine().outcome.result != "none"; }, 15);
    stepUntil([] { return false; }, session().gameTime() + 2);
    EXPECT_EQ(session().engine().outcome.result, "win");
    EXPECT_EQ(session().engine().outcome.multiplier, 6);
    EXPECT_EQ(session().engine().outcome.diamonds, 1 + 6);
    int wins = 0;
    for (const auto& line : session().engine().log.lines()) wins += line.rfind("Analytics Win", 0) == 0;
    EXPECT_EQ(wins, 1);
    constexpr float kStep = 2.638215f;
    for (pf::SceneObject* m : queen->listCrowd) {
        const float steps = m->position().y / kStep;
        EXPECT_NEAR(steps, std::round(steps), 1e-3f) << m->position().y;
    }
}

}  // namespace

namespace {

// Every shipped level that ends in the boss: her arena pays little for a weak tap with next to
// no crowd, and the high bands for a straight arrow with a crowd of 33 or more. The rig is set
// down on the arena's floor short of the boss and the crowd spawned there, so only the arena
// as each level places it (and anything the level puts in the flight) decides the band.
class ShippedBoss : public BossArena {
protected:
    // Plays `scene` from the arena with `followers` and the arrow held at `angle`: the multiplier.
    int kickIn(const char* scene, int followers, float angle) {
        restart(scene);
        session().step(kFrame);
        session().engine().world.findPath("/Rig")->setPosition({0, 0, 565});
        queen->targetSizeToCreate = followers;
        queen->countToMake = followers;
        walkToTheTap();
        auto* bar = session().engine().world.findPath("/BossArena/StrengthBar")->get<game::StrBarController>();
        bar->arrow->setLocalEuler({0, 0, angle});
        session().engine().input.queue({pf::PointerEvent::Kind::Down, {540, 900}});
        stepUntil([&] { return session().engine().outcome.result != "none"; }, session().gameTime() + 40);
        std::printf("%s, %d followers, arrow at %.0f: power %d, size %.1f, x%d\n", scene, followers, angle,
                    game::UIManager::power, queen->upSize, session().engine().outcome.multiplier);
        return session().engine().outcome.multiplier;
    }
};

TEST_F(ShippedBoss, AWeakTapWithFewFollowersLandsLowAndAPerfectOneWithACrowdReachesTheTop) {
    for (const char* level : {"Level2", "Level4", "Level6", "Level8", "Level10"}) {
        SCOPED_TRACE(level);
        EXPECT_LE(kickIn(level, 2, 30), 2);
        EXPECT_EQ(game::UIManager::power, 176);
        EXPECT_GE(kickIn(level, 33, 0), 6);
        EXPECT_EQ(game::UIManager::power, 367);
    }
}

}  // namespace
