#include "app/desktop/play_command.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <fstream>
#include <iostream>

#include "app/desktop/front_end.h"
#include "app/desktop/gl_window.h"
#include "app/desktop/pointer_events.h"
#include "app/desktop/sound_device.h"
#include "app/replay_progress.h"
#include "app/session.h"

namespace app {
namespace {

constexpr float kLongestFrame = 0.1f;  // a stall (dragging the window) must not leap the game ahead
constexpr double kShortestFrame = 1.0 / 60;  // without vertical sync, do not spin faster than this

struct SdlLibrary {
    SdlLibrary() { SDL_SetMainReady(); }
    ~SdlLibrary() { SDL_Quit(); }
};

void attachSound(pf::Engine& engine) {
    std::string error;
    if (auto device = SoundDevice::open(error)) {
        engine.setSoundOutput(std::move(device));
        return;
    }
    engine.log.line("sound: no audio device (" + error + "); playing silent");
}

// The pointer events given to the game, each at the run time of the frame it went into,
// written line by line as they come, so a window closed any way keeps them.
struct Recording {
    std::ofstream file;
    bool on() const { return file.is_open(); }
    void add(double runTime, const pf::PointerEvent& e) {
        file << formatInputScript({{runTime, e}});
        file.flush();
    }
};

void startRecording(Recording& rec, const PlayOptions& o, const std::string& scene, int w, int h) {
    if (o.record.empty()) return;
    rec.file.open(o.record, std::ios::binary | std::ios::trunc);
    if (!rec.file) throw ScriptError(o.record + ": cannot write the input script");
    rec.file << formatInputScript({}, replayHeader("played in the window",
                                                   "--scene " + scene + " --screen " + std::to_string(w) + "x" + std::to_string(h),
                                                   o.record));
    rec.file.flush();
}

// False when the window was closed.
bool pumpEvents(PointerTranslator& pointer, pf::Input& input, Recording& rec, double runTime) {
    SDL_Event e;
    bool open = true;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) open = false;
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
        if (auto p = pointer.translate(e)) {
            input.queue(*p);
            if (rec.on()) rec.add(runTime, *p);
        }
    }
    return open;
}

void fitScreen(const gfx::GlWindow& window, PointerTranslator& pointer, pf::Input& input, int& w, int& h) {
    window.drawableSize(w, h);
    int pw = 1, ph = 1;
    SDL_GetWindowSize(window.sdl(), &pw, &ph);
    pointer.setScale(float(w) / float(std::max(pw, 1)), float(h) / float(std::max(ph, 1)));
    pointer.setDrawableSize(w, h);
    input.setScreenSize(w, h);
}

void waitForFrameEnd(Uint64 frameStart) {
    const double spent = double(SDL_GetPerformanceCounter() - frameStart) / double(SDL_GetPerformanceFrequency());
    if (spent < kShortestFrame) SDL_Delay(Uint32((kShortestFrame - spent) * 1000));
}

}  // namespace

int playInWindow(const PlayOptions& o) {
    if (!gfx::displayAvailable() && !SDL_getenv("SDL_VIDEODRIVER")) {
        std::cerr << "retinue play: no display here; `retinue run` plays the game headless\n";
        return 1;
    }
    SdlLibrary sdl;
    std::string error;
    auto window = gfx::GlWindow::open({o.width, o.height, true, "Retinue"}, error);
    if (!window) {
        std::cerr << "retinue play: " << error << "; `retinue run` plays the game headless\n";
        return 1;
    }
    FrontEnd front;
    if (!front.init(error)) {
        std::cerr << "retinue play: " << error << '\n';
        return 1;
    }
    try {
        SessionOptions so;
        so.dataDir = o.dataDir;
        if (!o.record.empty()) keepStartingProgress(dataDirectory(so.dataDir), o.record);
        Session session(std::move(so));
        pf::Engine& engine = session.engine();
        engine.log.addSink([](std::string_view line) { std::cout << line << '\n'; });
        attachSound(engine);
        PointerTranslator pointer;
        int w = o.width, h = o.height;
        float realSeconds = 0;
        engine.onDraw = [&](pf::Engine& e) { front.draw(e, w, h, realSeconds); };
        const std::string scene = o.scene.empty() ? defaultScene(session.options().contentDir) : o.scene;
        session.start(scene);
        Recording rec;
        fitScreen(*window, pointer, engine.input, w, h);
        startRecording(rec, o, scene, w, h);
        Uint64 last = SDL_GetPerformanceCounter();
        while (pumpEvents(pointer, engine.input, rec, double(session.frames()) * kShortestFrame)) {
            fitScreen(*window, pointer, engine.input, w, h);
            const Uint64 now = SDL_GetPerformanceCounter();
            realSeconds = std::clamp(float(double(now - last) / double(SDL_GetPerformanceFrequency())), 0.f, kLongestFrame);
            if (rec.on()) realSeconds = float(kShortestFrame);  // the frames `retinue run` steps
            last = now;
            session.step(realSeconds);
            window->present();
            waitForFrameEnd(now);
        }
        engine.onDraw = nullptr;
    } catch (const std::exception& e) {
        std::cerr << "retinue play: " << e.what() << '\n';
        return 1;
    }
    return 0;
}

}  // namespace app
