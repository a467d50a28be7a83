#pragma once
#include <string>

namespace app {

struct PlayOptions {
    std::string scene;  // empty: the start scene
    std::string dataDir;
    int width = 540, height = 960;
};

// The desktop game in a window until it is closed; returns the exit status.
int playInWindow(const PlayOptions& options);

}  // namespace app
