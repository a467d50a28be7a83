#pragma once
// The page's mouse and touch events as the game's primary pointer: the left button, or the
// first finger on the canvas (later fingers are ignored until it lifts). Positions are in the
// canvas's drawing-buffer pixels, the pixels the screen layer is laid out in. The canvas fills
// the window from its top left, so the events' client positions are canvas positions.
#include <optional>

#include "platform/input/input.h"

namespace app::web {

class WebPointer {
public:
    // Starts listening; events are queued into `input` as they come.
    explicit WebPointer(pf::Input& input);
    WebPointer(const WebPointer&) = delete;
    WebPointer& operator=(const WebPointer&) = delete;

    // CSS pixels to drawing-buffer pixels.
    void setScale(float x, float y) { scaleX_ = x; scaleY_ = y; }

    void mouse(pf::PointerEvent::Kind kind, bool leftButton, long x, long y);
    void touch(pf::PointerEvent::Kind kind, long id, long x, long y);

private:
    void queue(pf::PointerEvent::Kind kind, long x, long y);
    pf::Input& input_;
    float scaleX_ = 1, scaleY_ = 1;
    bool mouseHeld_ = false;
    std::optional<long> finger_;
};

}  // namespace app::web
