// The desktop front end's frame: reading the scene and drawing it at 1280x720 (and the play
// window's 540x960) offscreen on
// whatever GL the machine has (Mesa's llvmpipe here, LP_NUM_THREADS=2 unless set), with the
// Sandbox's start and a crowd of N followers that the queen made as in play: a spawn order,
// the followers on their ring slots, the camera widened for the crowd.
// Reported per frame: time (the benchmark's mean, and the median frame as `medianMs`), draw calls
// (all, primitives, followers'), figures in view.
// FrontEndFrameRatio draws the 1,000 and the 100 crowd in turns, a few frames each, and gives the
// ratio of their median frames: on a shared machine both then meet the same neighbours, where two
// separate runs can be a third apart. It also gives the CPU time of llvmpipe's threads and of
// the rest per frame (median). FrontEndFrameRateRatio compares them as the game loop draws, frame
// after frame. FrontEndPortraitCrowd draws 10,000 followers in the play window, far ones simpler
// and, in turns, all in full. RENDER_BENCH_SHOT=DIR writes each benchmark's last frame as
// a PNG there, to see what was measured.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>

#ifdef RETINUE_HAS_DESKTOP
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/desktop/front_end.h"
#include "app/desktop/gl_window.h"
#include "app/desktop/png_file.h"
#include "app/session.h"
#include "game/core/queen_handler.h"
#include "game/core/z_mover.h"
#include "platform/camera/virtual_camera.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kPortraitWidth = 540, kPortraitHeight = 960;  // the window `play` opens

struct Stage {
    std::unique_ptr<app::gfx::GlWindow> window;
    std::unique_ptr<app::gfx::OffscreenTarget> target, portrait;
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
        st->target = std::make_unique<app::gfx::OffscreenTarget>(kWidth, kHeight);
        st->portrait = std::make_unique<app::gfx::OffscreenTarget>(kPortraitWidth, kPortraitHeight);
        return st;
    }();
    return s;
}

// The crowd as the game makes it: a spawn order served a hundred a tick, then a second for
// everyone to run to a ring slot. The queen stays at the start, before the first gate.
bool growCrowd(app::Session& session, int count) {
    constexpr float kFrame = 1.f / 60;
    session.step(kFrame);  // the scene is up and the queen has made her pool
    pf::SceneObject* queenObject = session.engine().world.findPath("/Rig/Queen");
    auto* queen = queenObject ? queenObject->get<game::QueenHandler>() : nullptr;
    auto* mover = queenObject && queenObject->parent() ? queenObject->parent()->get<game::ZMover>() : nullptr;
    if (!queen || !mover) return false;
    mover->speedZ = 0;
    queen->targetSizeToCreate = count - queen->groupSize;
    queen->countToMake = 100;
    for (int i = 0; i < 600 && queen->groupSize < count; ++i) session.step(kFrame);
    for (int i = 0; i < 60; ++i) session.step(kFrame);
    return queen->groupSize == count;
}

// In play the rings of thousands reach past the gameplay camera and half of them are behind it.
// To see the whole crowd, the camera keeps its direction and its widened lens and moves back
// along its offset, a quarter of it at a time, until every figure is in view. The factor used;
// 0 when the Sandbox has no gameplay camera.
float pullCameraBackUntilAllInView(app::FrontEnd& front, app::Session& session, int figures, int width, int height) {
    pf::SceneObject* queenObject = session.engine().world.findPath("/Rig/Queen");
    auto* queen = queenObject ? queenObject->get<game::QueenHandler>() : nullptr;
    auto* camera = queen && queen->VCamGameplay ? queen->VCamGameplay->get<pf::VirtualCamera>() : nullptr;
    if (!camera) return 0;
    const pf::Vec3 offset = camera->followOffset;
    float k = 1;
    for (; k < 8; k += 0.25f) {
        camera->followOffset = offset * k;
        front.draw(session.engine(), width, height, 1.f / 60);
        if (front.painter().figuresPainted() >= figures) break;
    }
    glFinish();
    return k;
}

