#pragma once
// Loads scenes, templates and sound clips from a content directory into one engine:
//   <dir>/scenes/NAME.json, <dir>/templates/NAME.json, <dir>/sounds/NAME.wav
// (the format is described in content/README.md). A file is read and checked whole before
// anything is built, so a refused file leaves the world and the library as they were.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/content/content_error.h"
#include "platform/content/registry.h"

namespace pf {

class Engine;
struct Blueprint;
struct SoundClip;

class ContentLoader {
public:
    // `engine` and `registry` must outlive the loader.
    ContentLoader(Engine& engine, const Registry& registry, std::filesystem::path contentDir);
    ~ContentLoader();
    ContentLoader(const ContentLoader&) = delete;
    ContentLoader& operator=(const ContentLoader&) = delete;

    const std::filesystem::path& contentDir() const;
    std::filesystem::path scenePath(const std::string& name) const;
    std::filesystem::path templatePath(const std::string& name) const;
    std::filesystem::path clipPath(const std::string& name) const;

    // Builds the scene's objects into the world (it does not clear the world first).
    // Throws ContentError (ContentErrors when there are several); then nothing was built.
    void loadScene(const std::string& name);
    // The template, loaded on first use. Throws ContentError.
    const Blueprint& loadTemplate(const std::string& name);
    // Check only: read, expand and resolve without building anything. Throws ContentError.
    // A scene file may sit anywhere; templates are named, so they sit under templates/.
    void checkSceneFile(const std::filesystem::path& file);
    void checkTemplate(const std::string& name);

    // Templates and clips the game asks for by name while it runs cannot throw through the
    // game's code: a broken file is kept here for the runner to report after the frame.
    std::optional<ContentError> takeDeferredError();

    // Installs the scene loader and the template and clip resolvers on the engine.
    void install();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Installs a loader for `contentDir` on the engine (scene loads, templates and clips by name)
// and returns it; the engine keeps it alive too.
std::shared_ptr<ContentLoader> setUpContent(Engine& engine, const Registry& registry,
                                            const std::filesystem::path& contentDir);

// Loads one scene into the engine's world and names it the active scene. Throws ContentError.
void loadScene(Engine& engine, const Registry& registry, const std::filesystem::path& contentDir,
               const std::string& name);

// Checks one content file: a scene, a template (under templates/) or a sound (.wav). The
// templates and sounds it names come from the content directory the file sits in (above its
// scenes/ or templates/ folder), else from `contentDir`. Nothing is kept. Every problem found,
// in file order (a file that cannot be read at all has one).
std::vector<ContentError> checkFile(const Registry& registry, const std::filesystem::path& file,
                                      const std::filesystem::path& contentDir = {});

// Every content file under the directory (scenes, templates, sounds), sorted.
std::vector<std::filesystem::path> contentFiles(const std::filesystem::path& contentDir);

}  // namespace pf
