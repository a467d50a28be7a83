// Walls and bridges at scale: standing walls beside a moving crowd, a wall of 48 blocks
// broken and tumbling, and a long bridge fed from a big crowd.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "bench/crowd_level.h"
#include "game/track/bridge_controller.h"
#include "game/track/tembok_controller.h"
#include "platform/scene/blueprint.h"

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsOf(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The shipped wall: 8 rows of 6 blocks.
pf::SceneObject& placeWall(CrowdLevel& level, pf::Vec3 at) {
    return level.engine.world.instantiate(level.content->loadTemplate("Wall"), at);
}

// A frame of the formation beside `walls` standing walls. They stand off the line the queen
// walks, one every 40 units along her run, so their blocks sit in the sweep among the
// crowd's boxes without stopping her.
void BM_FrameBesideStandingWalls(benchmark::State& state) {
    const int walls = static_cast<int>(state.range(0));
    CrowdLevel level;
    level.grow(1000);
    for (int i = 0; i < walls; ++i) placeWall(level, {12, 0, 40.f * float(i + 1)});
    for (int i = 0; i < 60; ++i) level.frame();  // built and fallen asleep
    for (auto _ : state) level.frame();
    state.counters["walls"] = walls;
}

// The frame of the push and every frame while the blocks tumble, on a track of their own.
void BM_WallBreak(benchmark::State& state) {
    double pushFrame = 0, worstTumble = 0;
    for (auto _ : state) {
        state.PauseTiming();
        CrowdLevel level;
        level.rig->get<game::ZMover>()->speedZ = 0;
        level.engine.world.instantiate(level.content->loadTemplate("Platform"), {0, 0, 60});
        auto* wall = placeWall(level, {0, 0, 50}).get<game::TembokController>();
        for (int i = 0; i < 30; ++i) level.frame();
        wall->scheduleDestroy();
        state.ResumeTiming();
        // 0.2 s to the push, then three seconds of tumbling.
        for (int f = 0; f < 200; ++f) {
            const auto start = Clock::now();
            level.frame();
            const double ms = millisecondsOf(Clock::now() - start);
            if (f == 12 || f == 13) pushFrame = std::max(pushFrame, ms);
            else if (f > 13) worstTumble = std::max(worstTumble, ms);
        }
    }
    state.counters["pushFrameMs"] = pushFrame;
    state.counters["worstTumbleFrameMs"] = worstTumble;
}

// Feeding a bridge of 65 planks from a standing crowd of 1,000, one frame after another.
void BM_BridgeFeeding(benchmark::State& state) {
    double worst = 0;
    int built = 0;
    for (auto _ : state) {
        state.PauseTiming();
        CrowdLevel level;
        level.rig->get<game::ZMover>()->speedZ = 0;
        level.rig->setPosition({0, 0, 0});
        level.grow(1000);
        pf::World& w = level.engine.world;
        pf::SceneObject& bridgeObject = w.create("Bridge");
        bridgeObject.setPosition({0, 0, 80});
        bridgeObject.add<pf::BoxVolume>()->size = {17.52f, 1, 0};
        auto* bridge = bridgeObject.add<game::BridgeController>();
        bridge->size = 65;
        pf::SceneObject& approach = w.create("BridgeIn", &bridgeObject);
        approach.setTag("BridgeIn");
        approach.setPosition(level.rig->position());
        auto* box = approach.add<pf::BoxVolume>();
        box->isTrigger = true;
        box->size = {18, 4, 4};
        const auto timedFrame = [&] {
            const auto start = Clock::now();
            level.engine.frame(1.f / 60.f);
            worst = std::max(worst, millisecondsOf(Clock::now() - start));
        };
        state.ResumeTiming();
        for (int f = 0; f < 600 && bridge->builted < 65; ++f) timedFrame();
        for (int f = 0; f < 40; ++f) timedFrame();  // the last planks run to their places
        built = bridge->builted;
    }
    state.counters["worstFrameMs"] = worst;
    state.counters["planks"] = built;
}

}  // namespace

BENCHMARK(BM_FrameBesideStandingWalls)->Arg(0)->Arg(6)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WallBreak)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BridgeFeeding)->Iterations(3)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
