/*
 * Turns a finished query into grid content. A heading is chosen per column, rows are written a
 * whole row at a time, then columns are sized from measured text and the view goes back to the
 * top-left cell. showQueryRows sets this order and expects a grid that was just emptied.
 */
#include "exec/resultdisplay.h"

#include "exec/gridmodel.h"

#include <algorithm>
#include <cmath>

namespace exec {

namespace {

constexpr int kLastFittedRow = 60;

QString countHeader(const QString& statement) {
    const qsizetype start = statement.indexOf(QLatin1StringView("COUNT("), 0, Qt::CaseInsensitive);
    if (start < 0)
        return {};
    int depth = 0;
    // The scan starts on the "(" of "COUNT(" (start + 5), so depth is 1 there and the matching ")"
    // brings it back to 0: in "SELECT COUNT(MAX(a)) FROM t" the heading is "COUNT(MAX(a))".
    for (qsizetype i = start + 5; i < statement.size(); ++i) {
        if (statement[i] == QLatin1Char('('))
            ++depth;
        else if (statement[i] == QLatin1Char(')') && --depth == 0)
            return statement.mid(start, i - start + 1);
    }
    const qsizetype last = statement.lastIndexOf(QLatin1Char(')'));
    return last > start ? statement.mid(start, last - start + 1) : statement.mid(start);
}

// Whatever the current cell, a result is first seen from its top-left cell.
void showFromTopLeft(GridModel& grid) {
    grid.setTopRow(1);
    grid.setLeftCol(0);
}

} // namespace

QString columnHeader(const QString& columnName, const QString& statement) {
    if (columnName.isEmpty())
        return countHeader(statement);
    if (columnName.startsWith(QLatin1StringView("Expr100")))
        return QStringLiteral("Count");
    return columnName;
}

int fittedColumnWidth(int measuredTwips) {
    // Worked values: 0 is raised to 200 and becomes 340; 500 becomes 850; 1000 becomes 1400; 3000
    // is kept; 9000 is cut to 4000.
    double w = std::max(std::min(measuredTwips, 4000), 200);
    if (w < 800)
        w *= 1.7;
    else if (w < 1500)
        w *= 1.4;
    return int(std::lround(w));
}

void fitColumns(GridModel& grid, const MeasureText& measure) {
    for (int c = 0; c < grid.cols(); ++c) {
        int widest = 0;
        // Only rows 0 to 60 are measured, so a wider text further down does not widen its column.
        for (int r = 0; r <= kLastFittedRow; ++r) {
            const QString text = grid.text(r, c);
            if (!text.isEmpty())
                widest = std::max(widest, measure(text));
        }
        grid.setColumnWidth(c, fittedColumnWidth(widest));
        grid.setCurrentCell(kLastFittedRow, c);
    }
}

void showQueryRows(GridModel& grid, const QueryRows& result, const QString& statement,
                   const MeasureText& measure) {
    if (result.rows.empty()) {
        // The grid keeps its columns here, so only column 0 is resized for the marker.
        grid.setCurrentCell(1, 0);
        grid.setColumnWidth(0, 1000);
        grid.setText(1, 0, QStringLiteral("0 Records"));
        showFromTopLeft(grid);
        // Recorded after setText, which would otherwise forget the count at once.
        grid.setResultRows(0);
        return;
    }
    const int n = int(result.columnNames.size());
    // The column count follows the result, so cells of columns past it are dropped before the
    // headings go in.
    grid.setCols(n);
    std::vector<QString> header;
    for (int c = 0; c < n; ++c) {
        grid.setColumnWidth(c, GridModel::kDefaultWidth);
        header.push_back(columnHeader(result.columnNames[c], statement));
    }
    grid.setRowTexts(0, header);
    // At most rows 1 to 100 are filled, one fewer than the grid's row count, whatever the result
    // holds.
    const int shown = std::min<int>(int(result.rows.size()), grid.rows() - 1);
    for (int r = 0; r < shown; ++r) {
        const QStringList& row = result.rows[std::size_t(r)];
        grid.setRowTexts(r + 1, std::vector<QString>(row.begin(), row.end()));
    }
    fitColumns(grid, measure);
    showFromTopLeft(grid);
    // Set last, after every row write, since each write forgets the count.
    grid.setResultRows(shown);
}

} // namespace exec
