// The Sandbox scene from the content files, played through the real loop with the drag of
// content/scripts/sandbox_drag.txt: every piece of its track must do its part.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/core/queen_handler.h"
#include "game/game_registry.h"
#include "game/meta/ui_manager.h"
#include "platform/content/content_loader.h"
#include "platform/engine/engine.h"

namespace {

struct ScriptedEvent {
    float at;
    pf::PointerEvent::Kind kind;
    float x;
};

class Sandbox : public ::testing::Test {
protected:
    pf::Registry registry;
    pf::Engine engine;

    Sandbox() {
        pf::registerPlatformComponents(registry);
        game::registerGameComponents(registry);
        engine.log.keepLines(true);
        game::UIManager::diamond = 0;
        game::QueenHandler::activeBridge = nullptr;
        game::QueenHandler::temporaryMinus = 0;
    }
    ~Sandbox() override { game::UIManager::diamond = 0; }

    void play(float seconds, const std::vector<ScriptedEvent>& script) {
        std::size_t next = 0;
        const float dt = 1.f / 60.f;
        for (float t = dt; t <= seconds; t += dt) {
            while (next < script.size() && script[next].at <= t) {
                engine.input.queue({script[next].kind, {script[next].x, 1400}});
                ++next;
            }
            engine.frame(dt);
        }
    }
    bool logged(const std::string& line) const {
        const auto& lines = engine.log.lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
};

}  // namespace

TEST_F(Sandbox, TheDragRunPassesEveryPieceAndEndsInTheGap) {
    pf::loadScene(engine, registry, RETINUE_CONTENT_DIR, "Sandbox");
    using K = pf::PointerEvent::Kind;
    play(10, {{0.5f, K::Down, 540}, {1.2f, K::Move, 585}, {1.4f, K::Move, 630},
              {4.8f, K::Move, 585}, {5.0f, K::Move, 540}, {6.0f, K::Up, 540}});

    auto* queen = engine.world.findPath("/Rig/Queen")->get<game::QueenHandler>();
    EXPECT_TRUE(logged("create: 10"));
    EXPECT_TRUE(logged("3, 20"));     // ten followers through the 3X gate
    // 30, minus 4 at the red gate, minus 5 at the saw stand, minus 1 for the lone enemy.
    EXPECT_EQ(queen->groupSize, 20);
    EXPECT_EQ(game::UIManager::diamond, 5);
    EXPECT_TRUE(queen->isLose);       // walked off the end of the track
}
