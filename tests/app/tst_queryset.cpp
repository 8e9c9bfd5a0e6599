/*
 * Drives a query set against a screen made of SQL text, a time caption and a grid model, with no
 * window, and checks what each operation stores and shows. Helpers fill the screen the way a run
 * would (showRun), build numbered slots through startUp and New (makeSlots), and capture the
 * visible state (shown). A slot brought back can then be compared with what was on screen when it
 * was left. The set stores the screen into the current slot when it leaves that slot, so tests
 * that spin away and back expect the screen exactly as it was, with the grid cursor home. Limits,
 * the column cap, separator clashes in the stored clip text and loading whole sets are covered
 * case by case.
 */
#include "app/queryset.h"
#include "exec/gridmodel.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using app::QueryScreen;
using app::QuerySet;
using exec::GridModel;

namespace {

// Everything the screen shows of a query, for comparing before and after.
struct Shown {
    QString sql;
    QString time;
    int cols = 0;
    // One width per column, in column order; both the widths and the cells follow cols.
    std::vector<int> widths;
    std::vector<QString> cells; // rows 0 to 100, row by row

    // Defaulted, so two captures are equal only when every field matches; cursor, selection and
    // scroll position are not part of it, which is why isHome checks them separately.
    bool operator==(const Shown&) const = default;
};

Shown shown(const QueryScreen& screen) {
    // The column count is read first because the width and cell loops below run up to it; a screen
    // with 0 columns gives empty vectors.
    Shown s{screen.sqlText, screen.timeText, screen.grid.cols(), {}, {}};
    for (int c = 0; c < s.cols; ++c)
        s.widths.push_back(screen.grid.columnWidth(c));
    for (int r = 0; r < GridModel::kRows; ++r)
        for (int c = 0; c < s.cols; ++c)
            s.cells.push_back(screen.grid.text(r, c));
    return s;
}

// What a run of a statement leaves on screen: every cell, heading and width tagged.
void showRun(QueryScreen& screen, const QString& tag, int cols) {
    // Every visible value carries the tag, so a mix-up between slots shows up as a wrong tag: for
    // tag "2" the SQL reads "SELECT 2" and the time "00:00:02".
    screen.sqlText = QStringLiteral("SELECT ") + tag;
    screen.timeText = QStringLiteral("00:00:0") + tag;
    screen.grid.setCols(cols);
    for (int c = 0; c < cols; ++c) {
        // Widths differ by column and by run: tag "2", column 3 gives 500 + 30 + 2 = 532. A tag
        // that is not a number adds 0. Cells are tagged too: row 5, column 1 of run 2 reads
        // "2:5,1" and the heading of column 3 reads "H2'3".
        screen.grid.setColumnWidth(c, 500 + 10 * c + tag.toInt());
        screen.grid.setText(0, c, QStringLiteral("H%1'%2").arg(tag).arg(c));
        for (int r = 1; r < GridModel::kRows; ++r)
            screen.grid.setText(r, c, QStringLiteral("%1:%2,%3").arg(tag).arg(r).arg(c));
    }
    // As a user leaves it: a block selected somewhere, scrolled down.
    screen.grid.select(5, 1, 9, cols - 1);
    // Selection and scroll are moved away from home so that the isHome checks prove showing a slot
    // resets them.
    screen.grid.setTopRow(40);
}

bool isHome(const GridModel& grid) {
    // Home is the first data row below the headings, first column, a single-cell selection and no
    // scrolling.
    return grid.row() == 1 && grid.col() == 0 && grid.rowSel() == 1 && grid.colSel() == 0 &&
           grid.topRow() == 1;
}

// A set of `count` slots made with New, each run with its number as tag; slot `count` shown.
void makeSlots(QuerySet& set, QueryScreen& screen, int count, int cols = 3) {
    // startUp begins at slot 1, and each later pass calls New first, which stores the previous
    // slot. So slots 1 to count-1 are stored, while slot count is only on screen and not yet
    // stored.
    set.startUp();
    for (int n = 1; n <= count; ++n) {
        if (n > 1)
            QVERIFY(set.newQuery(screen));
        showRun(screen, QString::number(n), cols);
    }
}

// Builds a slot as a loaded set would hold it: the column count follows the width list, headings
// read "<tag>'s <c>", and the clip holds the grid text. An empty width list gives a slot with 0
// columns.
store::QuerySlot loadedSlot(const QString& tag, std::vector<int> widths, const QString& clip) {
    store::QuerySlot slot;
    slot.sqlText = QStringLiteral("SQL ") + tag;
    slot.executionTime = QStringLiteral("T") + tag;
    slot.columnCount = static_cast<int>(widths.size());
    slot.widths = std::move(widths);
    for (int c = 0; c < slot.columnCount; ++c)
        slot.headings << QStringLiteral("%1's %2").arg(tag).arg(c);
    slot.clipText = clip;
    return slot;
}

} // namespace

