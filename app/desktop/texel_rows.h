#pragma once
// A run of texels in a texture `width` texels wide, filled row after row, as at most three
// rectangles: the rest of the first row, the whole rows, the start of the last row.
#include <array>
#include <cstddef>

namespace app::gfx {

struct TexelRect {
    std::size_t x = 0, y = 0, width = 0, rows = 0;  // width 0: unused
};

inline std::array<TexelRect, 3> texelRows(std::size_t first, std::size_t count, std::size_t width) {
    std::array<TexelRect, 3> out{};
    std::size_t at = first, left = count, n = 0;
    auto take = [&](std::size_t w, std::size_t rows) {
        out[n++] = {at % width, at / width, w, rows};
        at += w * rows;
        left -= w * rows;
    };
    if (const std::size_t head = at % width == 0 ? 0 : std::min(left, width - at % width); head > 0) take(head, 1);
    if (left / width > 0) take(width, left / width);
    if (left > 0) take(left, 1);
    return out;
}

}  // namespace app::gfx
