/*
 * Passes the command line to runCommandLine and returns its exit status.
 */
#include "app/cli.h"

int main(int argc, char** argv) { return app::runCommandLine(argc, argv); }