class TestQuerySet : public QObject {
    Q_OBJECT
private slots:
    void spinnerIsQuietRightAfterStart();
    void spinnerBringsBackEachQueryWhole();
    void newEmptiesCellsButKeepsColumns();
    void newFromAMiddleSlotStoresItAndOpensAfterTheHighest();
    void copyNewKeepsTheSqlText();
    void clearEmptiesTheTextThenTheGrid();
    void limitsAreQuiet_data();
    void limitsAreQuiet();
    void steppingOntoASlotWithoutColumnsLeavesTheGrid_data();
    void steppingOntoASlotWithoutColumnsLeavesTheGrid();
    void storingKeepsAtMost101Columns();
    void separatorsInsideCellsShiftWhatComesBack();
    void slotsToSaveAreOneToHighest();
    void loadReplacesTheSetAndShowsSlotOne();
    void loadOfNothingEmptiesTheSetAndKeepsTheGridShape();
};

void TestQuerySet::spinnerIsQuietRightAfterStart() {
    GridModel grid;
    QueryScreen screen{QStringLiteral("typed"), QStringLiteral("MM:SS"), grid};
    QuerySet set;
    set.startUp();
    // With a single slot there is nowhere to spin either way, so both calls return false and
    // change nothing.
    QVERIFY(!set.spinUp(screen));
    QVERIFY(!set.spinDown(screen));
    QCOMPARE(set.currentNumber(), 1);
    QCOMPARE(set.highestNumber(), 1);
    // Nothing was stored either.
    QCOMPARE(set.slot(1), store::QuerySlot{});
    QCOMPARE(screen.sqlText, QStringLiteral("typed"));
}

void TestQuerySet::spinnerBringsBackEachQueryWhole() {
    GridModel grid;
    QueryScreen screen{QString(), QStringLiteral("MM:SS"), grid};
    QuerySet set;
    set.startUp();
    screen.sqlText = QStringLiteral("SELECT 1");
    // Before any run the time caption is the placeholder, and that is what is stored.
    QVERIFY(set.newQuery(screen));
    QCOMPARE(set.slot(1).executionTime, QStringLiteral("MM:SS"));
    QVERIFY(set.spinDown(screen));
    showRun(screen, QStringLiteral("1"), 3);
    const Shown first = shown(screen);
    QVERIFY(set.spinUp(screen));
    // Slot 2 was stored by the spinDown above, while the caption that New had emptied was still on
    // screen.
    QCOMPARE(set.slot(2).executionTime, QString());
    showRun(screen, QStringLiteral("2"), 5);
    const Shown second = shown(screen);

    QVERIFY(set.spinDown(screen));
    QCOMPARE(set.currentNumber(), 1);
    // Slot 1 comes back with its 3 columns, widths and cells even though slot 2 showed 5, and the
    // block selection and scroll left by showRun are reset.
    QCOMPARE(shown(screen), first);
    QVERIFY(isHome(grid));
    QVERIFY(set.spinUp(screen));
    QCOMPARE(set.currentNumber(), 2);
    QCOMPARE(shown(screen), second);
    QVERIFY(isHome(grid));
}

