// The boss arena as the game plays it: the BossTrial scene (a short run, a crowd of 40 from two
// gates, the BossArena template) through the real loop. The kick's power decides where the
// enemy queen comes down; the table of powers to multipliers is the one the README gives.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/session.h"
#include "game/core/queen_handler.h"
#include "game/finale/kick_bands.h"
#include "game/finale/str_bar_controller.h"
#include "game/meta/ui_manager.h"
#include "platform/engine/engine.h"
#include "platform/scene/scene_object.h"

namespace {

constexpr float kFrame = 1.f / 60;

class BossArena : public ::testing::Test {
protected:
    std::unique_ptr<app::Session> played;
    game::QueenHandler* queen = nullptr;
    pf::SceneObject* enemy = nullptr;

    static app::SessionOptions options() {
        app::SessionOptions o;
        o.contentDir = RETINUE_CONTENT_DIR;
        o.inMemory = true;
        o.logSink = [](std::string_view) {};
        return o;
    }
    BossArena() { restart(); }
    app::Session& session() { return *played; }
    // The scene from its start, pressed once to set off.
    app::Session& fresh() {
        played = std::make_unique<app::Session>(options());
        return *played;
    }
    void restart() {
        fresh();
        resetStatics();
        session().engine().log.keepLines(true);
        session().start("BossTrial");
        queen = session().engine().world.findPath("/Rig/Queen")->get<game::QueenHandler>();
        enemy = session().engine().world.findPath("/BossArena/EnemyQueen");
        session().setScript(app::parseInputScript("0.5 down 540 1500\n0.6 up 540 1500\n", "press"));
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

}  // namespace
