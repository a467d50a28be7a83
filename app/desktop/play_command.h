#pragma once
#include <string>

namespace app {

struct PlayOptions {
    std::string scene;  // empty: the start scene
    std::string dataDir;
    int width = 540, height = 960;
    // When set, the game runs in fixed frames of 1/60 s and the pointer input is written
    // here as an input script on closing, so that `retinue run --input` replays it.
    std::string record;
};

// The desktop game in a window until it is closed; returns the exit status.
int playInWindow(const PlayOptions& options);

}  // namespace app
