#pragma once
// What one frame shows, read from the scene and handed to the GL renderer. Plain data, so the
// renderer can be driven (and measured) without a scene, and the scene reader without GL.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/desktop/mat4.h"
#include "platform/math/vec.h"
#include "platform/scene/color.h"

namespace app::gfx {

// Unit primitives centred on the origin: box 1x1x1, sphere of diameter 1, cylinder of diameter 1
// and height 1, capsule of diameter 0.5 and height 1 (caps included). Limb is the capsule drawn
// as a camera-facing shaded quad instead of a mesh: the figures are many and small on screen,
// and a software rasteriser pays for every triangle. A limb no longer than it is wide is a ball.
enum class Shape : std::uint8_t { Box, Cylinder, Sphere, Capsule, Limb };
constexpr int kShapeCount = 5;

// Procedural surface patterns, picked from a renderer's texture name.
enum class Pattern : std::uint8_t { Plain, Checker, Stripes, Tiles, Dots };

// One primitive: an affine transform (three rows), colour, texture tiling and pattern.
// The layout is the GL instance attribute layout.
struct SolidInstance {
    float rows[12];
    float color[4];
    float tiling[2];
    float pattern;
    float glow;  // 0 lit, 1 unlit (particles, lamps)
};
static_assert(sizeof(SolidInstance) == 20 * sizeof(float));

SolidInstance makeSolid(const Mat4& model, pf::Color c, pf::Vec2 tiling = {1, 1},
                        Pattern p = Pattern::Plain, float glow = 0);

struct CameraView {
    pf::Vec3 eye{0, 6, -10};
    pf::Vec3 target{0, 0, 6};
    pf::Vec3 up{0, 1, 0};
    float fovY = 60;
    float nearZ = 0.1f, farZ = 400;
};

struct WorldLabel {
    std::string text;
    pf::Vec3 position;  // centre of the text
    float height = 1;   // world units per line
    pf::Color color;
};

// A strip through points, facing the camera, fading to its tail (points[0] is the head).
struct Ribbon {
    std::vector<pf::Vec3> points;
    float width = 0.3f;
    pf::Color color;
};

struct ScreenItem {
    enum class Kind : std::uint8_t { Rect, Text, Image };
    Kind kind = Kind::Rect;
    float x = 0, y = 0, w = 0, h = 0;  // pixels, origin top left; text: x,y is the anchor point
    pf::Color color;
    std::string text;
    float fontPixels = 32;
    float alignX = 0.5f;  // text: 0 left, 0.5 centre, 1 right of the anchor
    float cornerRadius = 0;
};

struct Picture {
    CameraView camera;
    std::array<std::vector<SolidInstance>, kShapeCount> solids;
    std::vector<WorldLabel> labels;
    std::vector<Ribbon> ribbons;
    std::vector<ScreenItem> screen;
    pf::Color skyTop{0.36f, 0.62f, 0.95f, 1}, skyHorizon{0.86f, 0.93f, 1.f, 1};

    void clear();
    std::vector<SolidInstance>& of(Shape s) { return solids[static_cast<int>(s)]; }
    std::size_t solidCount() const;
};

}  // namespace app::gfx
