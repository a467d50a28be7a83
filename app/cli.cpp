#include "app/cli.h"

#include <CLI/CLI.hpp>

namespace app {

int runCommandLine(int argc, char** argv) {
    CLI::App cli{"Retinue: a lane runner with a crowd"};
    cli.require_subcommand(1);
    cli.add_subcommand("run", "Play a scene headless and print its log and result");
    cli.add_subcommand("check", "Check content files");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e) == 0 ? 0 : 2;
    }
    return 0;
}

}  // namespace app
