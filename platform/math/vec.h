#pragma once
// Small value types for positions and directions. Left-handed: +x right, +y up, +z forward.
#include <cmath>
#include <cstdint>
#include <cstring>

namespace pf {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2&) const = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    // No check for zero: dividing by 0 gives infinities or NaN, which is why normalized tests the
    // length first.
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    // Exact comparison; use nearlyEqual for the game's notion of "equal".
    constexpr bool operator==(const Vec3&) const = default;

    static constexpr Vec3 zero() { return {0, 0, 0}; }
    static constexpr Vec3 one() { return {1, 1, 1}; }
    static constexpr Vec3 up() { return {0, 1, 0}; }
    static constexpr Vec3 forward() { return {0, 0, 1}; }
    static constexpr Vec3 right() { return {1, 0, 0}; }
};

constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }
constexpr float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// The order of the arguments matters: right() with up() gives (0, 0, 1), forward(), and swapping
// them flips the sign.
constexpr Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
constexpr Vec3 scaleEach(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
constexpr float lengthSquared(Vec3 v) { return dot(v, v); }
inline float length(Vec3 v) { return std::sqrt(dot(v, v)); }
constexpr float distanceSquared(Vec3 a, Vec3 b) { return lengthSquared(a - b); }
inline float distance(Vec3 a, Vec3 b) { return std::sqrt(distanceSquared(a, b)); }
inline Vec3 normalized(Vec3 v) {
    float l = length(v);
    // A length of 1e-12 or less, or NaN, gives the zero vector, so the result is not always of
    // unit length.
    return l > 1e-12f ? v / l : Vec3{};
}

// The game's equality of positions: squared distance below 1e-10.
constexpr bool nearlyEqual(Vec3 a, Vec3 b) { return distanceSquared(a, b) < 1e-10f; }
// The same bits (-0 is not 0): for skipping work whose result would be exactly what is there.
// (memcpy, not std::bit_cast: the browser build's library has none.)
inline bool sameBits(float a, float b) {
    std::uint32_t x, y;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    return x == y;
}
// Without branches: all three compared whatever the first gives.
inline bool sameBits(Vec3 a, Vec3 b) {
    return (int(sameBits(a.x, b.x)) & int(sameBits(a.y, b.y)) & int(sameBits(a.z, b.z))) != 0;
}

constexpr float clamp01(float t) { return t < 0 ? 0 : (t > 1 ? 1 : t); }
constexpr float clampf(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
// Past the ends the blend stays at a or b: from 2 to 6, t = 1.5 gives 6, where lerpUnclamped gives
// 8.
constexpr float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
constexpr Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * clamp01(t); }
constexpr float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

constexpr float kPi = 3.14159265358979323846f;
constexpr float toRadians(float deg) { return deg * (kPi / 180.f); }
constexpr float toDegrees(float rad) { return rad * (180.f / kPi); }

// Wraps an angle in degrees into [0, 360).
inline float wrapDegrees(float deg) {
    // fmod keeps the sign of its input, so -30 stays -30 and the next step turns it into 330.
    float r = std::fmod(deg, 360.f);
    if (r < 0) r += 360.f;
    // A tiny negative such as -1e-6 rounds to exactly 360 when 360 is added; this brings it back
    // to 0.
    if (r >= 360.f) r -= 360.f;
    return r;
}

}  // namespace pf