// The Sandbox at its start with `followers` around the queen, and a front end of its own.
struct Scene {
    app::Session session;
    app::FrontEnd front;
    int width = kWidth, height = kHeight;

    static std::unique_ptr<Scene> make(int followers, std::string& error, int width = kWidth, int height = kHeight) {
        app::SessionOptions so;
        so.inMemory = true;
        so.screenWidth = width;
        so.screenHeight = height;
        auto s = std::unique_ptr<Scene>(new Scene(std::move(so)));
        s->width = width;
        s->height = height;
        if (!s->front.init(error)) return nullptr;
        s->session.start("Sandbox");
        if (!growCrowd(s->session, followers)) {
            error = "the Sandbox's queen did not make " + std::to_string(followers) + " followers";
            return nullptr;
        }
        return s;
    }
    // One frame handed to the driver, not waited for, as the game loop draws.
    void draw() {
        front.draw(session.engine(), width, height, 1.f / 60);
        glFlush();
    }
    // One frame, waited for: the milliseconds it took.
    double frame() {
        const auto t0 = std::chrono::steady_clock::now();
        draw();
        glFinish();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }

private:
    explicit Scene(app::SessionOptions so) : session(std::move(so)) {}
};

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// CPU time so far of this process's threads, in ms: the rasteriser's ("llvmpipe-*") and the rest.
struct ThreadCpu {
    double raster = 0, other = 0;
};
ThreadCpu threadCpu() {
    ThreadCpu t;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm"), sched(task.path() / "schedstat");
        std::string name;
        double ns = 0;
        if (!std::getline(comm, name) || !(sched >> ns)) continue;
        (name.rfind("llvmpipe", 0) == 0 ? t.raster : t.other) += ns * 1e-6;
    }
    return t;
}

// The frames of one side of a comparison drawn in turns: each frame's milliseconds (waited for)
// and the CPU time of the rasteriser's threads and of the rest in it.
struct Samples {
    std::vector<double> ms, rasterCpu, mainCpu;
};

// Frames drawn in turns of a few, `frameOf(true)` for a turn and then `frameOf(false)`, each
// returning the milliseconds of one frame waited for; the first frames of each turn are left
// out (the other side has just had the caches). The first side's samples, then the second's.
template <class FrameOf>
std::pair<Samples, Samples> inTurns(benchmark::State& state, FrameOf frameOf) {
    constexpr int kTurn = 8, kSettle = 2;
    Samples first, second;
    int n = 0;
    for (auto _ : state) {
        const bool isFirst = (n / kTurn) % 2 == 0;
        const ThreadCpu before = threadCpu();
        const double ms = frameOf(isFirst);
        const ThreadCpu after = threadCpu();
        if (n++ % kTurn < kSettle) continue;
        Samples& run = isFirst ? first : second;
        run.ms.push_back(ms);
        run.rasterCpu.push_back(after.raster - before.raster);
        run.mainCpu.push_back(after.other - before.other);
    }
    return {std::move(first), std::move(second)};
}

void saveShot(const std::string& name, bool portrait = false) {
    const char* dir = std::getenv("RENDER_BENCH_SHOT");
    if (!dir || !*dir) return;
    std::string error;
    const std::string file = std::string(dir) + "/" + name + ".png";
    const app::gfx::OffscreenTarget& target = portrait ? *stage()->portrait : *stage()->target;
    if (!app::gfx::writePng(file, target.width(), target.height(), target.readPixels(), error))
        std::cerr << "render_bench: " << error << '\n';
}

void reportStats(benchmark::State& state, Scene& scene) {
    const auto& stats = scene.front.renderer().stats();
    state.counters["figures"] = double(scene.front.painter().figuresPainted());
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["primitiveCalls"] = stats.solidDrawCalls;
    state.counters["followerCalls"] = stats.figureDrawCalls;
    state.counters["instances"] = double(stats.instances);
}

