#pragma once

#include "fuzzinput.h"

#include "exec/gridmodel.h"

#include <algorithm>

namespace fuzz {

// A results grid of any width with any cell texts: many cells stay empty, as in a real
// result, and a text may hold tabs and line breaks.
inline void fillGrid(FuzzedDataProvider& input, exec::GridModel& grid, int maxCols) {
    grid.setCols(input.ConsumeIntegralInRange(0, maxCols));
    const int cells = input.ConsumeIntegralInRange(0, 64);
    for (int i = 0; i < cells && grid.cols() > 0; ++i) {
        const int row = input.ConsumeIntegralInRange(0, exec::GridModel::kRows - 1);
        const int col = input.ConsumeIntegralInRange(0, grid.cols() - 1);
        grid.setText(row, col, text(input, 64));
    }
}

// Any current cell and second corner, on either side of it, set by the program or selected
// by the user with the mouse or the keys.
inline void selectAnyBlock(FuzzedDataProvider& input, exec::GridModel& grid) {
    const int lastCol = std::max(grid.cols() - 1, 0);
    const bool byUser = input.ConsumeBool();
    const int row = input.ConsumeIntegralInRange(0, exec::GridModel::kRows - 1);
    const int col = input.ConsumeIntegralInRange(0, lastCol);
    const int rowSel = input.ConsumeIntegralInRange(0, exec::GridModel::kRows - 1);
    const int colSel = input.ConsumeIntegralInRange(0, lastCol);
    if (byUser)
        grid.selectByUser(row, col, rowSel, colSel);
    else
        grid.select(row, col, rowSel, colSel);
}

inline bool holdsSeparator(const QString& cell) {
    return cell.contains(QChar(9)) || cell.contains(QChar(10)) || cell.contains(QChar(13));
}

} // namespace fuzz
