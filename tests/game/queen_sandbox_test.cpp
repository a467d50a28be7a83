// The Sandbox scene from the content files, played the way `retinue run` plays it, with the
// drag of content/scripts/sandbox_drag.txt: every piece of its track must do its part.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/session.h"
#include "game/core/queen_handler.h"
#include "game/meta/ui_manager.h"

namespace {

class Sandbox : public ::testing::Test {
protected:
    std::vector<std::string> log;
    app::Session session{options()};

    app::SessionOptions options() {
        app::SessionOptions o;
        o.contentDir = RETINUE_CONTENT_DIR;
        o.inMemory = true;
        o.logSink = [this](std::string_view l) { log.emplace_back(l); };
        return o;
    }

    Sandbox() {
        game::UIManager::diamond = 0;
        game::QueenHandler::activeBridge = nullptr;
        game::QueenHandler::temporaryMinus = 0;
    }
    ~Sandbox() override { game::UIManager::diamond = 0; }

    bool logged(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }
};

}  // namespace

TEST_F(Sandbox, TheScriptedDragPassesEveryPieceAndEndsInTheGap) {
    session.start("Sandbox");
    session.setScript(app::readInputScript(std::string(RETINUE_CONTENT_DIR) + "/scripts/sandbox_drag.txt"));
    while (session.seconds() < 10) session.step(1.f / 60);

    auto* queen = session.engine().world.findPath("/Rig/Queen")->get<game::QueenHandler>();
    EXPECT_TRUE(logged("create: 10"));  // the +10 gate, one follower a tick
    EXPECT_TRUE(logged("3, 20"));       // ten followers through the 3X gate of the pair
    // 30, minus 4 at the red gate, minus 5 at the saw stand, minus 1 for the lone enemy.
    EXPECT_EQ(queen->groupSize, 20);
    EXPECT_EQ(queen->listCrowd.size(), 20u);
    EXPECT_EQ(game::UIManager::diamond, 5);
    EXPECT_TRUE(queen->isLose);  // walked off the end of the track
    EXPECT_EQ(session.engine().outcome.result, "lose");
}
