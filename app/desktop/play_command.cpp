#include "app/desktop/play_command.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <vector>

#include "app/desktop/front_end.h"
#include "app/desktop/gl_window.h"
#include "app/desktop/pause_screen.h"
#include "app/desktop/pointer_events.h"
#include "app/desktop/sound_device.h"
#include "app/desktop/window_keys.h"
#include "app/replay_progress.h"
#include "app/session.h"
#include "game/meta/sound_preference.h"

namespace app {
namespace {

constexpr float kLongestFrame = 0.1f;  // a stall (dragging the window) must not leap the game ahead
constexpr double kShortestFrame = 1.0 / 60;  // without vertical sync, do not spin faster than this

// Declared before the window, front end and session, so it is destroyed after them and SDL_Quit
// comes last, on early returns too.
struct SdlLibrary {
    SdlLibrary() { SDL_SetMainReady(); }
    ~SdlLibrary() { SDL_Quit(); }
};

// The device stays ours to pause and mute; the engine owns it. Null when there is none.
SoundDevice* attachSound(pf::Engine& engine) {
    std::string error;
    if (auto device = SoundDevice::open(error)) {
        SoundDevice* kept = device.get();
        engine.setSoundOutput(std::move(device));
        return kept;
    }
    engine.log.line("sound: no audio device (" + error + "); playing silent");
    return nullptr;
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
    rec.file.close();
    rec.file.open(o.record, std::ios::binary | std::ios::trunc);
    if (!rec.file) throw ScriptError(o.record + ": cannot write the input script");
    rec.file << formatInputScript({}, replayHeader("played in the window",
                                                   "--scene " + scene + " --screen " + std::to_string(w) + "x" + std::to_string(h),
                                                   o.record));
    rec.file.flush();
}

bool pressed(const SDL_Event& e) {
    return (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) ||
           e.type == SDL_FINGERDOWN;
}

// The window's keys and events change `state`; pointer events reach the game (through
// `give`) unless it is paused.
template <class Give>
void pumpEvents(PointerTranslator& pointer, WindowState& state, std::vector<WindowAction>& acted, Give give) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (const WindowAction a = windowActionOf(e); a != WindowAction::None) {
            state.apply(a);
            acted.push_back(a);
            continue;
        }
        if (state.paused) {
            // A press on the paused screen plays on; the press itself is not the game's.
            if (pressed(e)) {
                state.apply(WindowAction::TogglePause);
                acted.push_back(WindowAction::TogglePause);
            }
            continue;
        }
        if (auto p = pointer.translate(e)) give(*p);
    }
}

void fitScreen(const gfx::GlWindow& window, PointerTranslator& pointer, pf::Input& input, int& w, int& h) {
    window.drawableSize(w, h);
    int pw = 1, ph = 1;
    SDL_GetWindowSize(window.sdl(), &pw, &ph);
    // A window 540 points wide with 1080 drawable pixels gives a scale of 2; the floor of 1
    // prevents a division by zero.
    pointer.setScale(float(w) / float(std::max(pw, 1)), float(h) / float(std::max(ph, 1)));
    pointer.setDrawableSize(w, h);
    input.setScreenSize(w, h);
}

void waitForFrameEnd(Uint64 frameStart) {
    const double spent = double(SDL_GetPerformanceCounter() - frameStart) / double(SDL_GetPerformanceFrequency());
    // The cast drops the fraction: after 10 ms about 6.67 ms remain, and the delay asked for is 6.
    if (spent < kShortestFrame) SDL_Delay(Uint32((kShortestFrame - spent) * 1000));
}

// Everything the loop keeps between frames besides the game.
struct PlayLoop {
    PlayLoop(gfx::GlWindow& win, FrontEnd& f, Session& s, SoundDevice* device)
        : window(win), front(f), session(s), sound(device) {}
    gfx::GlWindow& window;
    FrontEnd& front;
    Session& session;
    SoundDevice* sound;
    PointerTranslator pointer;
    WindowState state;
    std::vector<WindowAction> acted;
    std::vector<gfx::ScreenItem> overlay;
    int w = 0, h = 0;
    const PlayOptions* options = nullptr;
    Recording rec;
    std::uint64_t recordedFrom = 0;  // the session's frame count when the recorded run began

