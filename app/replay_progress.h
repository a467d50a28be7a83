#pragma once
// A recorded game replays to the same result and log only from the stored progress it started
// with: from the start scene the stored level picks the level, and the log counts the starts.
// The game that is recorded stores its own win, so the recording keeps a copy of the progress
// as it was, in a folder beside the script, for `retinue run --data-dir` to replay from.
#include <filesystem>
#include <string>

namespace app {

// FILE.data beside the script FILE.
std::filesystem::path replayDataDir(const std::filesystem::path& script);

// Copies `dataDir`'s stored settings (none when there are none) into the script's replay folder,
// replacing what an earlier recording left there; returns the folder. Throws ScriptError when the
// copy cannot be made.
std::filesystem::path keepStartingProgress(const std::filesystem::path& dataDir, const std::filesystem::path& script);

// The script's header: how it was played, and the command that replays it from the kept
// progress; `runOptions` are those of the game, like "--scene Start --screen 1080x1920".
std::string replayHeader(const std::string& how, const std::string& runOptions, const std::filesystem::path& script);

}  // namespace app
