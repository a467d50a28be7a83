/*
 * Drives the engine by hand, one frame call at a time, and checks where in a frame suspended
 * routines resume, when they end and how many physics steps run. One component logs its physics
 * steps, frame steps and routine stages as strings, so the order of the log is the order of
 * execution. Several tests clear the log after a set-up frame, so that only what follows is
 * compared.
 */
#include <gtest/gtest.h>

#include "platform/engine/engine.h"

using namespace pf;

namespace {

struct Steps : Component {
    static constexpr const char* kTypeName = "Steps";
    std::vector<std::string> log;
    void onFrame() override { log.push_back("frame"); }
    void onPhysicsStep() override { log.push_back("physics"); }

    Routine Timed() {
        log.push_back("first");
        co_await seconds(0.5f);
        log.push_back("after 0.5");
        co_await nextPhysicsStep();
        log.push_back("after physics");
        co_await endOfFrame();
        log.push_back("end of frame");
    }
    Routine Inner() {
        co_await seconds(0.1f);
        log.push_back("inner done");
    }
    Routine Outer() {
        co_await startRoutine(Inner());
        log.push_back("outer resumed");
    }
    // Has no end of its own, so it runs until something outside stops it.
    Routine Forever() {
        for (;;) {
            co_await nextFrame();
            log.push_back("tick");
        }
    }
};

}  // namespace

TEST(Routines, FirstStepRunsAtOnceAndWaitsResumeAtTheirPoints) {
    Engine e;
    Steps* s = e.world.create("o").add<Steps>();
    e.frame(0.1f);  // starts; physics steps; frame
    s->log.clear();
    // Runs Timed on the spot up to its first co_await, so "first" is logged before any further
    // frame.
    s->startRoutine(s->Timed());
    EXPECT_EQ(s->log, std::vector<std::string>{"first"});
    s->log.clear();
    for (int i = 0; i < 5; ++i) e.frame(0.1f);
    // The fifth frame reaches 0.5 s: its frame step runs, then the wait ends.
    auto it = std::find(s->log.begin(), s->log.end(), "after 0.5");
    ASSERT_NE(it, s->log.end());
    EXPECT_EQ(*(it - 1), "frame");
    s->log.clear();
    // 0.02 s is enough for one physics step, so both remaining waits end within this single frame,
    // one on each side of the frame step.
    e.frame(0.02f);
    EXPECT_EQ(s->log, (std::vector<std::string>{"physics", "after physics", "frame", "end of frame"}));
}

TEST(Routines, TimeScaleScalesWaitsAndPhysicsRate) {
    Engine e;
    Steps* s = e.world.create("o").add<Steps>();
    e.time.timeScale = 2;
    e.frame(0.02f);
    // 0.02 s of real time at scale 2 is 0.04 s of game time, which makes two steps of 0.02 s.
    EXPECT_EQ(std::count(s->log.begin(), s->log.end(), "physics"), 2);
    s->startRoutine(s->Inner());
    e.frame(0.05f);  // 0.1 s of game time
    EXPECT_EQ(s->log.back(), "inner done");
}

TEST(Routines, WaitingForAnotherRoutineResumesWhenItEnds) {
    Engine e;
    Steps* s = e.world.create("o").add<Steps>();
    e.frame(0.02f);
    s->log.clear();
    s->startRoutine(s->Outer());
    // Ten frames add up to 0.2 s, more than Inner's wait of 0.1 s.
    for (int i = 0; i < 10; ++i) e.frame(0.02f);
    std::vector<std::string> only;
    for (auto& l : s->log)
        if (l != "frame" && l != "physics") only.push_back(l);
    EXPECT_EQ(only, (std::vector<std::string>{"inner done", "outer resumed"}));
}

TEST(Routines, DeactivatingTheOwnerEndsThemUnfinished) {
    Engine e;
    SceneObject& o = e.world.create("o");
    Steps* s = o.add<Steps>();
    e.frame(0.02f);
    s->startRoutine(s->Forever());
    e.frame(0.02f);
    EXPECT_EQ(e.routines.running(), 1u);
    o.setActive(false);
    // The count drops inside setActive, with no frame in between; activating the owner again does
    // not bring the routine back.
    EXPECT_EQ(e.routines.running(), 0u);
    o.setActive(true);
    s->log.clear();
    e.frame(0.02f);
    EXPECT_EQ(std::count(s->log.begin(), s->log.end(), "tick"), 0);
}

TEST(Routines, NextFrameWaitBegunInAFrameStepResumesInTheFollowingFrame) {
    Engine e;
    Steps* s = e.world.create("o").add<Steps>();
    s->startRoutine(s->Forever());
    e.frame(0.02f);
    // The loop waits for the next frame again right after its tick; if that wait were served in
    // the same frame, the count would pass 1.
    EXPECT_EQ(std::count(s->log.begin(), s->log.end(), "tick"), 1);
    e.frame(0.02f);
    EXPECT_EQ(std::count(s->log.begin(), s->log.end(), "tick"), 2);
}

TEST(Loop, CapsPhysicsStepsOfOneSlowFrame) {
    Engine e;
    Steps* s = e.world.create("o").add<Steps>();
    e.frame(1.0f);
    EXPECT_EQ(std::count(s->log.begin(), s->log.end(), "physics"), e.time.maxStepsPerFrame);
    s->log.clear();
    // The time beyond the cap is dropped, not carried over: a backlog would show here as more than
    // one step.
    e.frame(0.02f);
    EXPECT_EQ(std::count(s->log.begin(), s->log.end(), "physics"), 1);
}
