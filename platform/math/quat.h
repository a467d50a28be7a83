#pragma once
// Rotations. Euler angles are degrees applied about world z, then x, then y;
// a positive turn about +y carries +z toward +x.
#include "platform/math/vec.h"

namespace pf {

struct Quat {
    float w = 1, x = 0, y = 0, z = 0;

    static constexpr Quat identity() { return {}; }
    static Quat axisAngle(Vec3 axis, float degrees);
    static Quat euler(Vec3 degrees);
    static Quat euler(float x, float y, float z) { return euler(Vec3{x, y, z}); }

    // Euler angles (z, x, y order) read back, each in [0, 360).
    Vec3 eulerAngles() const;

    Quat operator*(const Quat& o) const;
    Vec3 rotate(Vec3 v) const;
    Quat inverse() const { return {w, -x, -y, -z}; }
    Quat normalized() const;
};

// Inline: every world transform of the scene goes through these two.
inline Quat Quat::operator*(const Quat& o) const {
    return {w * o.w - x * o.x - y * o.y - z * o.z, w * o.x + x * o.w + y * o.z - z * o.y,
            w * o.y - x * o.z + y * o.w + z * o.x, w * o.z + x * o.y - y * o.x + z * o.w};
}

inline Vec3 Quat::rotate(Vec3 v) const {
    Vec3 u{x, y, z};
    Vec3 t = cross(u, v) * 2.f;
    return v + t * w + cross(u, t);
}

inline Vec3 operator*(const Quat& q, Vec3 v) { return q.rotate(v); }

// Same rotation (either sign of the quaternion) within a small tolerance.
bool sameRotation(const Quat& a, const Quat& b, float tolerance = 1e-5f);

}  // namespace pf
