#pragma once
// Checks of command-line values shared by the subcommands. Each returns "" for a good value,
// else what was expected, as CLI11's validators do.
#include <string>

namespace app {

// "1080x1920": two whole numbers from 1 to `largest`, no sign, nothing after.
bool parseScreenSize(const std::string& text, int& width, int& height, int largest);

// Seconds as a float holds them, from `lowest` to `highest`: not nan, not infinite, and not
// a number so small that the float is 0.
std::string checkSeconds(const std::string& text, double lowest, double highest, const char* unit = "seconds");

// A seed: a whole number from 0 to 18446744073709551615, digits only (-1 would wrap).
std::string checkSeed(const std::string& text);

// A file the command will write: named, not a folder, in a folder that exists. Said before
// the run, not after minutes of play.
std::string checkFileToWrite(const std::string& text);

// A folder the command will fill: named, and not an existing file.
std::string checkFolderToWrite(const std::string& text);

}  // namespace app
