// The Hazards scene, played as `retinue run` plays it: steered past the glass window it is
// won over the army, the swing and the jump; walked straight down the middle it is lost
// through the glass.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/core/queen_handler.h"
#include "platform/content/content_loader.h"
#include "tests/game/scene_run.h"

namespace {

struct Played {
    std::string result;
    int followers = 0;
    float queenY = 0;
};

Played play(std::vector<app::ScriptEvent> script) {
    scenetest::SceneRun run("Hazards");
    run.play(std::move(script), 20);
    pf::SceneObject* queenObject = run.find("/Rig/Queen");
    return {run.result(), queenObject->get<game::QueenHandler>()->groupSize, queenObject->position().y};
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

    const Played straight = play(scenetest::SceneRun::pressToStart());
    EXPECT_EQ(straight.result, "lose");
    EXPECT_LT(straight.queenY, -5);
}
