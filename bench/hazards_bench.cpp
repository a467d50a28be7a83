// The track pieces of their own cost: the swing step with a long chain of followers hanging
// after the queen, a whole frame of it, and the track builder laying out its track.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "bench/crowd_level.h"
#include "game/core/crowd_controller.h"
#include "game/core/queen_handler.h"
#include "game/track/level_generator.h"
#include "platform/content/content_loader.h"
#include "platform/engine/engine.h"
#include "platform/physics/rigid_body.h"

namespace {

constexpr float kRope = 18.01797f;

// The queen on a swing with `followers` real followers hanging in the chain (in the trail:
// their own steps have nothing to do), the rig walking on at swing speed.
struct SwingLevel : BenchContent {
    pf::SceneObject* rig = nullptr;
    game::QueenHandler* queen = nullptr;

    explicit SwingLevel(int followers) {
        pf::World& w = engine.world;
        const QueenRig made = makeQueenRig(w);
        rig = made.rig;
        pf::SceneObject& q = *made.queen;
        made.body->useGravity = false;
        queen = q.add<game::QueenHandler>();
        pf::SceneObject& swing = w.create("Swing");
        swing.setPosition({0, kRope, 0});
        engine.frame(kFrame);  // the queen starts
        const pf::Blueprint& member = content->loadTemplate("CrowdMember");
        for (int i = 0; i < followers; ++i) {
            pf::SceneObject& m = w.instantiate(member, {0, 4, -3.f - 2.f * static_cast<float>(i)});
            m.get<game::CrowdController>()->state = 11;
            queen->listCrowd.push_back(&m);
        }
        queen->groupSize = followers;
        queen->curSwing = &swing;
        queen->gameState = game::QueenHandler::kSwinging;
        q.setPosition({5, 0, 0});
        for (int i = 0; i < 60; ++i) frame();  // the chain has settled behind her
    }
    void frame() {
        engine.frame(kFrame);
        if (rig->position().z > 5000) rig->setPosition({0, 0, 0});
    }
};

void BM_SwingStep(benchmark::State& state) {
    SwingLevel level(static_cast<int>(state.range(0)));
    pf::SceneObject& queenObject = level.queen->object();
    float z = 0;
    for (auto _ : state) {
        z += 20 * kFrame;
        if (z > 5000) z = 0;
        queenObject.setPosition({queenObject.position().x, queenObject.position().y, z});
        level.queen->SwingStep();
    }
    state.counters["followers"] = static_cast<double>(state.range(0));
}

void BM_SwingFrame(benchmark::State& state) {
    SwingLevel level(static_cast<int>(state.range(0)));
    for (auto _ : state) level.frame();
    state.counters["followers"] = static_cast<double>(state.range(0));
}

// The builder's whole layout from the real templates; the copies are cleared between runs.
void BM_LevelGeneratorLayout(benchmark::State& state) {
    BenchContent c;
    pf::SceneObject& finish = c.engine.world.create("FinalPlatform");
    pf::SceneObject& holder = c.engine.world.create("Builder");
    auto* builder = holder.add<game::LevelGenerator>();
    builder->setEnabled(false);  // laid out by hand below, not by the loop
    builder->platform = &c.content->loadTemplate("Platform");
    builder->gate1 = &c.content->loadTemplate("GatePair");
    builder->gate2 = &c.content->loadTemplate("GatePair");
    builder->bridge = &c.content->loadTemplate("Bridge");
    builder->finalPlatform = &finish;
    std::vector<pf::SceneObject*> before;
    for (const auto& o : c.engine.world.objects()) before.push_back(o.get());
    std::size_t pieces = 0;
    for (auto _ : state) {
        builder->onStart();
        state.PauseTiming();
        pieces = 0;
        for (const auto& o : c.engine.world.objects())
            if (!o->parent() && std::find(before.begin(), before.end(), o.get()) == before.end()) {
                c.engine.world.destroy(o.get());
                ++pieces;
            }
        c.engine.frame(kFrame);
        state.ResumeTiming();
    }
    state.counters["pieces"] = static_cast<double>(pieces);
}

}  // namespace

BENCHMARK(BM_SwingStep)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SwingFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelGeneratorLayout)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
