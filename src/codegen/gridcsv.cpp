/*
 * Writes the grid as CSV text, one line per row ended by CR LF, with the heading row first. The
 * last row comes from the grid's result row count when it has one; otherwise from the no-records
 * marker, or from the last row holding any text.
 */
#include "codegen/gridcsv.h"

#include "exec/gridmodel.h"

namespace codegen {

namespace {

const QString kNoRecords = QStringLiteral("0 Records");

bool rowIsEmpty(const exec::GridModel& grid, int row) {
    for (int c = 0; c < grid.cols(); ++c)
        if (!grid.text(row, c).isEmpty())
            return false;
    return true;
}

// The marker of an empty result, as a query slot brings it back: "0 Records" in cell (1, 0)
// and no other text in the grid.
bool showsNoRecordsMarker(const exec::GridModel& grid) {
    // Row 0 must be empty, and so must every cell except (1, 0); any other text means a real
    // result that merely holds the marker text.
    if (grid.text(1, 0) != kNoRecords || !rowIsEmpty(grid, 0))
        return false;
    for (int r = 1; r < grid.rows(); ++r)
        for (int c = r == 1 ? 1 : 0; c < grid.cols(); ++c)
            if (!grid.text(r, c).isEmpty())
                return false;
    return true;
}

int lastDataRow(const exec::GridModel& grid) {
    if (const auto filled = grid.resultRows())
        return *filled;
    if (showsNoRecordsMarker(grid))
        return 0;
    int last = grid.rows() - 1;
    // Trailing empty rows are dropped; the loop stops at row 0, so the heading line is kept even
    // when every data row is empty.
    while (last > 0 && rowIsEmpty(grid, last))
        --last;
    return last;
}

void appendField(QString& csv, const QString& field) {
    // A field is quoted only when it holds a comma, a quote or a line break, and quotes inside are
    // doubled: a"b becomes "a""b".
    const bool quoted = field.contains(QLatin1Char(',')) || field.contains(QLatin1Char('"')) ||
                        field.contains(QChar(13)) || field.contains(QChar(10));
    if (!quoted) {
        csv += field;
        return;
    }
    csv += QLatin1Char('"');
    csv += QString(field).replace(QLatin1Char('"'), QLatin1String("\"\""));
    csv += QLatin1Char('"');
}

} // namespace

QString gridCsv(const exec::GridModel& grid) {
    QString csv;
    if (grid.cols() == 0)
        return csv;
    const int last = lastDataRow(grid);
    for (int r = 0; r <= last; ++r) {
        for (int c = 0; c < grid.cols(); ++c) {
            if (c > 0)
                csv += QLatin1Char(',');
            appendField(csv, grid.text(r, c));
        }
        csv += QLatin1String("\r\n");
    }
    return csv;
}

} // namespace codegen
