#pragma once

namespace app {

// `retinue play | run | check | shot`; returns the process exit status.
int runCommandLine(int argc, char** argv);

}  // namespace app
