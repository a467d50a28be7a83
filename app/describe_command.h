#pragma once
#include <CLI/CLI.hpp>

namespace app {

// `retinue describe [TYPE]`: every component class a content file may name (or one), with
// each field's code name, the kind of value it takes and the value a new component has.
// Read from the same registry the loader uses, so it cannot fall behind the code.
void addDescribeCommand(CLI::App& cli, int& status);

}  // namespace app
