#pragma once
// One running game without its window: the engine with every component class registered,
// the content loader, the settings and analytics backends in the data folder, scripted
// pointer input, and stepping a frame. The headless runner, the desktop front end and
// `retinue shot` all run the game through this.
//
//   app::Session s({.dataDir = dir, .seed = 7});
//   s.start("Level1");                      // throws app::SessionError
//   s.setScript(app::readInputScript(file));
//   while (s.seconds() < 10) s.step(1.f / 60);
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/input_script.h"
#include "platform/content/content_loader.h"
#include "platform/engine/engine.h"

namespace app {

// A scene that cannot be loaded (at the start or on a later load), or content the game asked
// for that is broken. The message names the scene and the file.
class SessionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct SessionOptions {
    std::filesystem::path contentDir = contentDirectory();
    // The stored settings and analytics go here (made if missing); empty: the user's data
    // folder. Unused when `inMemory`.
    std::filesystem::path dataDir;
    bool inMemory = false;  // keep settings and analytics in memory (tests)
    // Read the stored progress but write nothing to the data folder (`retinue shot`).
    bool readOnly = false;
    // Keep every sound played in memory (tests read them); off, only the count is kept, so
    // that a long run does not grow.
    bool recordSounds = false;
    std::uint64_t seed = 1;
    int screenWidth = 1080, screenHeight = 1920;
    // Installed before anything can log (a damaged settings file is said while loading it).
    pf::Log::Sink logSink;

    // The compiled-in content directory unless $RETINUE_CONTENT names another.
    static std::filesystem::path contentDirectory();
};

// Every component class content files may name: the engine's, the game's, the samples'.
const pf::Registry& componentRegistry();

// --data-dir if given, else $XDG_DATA_HOME/retinue, else ~/.local/share/retinue.
std::filesystem::path dataDirectory(const std::filesystem::path& given = {});

constexpr const char* kStartScene = "Start";

// "Start" when the content has a Start scene, else "Sample".
std::string defaultScene(const std::filesystem::path& contentDir);

class Session {
public:
    explicit Session(SessionOptions options = {});
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    pf::Engine& engine() { return *engine_; }
    pf::ContentLoader& content() { return *content_; }
    const SessionOptions& options() const { return options_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }

    // Reads the stored progress and loads the first scene. A scene other than the start
    // scene is played as the stored level, with the level chooser beside it for the
    // next-level button. Throws SessionError.
    void start(const std::string& scene);
    // Pointer events by run time; each is queued before the first frame whose time reaches it.
    void setScript(std::vector<ScriptEvent> events);
    // Runs one frame of `frameSeconds` (unscaled). Throws SessionError when the scene
    // requested during the frame cannot be loaded, or content the game asked for is broken.
    void step(float frameSeconds);

    std::uint64_t frames() const { return engine_->time.frameCount; }
    double seconds() const { return engine_->time.unscaledNow; }  // run time
    double gameTime() const { return engine_->time.now; }        // scaled

private:
    void addLevelChooser();
    void dropKeptChooser();
    void feedDueEvents(float frameSeconds);
    [[noreturn]] void refused(const std::string& scene, const std::exception& e) const;
    void throwDeferred() const;

    SessionOptions options_;
    std::filesystem::path dataDir_;
    std::unique_ptr<pf::Engine> engine_;
    std::shared_ptr<pf::ContentLoader> content_;
    std::vector<ScriptEvent> script_;
    std::size_t nextEvent_ = 0;
};

}  // namespace app
