#pragma once
// The primary pointer (left mouse button or first finger) as the game sees it each frame.
// Backends queue events; the loop turns the queue into this frame's state at its first step.
#include <vector>

#include "platform/math/vec.h"

namespace pf {

struct PointerEvent {
    enum class Kind { Down, Move, Up };
    Kind kind;
    Vec2 position;  // pixels, origin at the top left
};

class Input {
public:
    bool pointerWentDown() const { return down_; }  // this frame
    bool pointerWentUp() const { return up_; }      // this frame
    bool pointerHeld() const { return held_; }
    Vec2 pointerPosition() const { return position_; }
    int screenWidth() const { return width_; }
    int screenHeight() const { return height_; }

    void setScreenSize(int w, int h) { width_ = w; height_ = h; }
    void queue(PointerEvent e) { queued_.push_back(e); }
    void beginFrame();

private:
    std::vector<PointerEvent> queued_;
    Vec2 position_{};
    int width_ = 1080, height_ = 1920;
    bool down_ = false, up_ = false, held_ = false;
};

}  // namespace pf
