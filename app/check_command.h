#pragma once
#include <CLI/CLI.hpp>

namespace app {

// `retinue check [FILE...]`: checks content files (every file under content/ when none are
// named, input scripts under content/scripts/ too); each problem on its own line of standard
// output, exit 1 when there is any.
void addCheckCommand(CLI::App& cli, int& status);

}  // namespace app
