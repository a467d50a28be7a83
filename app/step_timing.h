#pragma once
// Level1 played from its winning script without drawing, timing each simulation step: the
// figure the browser build reports at `?bench`, and bench/step_bench beside it natively.
#include <cstdint>
#include <filesystem>

namespace app {

struct StepTiming {
    std::uint64_t frames = 0;
    double msPerStep = 0;
};

// Plays the run `rounds` times (each from a fresh session, settings in memory). Throws
// SessionError or ScriptError when the content is broken.
StepTiming timeLevel1Steps(const std::filesystem::path& contentDir, int rounds);

}  // namespace app
