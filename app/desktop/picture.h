#pragma once
// What one frame shows, read from the scene and handed to the GL renderer. Plain data, so the
// renderer can be driven (and measured) without a scene, and the scene reader without GL.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/desktop/figure_look.h"
#include "app/desktop/mat4.h"
#include "platform/math/vec.h"
#include "platform/scene/color.h"

namespace app::gfx {

// Unit primitives centred on the origin, each filling the unit cube: box, sphere, cylinder
// (axis y) and capsule (axis y; the x and z scales set its radius, the y scale its length, caps
// included, so the caps stay round). Capsules are drawn as camera-facing shaded quads instead of
// meshes: the figures' limbs are many and small on screen, and a software rasteriser pays for
// every triangle. A capsule no longer than it is wide is a ball.
enum class Shape : std::uint8_t { Box, Cylinder, Sphere, Capsule };
constexpr int kShapeCount = 4;

// Procedural surface patterns, picked from a renderer's texture name.
enum class Pattern : std::uint8_t { Plain, Checker, Stripes, Tiles, Dots, Waves };

// One primitive: an affine transform (three rows), colour, texture tiling, offset and pattern.
// The layout is what the shaders read, six RGBA texels per instance.
struct SolidInstance {
    float rows[12];
    float color[4];
    float tiling[2];
    float offset[2];
    float pattern;
    float glow;  // 0 lit, 1 unlit (particles, lamps)
    float unused[2];
};
static_assert(sizeof(SolidInstance) == 24 * sizeof(float));

struct Surface {
    pf::Vec2 tiling{1, 1};
    pf::Vec2 offset{0, 0};
    Pattern pattern = Pattern::Plain;
    float glow = 0;
};

SolidInstance makeSolid(const Mat4& model, pf::Color c, const Surface& surface = {});
Pattern patternNamed(std::string_view textureName);
// 1 for the texture "glow": the plain colour lit from within, the same in any light (hazards
// and gates that must read from the far end of the track); 0 otherwise.
float glowOf(std::string_view textureName);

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
    enum class Kind : std::uint8_t { Rect, Diamond, Circle, Text };
    Kind kind = Kind::Rect;
    float x = 0, y = 0, w = 0, h = 0;  // pixels, origin top left; text: x,y is the anchor point
    pf::Color color;
    std::string text;
    float fontPixels = 32;
    float alignX = 0.5f;  // text: 0 left, 0.5 centre, 1 right of the anchor
};

// A flat sea to the horizon, drawn by the sky's pass wherever nothing else was: it costs no
// more than the sky it replaces. Waves are bright crests across z, fixed in the world.
struct Water {
    bool shown = false;
    float level = 0;
    float waveLength = 7;
    pf::Color color;
};

struct Picture {
    CameraView camera;
    Water water;
    std::array<std::vector<SolidInstance>, kShapeCount> solids;
    std::vector<WorldLabel> labels;
    std::vector<Ribbon> ribbons;
    std::vector<ScreenItem> screen;
    std::vector<FigureLook> figures;  // opaque characters in view, nearest first, posed as drawn
    pf::Color skyTop{0.36f, 0.62f, 0.95f, 1}, skyHorizon{0.86f, 0.93f, 1.f, 1};

    void clear();  // keeps the camera and the sky
    std::vector<SolidInstance>& of(Shape s) { return solids[static_cast<int>(s)]; }
    std::size_t solidCount() const;
};

}  // namespace app::gfx
