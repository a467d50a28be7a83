#include "app/desktop/surroundings.h"

#include <cmath>

#include "app/track_view.h"

namespace app {
namespace {

using gfx::Mat4;

constexpr float kWaterLevel = -5.f;       // below the track; a fall drops into it
constexpr float kWaveLength = 7.f;        // the stripes on the water, along z
// The stretch of z ahead of the eye that gets posts; nearer ones would only cross the corners.
constexpr float kNearest = 6.f, kAhead = 330.f;
constexpr float kPostGap = 9.f, kPostX = kTrackHalfWidth + 3.5f;
constexpr float kTreeGap = 27.f, kTreeX = kTrackHalfWidth + 16.f;
const pf::Color kWater{0.16f, 0.46f, 0.64f, 1}, kPole{0.42f, 0.3f, 0.2f, 1};
const pf::Color kCapRed{0.92f, 0.2f, 0.16f, 1}, kCapWhite{0.95f, 0.95f, 0.92f, 1};
const pf::Color kTrunk{0.45f, 0.32f, 0.2f, 1}, kLeaves{0.32f, 0.62f, 0.16f, 1}, kIsland{0.86f, 0.78f, 0.55f, 1};

void addWater(gfx::Picture& out) {
    out.water.shown = true;
    out.water.level = kWaterLevel;
    out.water.waveLength = kWaveLength;
    out.water.color = kWater;
}

// Capsules are the cheap shape (a quad turned to the eye); poles, caps and crowns are capsules.
void addCapsule(pf::Vec3 centre, pf::Vec3 size, pf::Color c, gfx::Picture& out) {
    out.of(gfx::Shape::Capsule).push_back(gfx::makeSolid(Mat4::trs(centre, {}, size), c));
}

// A mooring post by the track: a pole out of the water with a ball on top, red and white in turn.
void addPost(float x, float z, long index, gfx::Picture& out) {
    const float top = 1.2f, height = top - kWaterLevel;
    // Nothing reaches below the water: the sea is drawn only where nothing else was.
    addCapsule({x, kWaterLevel + height * 0.5f + 0.2f, z}, {0.45f, height, 0.45f}, kPole, out);
    addCapsule({x, top + 0.2f, z}, {0.7f, 0.7f, 0.7f}, index % 2 == 0 ? kCapRed : kCapWhite, out);
}

// A tree on a sandy islet further out.
void addTree(float x, float z, gfx::Picture& out) {
    out.of(gfx::Shape::Cylinder).push_back(
        gfx::makeSolid(Mat4::trs({x, kWaterLevel + 0.4f, z}, {}, {6.f, 0.8f, 6.f}), kIsland));
    addCapsule({x, kWaterLevel + 3.f, z}, {0.8f, 5.f, 0.8f}, kTrunk, out);
    addCapsule({x, kWaterLevel + 7.f, z}, {4.5f, 4.5f, 4.5f}, kLeaves, out);
}

}  // namespace

void addSurroundings(const gfx::CameraView& camera, gfx::Picture& out) {
    const pf::Vec3 eye = camera.eye;
    addWater(out);
    for (long k = long(std::floor((eye.z + kNearest) / kPostGap)); float(k) * kPostGap < eye.z + kAhead; ++k) {
        const float z = float(k) * kPostGap;
        addPost(-kPostX, z, k, out);
        addPost(kPostX, z, k + 1, out);
    }
    for (long k = long(std::floor((eye.z + kNearest) / kTreeGap)); float(k) * kTreeGap < eye.z + kAhead; ++k) {
        const float z = float(k) * kTreeGap, stagger = (k % 2 == 0 ? 0.f : 6.f);
        addTree(-kTreeX - stagger, z, out);
        addTree(kTreeX + 6.f - stagger, z + kTreeGap * 0.5f, out);
    }
}

}  // namespace app
