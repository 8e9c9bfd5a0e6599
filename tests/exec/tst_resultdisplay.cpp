/*
 * Tests how query results are placed in a GridModel. It covers the heading chosen for each column,
 * the fitted width for a measured text, fitColumns over the first rows, and showQueryRows.
 * showQueryRows writes headings and rows, fits the columns and leaves the view at the top left. A
 * stub measure function replaces real font metrics so that widths are exact numbers. Row 0 of the
 * grid holds the headings and the data starts at row 1.
 */
#include "exec/gridmodel.h"
#include "exec/resultdisplay.h"

#include <QTest>

using namespace exec;
using namespace Qt::Literals::StringLiterals;

namespace {
// A font in which every character is 100 twips wide, and "W" 1000.
int measure(const QString& text) {
    // Example: "aW" measures 100 + 1000 = 1100.
    int w = 0;
    for (QChar c : text)
        w += c == QLatin1Char('W') ? 1000 : 100;
    return w;
}
} // namespace

// Showing a query's rows in the grid: headings, rows, the no-rows marker, column widths.
class TestResultDisplay : public QObject {
    Q_OBJECT
private slots:
    void columnHeader_data();
    void columnHeader();
    void fittedWidth_data();
    void fittedWidth();
    void fittingLooksAtRowsUpTo60();
    void showsHeadingsAndRows();
    void noRowsShowsTheMarker();
};

void TestResultDisplay::columnHeader_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("header");
    QTest::newRow("named") << u"City"_s << u"SELECT City FROM t"_s << u"City"_s;
    // Only the exact names Expr1000 and Expr1001 become "Count". The match is case-sensitive, as
    // the lower-case row below shows.
    QTest::newRow("Expr1000") << u"Expr1000"_s << u"SELECT 1+1 FROM t"_s << u"Count"_s;
    QTest::newRow("Expr1001") << u"Expr1001"_s << u""_s << u"Count"_s;
    QTest::newRow("expr1000 keeps its name") << u"expr1000"_s << u""_s << u"expr1000"_s;
    // With no name, the heading is cut from the statement, starting at a case-insensitive "COUNT("
    // and keeping the statement's own letters. It runs to the parenthesis that closes it, else to
    // the last ")", else to the end of the text.
    QTest::newRow("unnamed without COUNT(") << u""_s << u"SELECT 1+1 FROM t"_s << u""_s;
    QTest::newRow("unnamed count") << u""_s << u"SELECT COUNT(*) FROM t"_s << u"COUNT(*)"_s;
    QTest::newRow("own letter case") << u""_s << u"select Count(id) from t"_s << u"Count(id)"_s;
    QTest::newRow("closing parenthesis that matches")
        << u""_s << u"SELECT COUNT(DISTINCT (a)), MAX(b) FROM t"_s << u"COUNT(DISTINCT (a))"_s;
    QTest::newRow("unclosed: up to the last )") << u""_s << u"SELECT COUNT((a) FROM t"_s << u"COUNT((a)"_s;
    QTest::newRow("no ) at all: to the end") << u""_s << u"SELECT COUNT(a"_s << u"COUNT(a"_s;
}

void TestResultDisplay::columnHeader() {
    QFETCH(QString, name);
    QFETCH(QString, statement);
    QFETCH(QString, header);
    QCOMPARE(exec::columnHeader(name, statement), header);
}

void TestResultDisplay::fittedWidth_data() {
    QTest::addColumn<int>("measured");
    QTest::addColumn<int>("width");
    // The expected widths fit 1.7 times the measure below 800 and 1.4 times from 800 to 1499,
    // rounded. From 1500 the measure is kept, with at least 340 and at most 4000. So 799 gives
    // 1358 but 800 gives 1120, and 1499 gives 2099 but 1500 gives only 1500.
    const std::initializer_list<std::pair<int, int>> rows{
        {0, 340},     {100, 340},   {200, 340},   {799, 1358},  {800, 1120},
        {1499, 2099}, {1500, 1500}, {4000, 4000}, {4001, 4000}, {99999, 4000}};
    for (auto [measured, width] : rows)
        QTest::addRow("%d", measured) << measured << width;
}

