/*
 * Builds rotations from an axis or from Euler angles in degrees, reads the angles back, and
 * compares rotations. Both Euler conversions must keep the same order of turns.
 */
#include "platform/math/quat.h"

#include <algorithm>
#include <cmath>

namespace pf {

Quat Quat::axisAngle(Vec3 axis, float degrees) {
    Vec3 n = pf::normalized(axis);
    float half = toRadians(degrees) * 0.5f;
    float s = std::sin(half);
    return {std::cos(half), n.x * s, n.y * s, n.z * s};
}

Quat Quat::euler(Vec3 d) {
    // Applied about z first, then x, then y: q = qy * qx * qz.
    return axisAngle(Vec3::up(), d.y) * axisAngle(Vec3::right(), d.x) *
           axisAngle(Vec3::forward(), d.z);
}

Quat Quat::normalized() const {
    float l = std::sqrt(w * w + x * x + y * y + z * z);
    if (l < 1e-12f) return {};
    return {w / l, x / l, y / l, z / l};
}

Vec3 Quat::eulerAngles() const {
    // Rotation matrix entries of R = Ry * Rx * Rz that identify the three angles.
    float m00 = 1 - 2 * (y * y + z * z);
    float m02 = 2 * (x * z + w * y);
    float m10 = 2 * (x * y + w * z);
    float m11 = 1 - 2 * (x * x + z * z);
    float m12 = 2 * (y * z - w * x);
    float m20 = 2 * (x * z - w * y);
    float m22 = 1 - 2 * (x * x + y * y);
    // Rounding can push the sine just past 1, where `asin` would return NaN.
    float sx = std::clamp(-m12, -1.f, 1.f);
    float ax = std::asin(sx);
    float ay, az;
    // With x near 90 or -90 degrees, y and z turn about the same line and cannot be told apart, so
    // z becomes 0 and y takes the whole turn: (90, 30, 10) reads back as about (90, 20, 0).
    if (std::fabs(sx) > 0.99999f) {
        az = 0;
        ay = std::atan2(-m20, m00);
    } else {
        ay = std::atan2(m02, m22);
        az = std::atan2(m10, m11);
    }
    return {wrapDegrees(toDegrees(ax)), wrapDegrees(toDegrees(ay)), wrapDegrees(toDegrees(az))};
}

bool sameRotation(const Quat& a, const Quat& b, float tolerance) {
    float d = a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z;
    // A quaternion and its negation are the same rotation, hence the inner absolute value. Both
    // inputs need unit length.
    return std::fabs(std::fabs(d) - 1.f) < tolerance;
}

}  // namespace pf
