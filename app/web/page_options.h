#pragma once
// What the page's address asks for: `index.html?scene=Level1&input=scripts/level1_win.txt`
// plays Level1 from a shipped input script; `?bench` times the simulation step instead of
// playing; `&each` with an input script measures every frame, `&at=6` stops it at 6 s. Without a scene the game starts where `retinue play` does.
#include <optional>
#include <string>

namespace app::web {

struct PageOptions {
    std::string scene;
    std::string input;  // a path under the shipped content folder, or empty
    bool bench = false;
    // With an input script: one frame a tick, each drawn and waited for, and their times
    // written into <pre id="frames"> ({"frames": ..., "meanMs": ..., "worstMs": ..., "firstMs": ...}; the first frame compiles the
    // shaders, so the worst is of the others).
    bool eachFrame = false;
    // With an input script: stop at this run time (seconds) and leave that frame on screen;
    // negative: play to the result.
    double stopAt = -1;
};

// Reads a query string ("?a=b&c", with or without the '?'; %XX and '+' decoded). Unknown
// keys are ignored, as browsers and hosts add their own.
PageOptions parsePageQuery(const std::string& query);

// The input script's path inside `contentDir`, or nothing when `input` is not a plain
// relative path that stays inside it (absolute, "..", empty parts).
std::optional<std::string> shippedFile(const std::string& contentDir, const std::string& input);

}  // namespace app::web
