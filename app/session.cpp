#include "app/session.h"

#include <cstdlib>

#include "app/sample_components.h"
#include "game/game_registry.h"
#include "game/meta/change_scene.h"
#include "game/meta/stored_progress.h"
#include "platform/analytics/file_analytics.h"
#include "platform/settings/file_settings.h"

namespace app {

namespace fs = std::filesystem;

fs::path SessionOptions::contentDirectory() {
    const char* env = std::getenv("RETINUE_CONTENT");
    // A variable that is set but empty counts as unset.
    return env && *env ? fs::path(env) : fs::path(RETINUE_CONTENT_DIR);
}

const pf::Registry& componentRegistry() {
    // Built on the first call and shared by later ones, so the returned reference stays valid for
    // each session.
    static const pf::Registry reg = [] {
        pf::Registry r;
        pf::registerPlatformComponents(r);
        game::registerGameComponents(r);
        registerSampleComponents(r);
        return r;
    }();
    return reg;
}

fs::path dataDirectory(const fs::path& given) {
    if (!given.empty()) return given;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "retinue";
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : ".") / ".local" / "share" / "retinue";
}

std::string defaultScene(const fs::path& contentDir) {
    std::error_code ec;
    return fs::is_regular_file(contentDir / "scenes" / (std::string(kStartScene) + ".json"), ec) ? kStartScene : "Sample";
}

Session::Session(SessionOptions options)
    : options_(std::move(options)), engine_(std::make_unique<pf::Engine>()) {
    pf::Engine& e = *engine_;
    if (options_.logSink) e.log.addSink(options_.logSink);
    e.random.reseed(options_.seed);
    e.input.setScreenSize(options_.screenWidth, options_.screenHeight);
    if (!options_.recordSounds) e.setSoundOutput(std::make_unique<pf::SoundRecorder>(pf::SoundRecorder::Keep::CountOnly));
    if (!options_.inMemory) {
        dataDir_ = dataDirectory(options_.dataDir);
        const auto saving = options_.readOnly ? pf::FileSettings::Saving::ReadOnly : pf::FileSettings::Saving::Saves;
        std::error_code ec;
        if (!options_.readOnly) fs::create_directories(dataDir_, ec);  // if this fails, the first write says so
        e.setSettings(std::make_unique<pf::FileSettings>(dataDir_, e.log, game::storedSettingRules(), saving));
        if (!options_.readOnly) e.setAnalytics(std::make_unique<pf::FileAnalytics>(dataDir_, e.log));
    }
    content_ = pf::setUpContent(e, componentRegistry(), options_.contentDir);
}

Session::~Session() = default;

void Session::start(const std::string& scene) {
    dropKeptChooser();
    game::loadStoredProgress(*engine_);
    if (scene != kStartScene) addLevelChooser();
    try {
        engine_->loadScene(scene);
    } catch (const std::exception& e) {
        refused(scene, e);
    }
    throwDeferred();
}

// The start scene's chooser, made by hand: it reads the stored pools and serves the
// next-level button, but leaves the scene the player named in place.
// A run started again (the window's restart) begins as the first did: the level chooser the
// run before kept across its loads goes with that scene's load, so that every restart does not
// leave one more behind to read the stored progress again.
void Session::dropKeptChooser() {
    for (const auto& o : engine_->world.objects())
        if (o->getExactly<game::ChangeScene>()) engine_->world.destroy(o.get());
}

void Session::addLevelChooser() {
    pf::SceneObject& mover = engine_->world.create("SceneMover");
    mover.add<game::ChangeScene>()->choosesFirstScene = false;
}

void Session::setScript(std::vector<ScriptEvent> events) {
    script_ = std::move(events);
    // A new script starts from its first event, even in the middle of a run.
    nextEvent_ = 0;
}

void Session::feedDueEvents(float frameSeconds) {
    // Frame i covers run time i * frameSeconds; the small margin absorbs rounding of the sum.
    const double frameTime = double(frames()) * double(frameSeconds);
    // `frames()` is the count before the coming step, so events at 0 go in before the first frame.
    // At 1/60 s, one at 0.5 goes in when 30 frames are done. The list must be sorted: the first
    // event not yet due stops the loop.
    while (nextEvent_ < script_.size() && script_[nextEvent_].seconds <= frameTime + 1e-9)
        engine_->input.queue(script_[nextEvent_++].event);
}

void Session::step(float frameSeconds) {
    feedDueEvents(frameSeconds);
    try {
        engine_->frame(frameSeconds);
    } catch (const pf::ContentError& e) {
        refused(engine_->world.activeSceneName(), e);
    } catch (const pf::RunawayError& e) {
        throw SessionError("scene \"" + engine_->world.activeSceneName() + "\" stopped: " + e.what());
    }
    throwDeferred();
}

void Session::refused(const std::string& scene, const std::exception& e) const {
    std::string what = e.what();
    // Starts at 1 because `what` already holds the main message; the further errors follow on
    // indented lines.
    if (const auto* many = dynamic_cast<const pf::ContentErrors*>(&e))
        for (std::size_t i = 1; i < many->all().size(); ++i) what += std::string("\n  ") + many->all()[i].what();
    throw SessionError("scene \"" + scene + "\" cannot be loaded: " + what);
}

void Session::throwDeferred() const {
    // Taking the error hands it over, so it is reported by the call that finds it.
    if (auto e = content_->takeDeferredError())
        throw SessionError("scene \"" + engine_->world.activeSceneName() + "\" asked for broken content: " + e->what());
}

}  // namespace app
