/*
 * Packs scene values into the plain per-frame data, maps texture names to patterns and glow, and
 * empties or counts a frame's lists.
 */
#include "app/desktop/picture.h"

namespace app::gfx {

SolidInstance makeSolid(const Mat4& model, pf::Color c, const Surface& surface) {
    SolidInstance s{};
    // Turns the column-major matrix into three rows and drops the fourth, which is 0 0 0 1 for an
    // affine transform; the x translation, at(0, 3), lands in rows[3].
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col) s.rows[row * 4 + col] = model.at(row, col);
    s.color[0] = c.r; s.color[1] = c.g; s.color[2] = c.b; s.color[3] = c.a;
    s.tiling[0] = surface.tiling.x;
    s.tiling[1] = surface.tiling.y;
    s.offset[0] = surface.offset.x;
    s.offset[1] = surface.offset.y;
    s.pattern = static_cast<float>(surface.pattern);
    s.glow = surface.glow;
    return s;
}

// Names must match exactly, case included; an unknown or empty one gives Plain.
Pattern patternNamed(std::string_view name) {
    if (name == "checker") return Pattern::Checker;
    if (name == "stripes") return Pattern::Stripes;
    if (name == "tiles" || name == "grid") return Pattern::Tiles;
    if (name == "dots") return Pattern::Dots;
    if (name == "waves") return Pattern::Waves;
    return Pattern::Plain;
}

float glowOf(std::string_view name) { return name == "glow" ? 1.f : 0.f; }

void Picture::clear() {
    // Clearing a vector keeps its capacity, so refilling the same picture can reuse the memory.
    for (auto& list : solids) list.clear();
    labels.clear();
    ribbons.clear();
    screen.clear();
    figures.clear();
    water = {};
}

std::size_t Picture::solidCount() const {
    std::size_t n = 0;
    for (const auto& list : solids) n += list.size();
    return n;
}

}  // namespace app::gfx
