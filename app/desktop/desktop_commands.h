#pragma once
#include <CLI/CLI.hpp>

namespace app {

// Adds `play` and `shot`; their callbacks write the exit status into `status`.
void addDesktopCommands(CLI::App& cli, int& status);

}  // namespace app