void TestQuerySet::newEmptiesCellsButKeepsColumns() {
    GridModel grid;
    QueryScreen screen{QString(), QString(), grid};
    QuerySet set;
    makeSlots(set, screen, 1, 4);
    const Shown before = shown(screen);
    QVERIFY(set.newQuery(screen));
    QCOMPARE(set.currentNumber(), 2);
    QCOMPARE(set.highestNumber(), 2);
    const Shown after = shown(screen);
    // New keeps the 4 columns and their widths from run 1 but empties every cell, headings
    // included, along with the SQL and time text. Slot 1 keeps run 1's headings, so column 3's
    // heading is H1'3.
    QCOMPARE(after.cols, 4);
    QCOMPARE(after.widths, before.widths);
    QVERIFY(
        std::all_of(after.cells.begin(), after.cells.end(), [](const QString& t) { return t.isEmpty(); }));
    QCOMPARE(screen.sqlText, QString());
    QCOMPARE(screen.timeText, QString());
    QCOMPARE(set.slot(1).sqlText, QStringLiteral("SELECT 1"));
    QCOMPARE(set.slot(1).headings.at(3), QStringLiteral("H1'3"));
    QCOMPARE(set.slot(2), store::QuerySlot{});
}

void TestQuerySet::newFromAMiddleSlotStoresItAndOpensAfterTheHighest() {
    GridModel grid;
    QueryScreen screen{QString(), QString(), grid};
    QuerySet set;
    makeSlots(set, screen, 4);
    QVERIFY(set.spinDown(screen));
    QVERIFY(set.spinDown(screen));
    QCOMPARE(set.currentNumber(), 2);
    screen.sqlText = QStringLiteral("SELECT 2 edited");
    // From slot 2 of 4, New first stores the edit into slot 2, then opens slot 5 after the highest
    // instead of slot 3. Slot 4 is untouched.
    QVERIFY(set.newQuery(screen));
    QCOMPARE(set.slot(2).sqlText, QStringLiteral("SELECT 2 edited"));
    QCOMPARE(set.currentNumber(), 5);
    QCOMPARE(set.highestNumber(), 5);
    QCOMPARE(set.slot(4).sqlText, QStringLiteral("SELECT 4"));
}

void TestQuerySet::copyNewKeepsTheSqlText() {
    GridModel grid;
    QueryScreen screen{QString(), QString(), grid};
    QuerySet set;
    makeSlots(set, screen, 1);
    // Copy New opens the next slot like New but keeps the SQL text, while the time and cells are
    // emptied.
    QVERIFY(set.copyNew(screen));
    QCOMPARE(set.currentNumber(), 2);
    QCOMPARE(screen.sqlText, QStringLiteral("SELECT 1"));
    QCOMPARE(screen.timeText, QString());
    QCOMPARE(grid.text(1, 0), QString());
}

void TestQuerySet::clearEmptiesTheTextThenTheGrid() {
    GridModel grid;
    QueryScreen screen{QString(), QString(), grid};
    QuerySet set;
    makeSlots(set, screen, 1);
    // clear is static and works on the screen alone. The first call empties only the SQL text; the
    // second empties cells and headings while the 3 columns stay.
    QuerySet::clear(screen);
    QCOMPARE(screen.sqlText, QString());
    QCOMPARE(grid.text(1, 0), QStringLiteral("1:1,0"));
    QuerySet::clear(screen);
    QCOMPARE(grid.text(1, 0), QString());
    QCOMPARE(grid.text(0, 2), QString());
    QCOMPARE(grid.cols(), 3);
    // Clear stores nothing.
    QCOMPARE(set.slot(1), store::QuerySlot{});
}

void TestQuerySet::limitsAreQuiet_data() {
    QTest::addColumn<int>("slotCount");
    QTest::addColumn<int>("stepsDown");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<bool>("acts");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("highest");
    // Each row builds slotCount one-column slots, spins down stepsDown times, then applies
    // operation. acts is the expected return value, and current and highest are the numbers
    // afterwards. New and Copy New fail once 100 slots exist, from any slot, as the slot 98 row
    // shows.
    QTest::newRow("up at the highest") << 3 << 0 << u"up"_s << false << 3 << 3;
    QTest::newRow("up at 100") << 100 << 0 << u"up"_s << false << 100 << 100;
    QTest::newRow("down at 1") << 3 << 2 << u"down"_s << false << 1 << 3;
    QTest::newRow("up below the highest") << 3 << 1 << u"up"_s << true << 3 << 3;
    QTest::newRow("New at 99") << 99 << 0 << u"new"_s << true << 100 << 100;
    QTest::newRow("New at 100") << 100 << 0 << u"new"_s << false << 100 << 100;
    QTest::newRow("New on slot 98 of 100") << 100 << 2 << u"new"_s << false << 98 << 100;
    QTest::newRow("Copy New at 100") << 100 << 0 << u"copy"_s << false << 100 << 100;
}

