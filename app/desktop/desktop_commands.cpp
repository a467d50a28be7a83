#include "app/desktop/desktop_commands.h"

#include <iostream>

namespace app {

void addDesktopCommands(CLI::App& cli, int& status) {
    auto* play = cli.add_subcommand("play", "Play in a window");
    play->callback([&status] {
        std::cout << "retinue play: the desktop front end is not built yet; use `retinue run`\n";
        status = 1;
    });
}

}  // namespace app
