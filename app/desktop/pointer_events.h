#pragma once
// SDL's mouse and touch events as the game's primary pointer: the left button, or the first
// finger on the screen (later fingers are ignored until it lifts). Positions are in the
// drawable's pixels, the same pixels the screen layer is laid out in.
#include <SDL2/SDL.h>

#include <optional>

#include "platform/input/input.h"

namespace app {

class PointerTranslator {
public:
    // Window points to drawable pixels (they differ on high-density screens).
    void setScale(float x, float y) { scaleX_ = x; scaleY_ = y; }
    void setDrawableSize(int w, int h) { width_ = w; height_ = h; }
    std::optional<pf::PointerEvent> translate(const SDL_Event& e);
    // Lets go of a held pointer where it was last seen (the game pauses under the finger);
    // nothing when none is held. Its own release later is then ignored.
    std::optional<pf::PointerEvent> release();

private:
    std::optional<pf::PointerEvent> translated(const SDL_Event& e);
    std::optional<pf::PointerEvent> fromMouse(pf::PointerEvent::Kind kind, int x, int y);
    float scaleX_ = 1, scaleY_ = 1;
    int width_ = 1, height_ = 1;
    bool mouseHeld_ = false;
    pf::Vec2 last_{0, 0};
    std::optional<SDL_FingerID> finger_;
};

}  // namespace app
