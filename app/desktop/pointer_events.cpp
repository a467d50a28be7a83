/*
 * Turns SDL mouse and touch events into one stream of pointer events in drawable pixels.
 * translate() has translated() filter and convert an event, then keeps the position of what passed
 * in last_, where release() later puts its Up. Mouse button and finger are tracked as separate
 * holds, and a press or lift that does not fit them yields nothing.
 */
#include "app/desktop/pointer_events.h"

namespace app {

using Kind = pf::PointerEvent::Kind;

std::optional<pf::PointerEvent> PointerTranslator::fromMouse(Kind kind, int x, int y) {
    // With a scale of 2, a mouse at (100, 50) becomes (200, 100).
    return pf::PointerEvent{kind, {float(x) * scaleX_, float(y) * scaleY_}};
}

std::optional<pf::PointerEvent> PointerTranslator::release() {
    if (!mouseHeld_ && !finger_) return std::nullopt;
    mouseHeld_ = false;
    finger_.reset();
    return pf::PointerEvent{Kind::Up, last_};
}

std::optional<pf::PointerEvent> PointerTranslator::translate(const SDL_Event& e) {
    auto p = translated(e);
    if (p) last_ = p->position;
    return p;
}

std::optional<pf::PointerEvent> PointerTranslator::translated(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches also arrive as synthetic mouse events; the finger path handles them.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return std::nullopt;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            // No change of state: a repeated press, or the button-up that arrives after release()
            // has already sent an Up.
            if (down == mouseHeld_) return std::nullopt;
            mouseHeld_ = down;
            return fromMouse(down ? Kind::Down : Kind::Up, e.button.x, e.button.y);
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            // Passes with or without a held button, so last_ follows hovering too.
            return fromMouse(Kind::Move, e.motion.x, e.motion.y);
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            const SDL_TouchFingerEvent& f = e.tfinger;
            if (e.type == SDL_FINGERDOWN) {
                if (finger_) return std::nullopt;
                finger_ = f.fingerId;
            } else if (!finger_ || *finger_ != f.fingerId) {
                return std::nullopt;
            }
            const Kind kind = e.type == SDL_FINGERDOWN ? Kind::Down : e.type == SDL_FINGERUP ? Kind::Up : Kind::Move;
            // Frees the slot, so the next finger to land becomes the pointer.
            if (kind == Kind::Up) finger_.reset();
            // SDL gives touches as fractions of the window, hence the drawable size instead of the
            // mouse scale: 0.5 of 1080 is 540.
            return pf::PointerEvent{kind, {f.x * float(width_), f.y * float(height_)}};
        }
        default: return std::nullopt;
    }
}

}  // namespace app
