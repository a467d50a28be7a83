#pragma once
// Placement on the screen, laid out on a 1080x1920 reference canvas that is scaled to the
// real screen. Layout values use y up (0 = bottom edge, 1 = top edge), like the anchors;
// the resulting pixel rectangle has its origin at the top left, like pointer positions.
// A rectangle is placed inside the nearest ancestor's ScreenRect, or else the whole screen.
#include "platform/math/vec.h"
#include "platform/scene/component.h"
#include "platform/screen/vec2_field.h"

namespace pf {

constexpr Vec2 kReferenceScreen{1080, 1920};

// Screen pixels per reference pixel: the geometric mean of the width and height ratios,
// so a screen of the reference's shape scales exactly and others stay balanced.
float screenScale(int screenWidth, int screenHeight);

struct PixelRect {
    float x = 0, y = 0;  // top-left corner, pixels from the screen's top left
    float width = 0, height = 0;
    bool contains(Vec2 point) const {
        return point.x >= x && point.x <= x + width && point.y >= y && point.y <= y + height;
    }
    Vec2 center() const { return {x + width / 2, y + height / 2}; }
};

class ScreenRect : public Component {
public:
    static constexpr const char* kTypeName = "ScreenRect";

    Vec2 anchorMin{0.5f, 0.5f};  // fractions of the parent rectangle
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 anchoredPosition;       // reference pixels from the anchor point to the pivot
    Vec2 size{100, 100};         // reference pixels; with anchors apart, added to their span
    Vec2 pivot{0.5f, 0.5f};      // the point of the rectangle that anchoredPosition places

    // The rectangle on a screen of that size, in pixels.
    PixelRect pixelRect(int screenWidth, int screenHeight) const;
    // The same in reference pixels, y up from the canvas's bottom left (x, y = bottom left).
    PixelRect layoutRect(Vec2 canvas) const;
};

}  // namespace pf
