// How fast the balance report plays the levels headless: each level by the skilled bot (the
// longest and most crowded runs), and the whole report's set of runs over the ten levels.
// The figure that matters is game time per second of wall time ("x real time").
#include <benchmark/benchmark.h>

#include <string>

#include "app/balance.h"
#include "app/bot_play.h"

namespace {

void BM_LevelBySkilledBot(benchmark::State& state) {
    const std::string scene = "Level" + std::to_string(state.range(0));
    double gameSeconds = 0;
    for (auto _ : state) {
        const app::BotRun run = app::playWithBot(scene, "skilled", 1);
        gameSeconds += run.seconds;
        benchmark::DoNotOptimize(run.maxCrowd);
    }
    state.counters["x_real_time"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LevelBySkilledBot)->DenseRange(1, 10)->Unit(benchmark::kMillisecond);

// Ten levels by idle, skilled and the random bot over 8 seeds: what `retinue balance` plays.
void BM_WholeBalance(benchmark::State& state) {
    for (auto _ : state)
        for (int level = 1; level <= 10; ++level) {
            const app::LevelBalance l = app::balanceLevel("Level" + std::to_string(level), 8);
            benchmark::DoNotOptimize(l.runs.size());
        }
}
BENCHMARK(BM_WholeBalance)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
