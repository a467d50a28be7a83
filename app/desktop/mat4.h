#pragma once
// Column-major 4x4 matrices for the renderer, in the game's left-handed space
// (+x right, +y up, +z forward). The view looks along +z; the projection maps to GL clip space.
#include <cmath>

#include "platform/math/quat.h"
#include "platform/math/vec.h"

namespace app::gfx {

struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // m[col * 4 + row]

    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }

    Mat4 operator*(const Mat4& o) const {
        Mat4 r;
        for (int c = 0; c < 4; ++c)
            for (int row = 0; row < 4; ++row) {
                float s = 0;
                for (int k = 0; k < 4; ++k) s += at(row, k) * o.at(k, c);
                r.at(row, c) = s;
            }
        return r;
    }
    pf::Vec3 transformPoint(pf::Vec3 p) const {
        return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
                at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
                at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
    }

    // Translation * rotation * scale.
    static Mat4 trs(pf::Vec3 t, const pf::Quat& q, pf::Vec3 s) {
        Mat4 r;
        pf::Vec3 ax = q * pf::Vec3{s.x, 0, 0}, ay = q * pf::Vec3{0, s.y, 0}, az = q * pf::Vec3{0, 0, s.z};
        r.at(0, 0) = ax.x; r.at(1, 0) = ax.y; r.at(2, 0) = ax.z;
        r.at(0, 1) = ay.x; r.at(1, 1) = ay.y; r.at(2, 1) = ay.z;
        r.at(0, 2) = az.x; r.at(1, 2) = az.y; r.at(2, 2) = az.z;
        r.at(0, 3) = t.x;  r.at(1, 3) = t.y;  r.at(2, 3) = t.z;
        return r;
    }
    static Mat4 lookAt(pf::Vec3 eye, pf::Vec3 target, pf::Vec3 up) {
        pf::Vec3 f = pf::normalized(target - eye);
        if (pf::lengthSquared(f) < 1e-12f) f = pf::Vec3::forward();
        pf::Vec3 r = pf::normalized(pf::cross(up, f));  // left-handed: up x forward = right
        if (pf::lengthSquared(r) < 1e-12f) r = pf::Vec3::right();
        pf::Vec3 u = pf::cross(f, r);
        Mat4 v;
        v.at(0, 0) = r.x; v.at(0, 1) = r.y; v.at(0, 2) = r.z; v.at(0, 3) = -pf::dot(r, eye);
        v.at(1, 0) = u.x; v.at(1, 1) = u.y; v.at(1, 2) = u.z; v.at(1, 3) = -pf::dot(u, eye);
        v.at(2, 0) = f.x; v.at(2, 1) = f.y; v.at(2, 2) = f.z; v.at(2, 3) = -pf::dot(f, eye);
        return v;
    }
    // Vertical field of view in degrees; view-space depth runs along +z.
    static Mat4 perspective(float fovYDegrees, float aspect, float nearZ, float farZ) {
        float t = 1.f / std::tan(pf::toRadians(fovYDegrees) * 0.5f);
        Mat4 p;
        p.at(0, 0) = t / aspect;
        p.at(1, 1) = t;
        p.at(2, 2) = (farZ + nearZ) / (farZ - nearZ);
        p.at(2, 3) = -2.f * farZ * nearZ / (farZ - nearZ);
        p.at(3, 2) = 1;
        p.at(3, 3) = 0;
        return p;
    }
    // Pixels with the origin at the top left to clip space.
    static Mat4 screenPixels(float width, float height) {
        Mat4 p;
        p.at(0, 0) = 2.f / width;
        p.at(1, 1) = -2.f / height;
        p.at(0, 3) = -1;
        p.at(1, 3) = 1;
        return p;
    }
};

}  // namespace app::gfx
