/*
 * Feeds the game one pointer out of the page's mouse and touch events. The callbacks turn the
 * event type into Down, Move or Up; mouse and touch then drop what does not belong to the current
 * press, and queue scales the rest to buffer pixels.
 */
#include "app/web/web_pointer.h"

#include <emscripten/html5.h>

namespace app::web {
namespace {

using Kind = pf::PointerEvent::Kind;

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* self) {
    const Kind kind = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? Kind::Down : type == EMSCRIPTEN_EVENT_MOUSEUP ? Kind::Up : Kind::Move;
    static_cast<WebPointer*>(self)->mouse(kind, e->button == 0, e->clientX, e->clientY);
    return type == EMSCRIPTEN_EVENT_MOUSEDOWN;
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* self) {
    const Kind kind = type == EMSCRIPTEN_EVENT_TOUCHSTART ? Kind::Down
                      : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? Kind::Move
                                                           : Kind::Up;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The list can also hold fingers that this event is not about.
        if (t.isChanged) static_cast<WebPointer*>(self)->touch(kind, t.identifier, t.clientX, t.clientY);
    }
    return EM_TRUE;  // no scrolling or zooming, and no mouse events made up from the touch
}

}  // namespace

// Every callback gets `this` as its user data, so the object must stay alive and in place while
// events can arrive.
WebPointer::WebPointer(pf::Input& input) : input_(input) {
    emscripten_set_mousedown_callback("#canvas", this, EM_TRUE, onMouse);
    // On the window, so that a drag that leaves the canvas still moves and ends.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onMouse);
    emscripten_set_touchstart_callback("#canvas", this, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback("#canvas", this, EM_TRUE, onTouch);
    emscripten_set_touchend_callback("#canvas", this, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback("#canvas", this, EM_TRUE, onTouch);
}

void WebPointer::mouse(Kind kind, bool leftButton, long x, long y) {
    if (kind != Kind::Move) {
        // Drops a second Down while held and an Up with no Down before it, such as the release of
        // a press begun outside the canvas.
        if (!leftButton || (kind == Kind::Down) == mouseHeld_) return;
        mouseHeld_ = kind == Kind::Down;
    }
    queue(kind, x, y);
}

void WebPointer::touch(Kind kind, long id, long x, long y) {
    if (kind == Kind::Down) {
        if (finger_) return;
        finger_ = id;
    } else if (!finger_ || *finger_ != id) {
        return;
    }
    // Freed on Up, so a later touchstart can take over; a cancelled touch counts as Up too.
    if (kind == Kind::Up) finger_.reset();
    queue(kind, x, y);
}

void WebPointer::queue(Kind kind, long x, long y) {
    input_.queue(pf::PointerEvent{kind, {float(x) * scaleX_, float(y) * scaleY_}});
}

}  // namespace app::web
