#pragma once
#include <cstdint>
#include <string>

namespace app {

struct ShotOptions {
    std::string scene;
    std::string input;
    double at = 0;  // run seconds at which the frame is drawn
    std::string out;
    int width = 540, height = 960;
    // The screen the input script was made on, as `retinue run --screen`: the run steers by
    // these pixels whatever size the picture is, so a script plays the same in both.
    int screenWidth = 1080, screenHeight = 1920;
    std::string dataDir;
    std::uint64_t seed = 1;
    int benchFrames = 0;  // > 0: draw the frame this many times more and report the time
};

// Runs the scene headless with the fixed frame time and draws the frame at `at` offscreen
// into a PNG; returns the exit status.
int takeShot(const ShotOptions& options);

}  // namespace app
