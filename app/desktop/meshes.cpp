#include "app/desktop/meshes.h"

#include <cmath>

namespace app::gfx {
namespace {

void addVertex(MeshData& m, pf::Vec3 p, pf::Vec3 n, float u, float v) {
    m.vertices.push_back({{p.x, p.y, p.z}, {n.x, n.y, n.z}, {u, v}});
}

// A quad from four vertices already pushed, counter-clockwise seen from outside (a, b, c, d).
void addQuad(MeshData& m, std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d) {
    m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

MeshData box() {
    MeshData m;
    const pf::Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (pf::Vec3 n : normals) {
        // Two axes spanning the face, chosen so that (u x v) points along n in our left-handed space.
        pf::Vec3 u = std::fabs(n.y) > 0.5f ? pf::Vec3{1, 0, 0} : pf::cross(n, pf::Vec3{0, 1, 0});
        pf::Vec3 v = pf::cross(u, n);
        auto base = static_cast<std::uint16_t>(m.vertices.size());
        pf::Vec3 c = n * 0.5f;
        addVertex(m, c - u * 0.5f - v * 0.5f, n, 0, 0);
        addVertex(m, c + u * 0.5f - v * 0.5f, n, 1, 0);
        addVertex(m, c + u * 0.5f + v * 0.5f, n, 1, 1);
        addVertex(m, c - u * 0.5f + v * 0.5f, n, 0, 1);
        addQuad(m, base, base + 1, base + 2, base + 3);
    }
    return m;
}

// A grid of rings around y: rows of (segments + 1) vertices, joined into quads.
void joinRings(MeshData& m, std::uint16_t first, int rows, int segments) {
    for (int r = 0; r + 1 < rows; ++r)
        for (int s = 0; s < segments; ++s) {
            auto a = static_cast<std::uint16_t>(first + r * (segments + 1) + s);
            auto b = static_cast<std::uint16_t>(a + 1);
            auto c = static_cast<std::uint16_t>(b + segments + 1);
            auto d = static_cast<std::uint16_t>(a + segments + 1);
            addQuad(m, a, d, c, b);
        }
}

// A sphere of `radius` split at the equator and pulled apart by `halfLength` along y.
MeshData capsule(float radius, float halfLength, int segments, int capRings) {
    MeshData m;
    int rows = 0;
    for (int half = 0; half < 2; ++half)
        for (int i = 0; i <= capRings; ++i, ++rows) {
            // Latitude from the bottom pole up to the equator, then equator up to the top pole.
            float lat = half == 0 ? -pf::kPi / 2 + (pf::kPi / 2) * float(i) / float(capRings)
                                  : (pf::kPi / 2) * float(i) / float(capRings);
            float y = std::sin(lat), r = std::cos(lat);
            float offset = half == 0 ? -halfLength : halfLength;
            for (int s = 0; s <= segments; ++s) {
                float a = 2 * pf::kPi * float(s) / float(segments);
                pf::Vec3 n{r * std::sin(a), y, r * std::cos(a)};
                pf::Vec3 p{n.x * radius, n.y * radius + offset, n.z * radius};
                addVertex(m, p, n, float(s) / float(segments), p.y + 0.5f);
            }
        }
    joinRings(m, 0, rows, segments);
    return m;
}

MeshData cylinder(int segments) {
    MeshData m;
    for (int row = 0; row < 2; ++row)
        for (int s = 0; s <= segments; ++s) {
            float a = 2 * pf::kPi * float(s) / float(segments);
            pf::Vec3 n{std::sin(a), 0, std::cos(a)};
            addVertex(m, {n.x * 0.5f, row - 0.5f, n.z * 0.5f}, n, float(s) / float(segments), float(row));
        }
    joinRings(m, 0, 2, segments);
    for (int cap = 0; cap < 2; ++cap) {
        float y = cap == 0 ? -0.5f : 0.5f;
        pf::Vec3 n{0, cap == 0 ? -1.f : 1.f, 0};
        auto centre = static_cast<std::uint16_t>(m.vertices.size());
        addVertex(m, {0, y, 0}, n, 0.5f, 0.5f);
        for (int s = 0; s < segments; ++s) {
            float a = 2 * pf::kPi * float(s) / float(segments);
            addVertex(m, {std::sin(a) * 0.5f, y, std::cos(a) * 0.5f}, n, 0.5f + std::sin(a) * 0.5f,
                      0.5f + std::cos(a) * 0.5f);
        }
        for (int s = 0; s < segments; ++s) {
            auto a = static_cast<std::uint16_t>(centre + 1 + s);
            auto b = static_cast<std::uint16_t>(centre + 1 + (s + 1) % segments);
            if (cap == 0) m.indices.insert(m.indices.end(), {centre, a, b});
            else m.indices.insert(m.indices.end(), {centre, b, a});
        }
    }
    return m;
}

// The capsule impostor's four corners, (across, lengthwise, 1) in -1..1; the vertex shader
// places them and the fragment shader keeps what falls inside the capsule's outline. (A
// polygon outline would let the depth test run before the shading, but costs more to set up
// than it saves on a software rasteriser.)
MeshData cornerQuad() {
    MeshData m;
    addVertex(m, {-1, -1, 1}, {0, 0, 1}, 0, 0);
    addVertex(m, {1, -1, 1}, {0, 0, 1}, 1, 0);
    addVertex(m, {1, 1, 1}, {0, 0, 1}, 1, 1);
    addVertex(m, {-1, 1, 1}, {0, 0, 1}, 0, 1);
    addQuad(m, 0, 1, 2, 3);
    return m;
}

}  // namespace

MeshData buildMesh(Shape shape) {
    switch (shape) {
        case Shape::Box: return box();
        case Shape::Cylinder: return cylinder(20);
        case Shape::Sphere: return capsule(0.5f, 0, 20, 7);
        case Shape::Capsule: return cornerQuad();
    }
    return box();
}

}  // namespace app::gfx