void TestResultDisplay::fittedWidth() {
    QFETCH(int, measured);
    QFETCH(int, width);
    QCOMPARE(fittedColumnWidth(measured), width);
}

// Rows 0 to 60 are measured, headings included. "W" at row 60 sets column 0 to 1000 × 1.4 = 1400,
// while "WWWW" at row 61 is never seen. After fitting, the current cell and the selection are left
// on row 60 and the last column.
void TestResultDisplay::fittingLooksAtRowsUpTo60() {
    GridModel grid;
    grid.setCols(3);
    grid.setText(0, 0, u"ab"_s);    // 200
    grid.setText(60, 0, u"W"_s);    // 1000, the widest in reach
    grid.setText(61, 1, u"WWWW"_s); // out of reach: column 1 stays at the least width
    grid.setText(0, 2, u"a"_s);
    fitColumns(grid, measure);
    QCOMPARE(grid.columnWidth(0), 1400);
    QCOMPARE(grid.columnWidth(1), 340);
    QCOMPARE(grid.columnWidth(2), 340);
    QCOMPARE(grid.row(), 60);
    QCOMPARE(grid.col(), 2);
    QCOMPARE(grid.rowSel(), 60);
    QCOMPARE(grid.colSel(), 2);
}

void TestResultDisplay::showsHeadingsAndRows() {
    GridModel grid;
    grid.setTopRow(40); // scrolled away by the user before the statement ran
    grid.setLeftCol(5);
    QueryRows rows;
    // The empty name and Expr1000 exercise both heading rules in one run. Row 2 has a null second
    // value, which is expected back as an empty cell.
    rows.columnNames = QStringList{u"id"_s, u""_s, u"Expr1000"_s};
    for (int r = 1; r <= 100; ++r)
        rows.rows.push_back({QString::number(r), r == 2 ? QString() : u"x"_s, u"y"_s});
    const QString statement = u"SELECT id, COUNT(*), 1 FROM t"_s;
    showQueryRows(grid, rows, statement, measure);
    QCOMPARE(grid.cols(), 3);
    QCOMPARE(grid.text(0, 0), u"id"_s);
    QCOMPARE(grid.text(0, 1), u"COUNT(*)"_s);
    QCOMPARE(grid.text(0, 2), u"Count"_s);
    QCOMPARE(grid.text(1, 0), u"1"_s);
    QCOMPARE(grid.text(2, 1), u""_s);
    QCOMPARE(grid.text(100, 0), u"100"_s);
    QCOMPARE(grid.columnWidth(1), 1120); // "COUNT(*)" measures 800
    // The fitting pass leaves the current cell at row 60, column 2, even though 100 rows were
    // shown.
    QCOMPARE(grid.row(), 60);
    QCOMPARE(grid.col(), 2);
    // Shown from its first row and column, whatever the current cell.
    QCOMPARE(grid.topRow(), 1);
    QCOMPARE(grid.leftCol(), 0);
}

void TestResultDisplay::noRowsShowsTheMarker() {
    GridModel grid;
    grid.setCols(5);
    grid.setTopRow(40);
    grid.setLeftCol(3);
    grid.setColumnWidth(1, 777);
    grid.setText(0, 1, u"old heading"_s);
    // With no rows, the column count, column 1's width and the old heading stay as they were. Only
    // the marker is written, at row 1, column 0, and column 0 is set to 1000.
    showQueryRows(grid, QueryRows{{u"a"_s, u"b"_s}, {}}, u"SELECT a, b FROM t"_s, measure);
    QCOMPARE(grid.cols(), 5);
    QCOMPARE(grid.text(1, 0), u"0 Records"_s);
    QCOMPARE(grid.columnWidth(0), 1000);
    QCOMPARE(grid.columnWidth(1), 777);
    QCOMPARE(grid.text(0, 1), u"old heading"_s);
    QCOMPARE(grid.row(), 1);
    QCOMPARE(grid.col(), 0);
    QCOMPARE(grid.topRow(), 1);
    QCOMPARE(grid.leftCol(), 0);
}

QTEST_GUILESS_MAIN(TestResultDisplay)
#include "tst_resultdisplay.moc"
