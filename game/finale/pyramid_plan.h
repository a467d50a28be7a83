#pragma once
// The shape of the finish pyramid for a crowd: full rows from the top by the table of row
// sizes, and the followers left over as one extra row under the full row of the same size.
// Rows are counted in platform steps above the ground; the bottom row stands on the ground.
#include <vector>

namespace game {

struct PyramidRow {
    int count = 0;       // followers in the row
    int step = 0;        // platform steps above the ground
    int pyramidRow = 0;  // 0 at the top
    bool isLast = false; // the bottom row, which walks the pyramid on
};

struct PyramidPlan {
    int fullRows = 0;        // table rows filled
    int height = 0;          // rows built, the extra row included: the win multiplier
    int queenStep = 0;       // one step above the top row
    std::vector<PyramidRow> rows;  // top first, in the order the followers are taken
    // A crowd too big for the table (over 105) leaves a leftover that no row can take: those
    // followers gather at the pyramid's foot instead, in ranks behind the bottom row.
    int atTheFoot = 0;

    // Followers the rows take, the extra row included.
    int inRows() const;

    static PyramidPlan of(const std::vector<int>& rowSizes, int crowd);
};

}  // namespace game
