#pragma once
// The scenes' cameras are set up for a portrait phone: their field of view is the vertical
// angle at 9:16. A wider window keeps the angle across that the phone sees and narrows the
// vertical one to fit, so it shows the same track larger instead of a fish-eye; a taller
// window keeps the vertical angle, as the phone would.
#include <cmath>

namespace app::gfx {

inline constexpr float kPortraitAspect = 9.f / 16.f;  // width over height

// Degrees of vertical field of view to draw `fovY` (as authored) at `width` x `height`.
inline float fittedFieldOfView(float fovY, int width, int height) {
    const float aspect = height > 0 ? float(width) / float(height) : 1.f;
    if (aspect <= kPortraitAspect) return fovY;
    constexpr float kRad = 3.14159265f / 180.f;
    return 2.f * std::atan(std::tan(fovY * 0.5f * kRad) * kPortraitAspect / aspect) / kRad;
}

}  // namespace app::gfx
