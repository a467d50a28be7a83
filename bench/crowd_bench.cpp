// The crowd at scale: a formation of followers under the moving rig with triggers along the
// track, a multiply order served in batches, and the heap a follower costs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>

#include "bench/crowd_level.h"
#include "game/core/queen_handler.h"

// ---- counting the heap ----

namespace {
// Bytes now held (net of frees) and blocks handed out. Each block carries its size in front.
std::size_t gBytes = 0;
std::size_t gCalls = 0;
constexpr std::size_t kHeader = alignof(std::max_align_t);

[[gnu::noinline]] void* take(std::size_t n) {
    gBytes += n;
    ++gCalls;
    auto* p = static_cast<unsigned char*>(std::malloc(n + kHeader));
    if (!p) throw std::bad_alloc();
    *reinterpret_cast<std::size_t*>(p) = n;
    return p + kHeader;
}
[[gnu::noinline]] void give(void* q) noexcept {
    if (!q) return;
    auto* p = static_cast<unsigned char*>(q) - kHeader;
    gBytes -= *reinterpret_cast<std::size_t*>(p);
    std::free(p);
}
}  // namespace

void* operator new(std::size_t n) { return take(n); }
void* operator new[](std::size_t n) { return take(n); }
void operator delete(void* p) noexcept { give(p); }
void operator delete[](void* p) noexcept { give(p); }
void operator delete(void* p, std::size_t) noexcept { give(p); }
void operator delete[](void* p, std::size_t) noexcept { give(p); }

namespace {

void BM_FormationFrame(benchmark::State& state) {
    const int followers = static_cast<int>(state.range(0));
    CrowdLevel level;
    level.grow(followers);
    for (auto _ : state) level.frame();
    state.counters["followers"] = followers;
    state.counters["triggers"] = kTriggers;
    state.counters["physics_boxes"] = static_cast<double>(level.engine.physics.boxCount());
}

// Copies of the crowd member template made so far: objects named as its root (a copy's hidden
// children may not be made at all, so counting objects would not say it).
std::size_t copiesOf(const CrowdLevel& level) {
    const pf::Name root = level.queen->PrefabCrowd->root->nameId();
    std::size_t n = 0;
    for (const auto& o : level.engine.world.objects()) n += o->nameId() == root;
    return n;
}

// One multiply order of 1,000 followers served in batches of 100: the slowest frame, and how
// many template copies and heap blocks each follower made once the pool was empty.
void BM_MultiplyOrder(benchmark::State& state) {
    double slowestMs = 0, copiesPerFollower = 0, bytesPerFollower = 0, blocksPerFollower = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto level = std::make_unique<CrowdLevel>();
        level->order(1000, 100);
        std::size_t bytesAfterPool = 0, callsAfterPool = 0, copiesAfterPool = 0;
        int followersAfterPool = 0;
        state.ResumeTiming();
        while (level->queen->targetSizeToCreate > 0 || level->queen->groupSize < 1000) {
            const int sizeBefore = level->queen->groupSize;
            const std::size_t bytes0 = gBytes, calls0 = gCalls, copies0 = copiesOf(*level);
            auto t0 = std::chrono::steady_clock::now();
            level->engine.frame(kFrame);
            auto t1 = std::chrono::steady_clock::now();
            slowestMs = std::max(slowestMs, std::chrono::duration<double, std::milli>(t1 - t0).count());
            if (sizeBefore >= game::QueenHandler::kPoolSize) {
                bytesAfterPool += gBytes - bytes0;
                callsAfterPool += gCalls - calls0;
                copiesAfterPool += copiesOf(*level) - copies0;
                followersAfterPool += level->queen->groupSize - sizeBefore;
            }
        }
        state.PauseTiming();
        if (followersAfterPool > 0) {
            copiesPerFollower = double(copiesAfterPool) / followersAfterPool;
            bytesPerFollower = double(bytesAfterPool) / followersAfterPool;
            blocksPerFollower = double(callsAfterPool) / followersAfterPool;
        }
        level.reset();
        state.ResumeTiming();
    }
    state.counters["slowest_frame_ms"] = slowestMs;
    state.counters["template_copies_per_follower"] = copiesPerFollower;
    state.counters["spawn_bytes_per_follower"] = bytesPerFollower;
    state.counters["spawn_blocks_per_follower"] = blocksPerFollower;
}

// What a follower keeps on the heap once it stands in the crowd: every object, component and
// list entry, made the way play makes them (a spawn order, a hundred a frame, after the pool).
void BM_MemoryPerFollower(benchmark::State& state) {
    double bytesPerFollower = 0, blocksPerFollower = 0;
    for (auto _ : state) {
        state.PauseTiming();
        CrowdLevel level;
        level.grow(game::QueenHandler::kPoolSize);  // the pool was paid for at the start
        constexpr int kCopies = 1000;
        const int before = level.queen->groupSize;
        const std::size_t bytes0 = gBytes, calls0 = gCalls;
        state.ResumeTiming();
        level.order(kCopies, 100);
        while (level.queen->groupSize < before + kCopies) level.engine.frame(kFrame);
        for (int i = 0; i < 40; ++i) level.engine.frame(kFrame);  // everyone has taken its slot
        state.PauseTiming();
        bytesPerFollower = double(gBytes - bytes0) / kCopies;
        blocksPerFollower = double(gCalls - calls0) / kCopies;
        state.ResumeTiming();
    }
    state.counters["bytes_per_follower"] = bytesPerFollower;
    state.counters["blocks_per_follower"] = blocksPerFollower;
}

// Leaving the level as a scene load does, with the crowd standing in it: the one frame that
// tears everything down.
void BM_SceneTeardown(benchmark::State& state) {
    const int followers = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto level = std::make_unique<CrowdLevel>();
        level->grow(followers);
        const std::size_t touching = level->engine.physics.touchingCount();
        state.ResumeTiming();
        level->engine.world.clearScene();
        state.PauseTiming();
        state.counters["touching_pairs"] = double(touching);
        level.reset();
        state.ResumeTiming();
    }
    state.counters["followers"] = followers;
}

}  // namespace

BENCHMARK(BM_SceneTeardown)->Arg(1000)->Arg(10000)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormationFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MultiplyOrder)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemoryPerFollower)->Iterations(1)->Unit(benchmark::kMillisecond);

// Prints the ratio of the 10,000 and 1,000 follower frames after the usual report.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // The fastest repetition of each size: the least disturbed by other work on the machine.
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && r.run_name.function_name == "BM_FormationFrame") {
                const double us = r.GetAdjustedRealTime();
                double& best = r.run_name.args == "1000" ? small_ : large_;
                if (best == 0 || us < best) best = us;
            }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        if (small_ > 0 && large_ > 0)
            std::printf("formation frame: 1,000 followers %.3f ms, 10,000 followers %.3f ms, ratio %.2f\n",
                        small_ / 1000, large_ / 1000, large_ / small_);
    }

private:
    double small_ = 0, large_ = 0;
};

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