void TestQuerySet::limitsAreQuiet() {
    QFETCH(int, slotCount);
    QFETCH(int, stepsDown);
    QFETCH(QString, operation);
    QFETCH(bool, acts);
    QFETCH(int, current);
    QFETCH(int, highest);
    GridModel grid;
    QueryScreen screen{QString(), QString(), grid};
    QuerySet set;
    makeSlots(set, screen, slotCount, 1);
    for (int i = 0; i < stepsDown; ++i)
        QVERIFY(set.spinDown(screen));
    // The edit is made after the spinning, so the check below can tell whether the refused
    // operation stored it into the slot it started from.
    screen.sqlText = QStringLiteral("edited on screen");
    const Shown before = shown(screen);
    const int from = set.currentNumber();
    bool acted = false;
    if (operation == QLatin1String("up"))
        acted = set.spinUp(screen);
    else if (operation == QLatin1String("down"))
        acted = set.spinDown(screen);
    else if (operation == QLatin1String("new"))
        acted = set.newQuery(screen);
    else
        acted = set.copyNew(screen);
    QCOMPARE(acted, acts);
    QCOMPARE(set.currentNumber(), current);
    QCOMPARE(set.highestNumber(), highest);
    if (!acts) {
        // A refused operation leaves every cell, width and text on screen as it was.
        QCOMPARE(shown(screen), before);
        // New and Copy New on a full set still keep what the screen shows.
        const bool stores = operation == QLatin1String("new") || operation == QLatin1String("copy");
        // A spin at a limit stores nothing, so the slot's text differs from the edit. New and Copy
        // New store it even when they refuse.
        QCOMPARE(set.slot(from).sqlText == screen.sqlText, stores);
    }
}

void TestQuerySet::steppingOntoASlotWithoutColumnsLeavesTheGrid_data() {
    QTest::addColumn<bool>("up");
    QTest::newRow("up") << true;
    QTest::newRow("down") << false;
}

void TestQuerySet::steppingOntoASlotWithoutColumnsLeavesTheGrid() {
    QFETCH(bool, up);
    GridModel grid;
    QueryScreen screen{QString(), QString(), grid};
    QuerySet set;
    // Slot 2 has no columns. Up reaches it from slot 1; down reaches it from slot 3, which
    // New opened without passing slot 2.
    const store::QuerySlot withGrid = loadedSlot(u"G"_s, {700, 800}, u"a\tb\rc\td"_s);
    // The bare slot has no widths, so its column count is 0.
    const store::QuerySlot bare = loadedSlot(u"B"_s, {}, QString());
    // Loading shows slot 1: 2 columns, and the clip a TAB b CR c TAB d puts a and b in row 1 and c
    // and d in row 2.
    set.load({withGrid, bare}, screen);
    if (!up) {
        // New from slot 1 opens slot 3, after the highest loaded slot, so spinning down from 3
        // lands on slot 2.
        QVERIFY(set.newQuery(screen));
        showRun(screen, u"3"_s, 4);
    }
    const Shown gridBefore = shown(screen);
    QVERIFY(up ? set.spinUp(screen) : set.spinDown(screen));
    QCOMPARE(set.currentNumber(), 2);
    QCOMPARE(screen.sqlText, QStringLiteral("SQL B"));
    QCOMPARE(screen.timeText, QStringLiteral("TB"));
    Shown gridAfter = shown(screen);
    // The SQL and time are copied over so that the comparison checks only the grid.
    gridAfter.sql = gridBefore.sql;
    gridAfter.time = gridBefore.time;
    QCOMPARE(gridAfter, gridBefore);
    // Row 2, column 1 still shows d from slot 1 after up, or run 3's cell after down, because a
    // slot with 0 columns leaves the grid as it was.
    QCOMPARE(grid.text(2, 1), up ? u"d"_s : u"3:2,1"_s);
}

