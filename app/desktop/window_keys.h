#pragma once
// The desktop window's own keys and events, apart from the pointer: what a player of a desktop
// game expects (pause, restart, mute, full screen, quit), and the window losing focus, which
// pauses the game until the player comes back.
#include <SDL2/SDL.h>

#include <cstdint>

namespace app {

enum class WindowAction : std::uint8_t {
    None,
    TogglePause,       // Esc or P
    Restart,           // R: the level again from its start, as the retry button does
    ToggleMute,        // M
    ToggleFullscreen,  // F11
    Quit,              // Q, or the window closed
    FocusLost,         // pauses; only the player resumes
};

// A held key's repeats do nothing: one press, one action.
WindowAction windowActionOf(const SDL_Event& e);

// What the window's state is between frames, changed only through `apply`.
struct WindowState {
    bool paused = false;
    bool muted = false;
    bool fullscreen = false;
    bool open = true;

    // Restart and full screen need the loop's help; the rest is state. Restart resumes.
    void apply(WindowAction a);
};

}  // namespace app
