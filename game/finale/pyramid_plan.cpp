#include "game/finale/pyramid_plan.h"

#include <algorithm>

namespace game {

namespace {

// How many table rows fit a crowd, and the followers they hold.
void countFullRows(const std::vector<int>& rowSizes, int crowd, int& rows, int& sum) {
    rows = 0;
    sum = 0;
    for (int need : rowSizes) {
        if (sum + need > crowd) break;
        sum += need;
        ++rows;
    }
}

bool someRowTakes(const std::vector<int>& rowSizes, int rows, int leftover) {
    return leftover != 0 && std::find(rowSizes.begin(), rowSizes.begin() + rows, leftover) != rowSizes.begin() + rows;
}

}  // namespace

int PyramidPlan::inRows() const {
    int n = 0;
    for (const PyramidRow& row : rows) n += row.count;
    return n;
}

PyramidPlan PyramidPlan::of(const std::vector<int>& rowSizes, int crowd) {
    PyramidPlan plan;
    int sum = 0;
    countFullRows(rowSizes, crowd, plan.fullRows, sum);
    if (plan.fullRows == 0) return plan;
    // The followers beyond the full rows stand as a row of their own (P = 1) when a full row
    // of their size takes them, else at the foot.
    int leftover = crowd - sum;
    const bool leftoverRow = someRowTakes(rowSizes, plan.fullRows, leftover);
    if (leftover != 0 && !leftoverRow) plan.atTheFoot = leftover;

    const int p = leftoverRow ? 1 : 0;
    const int last = plan.fullRows - 1;
    int r = 0;
    plan.rows.reserve(static_cast<std::size_t>(plan.fullRows + p));
    for (int j = 0; j < plan.fullRows; ++j) {
        const int need = rowSizes[static_cast<std::size_t>(j)];
        const int m = last + p - r;
        if (need != leftover) {
            plan.rows.push_back({need, m, r, j == last});
            r += 1;
        } else {
            plan.rows.push_back({need, m, r, false});
            plan.rows.push_back({leftover, m - 1, r + 1, j == last});
            leftover = -1;  // one row only takes it
            r += 2;
        }
    }
    plan.height = r;
    plan.queenStep = plan.fullRows + p;
    return plan;
}

}  // namespace game
