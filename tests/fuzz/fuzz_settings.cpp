// A settings file of any bytes, read with the game's rules, then the level chooser started
// on it: the level, the balance and the pools it reads must lead to one of the ten scenes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "game/meta/change_scene.h"
#include "game/meta/stored_progress.h"
#include "game/meta/ui_manager.h"
#include "platform/engine/engine.h"
#include "platform/settings/file_settings.h"
#include "tests/fuzz/fuzz_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::Folder folder;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder.root(), ec))
        if (e.path().filename().string().rfind("settings.json", 0) == 0) std::filesystem::remove(e.path(), ec);
    folder.write("settings.json", {reinterpret_cast<const char*>(data), size});
    pf::Engine engine;
    engine.setSettings(std::make_unique<pf::FileSettings>(folder.root(), engine.log, game::storedSettingRules(),
                                                          pf::FileSettings::Saving::ReadOnly));
    game::loadStoredProgress(engine);
    auto* chooser = engine.world.create("SceneMover").add<game::ChangeScene>();
    engine.frame(1.f / 60);
    const std::string& scene = engine.world.activeSceneName();
    const int number = std::atoi(scene.c_str() + 5);
    if (scene.rfind("Level", 0) != 0 || number < 1 || number > 10) abort();
    for (const auto* pool : {&chooser->listLevelRandomPart1, &chooser->listLevelRandomPart2})
        for (int n : *pool)
            if (n < 1 || n > 10) abort();
    game::UIManager::level = 1;
    game::UIManager::diamond = 0;
    return 0;
}
