// The browser build fills its instance texture in rectangles; a wrong split draws figures
// from another figure's data.
#include "app/desktop/texel_rows.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using app::gfx::TexelRect;
using app::gfx::texelRows;

// One run of `count` texels from index `first`, and its rectangles in the order they must come
// back.
struct Case {
    std::size_t first, count;
    std::vector<TexelRect> want;
};

TEST(TexelRows, SplitsARunIntoTheRestOfARowWholeRowsAndTheStartOfOne) {
    constexpr std::size_t w = 8;
    // Texel i sits at x = i % 8, y = i / 8. The run 5+20 takes 3 texels to end row 0, 16 for two
    // whole rows, and 1 at the start of row 3.
    const Case cases[] = {
        {0, 0, {}},
        {0, 3, {{0, 0, 3, 1}}},
        {0, 16, {{0, 0, 8, 2}}},
        {5, 3, {{5, 0, 3, 1}}},           // ends at the row's end
        {5, 2, {{5, 0, 2, 1}}},           // inside one row
        {5, 20, {{5, 0, 3, 1}, {0, 1, 8, 2}, {0, 3, 1, 1}}},
        {16, 9, {{0, 2, 8, 1}, {0, 3, 1, 1}}},
        {7, 1, {{7, 0, 1, 1}}},
    };
    for (const Case& c : cases) {
        const auto got = texelRows(c.first, c.count, w);
        std::size_t covered = 0, n = 0;
        for (const TexelRect& r : got) {
            // Width 0 ends the list, so an empty run yields no rectangles.
            if (r.width == 0) break;
            // This must be an ASSERT: the lines below index `want` with n, and a surplus rectangle
            // would read past its end.
            ASSERT_LT(n, c.want.size()) << c.first << "+" << c.count;
            EXPECT_EQ(r.x, c.want[n].x) << c.first << "+" << c.count << " rect " << n;
            EXPECT_EQ(r.y, c.want[n].y) << c.first << "+" << c.count << " rect " << n;
            EXPECT_EQ(r.width, c.want[n].width) << c.first << "+" << c.count << " rect " << n;
            EXPECT_EQ(r.rows, c.want[n].rows) << c.first << "+" << c.count << " rect " << n;
            covered += r.width * r.rows;
            ++n;
        }
        EXPECT_EQ(n, c.want.size()) << c.first << "+" << c.count;
        EXPECT_EQ(covered, c.count) << c.first << "+" << c.count;
    }
}

}  // namespace
