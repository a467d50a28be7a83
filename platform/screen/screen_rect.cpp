/*
 * Places a rectangle in two steps: layoutRect works down from the outermost ancestor's rectangle
 * in reference pixels with y up, and pixelRect scales that result to the real screen and turns y
 * around.
 */
#include "platform/screen/screen_rect.h"

#include <cmath>

#include "platform/scene/scene_object.h"

namespace pf {

float screenScale(int screenWidth, int screenHeight) {
    // A side of 0 would give a scale of 0, by which pixelRect divides.
    if (screenWidth <= 0 || screenHeight <= 0) return 1;
    return std::sqrt(float(screenWidth) / kReferenceScreen.x * float(screenHeight) / kReferenceScreen.y);
}

namespace {

const ScreenRect* enclosingRect(const SceneObject& obj) {
    for (SceneObject* p = obj.parent(); p; p = p->parent())
        if (auto* r = p->get<ScreenRect>()) return r;
    return nullptr;
}

}  // namespace

PixelRect ScreenRect::layoutRect(Vec2 canvas) const {
    const ScreenRect* outer = enclosingRect(object());
    const PixelRect parent = outer ? outer->layoutRect(canvas) : PixelRect{0, 0, canvas.x, canvas.y};
    const float x0 = parent.x + anchorMin.x * parent.width, x1 = parent.x + anchorMax.x * parent.width;
    const float y0 = parent.y + anchorMin.y * parent.height, y1 = parent.y + anchorMax.y * parent.height;
    // With the default anchors the span is 0, so size alone gives 100 by 100; on a 1080x1920
    // canvas the pivot lands at 540, 960 and the bottom left corner at 490, 910.
    const float w = (x1 - x0) + size.x, h = (y1 - y0) + size.y;
    const float pivotX = lerpUnclamped(x0, x1, pivot.x) + anchoredPosition.x;
    const float pivotY = lerpUnclamped(y0, y1, pivot.y) + anchoredPosition.y;
    return {pivotX - pivot.x * w, pivotY - pivot.y * h, w, h};
}

PixelRect ScreenRect::pixelRect(int screenWidth, int screenHeight) const {
    const float scale = screenScale(screenWidth, screenHeight);
    const Vec2 canvas{float(screenWidth) / scale, float(screenHeight) / scale};
    const PixelRect r = layoutRect(canvas);
    // Flip to top-left origin.
    return {r.x * scale, (canvas.y - (r.y + r.height)) * scale, r.width * scale, r.height * scale};
}

}  // namespace pf
