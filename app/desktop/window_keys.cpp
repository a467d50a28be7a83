/*
 * Decodes an SDL event into one window action without keeping any state, and separately applies an
 * action to the window's flags, so the loop can act on the same value where a flag alone is not
 * enough.
 */
#include "app/desktop/window_keys.h"

namespace app {

WindowAction windowActionOf(const SDL_Event& e) {
    if (e.type == SDL_QUIT) return WindowAction::Quit;
    if (e.type == SDL_WINDOWEVENT) {
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) return WindowAction::Quit;
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED)
            return WindowAction::FocusLost;
        return WindowAction::None;
    }
    // The event is a union, so the key fields mean something only once the type is known to be a
    // key press.
    if (e.type != SDL_KEYDOWN || e.key.repeat) return WindowAction::None;
    switch (e.key.keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_p: return WindowAction::TogglePause;
        case SDLK_r: return WindowAction::Restart;
        case SDLK_m: return WindowAction::ToggleMute;
        case SDLK_F11: return WindowAction::ToggleFullscreen;
        case SDLK_q: return WindowAction::Quit;
        default: return WindowAction::None;
    }
}

void WindowState::apply(WindowAction a) {
    switch (a) {
        case WindowAction::None: return;
        case WindowAction::TogglePause: paused = !paused; return;
        case WindowAction::Restart: paused = false; return;
        case WindowAction::ToggleMute: muted = !muted; return;
        case WindowAction::ToggleFullscreen: fullscreen = !fullscreen; return;
        case WindowAction::Quit: open = false; return;
        // Set, not toggled: minimising can send both window events, and a toggle would resume on
        // the second.
        case WindowAction::FocusLost: paused = true; return;
    }
}

}  // namespace app
