/*
 * Replays one recorded input script in a fresh in-memory session per round, summing wall time and
 * frames over all rounds before dividing.
 */
#include "app/step_timing.h"

#include <chrono>

#include "app/run_report.h"
#include "app/session.h"

namespace app {

StepTiming timeLevel1Steps(const std::filesystem::path& contentDir, int rounds) {
    using Clock = std::chrono::steady_clock;
    constexpr float kFrame = 1.f / 60;
    // Measured as frames times kFrame, so a round without a result stops after about 36000 frames.
    constexpr double kGiveUpSeconds = 600;
    const auto script = readInputScript(contentDir / "scripts" / "level1_win.txt");
    StepTiming t;
    double ms = 0;
    for (int round = 0; round < rounds; ++round) {
        SessionOptions so;
        so.contentDir = contentDir;
        so.inMemory = true;
        Session s(std::move(so));
        s.setScript(script);
        s.start("Level1");
        // Timed as a whole: a browser's clock is too coarse for one step.
        const auto t0 = Clock::now();
        while (!resultShown(s) && double(s.frames()) * kFrame < kGiveUpSeconds) s.step(kFrame);
        // Building the session and loading the scene come before t0 and stay out of the sum.
        ms += std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        t.frames += s.frames();
    }
    t.msPerStep = t.frames ? ms / double(t.frames) : 0;
    return t;
}

}  // namespace app