    // Into the game's input, and into the recording at the run time of the frame it goes into.
    void give(const pf::PointerEvent& p) {
        session.engine().input.queue(p);
        if (rec.on()) rec.add(double(session.frames() - recordedFrom) * kShortestFrame, p);
    }

    // By value: a restart passes the world's own scene name, which the load replaces.
    void startRun(std::string scene) {
        // Before the start reads (and the game stores) anything: what the replay starts from.
        if (!options->record.empty()) keepStartingProgress(session.dataDir(), options->record);
        session.start(scene);
        fitScreen(window, pointer, session.engine().input, w, h);
        startRecording(rec, *options, scene, w, h);  // a restart records its run anew
        recordedFrom = session.frames();
    }

    void act(WindowAction a) {
        pf::Engine& engine = session.engine();
        switch (a) {
            case WindowAction::Restart:
                front.painter().resetCamera();
                startRun(engine.world.activeSceneName());
                break;
            case WindowAction::ToggleMute:
                game::storeSoundMuted(engine.settings(), state.muted);
                break;
            case WindowAction::ToggleFullscreen:
                if (!window.setFullscreen(state.fullscreen)) state.fullscreen = !state.fullscreen;
                break;
            default: break;
        }
    }

    // What the game's time, the pointer and the sound do follows `state` as it was `before`
    // this frame's keys; the overlay is laid out anew for the window's size.
    void settle(const WindowState& before) {
        if (state.paused && !before.paused)
            if (auto up = pointer.release()) give(*up);
        if (sound && state.paused != before.paused) sound->setPaused(state.paused);
        if (sound && state.muted != before.muted) sound->setMuted(state.muted);
        overlay.clear();
        addWindowOverlay(state.paused, state.muted, w, h, overlay);
    }

    void run(float realSeconds) {
        fitScreen(window, pointer, session.engine().input, w, h);
        if (state.paused) {
            front.draw(session.engine(), w, h, 0.f, overlay);  // the game stands still under it
        } else {
            session.step(realSeconds);
        }
        window.present();
    }
};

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
        Session session(std::move(so));
        pf::Engine& engine = session.engine();
        engine.log.addSink([](std::string_view line) { std::cout << line << std::endl; });  // seen as it happens
        PlayLoop loop(*window, front, session, attachSound(engine));
        loop.state.muted = game::soundMuted(engine.settings());
        loop.w = o.width;
        loop.h = o.height;
        loop.options = &o;
        float realSeconds = 0;
        engine.onDraw = [&](pf::Engine& e) { front.draw(e, loop.w, loop.h, realSeconds, loop.overlay); };
        loop.startRun(o.scene.empty() ? defaultScene(session.options().contentDir) : o.scene);
        loop.settle({.muted = !loop.state.muted});  // the device takes the stored choice
        Uint64 last = SDL_GetPerformanceCounter();
        while (loop.state.open) {
            const WindowState before = loop.state;
            loop.acted.clear();
            pumpEvents(loop.pointer, loop.state, loop.acted, [&](const pf::PointerEvent& p) { loop.give(p); });
            for (WindowAction a : loop.acted) loop.act(a);
            loop.settle(before);
            if (!loop.state.open) {
                SDL_HideWindow(window->sdl());  // gone at once; tearing a big scene down takes a moment
                break;
            }
            const Uint64 now = SDL_GetPerformanceCounter();
            realSeconds = std::clamp(float(double(now - last) / double(SDL_GetPerformanceFrequency())), 0.f, kLongestFrame);
            if (loop.rec.on()) realSeconds = float(kShortestFrame);  // the frames `retinue run` steps
            last = now;
            loop.run(realSeconds);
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
