// The desktop front end's frame: reading the scene and drawing it at 1280x720 offscreen on
// whatever GL the machine has (Mesa's llvmpipe here, LP_NUM_THREADS=2 unless set), with the
// Sandbox's start and a crowd of N followers running on rings around the queen.
// Reported per frame: time, draw calls (all and primitives), figures in view.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>

#ifdef RETINUE_HAS_DESKTOP
#include <epoxy/gl.h>

#include <cmath>
#include <memory>

#include "app/desktop/front_end.h"
#include "app/desktop/gl_window.h"
#include "app/session.h"
#include "platform/anim/animation_player.h"
#include "platform/look/renderer.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;

struct Stage {
    std::unique_ptr<app::gfx::GlWindow> window;
    std::unique_ptr<app::FrontEnd> front;
    std::unique_ptr<app::gfx::OffscreenTarget> target;
};

Stage* stage() {
    static Stage* s = [] {
        app::gfx::preferOffscreenVideoWhenHeadless();
        auto* st = new Stage;
        std::string error;
        st->window = app::gfx::GlWindow::open({64, 64, false, "render bench"}, error);
        if (!st->window) {
            std::cerr << "render_bench: " << error << '\n';
            return static_cast<Stage*>(nullptr);
        }
        st->front = std::make_unique<app::FrontEnd>();
        if (!st->front->init(error)) {
            std::cerr << "render_bench: " << error << '\n';
            return static_cast<Stage*>(nullptr);
        }
        st->target = std::make_unique<app::gfx::OffscreenTarget>(kWidth, kHeight);
        return st;
    }();
    return s;
}

// Followers as the crowd stands: rings around the queen, each a figure that runs.
void addCrowd(pf::World& world, pf::Vec3 centre, int count) {
    int placed = 0;
    for (int ring = 1; placed < count; ++ring) {
        const float radius = 0.6f * float(ring);
        const int slots = int(2 * pf::kPi * radius / 0.6f);
        for (int s = 0; s < slots && placed < count; ++s, ++placed) {
            const float a = 2 * pf::kPi * float(s) / float(slots);
            pf::SceneObject& o = world.create("Follower");
            o.setPosition(centre + pf::Vec3{radius * std::sin(a), 0, radius * std::cos(a) - 1});
            auto* r = o.add<pf::Renderer>();
            r->shape = pf::Name("figure");
            r->color = {0.22f, 0.45f, 0.95f, 1};
            r->size = {0.5f, 1.8f, 0.5f};
            r->center = {0, 0.9f, 0};
            o.add<pf::AnimationPlayer>()->play("run");
        }
    }
}

// `finishEach`: every frame waits for the rasteriser (the time one frame takes); otherwise
// frames follow each other as in the game loop, whose buffer swap does not wait, so the
// scene reading and vertex work of one frame overlap the rasterising of the last (frame rate).
void drawFrames(benchmark::State& state, bool finishEach) {
    Stage* st = stage();
    if (!st) {
        state.SkipWithError("no OpenGL 3.3 context");
        return;
    }
    app::SessionOptions so;
    so.inMemory = true;
    so.screenWidth = kWidth;
    so.screenHeight = kHeight;
    app::Session session(so);
    session.start("Sandbox");
    session.step(1.f / 60);
    pf::SceneObject* queen = session.engine().world.findPath("/Rig/Queen");
    addCrowd(session.engine().world, queen ? queen->position() : pf::Vec3{}, int(state.range(0)));
    session.step(1.f / 60);
    st->target->bind();
    for (auto _ : state) {
        st->front->draw(session.engine(), kWidth, kHeight, 1.f / 60);
        if (finishEach) glFinish();
        else glFlush();
    }
    glFinish();
    const auto& stats = st->front->renderer().stats();
    state.counters["figures"] = double(st->front->painter().figuresPainted());
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["primitiveCalls"] = stats.solidDrawCalls;
}
void FrontEndFrame(benchmark::State& state) { drawFrames(state, true); }
void FrontEndFrameRate(benchmark::State& state) { drawFrames(state, false); }
BENCHMARK(FrontEndFrame)->Arg(100)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(FrontEndFrameRate)->Arg(100)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

#endif

int main(int argc, char** argv) {
    setenv("LP_NUM_THREADS", "2", 0);  // the figure the targets are given for; an explicit value wins
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
