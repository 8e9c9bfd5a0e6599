#include "codegen/gridexport.h"

#include "exec/gridmodel.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace codegen {

QString gridText(const exec::GridModel& grid) {
    int firstRow = grid.row(), lastRow = grid.rowSel();
    int firstCol = grid.col(), lastCol = grid.colSel();
    // A block the user selected is the same block whichever corner they started from.
    if (grid.selectedByUser()) {
        if (lastRow < firstRow)
            std::swap(firstRow, lastRow);
        if (lastCol < firstCol)
            std::swap(firstCol, lastCol);
    }
    // One width per column of the block, however far right the block reaches.
    std::vector<qsizetype> widths(std::size_t(std::max(lastCol - firstCol + 1, 0)), 0);
    for (int c = firstCol; c <= lastCol; ++c)
        for (int r = firstRow; r <= lastRow; ++r)
            widths[std::size_t(c - firstCol)] =
                std::max(widths[std::size_t(c - firstCol)], grid.text(r, c).size());

    QString result;
    for (int r = firstRow; r <= lastRow; ++r) {
        for (int c = firstCol; c <= lastCol; ++c) {
            const QString cell = grid.text(r, c);
            result += cell;
            result += QString(widths[std::size_t(c - firstCol)] - cell.size() + 2, QChar(32));
        }
        result += QStringLiteral("\r\n");
    }
    return result;
}

} // namespace codegen
