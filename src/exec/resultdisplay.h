#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace exec {

class GridModel;

// What a query gave: its column names and at most 100 rows of cell texts (a null is the
// empty text). No row at all when rows is empty.
struct QueryRows {
    QStringList columnNames;
    std::vector<QStringList> rows;
};

// The width in twips a column needs to show a text whole: the text in the grid's font and
// the cell's own margins.
using MeasureText = std::function<int(const QString&)>;

// The heading of a result column. An empty name takes its heading from the statement:
// from the first "COUNT(" (any letter case) up to and including the ")" that closes it,
// parentheses counted; when that ")" is missing, up to the last ")" that follows, and
// without any ")" to the end of the text. No "COUNT(" gives an empty heading. A name
// beginning with "Expr100" (this case) is headed "Count". Any other name heads itself.
QString columnHeader(const QString& columnName, const QString& statement);

// The width of a column whose widest text measures measuredTwips: kept within 200 and
// 4000, widened by 70 % below 800 and by 40 % below 1500, rounded to the twip.
int fittedColumnWidth(int measuredTwips);

// Sizes every column of the grid to the widest of its texts in rows 0 to 60. Leaves the
// current cell on row 60 of the last column, the last cell it looked at.
void fitColumns(GridModel& grid, const MeasureText& measure);

// Shows a query's outcome in a grid that has just been emptied: the no-rows marker
// "0 Records" in cell (1, 0) with column 0 1000 twips wide, or the headings, up to 100
// rows and fitted columns. Either way the grid is then shown from row 1, column 0.
void showQueryRows(GridModel& grid, const QueryRows& result, const QString& statement,
                   const MeasureText& measure);

} // namespace exec
