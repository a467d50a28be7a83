#pragma once
// The clocks of the loop. Frame time and waits in seconds follow the time scale; so does the
// rate of physics steps, whose length stays 0.02 s.
#include <cstdint>

namespace pf {

struct GameTime {
    static constexpr float kPhysicsStep = 0.02f;

    float frameTime = 0;          // scaled seconds of this frame
    float unscaledFrameTime = 0;
    float timeScale = 1;
    double now = 0;               // scaled seconds since the loop began
    double unscaledNow = 0;
    // `now` as the frame steps last began: whatever keeps time by the frame steps without
    // taking one (an animation state without a clip) counts from it.
    double frameStepsNow = 0;
    std::uint64_t frameCount = 0;
    int maxStepsPerFrame = 8;     // one slow frame cannot make the next one slower
    float accumulator = 0;
    bool inPhysicsStep = false;

    // The time step of whatever entry point is running: the physics step inside one.
    float delta() const { return inPhysicsStep ? kPhysicsStep : frameTime; }
    float physicsStep() const { return kPhysicsStep; }
};

}  // namespace pf