void TestQuerySet::storingKeepsAtMost101Columns() {
    GridModel grid;
    QueryScreen screen{QString(), QString(), grid};
    QuerySet set;
    makeSlots(set, screen, 1, 150);
    QVERIFY(set.newQuery(screen));
    const store::QuerySlot& wide = set.slot(1);
    // Stored columns are capped at 101, columns 0 to 100, so the last heading is H1'100. Each of
    // the 100 clip rows (rows 1 to 100, split on carriage return) has 101 tab-separated fields.
    QCOMPARE(wide.columnCount, 101);
    QCOMPARE(wide.widths.size(), std::size_t(101));
    QCOMPARE(wide.headings.size(), 101);
    QCOMPARE(wide.headings.last(), QStringLiteral("H1'100"));
    const QStringList rows = wide.clipText.split(QChar(13));
    QCOMPARE(rows.size(), 100);
    QCOMPARE(rows.last().split(QChar(9)).size(), 101);
    QCOMPARE(rows.last().split(QChar(9)).last(), QStringLiteral("1:100,100"));
    // Spinning back shows the capped 101 columns; the last cell is row 100, column 100.
    QVERIFY(set.spinDown(screen));
    QCOMPARE(grid.cols(), 101);
    QCOMPARE(grid.text(100, 100), QStringLiteral("1:100,100"));
}

void TestQuerySet::separatorsInsideCellsShiftWhatComesBack() {
    // Clip text cannot tell a tab or carriage return inside a cell from a separator, so such a
    // cell splits when the slot is shown again: a tab pushes the rest of its row one column
    // right (the last cell of the row falls off), a carriage return moves the rest of the row
    // to the next row and every later row down one (the last row falls off); cells of the
    // broken row that the text no longer reaches keep what the grid showed before.
    GridModel grid;
    QueryScreen screen{QString(), QString(), grid};
    QuerySet set;
    set.startUp();
    grid.setCols(3);
    const QStringList row1{QStringLiteral("a\tb"), QStringLiteral("c"), QStringLiteral("d")};
    const QStringList row2{QStringLiteral("e\rf"), QStringLiteral("g"), QStringLiteral("h")};
    for (int c = 0; c < 3; ++c) {
        grid.setText(1, c, row1[c]);
        grid.setText(2, c, row2[c]);
        grid.setText(100, c, QStringLiteral("last"));
    }
    // New stores slot 1 with these cells. Filling slot 2's grid with "old" afterwards leaves a
    // visible value wherever the split text falls short.
    QVERIFY(set.newQuery(screen));
    for (int r = 0; r < GridModel::kRows; ++r)
        for (int c = 0; c < 3; ++c)
            grid.setText(r, c, QStringLiteral("old"));
    QVERIFY(set.spinDown(screen));
    const auto row = [&](int r) { return QStringList{grid.text(r, 0), grid.text(r, 1), grid.text(r, 2)}; };
    // Row 1 is stored as a TAB b TAB c TAB d, four fields for 3 columns, so d falls off. Row 2 is
    // stored as e CR f TAB g TAB h: e alone fills row 2, whose other cells keep old, and f, g, h
    // become row 3. Every later row moves down one, so row 100 gets the empty row 99 and "last" is
    // lost.
    QCOMPARE(row(1), (QStringList{u"a"_s, u"b"_s, u"c"_s}));
    QCOMPARE(row(2), (QStringList{u"e"_s, u"old"_s, u"old"_s}));
    QCOMPARE(row(3), (QStringList{u"f"_s, u"g"_s, u"h"_s}));
    QCOMPARE(row(4), (QStringList{u""_s, u""_s, u""_s}));
    QCOMPARE(row(100), (QStringList{u""_s, u""_s, u""_s}));

    // A grid full of such cells comes back in the same way, without harm.
    for (int r = 0; r < GridModel::kRows; ++r)
        for (int c = 0; c < 3; ++c)
            grid.setText(r, c, QStringLiteral("x\ty\rz"));
    // Up stores slot 1 full of these cells and shows slot 2, whose stored cells all read old. Down
    // stores slot 2 again and shows slot 1 over it.
    QVERIFY(set.spinUp(screen));
    QVERIFY(set.spinDown(screen));
    QCOMPARE(grid.cols(), 3);
    // Each stored row reads x TAB y CR z TAB x TAB y CR z TAB x TAB y CR z. So row 1 gets x and y,
    // with old left in column 2; rows 2 and 3 get z, x, y; and row 4 gets the lone z that ends the
    // first stored row.
    QCOMPARE(row(1), (QStringList{u"x"_s, u"y"_s, u"old"_s}));
    QCOMPARE(row(2), (QStringList{u"z"_s, u"x"_s, u"y"_s}));
    QCOMPARE(row(4), (QStringList{u"z"_s, u"old"_s, u"old"_s}));
}