// The crowd of `followers` with the drawing target bound; none when it cannot be made (the
// benchmark is then skipped with the reason).
std::unique_ptr<Scene> sceneFor(benchmark::State& state, int followers, bool portrait = false) {
    Stage* st = stage();
    std::string error;
    std::unique_ptr<Scene> scene =
        !st ? nullptr
        : portrait ? Scene::make(followers, error, kPortraitWidth, kPortraitHeight)
                   : Scene::make(followers, error);
    if (!scene) {
        state.SkipWithError(st ? error.c_str() : "no OpenGL 3.3 context");
        return nullptr;
    }
    (portrait ? st->portrait : st->target)->bind();
    return scene;
}

// `finishEach`: every frame waits for the rasteriser (the time one frame takes); otherwise
// frames follow each other as in the game loop, whose buffer swap does not wait, so the
// scene reading and vertex work of one frame overlap the rasterising of the last (frame rate).
void drawFrames(benchmark::State& state, bool finishEach) {
    std::unique_ptr<Scene> scene = sceneFor(state, int(state.range(0)));
    if (!scene) return;
    std::vector<double> frames;
    for (auto _ : state) {
        if (finishEach) frames.push_back(scene->frame());
        else scene->draw();
    }
    glFinish();
    if (finishEach) state.counters["medianMs"] = median(frames);
    reportStats(state, *scene);
    saveShot(std::string(finishEach ? "frame_" : "rate_") + std::to_string(state.range(0)));
}
void FrontEndFrame(benchmark::State& state) { drawFrames(state, true); }

// The window `play` opens, 540x960, its frames following each other as in the game loop: the
// figure to hold against 60 frames a second.
// The second argument: 1 with the surroundings, 0 without (what they cost).
void FrontEndPortraitFrameRate(benchmark::State& state) {
    std::unique_ptr<Scene> scene = sceneFor(state, int(state.range(0)), true);
    if (!scene) return;
    scene->front.painter().surroundings = state.range(1) != 0;
    for (auto _ : state) scene->draw();
    glFinish();
    reportStats(state, *scene);
    saveShot("portrait_" + std::to_string(state.range(0)) + "_" + std::to_string(state.range(1)), true);
}
void FrontEndFrameRate(benchmark::State& state) { drawFrames(state, false); }

// What the surroundings add to the play window's frame: the same scene drawn with and without
// them in turns (separate runs drift apart more than they cost), each frame waited for.
void FrontEndPortraitSurroundings(benchmark::State& state) {
    std::unique_ptr<Scene> scene = sceneFor(state, int(state.range(0)), true);
    if (!scene) return;
    const auto [with, without] = inTurns(state, [&](bool shown) {
        scene->front.painter().surroundings = shown;
        return scene->frame();
    });
    state.counters["withMs"] = median(with.ms);
    state.counters["withoutMs"] = median(without.ms);
    state.counters["addedMs"] = median(with.ms) - median(without.ms);
    // CPU time, which a busy host stretches less than the wall clock: the frame's floor is
    // about the rasteriser's share over its two threads.
    state.counters["rasterCpuMs"] = median(with.rasterCpu);
    state.counters["mainCpuMs"] = median(with.mainCpu);
}

// The play window with a crowd of thousands, each frame waited for: reading the scene, posing
// and drawing, as the game draws it (far followers simpler) and, in turns with that, every
// follower in full (separate runs drift apart more than they differ). `meanMs` and `medianMs`
// are the game's frames, `fullMs` the median frame in full, the CPU times the game's (the
// benchmark's own time is the mean over both). The second argument: 1 with the camera moved
// back until the whole crowd is in view, 0 as in play.
void FrontEndPortraitCrowd(benchmark::State& state) {
    std::unique_ptr<Scene> scene = sceneFor(state, int(state.range(0)), true);
    if (!scene) return;
    if (state.range(1) != 0) {
        const int figures = int(state.range(0)) + 1;  // the queen too
        const float back = pullCameraBackUntilAllInView(scene->front, scene->session, figures, scene->width, scene->height);
        if (back == 0) {
            state.SkipWithError("the Sandbox's queen has no gameplay camera");
            return;
        }
        state.counters["cameraBack"] = back;
    }
    app::gfx::FigureDetail& detail = scene->front.renderer().figureDetail();
    const auto [simpler, full] = inTurns(state, [&](bool asInPlay) {
        detail.simpler = asInPlay;
        return scene->frame();
    });
    double sum = 0;
    for (double ms : simpler.ms) sum += ms;
    state.counters["meanMs"] = simpler.ms.empty() ? 0 : sum / double(simpler.ms.size());
    state.counters["medianMs"] = median(simpler.ms);
    state.counters["fullMs"] = median(full.ms);
    state.counters["rasterCpuMs"] = median(simpler.rasterCpu);
    state.counters["mainCpuMs"] = median(simpler.mainCpu);
    const std::string shot = "portrait_crowd_" + std::to_string(state.range(0)) + "_" + std::to_string(state.range(1));
    detail.simpler = false;
    scene->frame();
    saveShot(shot + "_full", true);
    detail.simpler = true;
    scene->frame();
    reportStats(state, *scene);
    saveShot(shot, true);
}

