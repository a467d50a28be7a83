#pragma once
// Triangle meshes of the unit primitives (see Shape), built once on the CPU.
#include <cstdint>
#include <vector>

#include "app/desktop/picture.h"

namespace app::gfx {

struct MeshVertex {
    float position[3];
    float normal[3];
    float uv[2];
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices;
};

MeshData buildMesh(Shape shape);

}  // namespace app::gfx
