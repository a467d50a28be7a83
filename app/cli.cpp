/*
 * Builds the command line from the subcommands and turns the outcome into an exit status, which
 * the callbacks write while parse runs.
 */
#include "app/cli.h"

#include <CLI/CLI.hpp>

#include "app/balance.h"
#include "app/check_command.h"
#include "app/describe_command.h"
#include "app/desktop/desktop_commands.h"
#include "app/run_command.h"

namespace app {

int runCommandLine(int argc, char** argv) {
    CLI::App cli{"Retinue: a lane runner with a crowd"};
    cli.require_subcommand(1);
    int status = 0;
    addRunCommand(cli, status);
    addCheckCommand(cli, status);
    addDesktopCommands(cli, status);
    addBalanceCommand(cli, status);
    addDescribeCommand(cli, status);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // A request for help also arrives as a ParseError, with exit code 0; other parse errors
        // become 2.
        return cli.exit(e) == 0 ? 0 : 2;
    }
    return status;
}

}  // namespace app
