// Built instead of the front end when SDL2 or epoxy are missing: the commands exist and say why
// they cannot work, so scripts get a clear message instead of an unknown subcommand.
#include <iostream>

#include "app/desktop/desktop_commands.h"

namespace app {

void addDesktopCommands(CLI::App& cli, int& status) {
    for (const char* name : {"play", "shot"}) {
        auto* cmd = cli.add_subcommand(name, "Desktop front end (not built here)");
        cmd->allow_extras();
        cmd->callback([&status, name] {
            std::cerr << "retinue " << name
                      << ": this build has no desktop front end (SDL2/epoxy missing); use `retinue run`\n";
            status = 1;
        });
    }
}

}  // namespace app
