// Copy Grid and Copy Grid To Text from any grid and selection.
#include "fuzzgrid.h"

#include "codegen/gridexport.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    exec::GridModel grid;
    fuzz::fillGrid(input, grid, 130);
    fuzz::selectAnyBlock(input, grid);

    // Copy Grid: the block in either direction, a tab between cells, CR between rows.
    const int top = std::min(grid.row(), grid.rowSel()), bottom = std::max(grid.row(), grid.rowSel());
    const int left = std::min(grid.col(), grid.colSel()), right = std::max(grid.col(), grid.colSel());
    const QString clip = grid.clip();
    if (grid.cols() == 0) {
        FUZZ_CHECK(clip.isEmpty());
    } else {
        const QStringList rows = clip.split(QChar(13));
        FUZZ_CHECK(rows.size() >= bottom - top + 1);
        bool separatorInBlock = false;
        for (int r = top; r <= bottom; ++r)
            for (int c = left; c <= right; ++c)
                separatorInBlock = separatorInBlock || fuzz::holdsSeparator(grid.text(r, c));
        if (!separatorInBlock) {
            FUZZ_CHECK(rows.size() == bottom - top + 1);
            for (int r = top; r <= bottom; ++r) {
                const QStringList cells = rows[r - top].split(QChar(9));
                FUZZ_CHECK(cells.size() == right - left + 1);
                for (int c = left; c <= right; ++c)
                    FUZZ_CHECK(cells[c - left] == grid.text(r, c));
            }
        }
    }

    // Copy Grid To Text: the block from the current cell counting upwards (the whole block
    // when the user selected it, whichever corner came first), every cell padded to its
    // column's widest text and followed by two blanks, CR LF after each row.
    const QString padded = codegen::gridText(grid);
    int firstRow = grid.row(), lastRow = grid.rowSel();
    int firstCol = grid.col(), lastCol = grid.colSel();
    if (grid.selectedByUser()) {
        firstRow = top, lastRow = bottom;
        firstCol = left, lastCol = right;
    }
    if (lastRow < firstRow) {
        FUZZ_CHECK(padded.isEmpty());
        return 0;
    }
    FUZZ_CHECK(padded.endsWith(QStringLiteral("\r\n")));
    qsizetype at = 0;
    for (int r = firstRow; r <= lastRow; ++r) {
        for (int c = firstCol; c <= lastCol; ++c) {
            qsizetype width = 0;
            for (int rr = firstRow; rr <= lastRow; ++rr)
                width = std::max(width, grid.text(rr, c).size());
            const QString cell = grid.text(r, c);
            // The cell's text is there whole, whatever it holds.
            FUZZ_CHECK(QStringView(padded).mid(at, cell.size()) == cell);
            at += cell.size();
            const qsizetype blanks = width - cell.size() + 2;
            FUZZ_CHECK(QStringView(padded).mid(at, blanks) == QString(blanks, QChar(32)));
            at += blanks;
        }
        FUZZ_CHECK(QStringView(padded).mid(at, 2) == u"\r\n");
        at += 2;
    }
    FUZZ_CHECK(at == padded.size());
    return 0;
}
