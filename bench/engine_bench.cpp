// The engine's hot loops: world transforms under a moving parent, one physics step of a
// crowd passing triggers, and one frame's resumption of many waiting routines. Every timed
// loop also counts its heap allocations, which must be none once warm.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <string>

#include "platform/engine/engine.h"
#include "platform/physics/box_volume.h"
#include "platform/physics/rigid_body.h"

// ---- counting every heap allocation of the program ----

namespace {
std::atomic<std::uint64_t> gAllocations{0};
// Out of line so that the compiler does not pair a visible malloc with this free and warn.
[[gnu::noinline]] void release(void* p) noexcept { std::free(p); }
}  // namespace

void* operator new(std::size_t n) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t) noexcept { release(p); }

using namespace pf;

namespace {

// Allocations per iteration of the timed loop that follows its construction.
class AllocationMeter {
public:
    AllocationMeter() : start_(gAllocations.load()) {}
    void report(benchmark::State& state) const {
        const double n = double(gAllocations.load() - start_);
        state.counters["allocs_per_iter"] = state.iterations() ? n / double(state.iterations()) : 0;
    }

private:
    std::uint64_t start_;
};

// Same numbers on every run, independent of the engine's own random source.
struct Lcg {
    std::uint32_t s = 12345;
    float next(float lo, float hi) {
        s = s * 1664525u + 1013904223u;
        return lo + (hi - lo) * float(s >> 8) / float(1u << 24);
    }
};

// ---- transforms ----

void BM_Transforms(benchmark::State& state) {
    const int kObjects = 10000;
    Engine e;
    SceneObject& rig = e.world.create("Rig");
    std::vector<SceneObject*> crowd;
    Lcg rnd;
    for (int i = 0; i < kObjects; ++i) {
        SceneObject& o = e.world.create("Member", &rig);
        o.setLocalPosition({rnd.next(-5, 5), 0, rnd.next(-5, 5)});
        crowd.push_back(&o);
    }
    float z = 0, sum = 0;
    auto frame = [&] {
        rig.setPosition({0, 0, z += 0.1f});
        for (SceneObject* o : crowd) sum += o->position().z;
    };
    for (int i = 0; i < 10; ++i) frame();
    AllocationMeter meter;
    for (auto _ : state) {
        frame();
        benchmark::DoNotOptimize(sum);
    }
    meter.report(state);
    // Seconds per object, shown with its SI prefix ("18n" is 18 ns).
    state.counters["time_per_object"] = benchmark::Counter(double(state.iterations()) * kObjects,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Transforms)->Unit(benchmark::kMicrosecond);

// ---- trigger contacts ----

// Stands in for the game's trigger handlers: counts what it hears.
struct ContactCounter : Component {
    static constexpr const char* kTypeName = "ContactCounter";
    std::uint64_t* count = nullptr;
    void onContactBegin(BoxVolume&) override { ++*count; }
    void onContactEnd(BoxVolume&) override { ++*count; }
};

template <class T> T* addAnnounced(SceneObject& o) { return static_cast<T*>(o.add(ComponentType::of<T>())); }

void BM_TriggerContacts(benchmark::State& state) {
    const int kBoxes = int(state.range(0)), kTriggers = int(state.range(1));
    const float kTrackLength = 1000;
    Engine e;
    Lcg rnd;
    std::uint64_t heard = 0;
    for (int i = 0; i < kTriggers; ++i) {
        SceneObject& t = e.world.create("Trigger");
        t.setPosition({rnd.next(-4, 4), 0, rnd.next(0, kTrackLength)});
        auto* box = addAnnounced<BoxVolume>(t);
        box->size = {3, 3, 1};
        box->isTrigger = true;
        t.add<ContactCounter>()->count = &heard;
    }
    // The crowd moves as one, like followers under the rig.
    SceneObject& rig = e.world.create("Rig");
    for (int i = 0; i < kBoxes; ++i) {
        SceneObject& m = e.world.create("Member", &rig);
        m.setLocalPosition({rnd.next(-5, 5), 0, rnd.next(0, kTrackLength)});
        addAnnounced<RigidBody>(m)->setKinematic(true);
        addAnnounced<BoxVolume>(m)->size = {0.5f, 1, 0.5f};
    }
    int tick = 0;
    auto step = [&] {
        // Back and forth over 40 units, 0.2 a step: every box crosses triggers.
        const int phase = tick++ % 400;
        rig.setPosition({0, 0, (phase < 200 ? phase : 400 - phase) * 0.2f - 20});
        e.physics.step(GameTime::kPhysicsStep);
        e.physics.deliverContacts();
    };
    for (int i = 0; i < 800; ++i) step();
    const std::uint64_t heardBefore = heard;
    AllocationMeter meter;
    for (auto _ : state) step();
    meter.report(state);
    state.counters["touching"] = double(e.physics.touchingCount());
    state.counters["calls_per_step"] = double(heard - heardBefore) / double(state.iterations());
}
BENCHMARK(BM_TriggerContacts)->Args({1000, 300})->Args({1000, 600})->Args({5000, 300})->Args({5000, 600})
    ->Unit(benchmark::kMicrosecond);

// ---- routines ----

Routine tickForever(std::uint64_t* resumed) {
    for (;;) {
        co_await seconds(0.01f);
        ++*resumed;
    }
}

struct RoutineHost : Component {
    static constexpr const char* kTypeName = "RoutineHost";
};

void BM_Routines(benchmark::State& state) {
    const int kRoutines = 10000;
    Engine e;
    SceneObject& o = e.world.create("Host");
    auto* host = o.add<RoutineHost>();
    std::uint64_t resumed = 0;
    for (int i = 0; i < kRoutines; ++i) host->startRoutine(tickForever(&resumed));
    for (int i = 0; i < 10; ++i) e.frame(1 / 60.f);
    const std::uint64_t before = resumed;
    AllocationMeter meter;
    for (auto _ : state) e.frame(1 / 60.f);
    meter.report(state);
    state.counters["resumed_per_frame"] = double(resumed - before) / double(state.iterations());
}
BENCHMARK(BM_Routines)->Unit(benchmark::kMicrosecond);

// Keeps each run's time per iteration so that main can print the scaling ratios.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> seconds;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && r.iterations > 0) {
                // The best repetition: the one least disturbed by other work on the machine.
                const double t = r.real_accumulated_time / double(r.iterations);
                auto [it, fresh] = seconds.emplace(r.run_name.str(), t);
                if (!fresh && t < it->second) it->second = t;
            }
        ConsoleReporter::ReportRuns(runs);
    }
};

void printRatio(const RecordingReporter& rep, const char* what, const std::string& num, const std::string& den,
                double target) {
    auto a = rep.seconds.find(num), b = rep.seconds.find(den);
    if (a == rep.seconds.end() || b == rep.seconds.end() || b->second <= 0) return;
    const double r = a->second / b->second;
    std::printf("%s: %.2f (target <= %.1f)%s\n", what, r, target, r <= target ? "" : "  MISSED");
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RecordingReporter rep;
    benchmark::RunSpecifiedBenchmarks(&rep);
    const std::string base = "BM_TriggerContacts/";
    printRatio(rep, "trigger step, 5000 boxes / 1000 boxes (300 triggers)", base + "5000/300", base + "1000/300", 5.5);
    printRatio(rep, "trigger step, 600 triggers / 300 triggers (1000 boxes)", base + "1000/600", base + "1000/300", 1.3);
    // Shows that the counter sees the program's allocations at all (set-up makes many).
    std::printf("heap allocations counted in the whole run: %llu\n", (unsigned long long)gAllocations.load());
    benchmark::Shutdown();
    return 0;
}
