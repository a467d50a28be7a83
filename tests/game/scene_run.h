#pragma once
// A content scene run headless the way `retinue run` runs it: started, fed a script, and
// stepped at 60 frames a second until its result or a time limit. The shared diamond balance
// is cleared before and after, so that runs do not see each other's diamonds.
#include <string>
#include <utility>
#include <vector>

#include "app/session.h"
#include "game/meta/ui_manager.h"
#include "tests/support/quiet_session.h"

namespace scenetest {

class SceneRun {
public:
    explicit SceneRun(const std::string& scene) : session_(options()) {
        game::UIManager::diamond = 0;
        session_.start(scene);
    }
    ~SceneRun() { game::UIManager::diamond = 0; }
    SceneRun(const SceneRun&) = delete;
    SceneRun& operator=(const SceneRun&) = delete;

    app::Session& session() { return session_; }
    pf::SceneObject* find(const std::string& path) { return session_.engine().world.findPath(path); }
    const std::string& result() { return session_.engine().outcome.result; }

    // Plays until the result is decided or `seconds` of game time have passed.
    void play(std::vector<app::ScriptEvent> script, double seconds) {
        session_.setScript(std::move(script));
        while (session_.engine().outcome.decidedAt < 0 && session_.gameTime() < seconds) session_.step(1.f / 60);
    }

    // One press to start the run and no steering.
    static std::vector<app::ScriptEvent> pressToStart() {
        return app::parseInputScript("0.5 down 540 1500\n0.6 up 540 1500\n", "press");
    }

private:
    static app::SessionOptions options() { return testsupport::quietSessionOptions(); }

    app::Session session_;
};

}  // namespace scenetest
