// The Hazards scene, played as `retinue run` plays it: steered past the glass window it is
// won over the army, the swing and the jump; walked straight down the middle it is lost
// through the glass.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/session.h"
#include "game/core/queen_handler.h"
#include "game/meta/ui_manager.h"
#include "platform/content/content_loader.h"

namespace {

struct Played {
    std::string result;
    int followers = 0;
    float queenY = 0;
};

Played play(std::vector<app::ScriptEvent> script) {
    game::UIManager::diamond = 0;
    app::SessionOptions o;
    o.contentDir = RETINUE_CONTENT_DIR;
    o.inMemory = true;
    o.logSink = [](std::string_view) {};
    app::Session session(o);
    session.start("Hazards");
    session.setScript(std::move(script));
    while (session.engine().outcome.decidedAt < 0 && session.gameTime() < 20) session.step(1.f / 60);
    pf::SceneObject* queenObject = session.engine().world.findPath("/Rig/Queen");
    Played played{session.engine().outcome.result, queenObject->get<game::QueenHandler>()->groupSize,
                  queenObject->position().y};
    game::UIManager::diamond = 0;
    return played;
}

}  // namespace

TEST(HazardsScene, TheFileHasNoProblems) {
    const auto problems = pf::checkFile(app::componentRegistry(),
                                        std::string(RETINUE_CONTENT_DIR) + "/scenes/Hazards.json", RETINUE_CONTENT_DIR);
    for (const auto& p : problems) ADD_FAILURE() << p.what();
}

TEST(HazardsScene, SteeredPastTheGlassItIsWonAndDownTheMiddleItIsLost) {
    const Played steered =
        play(app::readInputScript(std::string(RETINUE_CONTENT_DIR) + "/scripts/hazards_win.txt"));
    EXPECT_EQ(steered.result, "win");
    EXPECT_EQ(steered.followers, 30 - 6);  // the gate's 30, less the army of six

    const Played straight = play(app::parseInputScript("0.5 down 540 1500\n0.6 up 540 1500\n", "press"));
    EXPECT_EQ(straight.result, "lose");
    EXPECT_LT(straight.queenY, -5);
}