// The crowds of the benchmark's two arguments; none when either cannot be made.
std::pair<std::unique_ptr<Scene>, std::unique_ptr<Scene>> scenePair(benchmark::State& state) {
    std::unique_ptr<Scene> large = sceneFor(state, int(state.range(0)));
    std::unique_ptr<Scene> small = large ? sceneFor(state, int(state.range(1))) : nullptr;
    if (!small) return {};
    return {std::move(large), std::move(small)};
}

// The two crowds' median frames and their ratio.
void reportRatio(benchmark::State& state, const std::vector<double>& largeMs, const std::vector<double>& smallMs) {
    const double l = median(largeMs), s = median(smallMs);
    state.counters["largeMs"] = l;
    state.counters["smallMs"] = s;
    state.counters["ratio"] = s > 0 ? l / s : 0;
}

// The larger crowd's frame against the smaller's, drawn in turns of a few frames; the first
// frames of each turn are left out (the other scene has just had the caches).
void FrontEndFrameRatio(benchmark::State& state) {
    auto [large, small] = scenePair(state);
    if (!small) return;
    const auto [largeRun, smallRun] = inTurns(state, [&](bool isLarge) { return (isLarge ? large : small)->frame(); });
    state.counters["largeRasterCpuMs"] = median(largeRun.rasterCpu);
    state.counters["smallRasterCpuMs"] = median(smallRun.rasterCpu);
    state.counters["largeMainCpuMs"] = median(largeRun.mainCpu);
    state.counters["smallMainCpuMs"] = median(smallRun.mainCpu);
    reportRatio(state, largeRun.ms, smallRun.ms);
}

// The same comparison frame after frame as the game loop draws them, each not waited for, so
// that one frame's scene reading and posing overlap the last one's rasterising: each turn of
// frames is timed whole, from the rasteriser idle to idle again, and divided by its frames.
void FrontEndFrameRateRatio(benchmark::State& state) {
    constexpr int kTurn = 12;
    auto [large, small] = scenePair(state);
    if (!small) return;
    std::vector<double> largeMs, smallMs;
    int n = 0;
    for (auto _ : state) {
        const bool isLarge = n++ % 2 == 0;
        Scene& scene = isLarge ? *large : *small;
        glFinish();
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kTurn; ++i) scene.draw();
        glFinish();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        (isLarge ? largeMs : smallMs).push_back(ms / kTurn);
    }
    reportRatio(state, largeMs, smallMs);
}

BENCHMARK(FrontEndFrame)->Arg(100)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(FrontEndFrameRate)->Arg(100)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(FrontEndPortraitFrameRate)->Args({1000, 1})->Args({1000, 0})->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(FrontEndPortraitSurroundings)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(4.0);
BENCHMARK(FrontEndPortraitCrowd)->Args({10000, 1})->Args({10000, 0})->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(4.0);
BENCHMARK(FrontEndFrameRatio)->Args({1000, 100})->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(6.0);
BENCHMARK(FrontEndFrameRateRatio)->Args({1000, 100})->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(6.0);

}  // namespace

#endif

int main(int argc, char** argv) {
    setenv("LP_NUM_THREADS", "2", 0);  // the figure the targets are given for; an explicit value wins
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
