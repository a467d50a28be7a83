// The Hazards scene, played as `retinue run` plays it: steered past the glass window it is
// won over the army, the swing and the jump; walked straight down the middle it is lost
// through the glass.
#include <gtest/gtest.h>

#include <cmath>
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

// Steered on the swing with the shipped rig: the frame in which the finger moves her to x 5
// (or -5) leaves her on the rope's end, lifted onto the arc and tilted, not where the drag
// alone would put her.
TEST(HazardsScene, SteeredOnTheSwingSheHangsOnTheArcInTheSameFrame) {
    struct Case {
        float pixelX;  // a drag of 5 units (102.74 px of a 1080 screen) either way
        float x, y, tilt;
    };
    const Case cases[] = {{642.7397f, 4.818f, 0.656f, 15.51f}, {437.2603f, -4.818f, 0.656f, 344.49f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        scenetest::SceneRun run("Hazards");
        std::vector<app::ScriptEvent> script =
            app::readInputScript(std::string(RETINUE_CONTENT_DIR) + "/scripts/hazards_win.txt");
        const std::string steer = "6.7 move " + std::to_string(c.pixelX) + " 1500\n";
        for (const app::ScriptEvent& e : app::parseInputScript(steer, "steer")) script.push_back(e);
        run.play(std::move(script), 6.6);
        pf::SceneObject* queenObject = run.find("/Rig/Queen");
        pf::SceneObject* swing = run.find("/Swing1");
        ASSERT_EQ(queenObject->get<game::QueenHandler>()->gameState, game::QueenHandler::kSwinging);
        while (std::fabs(queenObject->position().x) < 1 && run.session().gameTime() < 7) run.session().step(1.f / 60);
        const pf::Vec3 q = queenObject->position();
        EXPECT_NEAR(q.x, c.x, 1e-3f);
        EXPECT_NEAR(q.y, c.y, 1e-3f);
        EXPECT_NEAR(queenObject->localEuler().z, c.tilt, 0.01f);
        const pf::Vec3 ropeEnd = swing->toWorld({0, -18.01797f, 0});
        EXPECT_NEAR(ropeEnd.x, q.x, 1e-3f);
        EXPECT_NEAR(ropeEnd.y, q.y, 1e-3f);
    }
}