void TestQuerySet::slotsToSaveAreOneToHighest() {
    GridModel grid;
    QueryScreen screen{QString(), QString(), grid};
    QuerySet set;
    makeSlots(set, screen, 3);
    QVERIFY(set.spinDown(screen));
    // saveCurrentQuery stores the slot on screen, slot 2, without moving; slotsToSave returns
    // slots 1 to the highest, in order.
    set.saveCurrentQuery(screen);
    const auto saved = set.slotsToSave();
    QCOMPARE(saved.size(), std::size_t(3));
    QCOMPARE(saved[0].sqlText, QStringLiteral("SELECT 1"));
    QCOMPARE(saved[1].sqlText, QStringLiteral("SELECT 2"));
    // Slot 3 was stored when the spinner left it.
    QCOMPARE(saved[2].headings.first(), QStringLiteral("H3'0"));
}

void TestQuerySet::loadReplacesTheSetAndShowsSlotOne() {
    GridModel grid;
    QueryScreen screen{QString(), QString(), grid};
    QuerySet set;
    makeSlots(set, screen, 3, 6);
    QVERIFY(set.spinDown(screen));
    const std::vector<store::QuerySlot> loaded{
        loadedSlot(QStringLiteral("1"), {60, 1440, 99, 100}, QStringLiteral("a\tb")),
        loadedSlot(QStringLiteral("2"), {500}, QStringLiteral("z"))};
    // Load replaces every slot, drops slot 3 and shows the first loaded slot.
    set.load(loaded, screen);
    QCOMPARE(set.currentNumber(), 1);
    QCOMPARE(set.highestNumber(), 2);
    QCOMPARE(set.slot(1), loaded[0]);
    QCOMPARE(set.slot(3), store::QuerySlot{});
    QCOMPARE(screen.sqlText, QStringLiteral("SQL 1"));
    QCOMPARE(screen.timeText, QStringLiteral("T1"));
    QCOMPARE(grid.cols(), 4);
    // Columns too narrow to see or grab are widened on screen; the slot keeps its widths.
    QCOMPARE(shown(screen).widths, (std::vector<int>{100, 1440, 100, 100}));
    QCOMPARE(grid.text(0, 0), QStringLiteral("1's 0"));
    QCOMPARE(grid.text(1, 0), QStringLiteral("a"));
    QCOMPARE(grid.text(1, 1), QStringLiteral("b"));
    // The short grid text leaves the other cells empty, not showing the former slot.
    QCOMPARE(grid.text(1, 2), QString());
    QCOMPARE(grid.text(50, 3), QString());
    QVERIFY(isHome(grid));
    QVERIFY(set.spinUp(screen));
    QCOMPARE(screen.sqlText, QStringLiteral("SQL 2"));
    QCOMPARE(grid.text(1, 0), QStringLiteral("z"));
}

void TestQuerySet::loadOfNothingEmptiesTheSetAndKeepsTheGridShape() {
    GridModel grid;
    QueryScreen screen{QString(), QString(), grid};
    QuerySet set;
    makeSlots(set, screen, 3, 4);
    const std::vector<int> widths = shown(screen).widths;
    // An empty load clears the screen texts and cells, keeps the 4 columns and their widths, and
    // leaves one empty slot.
    set.load({}, screen);
    QCOMPARE(screen.sqlText, QString());
    QCOMPARE(screen.timeText, QString());
    QCOMPARE(grid.cols(), 4);
    QCOMPARE(shown(screen).widths, widths);
    QCOMPARE(grid.text(0, 0), QString());
    QCOMPARE(grid.text(7, 3), QString());
    QCOMPARE(set.slot(2), store::QuerySlot{});
    QCOMPARE(set.currentNumber(), 1);
    QCOMPARE(set.highestNumber(), 1);
    // The next query typed goes to slot 1, and New opens slot 2 rather than reusing slot 1.
    screen.sqlText = QStringLiteral("typed after");
    QVERIFY(set.newQuery(screen));
    QCOMPARE(set.currentNumber(), 2);
    QCOMPARE(set.slot(1).sqlText, QStringLiteral("typed after"));
}

QTEST_GUILESS_MAIN(TestQuerySet)
#include "tst_queryset.moc"
