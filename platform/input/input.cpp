/*
 * Folds the queued pointer events, in arrival order, into one frame's state.
 */
#include "platform/input/input.h"

namespace pf {

void Input::beginFrame() {
    down_ = up_ = false;
    // A press and release within one frame set both flags and leave `held_` false.
    for (const PointerEvent& e : queued_) {
        position_ = e.position;
        if (e.kind == PointerEvent::Kind::Down) {
            down_ = true;
            held_ = true;
        } else if (e.kind == PointerEvent::Kind::Up) {
            up_ = true;
            held_ = false;
        }
    }
    queued_.clear();
}

}  // namespace pf
