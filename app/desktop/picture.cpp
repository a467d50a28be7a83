#include "app/desktop/picture.h"

namespace app::gfx {

SolidInstance makeSolid(const Mat4& model, pf::Color c, pf::Vec2 tiling, Pattern p, float glow) {
    SolidInstance s{};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col) s.rows[row * 4 + col] = model.at(row, col);
    s.color[0] = c.r; s.color[1] = c.g; s.color[2] = c.b; s.color[3] = c.a;
    s.tiling[0] = tiling.x;
    s.tiling[1] = tiling.y;
    s.pattern = static_cast<float>(p);
    s.glow = glow;
    return s;
}

void Picture::clear() {
    for (auto& list : solids) list.clear();
    labels.clear();
    ribbons.clear();
    screen.clear();
}

std::size_t Picture::solidCount() const {
    std::size_t n = 0;
    for (const auto& list : solids) n += list.size();
    return n;
}

}  // namespace app::gfx
