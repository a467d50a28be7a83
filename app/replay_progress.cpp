/*
 * Keeps the settings a recorded game starts from and writes the header that tells how to replay
 * it. Both take the folder from replayDataDir, so the command names the folder that was filled.
 * keepStartingProgress must run before the game does, because it copies the settings as they stand
 * at that moment.
 */
#include "app/replay_progress.h"

#include <system_error>

#include "app/input_script.h"

namespace app {

namespace fs = std::filesystem;

namespace {
constexpr const char* kSettingsFile = "settings.json";
}

fs::path replayDataDir(const fs::path& script) {
    fs::path dir = script;
    // Appends to the file name, where /= would add a subfolder: "a.txt" becomes "a.txt.data".
    dir += ".data";
    return dir;
}

fs::path keepStartingProgress(const fs::path& dataDir, const fs::path& script) {
    const fs::path kept = replayDataDir(script);
    std::error_code ec;
    fs::create_directories(kept, ec);
    if (ec || !fs::is_directory(kept)) throw ScriptError(kept.string() + ": cannot make the folder for the progress the game starts from");
    if (fs::equivalent(dataDir, kept, ec)) return kept;  // re-recording a replay: it starts from this very copy
    // Must follow the same-folder test, or it would delete the settings to be kept. It also clears
    // the way for copy_file, which refuses an existing target.
    fs::remove(kept / kSettingsFile, ec);
    const fs::path stored = dataDir / kSettingsFile;
    if (fs::is_regular_file(stored, ec) && !fs::copy_file(stored, kept / kSettingsFile, ec))
        throw ScriptError((kept / kSettingsFile).string() + ": cannot copy the stored progress: " + ec.message());
    return kept;
}

std::string replayHeader(const std::string& how, const std::string& runOptions, const fs::path& script) {
    return how + "; replay it from the progress the game started with, kept beside it\n"
           "(a replay stores its own result there: copy the folder to replay it again):\n"
           "  retinue run " + runOptions + " --until-result --data-dir " + replayDataDir(script).string() +
           " --input " + script.string();
}

}  // namespace app
