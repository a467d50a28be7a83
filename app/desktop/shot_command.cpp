#include "app/desktop/shot_command.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iostream>

#include <nlohmann/json.hpp>

#include "app/desktop/front_end.h"
#include "app/desktop/gl_window.h"
#include "app/desktop/png_file.h"
#include "app/session.h"

namespace app {
namespace {

constexpr float kFrameTime = 1.f / 60;

// Declared before the window in `takeShot`, so it is destroyed after it: SDL must not shut down
// while the window and its GL context still exist.
struct SdlLibrary {
    SdlLibrary() { SDL_SetMainReady(); }
    ~SdlLibrary() { SDL_Quit(); }
};

// Draws the captured picture again and again; the scene stands still meanwhile.
nlohmann::ordered_json bench(FrontEnd& front, const ShotOptions& o) {
    using Clock = std::chrono::steady_clock;
    // Needs `benchFrames` above 0, which the caller checks: with no samples, `front()` and the
    // median index would read an empty vector.
    std::vector<double> ms;
    for (int i = 0; i < o.benchFrames; ++i) {
        auto t0 = Clock::now();
        front.renderer().draw(front.picture(), o.width, o.height);
        // GL calls may only queue work, so the clock is read after `glFinish` has waited for the
        // drawing to complete.
        glFinish();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    const gfx::DrawStats& st = front.renderer().stats();
    nlohmann::ordered_json j;
    j["size"] = std::to_string(o.width) + "x" + std::to_string(o.height);
    j["frames"] = o.benchFrames;
    // For an even count this is the upper of the two middle values: 4 samples give index 2, the
    // third fastest.
    j["medianMs"] = ms[ms.size() / 2];
    j["bestMs"] = ms.front();
    j["figures"] = front.painter().figuresPainted();
    j["drawCalls"] = st.drawCalls;
    j["solidDrawCalls"] = st.solidDrawCalls;
    j["instances"] = st.instances;
    return j;
}

}  // namespace

int takeShot(const ShotOptions& o) {
    gfx::preferOffscreenVideoWhenHeadless();
    // SDL would turn SIGTERM and SIGINT into a quit event, which a shot never reads: it must
    // end when it is told to, as any command does.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SdlLibrary sdl;
    std::string error;
    auto window = gfx::GlWindow::open({64, 64, false, "Retinue shot"}, error);
    if (!window) {
        std::cerr << "retinue shot: " << error << '\n';
        return 1;
    }
    FrontEnd front;
    gfx::OffscreenTarget target(o.width, o.height);
    if (!front.init(error) || !target.complete()) {
        std::cerr << "retinue shot: " << (error.empty() ? "cannot make a framebuffer of that size" : error) << '\n';
        return 1;
    }
    try {
        SessionOptions so;
        so.dataDir = o.dataDir;
        so.readOnly = true;  // a picture of a level plays it as the stored level, and stores nothing
        so.seed = o.seed;
        so.screenWidth = o.screenWidth;
        so.screenHeight = o.screenHeight;
        std::vector<ScriptEvent> script = o.input.empty() ? std::vector<ScriptEvent>{} : readInputScript(o.input);
        Session session(std::move(so));
        pf::Engine& engine = session.engine();
        session.setScript(std::move(script));
        // The frame whose end reaches `at` is drawn; earlier ones only move the camera.
        const auto frames = std::max<std::uint64_t>(1, std::uint64_t(std::ceil(o.at / kFrameTime - 1e-6)));
        engine.onDraw = [&](pf::Engine& e) {
            if (session.frames() >= frames) {  // counted from 1, at the frame's start
                target.bind();
                front.draw(e, o.width, o.height, kFrameTime);
            } else {
                front.painter().followCamera(e, kFrameTime);
            }
        };
        session.start(o.scene);
        while (session.frames() < frames) session.step(kFrameTime);
        engine.onDraw = nullptr;
        if (o.benchFrames > 0) std::cout << nlohmann::ordered_json{{"bench", bench(front, o)}}.dump() << std::endl;
        if (!gfx::writePng(o.out, o.width, o.height, target.readPixels(), error)) {
            std::cerr << "retinue shot: " << error << '\n';
            return 1;
        }
    } catch (const std::exception& e) {
        std::cerr << "retinue shot: " << e.what() << '\n';
        return 1;
    }
    return 0;
}

}  // namespace app
