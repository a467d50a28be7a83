#pragma once
// The engine: the world and every service a component may call, and the frame loop.
//
// One frame, in this fixed order:
//   1. the frame's input is read;
//   2. components enabled on an active object since the last frame, not yet started, start;
//   3. physics steps: for every full 0.02 s of scaled time (capped per frame): physics-step
//      entry points, bodies move and collide, trigger contacts are delivered, routines
//      waiting for the next physics step resume;
//   4. the frame entry points run;
//   5. routines waiting on seconds or on the next frame resume;
//   6. the frame is drawn (front end only) and sound goes to the output;
//   7. routines waiting for the end of the frame resume; deferred destroys happen; a
//      requested scene load happens.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>
#include <string>

#include "platform/analytics/analytics.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/outcome/run_outcome.h"
#include "platform/physics/physics.h"
#include "platform/random/random.h"
#include "platform/routine/scheduler.h"
#include "platform/scene/library.h"
#include "platform/scene/world.h"
#include "platform/settings/setting_rules.h"
#include "platform/settings/settings.h"
#include "platform/sound/sound_output.h"
#include "platform/sound/sound_source.h"
#include "platform/time/game_time.h"

namespace pf {

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Declared first so that it outlives the world that uses it.
    GameTime time;
    Input input;
    Log log;
    Random random;
    Physics physics;
    Scheduler routines{&time.now};
    Library library;
    SoundMixer sound;
    RunOutcome outcome;
    World world{this};

    // Services with outside backends; headless in-memory ones until the app sets others.
    Settings& settings() { return *settings_; }
    Analytics& analytics() { return *analytics_; }
    SoundOutput& soundOutput() { return *soundOutput_; }
    void setSettings(std::unique_ptr<Settings> s) { settings_ = std::move(s); }
    void setAnalytics(std::unique_ptr<Analytics> a) { analytics_ = std::move(a); }
    void setSoundOutput(std::unique_ptr<SoundOutput> o) { soundOutput_ = std::move(o); }

    // Builds the named scene into the world; throws on a scene that cannot be loaded.
    std::function<void(Engine&, const std::string& sceneName)> sceneLoader;
    // Step 6: the front end draws here.
    std::function<void(Engine&)> onDraw;

    void loadScene(const std::string& name);  // now: clears the scene and loads
    void frame(float unscaledSeconds);

private:
    void physicsSteps();
    std::unique_ptr<Settings> settings_;
    std::unique_ptr<Analytics> analytics_;
    std::unique_ptr<SoundOutput> soundOutput_;
};

// In-memory backends for tests and the headless runner.
class MemorySettings : public Settings {
public:
    bool hasKey(std::string_view key) const override;
    int getInt(std::string_view key, int fallback = 0) const override;
    bool getBool(std::string_view key, bool fallback = false) const override;
    std::string getString(std::string_view key, std::string_view fallback = {}) const override;
    void setInt(std::string_view key, int value) override;
    void setBool(std::string_view key, bool value) override;
    void setString(std::string_view key, std::string_view value) override;

private:
    StoredValues values_;
};

class MemoryAnalytics : public Analytics {
public:
    struct Event {
        std::string name;
        bool success;
        float score;
        std::string level;
    };
    void gameStarted(std::string_view level) override { events.push_back({"started", false, 0, std::string(level)}); }
    void gameFinished(bool success, float score, std::string_view level) override {
        events.push_back({"finished", success, score, std::string(level)});
    }
    std::vector<Event> events;
};

}  // namespace pf
