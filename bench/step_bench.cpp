// The native side of the browser build's `?bench`: Level1's simulation step, the same loop.
#include <benchmark/benchmark.h>

#include "app/step_timing.h"

static void BM_Level1Step(benchmark::State& state) {
    double ms = 0;
    std::uint64_t frames = 0;
    for (auto _ : state) {
        const app::StepTiming t = app::timeLevel1Steps(RETINUE_CONTENT_DIR, 1);
        ms += t.msPerStep * double(t.frames);
        frames += t.frames;
    }
    state.counters["msPerStep"] = frames ? ms / double(frames) : 0;
    state.counters["frames"] = double(frames) / double(state.iterations());
}
BENCHMARK(BM_Level1Step)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
