// The finales at scale, in their trial scenes with the real templates: the merge of a crowd of
// 1,000 into the boss queen (the slowest frame from the contact until she waits for the tap),
// and a pyramid of 105 placed in the one finish contact.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "app/session.h"
#include "tests/support/quiet_session.h"
#include "game/core/queen_handler.h"
#include "game/core/z_mover.h"
#include "platform/engine/engine.h"
#include "platform/physics/box_volume.h"
#include "platform/scene/scene_object.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

// A trial scene with its rig stopped short of the finale and a crowd of `followers` standing.
struct Finale {
    app::Session session{options()};
    game::QueenHandler* queen = nullptr;

    static app::SessionOptions options() { return testsupport::quietSessionOptions(); }
    Finale(const char* scene, int followers) {
        session.start(scene);
        session.step(kFrame);
        queen = session.engine().world.findPath("/Rig/Queen")->get<game::QueenHandler>();
        queen->targetSizeToCreate = followers;
        queen->countToMake = (followers + 9) / 10;
        while (queen->groupSize < followers) session.step(kFrame);
        for (int i = 0; i < 40; ++i) session.step(kFrame);  // everyone has taken its slot
    }
    pf::BoxVolume& trigger(const char* tag) {
        return *session.engine().world.findByTag(tag)->get<pf::BoxVolume>();
    }
};

void BM_MergeOfAThousand(benchmark::State& state) {
    double slowestMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto level = std::make_unique<Finale>("BossTrial", 1000);
        state.ResumeTiming();
        auto t0 = std::chrono::steady_clock::now();
        level->queen->ReactToBossFight2(level->trigger("BossFight2"));
        auto t1 = std::chrono::steady_clock::now();
        slowestMs = std::max(slowestMs, std::chrono::duration<double, std::milli>(t1 - t0).count());
        while (level->queen->gameState != game::QueenHandler::kAwaitingKick) {
            t0 = std::chrono::steady_clock::now();
            level->session.step(kFrame);
            t1 = std::chrono::steady_clock::now();
            slowestMs = std::max(slowestMs, std::chrono::duration<double, std::milli>(t1 - t0).count());
        }
        state.PauseTiming();
        level.reset();
        state.ResumeTiming();
    }
    state.counters["slowest_frame_ms"] = slowestMs;
}

void BM_PyramidOf105(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto level = std::make_unique<Finale>("PyramidTrial", 105);
        pf::BoxVolume& finish = level->trigger("TriggerFinish");
        state.ResumeTiming();
        level->queen->ReactToFinish(finish);
        state.PauseTiming();
        benchmark::DoNotOptimize(level->queen->pyramidHeight);
        level.reset();
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(BM_MergeOfAThousand)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PyramidOf105)->Unit(benchmark::kMicrosecond)->Iterations(50);
BENCHMARK_MAIN();
