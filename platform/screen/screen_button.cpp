/*
 * Counts a press when the pointer goes down inside the object's ScreenRect, and keeps the frame
 * number so that pressedThisFrame can answer later.
 */
#include "platform/screen/screen_button.h"

#include "platform/engine/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/screen/screen_rect.h"

namespace pf {

bool ScreenButton::pressedThisFrame() const {
    return everPressed_ && pressFrame_ == engine().time.frameCount;
}

void ScreenButton::onFrame() {
    const Input& in = engine().input;
    if (!interactable || !in.pointerWentDown()) return;
    const ScreenRect* rect = object().get<ScreenRect>();
    if (!rect || !rect->pixelRect(in.screenWidth(), in.screenHeight()).contains(in.pointerPosition())) return;
    const std::uint64_t frame = engine().time.frameCount;
    if (everPressed_ && pressFrame_ == frame) return;  // one press per frame, however called
    // Recorded before the callback, so pressedThisFrame is already true inside onPress and a
    // nested onFrame returns early.
    everPressed_ = true;
    pressFrame_ = frame;
    ++presses_;
    if (onPress) onPress();
}

}  // namespace pf
