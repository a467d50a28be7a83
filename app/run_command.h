#pragma once
#include <CLI/CLI.hpp>

namespace app {

// `retinue run`: the game loop without a window, with a fixed frame time, a seeded random
// source and scripted input. Prints every log line, then one JSON line with the result.
void addRunCommand(CLI::App& cli, int& status);

}  // namespace app
