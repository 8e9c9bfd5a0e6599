/*
 * Runs statements through the main window against the rig's live SQLite, PostgreSQL and MariaDB
 * data sources and checks the grid, the messages, the elapsed-time label and the Execute and Stop
 * buttons. Each test starts a RigWindow, opens a data source with getTables, runs statements with
 * execute, and reads back through gridRow, gridColumn0 and takeMessages. Answers to confirmations
 * are queued in services.scripted before the statement that asks for them. Stop and
 * killed-connection tests hand whileTheNextStatementRuns a callback that acts while a statement is
 * under way, and many tests end with a plain query to show the connection still works.
 */
#include "app/executioncontroller.h"
#include "app/frmmain.h"
#include "app/resultsgrid.h"
#include "catalog/connectionstate.h"
#include "exec/gridmodel.h"
#include "exec/resultdisplay.h"
#include "platform/listbox.h"
#include "platform/odbc/connection.h"
#include "platform/odbc/environment.h"
#include "platform/odbc/statement.h"
#include "platform/spinbutton.h"
#include "platform/textbox.h"
#include "platform/twips.h"
#include "support/odbcrig.h"
#include "support/rigwindow.h"

#include <QAction>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>

#include <cmath>

#include <sys/resource.h>

using namespace Qt::Literals::StringLiterals;
using testsupport::rig;
using testsupport::RigWindow;

namespace {

// Three two-digit groups joined by colons, the whole label; the label keeps MM:SS where no
// statement ran.
const QString kTimeText = u"^\\d\\d:\\d\\d:\\d\\d$"_s;
// A statement that runs until it is stopped (or for minutes, should a cancel not work).
const QString kLongSqlite =
    u"WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 4000000000) "
    "SELECT count(*) FROM n"_s;

// True only when the lists are the same length and each pattern matches the text at its own index;
// patterns match anywhere unless anchored with ^ or $, and a dot also matches line breaks.
bool matchesAll(const QStringList& texts, const QStringList& patterns) {
    if (texts.size() != patterns.size())
        return false;
    for (int i = 0; i < texts.size(); ++i)
        if (!QRegularExpression(patterns[i], QRegularExpression::DotMatchesEverythingOption)
                 .match(texts[i])
                 .hasMatch())
            return false;
    return true;
}

// Idle means Execute is enabled and Stop is not.
bool idle(RigWindow& w) {
    return w.ui().cmdExecuteSQL->isEnabled() && !w.ui().cmdStop->isEnabled();
}

// User plus system processor time of the whole process, in seconds, from getrusage.
double processCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

} // namespace

// Execute SQL, Stop and the one-click statements of the main window against the rig's
// SQLite, PostgreSQL and MariaDB data sources. Tables made here are temporary, so that tests listing
// tables in parallel never see them.
class TestExecuteWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QUORVEX_REQUIRE_RIG(); }
    void executeBeforeGetTablesShowsTheErrorAndEndsIdle();
    void queryShowsTheFirst100RowsWithHeadingsAndFittedColumns_data();
    void queryShowsTheFirst100RowsWithHeadingsAndFittedColumns();
    void resultOpensAtItsTopLeftWithEveryTextWhole();
    void actionStatementsReportTheRowsAffected_data();
    void actionStatementsReportTheRowsAffected();
    void oddInputAndResults_data();
    void oddInputAndResults();
    void dropTableAnsweredNoRunsNothing();
    void stopCancelsARunningQueryWhileTheWindowResponds_data();
    void stopCancelsARunningQueryWhileTheWindowResponds();
    void stopWhileIdleDoesNotEndTheNextQuery();
    void runKeysStartNothingMoreAndEscapeStops();
    void waitingForTheServerUsesNoProcessor();
    void serverConnectionKilledMidQuery_data();
    void serverConnectionKilledMidQuery();
    void oneClickStatementsOnRealTables_data();
    void oneClickStatementsOnRealTables();
};

// Execute is disabled before Get Tables, yet the run goes through to its error, leaves the time
// label at MM:SS and keeps the text.
void TestExecuteWindow::executeBeforeGetTablesShowsTheErrorAndEndsIdle() {
    RigWindow w;
    QVERIFY(w.start());
    QVERIFY(!w.ui().cmdExecuteSQL->isEnabled());
    w.execute(u"SELECT 1"_s);
    QCOMPARE(w.takeMessages(), QStringList{u"Error No: 0 No data source is open"_s});
    QVERIFY(idle(w));
    QCOMPARE(w.ui().lblTimeDiff->text(), u"MM:SS"_s);
    QCOMPARE(w.ui().txtSQL->text(), u"SELECT 1"_s);
}

// Each statement holds a CR LF in the middle, which must run as it stands and stay in the box
// unchanged.
void TestExecuteWindow::queryShowsTheFirst100RowsWithHeadingsAndFittedColumns_data() {
    QTest::addColumn<QString>("dsn");
    QTest::addColumn<QString>("sql");
    QTest::newRow("sqlite") << rig("QUORVEX_ODBC_SQLITE_DSN")
                            << u"SELECT id,\r\nlabel FROM Rows250 ORDER BY id"_s;
    QTest::newRow("postgresql") << rig("QUORVEX_ODBC_PG_DSN")
                                << u"SELECT id,\r\nlabel FROM rows250 ORDER BY id"_s;
    QTest::newRow("mariadb") << rig("QUORVEX_ODBC_MARIADB_DSN")
                             << u"SELECT id,\r\nlabel FROM rows250 ORDER BY id"_s;
}

void TestExecuteWindow::queryShowsTheFirst100RowsWithHeadingsAndFittedColumns() {
    QFETCH(QString, dsn);
    QFETCH(QString, sql);
    RigWindow w;
    QVERIFY(w.start());
    w.getTables(dsn);
    QTest::mouseClick(w.ui().cmdClear, Qt::LeftButton);
    w.ui().txtSQL->setText(sql);
    QTest::mouseClick(w.ui().cmdExecuteSQL, Qt::LeftButton);

    QCOMPARE(w.takeMessages(), QStringList());
    QCOMPARE(w.gridRow(0), (QStringList{u"id"_s, u"label"_s}));
    QCOMPARE(w.gridRow(1), (QStringList{u"1"_s, u"row 1"_s}));
    // Row 0 holds the headings, so row 100 is the hundredth of the 250 rows.
    QCOMPARE(w.gridRow(100), (QStringList{u"100"_s, u"row 100"_s}));
    // Column widths follow the widest text of rows 0 to 60, as wide as a cell needs it.
    auto fitted = [&](const QString& widest) {
        // The expected width takes the pixel space the grid view wants for a text, converts it to
        // twips and passes it to fittedColumnWidth.
        return exec::fittedColumnWidth(platform::toTwips(w.ui().Grid1->spaceFor(widest)));
    };
    // Among rows 0 to 60 the widest texts are "60" and "row 60".
    QCOMPARE(w.frm.grid().columnWidth(0), fitted(u"60"_s));
    QCOMPARE(w.frm.grid().columnWidth(1), fitted(u"row 60"_s));
    QVERIFY2(QRegularExpression(kTimeText).match(w.ui().lblTimeDiff->text()).hasMatch(),
             qPrintable(w.ui().lblTimeDiff->text()));
    QVERIFY(idle(w));
    QCOMPARE(w.ui().txtSQL->text(), sql);
}

void TestExecuteWindow::resultOpensAtItsTopLeftWithEveryTextWhole() {
    RigWindow w;
    QVERIFY(w.start());
    w.getTables(rig("QUORVEX_ODBC_SQLITE_DSN"));
    // A timestamp, a text wider than the widest column, a text of several scripts, and more
    // columns than the grid shows at once.
    const QString wide(120, u'W');
    // Ten columns, one of them 120 W characters wide, too many for the view at once.
    w.execute(u"SELECT id, '2024-06-01 10:00:00' AS stamp, '%1' AS wide, 'Zürich Ωμέγα 漢字 ✓' AS scripts, "
              "label, label AS l2, label AS l3, label AS l4, label AS l5, label AS l6 "
              "FROM Rows250 ORDER BY id"_s.arg(wide));
    QCOMPARE(w.takeMessages(), QStringList());
    app::ResultsGrid& view = *w.ui().Grid1;
    const exec::GridModel& grid = w.frm.grid();
    QCOMPARE(grid.text(1, 1), u"2024-06-01 10:00:00"_s);
    // A horizontal range above zero shows that not all columns fit.
    QVERIFY(view.horizontalScrollBar()->maximum() > 0);
    // The view shows row 1 and column 0 first; the current cell is where the fitting left it.
    auto opensAtTopLeft = [&] { return view.rowAt(0) == 0 && view.columnAt(0) == 0; };
    QVERIFY(opensAtTopLeft());
    // The current cell stays where the fitting ended: row 60 of the last column.
    QCOMPARE(grid.row(), 60);
    QCOMPARE(grid.col(), grid.cols() - 1);

    // Every fitted column holds its texts with the margins of a cell and of a heading; only
    // the text wider than the widest column is cut, at the cell's edge, without an ellipsis.
    const QStyle* style = view.style();
    const QHeaderView* header = view.horizontalHeader();
    // Cell text needs the focus-frame margin plus one pixel on each side and one pixel more;
    // headings need the header margin on each side.
    const int cellMargins = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1) + 1;
    const int headingMargins = 2 * style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const QFontMetricsF cellFont(view.font(), &view), headingFont(header->font(), header);
    // The wide column is held at 4000, the widest a column gets, and no ellipsis is drawn in the
    // cells or headings.
    QCOMPARE(grid.columnWidth(2), 4000);
    QCOMPARE(view.textElideMode(), Qt::ElideNone);
    QCOMPARE(header->textElideMode(), Qt::ElideNone);
    for (int c = 0; c < grid.cols(); ++c) {
        if (c == 2)
            continue;
        for (int r = 0; r <= 60; ++r) {
            const QString text = grid.text(r, c);
            // Row 0 is a heading and is measured with the header's font.
            const double need = r == 0 ? headingFont.horizontalAdvance(text) + headingMargins
                                       : cellFont.horizontalAdvance(text) + cellMargins;
            QVERIFY2(std::ceil(need) <= view.columnWidth(c),
                     qPrintable(u"\"%1\" needs %2 px, column %3 has %4"_s.arg(text).arg(need).arg(c).arg(
                         view.columnWidth(c))));
        }
    }

    // Scrolled away, then stored in slot 1 and shown again from it: at the top-left again.
    view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
    view.horizontalScrollBar()->setValue(view.horizontalScrollBar()->maximum());
    QVERIFY(!opensAtTopLeft());
    // New stores the result in a slot; the spin button's down arrow shows slot 1 again, with row
    // 100 back in the grid.
    QTest::mouseClick(w.ui().cmdNew, Qt::LeftButton);
    QTest::mouseClick(w.ui().SpinButton1->downButton(), Qt::LeftButton);
    QCOMPARE(w.ui().lblQueryNumber->text(), u"1"_s);
    QCOMPARE(grid.text(100, 0), u"100"_s);
    QVERIFY(opensAtTopLeft());
}

// MariaDB needs TEMPORARY where the other two take TEMP.
void TestExecuteWindow::actionStatementsReportTheRowsAffected_data() {
    QTest::addColumn<QString>("dsn");
    QTest::addColumn<QString>("temporary");
    QTest::newRow("sqlite") << rig("QUORVEX_ODBC_SQLITE_DSN") << u"TEMP"_s;
    QTest::newRow("postgresql") << rig("QUORVEX_ODBC_PG_DSN") << u"TEMP"_s;
    QTest::newRow("mariadb") << rig("QUORVEX_ODBC_MARIADB_DSN") << u"TEMPORARY"_s;
}

void TestExecuteWindow::actionStatementsReportTheRowsAffected() {
    QFETCH(QString, dsn);
    QFETCH(QString, temporary);
    RigWindow w;
    QVERIFY(w.start());
    w.getTables(dsn);
    // CREATE affects no rows and reports "Unable to update database"; UPDATE and DELETE ask before
    // running; a DELETE that matches no row reports the same message; INSERT with SELECT copies
    // the three rows with ids raised by 10.
    const QList<std::pair<QString, QStringList>> steps{
        {u"CREATE %1 TABLE scratch (id INTEGER, note VARCHAR(20))"_s.arg(temporary),
         {u"Unable to update database"_s}},
        {u"INSERT INTO scratch VALUES (1, 'a'), (2, 'b'), (3, NULL)"_s, {u"3 Rows Affected"_s}},
        {u"UPDATE scratch \r\nSET note = 'z' WHERE id >= 2"_s, {u"Confirm UPDATE?"_s, u"2 Rows Affected"_s}},
        {u"DELETE FROM scratch WHERE id = 99"_s, {u"Confirm DELETE?"_s, u"Unable to update database"_s}},
        {u"INSERT INTO scratch SELECT id + 10, note FROM scratch"_s, {u"3 Rows Affected"_s}},
    };
    for (const auto& [sql, messages] : steps) {
        // Reset before each step, so every statement must set the time afresh.
        w.ui().lblTimeDiff->setText(u"MM:SS"_s);
        w.execute(sql);
        QCOMPARE(w.takeMessages(), messages);
        QVERIFY(QRegularExpression(kTimeText).match(w.ui().lblTimeDiff->text()).hasMatch());
        QVERIFY(idle(w));
    }
    w.execute(u"SELECT id, note FROM scratch ORDER BY id"_s);
    // Ids 1 to 3 plus the copies 11 to 13; row 2 is id 2, whose note the UPDATE set.
    QCOMPARE(w.gridColumn0(), (QStringList{u"1"_s, u"2"_s, u"3"_s, u"11"_s, u"12"_s, u"13"_s}));
    QCOMPARE(w.gridRow(2), (QStringList{u"2"_s, u"z"_s}));
}

// Columns: the time-out text typed into its box, answers queued for confirmations, message
// patterns in order, and whether the time label changes.
void TestExecuteWindow::oddInputAndResults_data() {
    QTest::addColumn<QString>("dsn");
    QTest::addColumn<QString>("timeout");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<QStringList>("messages");
    // Rows 0, 1, ... as the grid must show them; none: the grid stays empty.
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<bool>("timeShown");

    const QString sqlite = rig("QUORVEX_ODBC_SQLITE_DSN");
    const QString pg = rig("QUORVEX_ODBC_PG_DSN");
    const QString maria = rig("QUORVEX_ODBC_MARIADB_DSN");
    // All three servers must give this message, including the two whose row names say the driver
    // ignores the setting.
    const QString timedOut = u"^Error No: 0 Query timeout expired$"_s;
    QTest::newRow("malformed statement, sqlite")
        << sqlite << u"60"_s << u"SELEC * FROM Customers"_s << QList<bool>()
        << QStringList{u"^Error No: 1 .*syntax error"_s} << QList<QStringList>() << false;
    QTest::newRow("malformed statement, postgresql")
        << pg << u"60"_s << u"SELECT * FORM customers"_s << QList<bool>()
        << QStringList{u"^Error No: 1 .*syntax error"_s} << QList<QStringList>() << false;
    QTest::newRow("malformed statement, mariadb")
        << maria << u"60"_s << u"SELECT * FORM customers"_s << QList<bool>()
        << QStringList{u"^Error No: 1064 .*SQL syntax"_s} << QList<QStringList>() << false;
    // A time-out that is not a number is refused before anything runs, so the time label keeps
    // MM:SS.
    QTest::newRow("time-out that is not a number")
        << sqlite << u"ten"_s << u"SELECT 1"_s << QList<bool>()
        << QStringList{u"^Error No: 0 The time-out must be a whole number of seconds.$"_s}
        << QList<QStringList>() << false;
    QTest::newRow("time-out reached, postgresql") << pg << u"1"_s << u"SELECT pg_sleep(30)"_s << QList<bool>()
                                                  << QStringList{timedOut} << QList<QStringList>() << false;
    QTest::newRow("time-out reached, sqlite ignores the setting")
        << sqlite << u"1"_s << kLongSqlite << QList<bool>() << QStringList{timedOut} << QList<QStringList>()
        << false;
    QTest::newRow("time-out reached, mariadb ignores the setting")
        << maria << u"1"_s << u"SELECT SLEEP(30)"_s << QList<bool>() << QStringList{timedOut}
        << QList<QStringList>() << false;
    // Binary values show as lowercase hex and a NULL as an empty cell.
    QTest::newRow("blob, mariadb") << maria << u"60"_s
                                   << u"SELECT x'00ff10' AS b, CAST(NULL AS BINARY) AS n"_s << QList<bool>()
                                   << QStringList()
                                   << QList<QStringList>{{u"b"_s, u"n"_s}, {u"00ff10"_s, QString()}} << true;
    for (const auto& [server, dsn] : {std::pair{"postgresql", pg}, std::pair{"mariadb", maria}}) {
        QTest::addRow("no rows, %s", server)
            << dsn << u"60"_s << u"SELECT * FROM customers WHERE id < 0"_s << QList<bool>() << QStringList()
            << QList<QStringList>{{QString()}, {u"0 Records"_s}} << true;
        QTest::addRow("nulls, %s", server)
            << dsn << u"60"_s << u"SELECT id, city, balance FROM customers ORDER BY id"_s << QList<bool>()
            << QStringList()
            << QList<QStringList>{{u"id"_s, u"city"_s, u"balance"_s},
                                  {u"1"_s, u"Bern"_s, u"10.50"_s},
                                  {u"2"_s, QString(), QString()},
                                  {u"3"_s, u"Chur"_s, u"0.00"_s}}
            << true;
    }
    QTest::newRow("bytea") << pg << u"60"_s << u"SELECT '\\x00ff10'::bytea AS b, NULL::bytea AS n"_s
                           << QList<bool>() << QStringList()
                           << QList<QStringList>{{u"b"_s, u"n"_s}, {u"00ff10"_s, QString()}} << true;
    for (const auto& [name, dsn] :
         {std::pair{"unicode, sqlite", sqlite}, std::pair{"unicode, postgresql", pg},
          std::pair{"unicode, mariadb", maria}})
        QTest::newRow(name) << dsn << u"60"_s << u"SELECT 'Zürich ✓ 日本 𝄞' AS \"Ünï\""_s << QList<bool>()
                            << QStringList() << QList<QStringList>{{u"Ünï"_s}, {u"Zürich ✓ 日本 𝄞"_s}}
                            << true;
    const QString megabyte(1024 * 1024, u'x');
    QTest::newRow("1 MB text, postgresql")
        << pg << u"60"_s << u"SELECT repeat('x', 1048576) AS m"_s << QList<bool>() << QStringList()
        << QList<QStringList>{{u"m"_s}, {megabyte}} << true;
    QTest::newRow("1 MB text, mariadb")
        << maria << u"60"_s << u"SELECT REPEAT('x', 1048576) AS m"_s << QList<bool>() << QStringList()
        << QList<QStringList>{{u"m"_s}, {megabyte}} << true;
    // Each byte shows as two hex digits, so 1048576 bytes give 2097152 characters.
    QTest::newRow("1 MB blob, mariadb")
        << maria << u"60"_s << u"SELECT CAST(REPEAT('x', 1048576) AS BINARY) AS m"_s << QList<bool>()
        << QStringList() << QList<QStringList>{{u"m"_s}, {u"78"_s.repeated(1024 * 1024)}} << true;
    QTest::newRow("1 MB text, sqlite")
        << sqlite << u"60"_s << u"SELECT printf('%.*c', 1048576, 'x') AS m"_s << QList<bool>()
        << QStringList() << QList<QStringList>{{u"m"_s}, {megabyte}} << true;
    // Builds "1 AS c1" up to "300 AS c300", with the matching headings and values.
    QStringList columns, heads, values;
    for (int c = 1; c <= 300; ++c) {
        columns << u"%1 AS c%1"_s.arg(c);
        heads << u"c%1"_s.arg(c);
        values << QString::number(c);
    }
    for (const auto& [name, dsn] : {std::pair{"300 columns", pg}, std::pair{"300 columns, mariadb", maria}})
        QTest::newRow(name) << dsn << u"60"_s << u"SELECT "_s + columns.join(u", "_s) << QList<bool>()
                            << QStringList() << QList<QStringList>{heads, values} << true;
    // The keyword tests are plain substring tests: a query that names UPDATE in a literal is
    // asked about and then run as an action statement.
    const QString pending = u"SELECT * FROM Customers WHERE City = 'UPDATE pending'"_s;
    // Answered Yes, the query runs as an action statement, which reports that nothing was updated.
    QTest::newRow("UPDATE in a literal, sqlite")
        << sqlite << u"60"_s << pending << QList<bool>{true}
        << QStringList{u"^Confirm UPDATE\\?$"_s, u"^Unable to update database$"_s} << QList<QStringList>()
        << true;
    QTest::newRow("UPDATE in a literal, postgresql")
        << pg << u"60"_s << pending.toLower() << QList<bool>{true}
        << QStringList{u"^Confirm UPDATE\\?$"_s, u"^Unable to update database$"_s} << QList<QStringList>()
        << true;
    QTest::newRow("UPDATE in a literal, mariadb")
        << maria << u"60"_s << pending.toLower() << QList<bool>{true}
        << QStringList{u"^Confirm UPDATE\\?$"_s, u"^Unable to update database$"_s} << QList<QStringList>()
        << true;
    // Answered No, nothing runs and the time label keeps MM:SS, yet the grid is emptied.
    QTest::newRow("UPDATE in a literal, answered No")
        << sqlite << u"60"_s << pending << QList<bool>{false} << QStringList{u"^Confirm UPDATE\\?$"_s}
        << QList<QStringList>() << false;
    // DELETE is asked about before UPDATE, and the No to the second stops the run.
    QTest::newRow("DELETE and UPDATE, No to the second")
        << sqlite << u"60"_s << u"SELECT 'DELETE ', 'UPDATE '"_s << QList<bool>{true, false}
        << QStringList{u"^Confirm DELETE\\?$"_s, u"^Confirm UPDATE\\?$"_s} << QList<QStringList>() << false;
}

void TestExecuteWindow::oddInputAndResults() {
    QFETCH(QString, dsn);
    QFETCH(QString, timeout);
    QFETCH(QString, sql);
    QFETCH(QList<bool>, answers);
    QFETCH(QStringList, messages);
    QFETCH(QList<QStringList>, rows);
    QFETCH(bool, timeShown);
    RigWindow w;
    QVERIFY(w.start());
    w.getTables(dsn);
    QCOMPARE(w.takeMessages(), QStringList());
    // Something in the grid, so that emptying it shows.
    w.execute(u"SELECT 'before'"_s);
    w.ui().lblTimeDiff->setText(u"MM:SS"_s);
    // Answers are queued in the order the confirmations come.
    for (bool answer : answers)
        w.services.scripted.answer({answer});
    w.ui().txtQueryTimeOut->setText(timeout);

    w.execute(sql);
    const QStringList shown = w.takeMessages();
    QVERIFY2(matchesAll(shown, messages), qPrintable(shown.join(u" | "_s).left(2000)));
    // No rows expected: rows 0 and 1 must be blank across whatever width the grid keeps.
    if (rows.isEmpty()) {
        QCOMPARE(w.gridRow(0), QStringList(w.gridRow(0).size(), QString()));
        QCOMPARE(w.gridRow(1), QStringList(w.gridRow(1).size(), QString()));
    } else {
        QCOMPARE(w.frm.grid().cols(), rows.first().size());
        for (int r = 0; r < rows.size(); ++r)
            QCOMPARE(w.gridRow(r), rows[r]);
    }
    if (timeShown)
        QVERIFY(QRegularExpression(kTimeText).match(w.ui().lblTimeDiff->text()).hasMatch());
    else
        QCOMPARE(w.ui().lblTimeDiff->text(), u"MM:SS"_s);
    QVERIFY(idle(w));
    QCOMPARE(w.ui().txtSQL->text(), sql);

    // Nothing is broken: the connection takes the next statement.
    w.ui().txtQueryTimeOut->setText(u"60"_s);
    w.execute(u"SELECT 41 + 1"_s);
    QCOMPARE(w.takeMessages(), QStringList());
    QCOMPARE(w.frm.grid().text(1, 0), u"42"_s);
}

void TestExecuteWindow::dropTableAnsweredNoRunsNothing() {
    RigWindow w;
    QVERIFY(w.start());
    w.getTables(rig("QUORVEX_ODBC_PG_DSN"));
    // The temporary table holds one row; the grid's column 0 after the SELECT is its id.
    w.execute(u"CREATE TEMP TABLE scratch AS SELECT 1 AS id"_s);
    QCOMPARE(w.takeMessages(), QStringList{u"1 Rows Affected"_s});
    w.execute(u"SELECT id FROM scratch"_s);
    const QString time = w.ui().lblTimeDiff->text();
    w.services.scripted.answer({false});
    w.execute(u"drop table scratch"_s);
    QCOMPARE(w.takeMessages(), QStringList{u"Confirm DROP TABLE?"_s});
    // Answered No, the grid is emptied, the time label keeps the last run's time, and the table
    // still answers the SELECT below.
    QCOMPARE(w.gridRow(1), QStringList{QString()});
    QCOMPARE(w.ui().lblTimeDiff->text(), time);
    QVERIFY(idle(w));
    w.execute(u"SELECT id FROM scratch"_s);
    QCOMPARE(w.takeMessages(), QStringList());
    QCOMPARE(w.gridRow(1), QStringList{u"1"_s});
}

void TestExecuteWindow::stopCancelsARunningQueryWhileTheWindowResponds_data() {
    QTest::addColumn<QString>("dsn");
    QTest::addColumn<QString>("sql");
    QTest::newRow("sqlite") << rig("QUORVEX_ODBC_SQLITE_DSN") << kLongSqlite;
    QTest::newRow("postgresql") << rig("QUORVEX_ODBC_PG_DSN") << u"SELECT pg_sleep(300)"_s;
    QTest::newRow("mariadb") << rig("QUORVEX_ODBC_MARIADB_DSN") << u"SELECT SLEEP(300)"_s;
}

void TestExecuteWindow::stopCancelsARunningQueryWhileTheWindowResponds() {
    QFETCH(QString, dsn);
    QFETCH(QString, sql);
    RigWindow w;
    QVERIFY(w.start());
    w.getTables(dsn);
    w.execute(u"SELECT 'before'"_s);
    const QString time = w.ui().lblTimeDiff->text();
    QString seenWhileRunning;
    // Records both buttons while the statement runs, tries a second run with Ctrl+E, then clicks
    // Stop.
    w.whileTheNextStatementRuns(200, [&] {
        seenWhileRunning =
            u"execute %1, stop %2"_s.arg(w.ui().cmdExecuteSQL->isEnabled()).arg(w.ui().cmdStop->isEnabled());
        // Ctrl+E while a statement runs starts no second one.
        w.pressCtrlE();
        QTest::mouseClick(w.ui().cmdStop, Qt::LeftButton);
    });
    w.execute(sql);

    // Bools print as 0 and 1: Execute is disabled and Stop enabled during the run.
    QCOMPARE(seenWhileRunning, u"execute 0, stop 1"_s);
    QCOMPARE(w.takeMessages(), QStringList());
    // A stopped statement shows no message, leaves the grid empty and the time label as the
    // earlier SELECT set it.
    QCOMPARE(w.gridRow(0), QStringList{QString()});
    QCOMPARE(w.gridRow(1), QStringList{QString()});
    QCOMPARE(w.ui().lblTimeDiff->text(), time);
    QVERIFY(idle(w));
    w.execute(u"SELECT 'after'"_s);
    QCOMPARE(w.takeMessages(), QStringList());
    QCOMPARE(w.gridRow(1), QStringList{u"after"_s});
}

void TestExecuteWindow::stopWhileIdleDoesNotEndTheNextQuery() {
    RigWindow w;
    QVERIFY(w.start());
    w.getTables(rig("QUORVEX_ODBC_PG_DSN"));
    // Stop is already enabled while idle after Get Tables; clicking it must not carry over to the
    // query that follows.
    QVERIFY(w.ui().cmdStop->isEnabled());
    QTest::mouseClick(w.ui().cmdStop, Qt::LeftButton);
    w.execute(u"SELECT id FROM customers ORDER BY id"_s);
    QCOMPARE(w.takeMessages(), QStringList());
    QCOMPARE(w.gridColumn0(), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
}

void TestExecuteWindow::runKeysStartNothingMoreAndEscapeStops() {
    RigWindow w;
    QVERIFY(w.start());
    w.getTables(rig("QUORVEX_ODBC_SQLITE_DSN"));
    auto* sql = w.ui().txtSQL;
    // Escape while idle is no Stop for the next statement.
    QTest::keyClick(sql, Qt::Key_Escape);
    w.execute(u"SELECT 'idle'"_s);
    QCOMPARE(w.gridRow(1), QStringList{u"idle"_s});

    // Counts triggers of the execute action and changes of the running state.
    QSignalSpy runs(w.frm.executeSqlAction(), &QAction::triggered);
    QSignalSpy running(&w.frm.execution(), &app::ExecutionController::runningChanged);
    bool stoppedByButton = false;
    w.whileTheNextStatementRuns(200, [&] {
        QTest::keyClick(sql, Qt::Key_F5);
        QTest::keyClick(sql, Qt::Key_Return, Qt::ControlModifier);
        QTest::keyClick(sql, Qt::Key_Escape);
        // Should Escape not stop it, the button does, later.
        QTimer::singleShot(20000, &w.frm, [&] {
            stoppedByButton = w.ui().cmdStop->isEnabled();
            QTest::mouseClick(w.ui().cmdStop, Qt::LeftButton);
        });
    });
    w.execute(kLongSqlite);

    QVERIFY(!stoppedByButton);
    // Three triggers: the run that started the statement, then F5 and Ctrl+Return.
    QCOMPARE(runs.count(), 3);
    // One statement started and ended: the keys pressed while it ran started none.
    QCOMPARE(running.count(), 2);
    QCOMPARE(w.takeMessages(), QStringList());
    QCOMPARE(w.gridRow(1), QStringList{QString()});
    QCOMPARE(sql->text(), kLongSqlite);
    QVERIFY(idle(w));
}

void TestExecuteWindow::waitingForTheServerUsesNoProcessor() {
    RigWindow w;
    QVERIFY(w.start());
    w.getTables(rig("QUORVEX_ODBC_PG_DSN"));
    const double before = processCpuSeconds();
    // PostgreSQL sleeps two seconds on the server while the window waits.
    w.execute(u"SELECT pg_sleep(2)"_s);
    const double used = processCpuSeconds() - before;
    QCOMPARE(w.takeMessages(), QStringList());
    // A wait that polls would use the whole two seconds of a core.
    QVERIFY2(used < 0.5, qPrintable(u"%1 s of processor time"_s.arg(used)));
}

void TestExecuteWindow::serverConnectionKilledMidQuery_data() {
    QTest::addColumn<QString>("dsn");
    QTest::addColumn<QString>("sleep");
    // Ends the server connection that runs the statement that sleeps; gives the number of
    // connections ended.
    QTest::addColumn<QStringList>("kill");
    QTest::newRow("postgresql") << rig("QUORVEX_ODBC_PG_DSN") << u"SELECT pg_sleep(31)"_s
                                << QStringList{
                                       u"SELECT count(pg_terminate_backend(pid)) FROM pg_stat_activity "
                                       "WHERE query LIKE '%pg_sleep(31)%' AND pid <> pg_backend_pid()"_s};
    // KILL takes a number only: a statement finds it, a second ends it.
    QTest::newRow("mariadb") << rig("QUORVEX_ODBC_MARIADB_DSN") << u"SELECT SLEEP(31)"_s
                             << QStringList{u"SELECT ID FROM information_schema.PROCESSLIST "
                                            "WHERE INFO LIKE '%SLEEP(31)%' AND ID <> CONNECTION_ID()"_s,
                                            u"KILL %1"_s};
}

void TestExecuteWindow::serverConnectionKilledMidQuery() {
    QFETCH(QString, dsn);
    QFETCH(QString, sleep);
    QFETCH(QStringList, kill);
    RigWindow w;
    QVERIFY(w.start());
    w.getTables(dsn);
    // A second environment and connection, opened without credentials, independent of the window's
    // own.
    auto environment = platform::odbc::Environment::create();
    QVERIFY(environment.ok());
    auto second = platform::odbc::Connection::open(environment.value(), dsn, std::nullopt);
    QVERIFY(second.ok());
    // Runs one statement on the second connection: no value if it cannot be created or run, 0 when
    // no row or no integer comes back, otherwise the first column of the first row.
    auto firstValue = [&](const QString& sql) -> std::optional<long long> {
        auto s = platform::odbc::Statement::create(second.value());
        if (!s || !s.value().execDirect(sql))
            return std::nullopt;
        auto row = s.value().fetch();
        if (!row || !row.value())
            return 0;
        auto value = s.value().integer(0);
        return value ? value.value() : 0;
    };

    // From a second connection, once the window's statement runs on the server, end the
    // server connection that serves the window.
    long long ended = 0;
    w.whileTheNextStatementRuns(0, [&] {
        // Up to 500 tries 20 ms apart, so the statement has about ten seconds to show up on the
        // server.
        for (int attempt = 0; attempt < 500 && ended == 0; ++attempt) {
            const auto found = firstValue(kill.first());
            // A failing statement ends the search with ended at 0, which the check below then
            // reports.
            if (!found)
                return;
            // For MariaDB the first statement finds the connection's id and KILL with that id ends
            // it, counted as one; for PostgreSQL the count of ended connections comes back
            // directly.
            if (*found > 0 && kill.size() > 1)
                ended = firstValue(kill[1].arg(*found)) ? 1 : 0;
            else
                ended = *found;
            if (ended == 0)
                QThread::msleep(20);
        }
    });
    w.execute(sleep);
    QCOMPARE(ended, 1LL);
    QStringList messages = w.takeMessages();
    // The lost connection gives exactly one message, an error.
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages[0].startsWith(u"Error No: "_s), qPrintable(messages[0]));
    QVERIFY(idle(w));

    // The next Get Tables opens a new connection that works.
    QVERIFY(w.customersReadAfterGetTables(dsn));
}

// Columns: the data source, the button or menu entry chosen, the table and field to select first,
// the statement written, the grid rows and an error pattern, empty for none.
void TestExecuteWindow::oneClickStatementsOnRealTables_data() {
    QTest::addColumn<QString>("dsn");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<QString>("error");

    const QString sqlite = rig("QUORVEX_ODBC_SQLITE_DSN");
    const QString pg = rig("QUORVEX_ODBC_PG_DSN");
    const QString maria = rig("QUORVEX_ODBC_MARIADB_DSN");
    // None of the servers takes "TOP 100": the statement goes without it.
    QTest::newRow("List Records, sqlite, table with a blank")
        << sqlite << u"cmdListRecords"_s << u"[Order Details]"_s << QString()
        << u"SELECT * \r\nFROM [Order Details]"_s
        << QList<QStringList>{{u"OrderID"_s, u"ProductID"_s, u"Unit Price"_s, u"Quantity"_s},
                              {u"1"_s, u"1"_s, u"3.5"_s, u"2"_s},
                              {u"1"_s, u"2"_s, u"4.25"_s, u"1"_s},
                              {u"2"_s, u"3"_s, QString(), u"6"_s},
                              {QString(), QString(), QString(), QString()}}
        << QString();
    // PostgreSQL takes List Records from the menu, MariaDB from the button.
    for (const auto& [name, dsn, control] : {std::tuple{"List Records, postgresql", pg, u"mnuListRecords"_s},
                                             std::tuple{"List Records, mariadb", maria, u"cmdListRecords"_s}})
        QTest::newRow(name) << dsn << control << u"customers"_s << QString()
                            << u"SELECT * \r\nFROM customers"_s
                            << QList<QStringList>{{u"id"_s, u"name"_s, u"city"_s, u"since"_s, u"balance"_s},
                                                  {u"1"_s, u"Anna"_s, u"Bern"_s, u"2020-01-02"_s, u"10.50"_s}}
                            << QString();
    QTest::newRow("Count, sqlite") << sqlite << u"cmdCount"_s << u"Rows250"_s << QString()
                                   << u"SELECT Count(*) \r\nFROM Rows250"_s
                                   << QList<QStringList>{{u"Count(*)"_s}, {u"250"_s}, {QString()}}
                                   << QString();
    QTest::newRow("Count, postgresql")
        << pg << u"mnuCount"_s << u"rows250"_s << QString() << u"SELECT Count(*) \r\nFROM rows250"_s
        << QList<QStringList>{{u"count"_s}, {u"250"_s}} << QString();
    // Count By writes its statement and leaves the grid to the statement run before.
    QTest::newRow("Count By, field with a blank")
        << sqlite << u"cmdGetCount"_s << u"[Order Details]"_s << u"[Unit Price]"_s
        << u"SELECT [Unit Price], Count(*) \r\nFROM [Order Details] \r\nGROUP BY [Unit Price] \r\n"
           "ORDER BY [Unit Price] \r\n"_s
        << QList<QStringList>{{u"'before'"_s}, {u"before"_s}} << QString();
    // Count By leaves the earlier SELECT 'before' in the grid, whose heading each server names in
    // its own way.
    QTest::newRow("Count By Desc") << pg << u"mnuCountByDesc"_s << u"customers"_s << u"city"_s
                                   << u"SELECT city, Count(*) \r\nFROM customers \r\nGROUP BY city \r\n"
                                      "ORDER BY Count(*) DESC \r\n"_s
                                   << QList<QStringList>{{u"?column?"_s}, {u"before"_s}} << QString();
    QTest::newRow("Count, mariadb") << maria << u"cmdCount"_s << u"rows250"_s << QString()
                                    << u"SELECT Count(*) \r\nFROM rows250"_s
                                    << QList<QStringList>{{u"Count(*)"_s}, {u"250"_s}} << QString();
    // MariaDB quotes names with backticks (or double quotes under ANSI_QUOTES): the brackets
    // put around a name with a blank are a syntax error there, shown as such.
    QTest::newRow("List Records, mariadb, table with a blank")
        << maria << u"cmdListRecords"_s << u"[Order Details]"_s << QString()
        << u"SELECT * \r\nFROM [Order Details]"_s << QList<QStringList>{{QString()}, {QString()}}
        << u"^Error No: 1064 .*near '\\[Order Details\\]'"_s;
}

void TestExecuteWindow::oneClickStatementsOnRealTables() {
    QFETCH(QString, dsn);
    QFETCH(QString, control);
    QFETCH(QString, table);
    QFETCH(QString, field);
    QFETCH(QString, sql);
    QFETCH(QList<QStringList>, rows);
    QFETCH(QString, error);
    RigWindow w;
    QVERIFY(w.start());
    w.getTables(dsn);
    // Gives the grid a known result, which the Count By rows expect to stay.
    w.execute(u"SELECT 'before'"_s);
    QVERIFY(w.selectTable(table));
    // A field needs the fields listed first; the second SELECT puts the known result back before
    // the control is chosen.
    if (!field.isEmpty()) {
        w.choose(u"cmdGetFields"_s);
        w.execute(u"SELECT 'before'"_s);
        QVERIFY(w.selectField(field));
    }
    w.choose(control);
    const QStringList messages = w.takeMessages();
    // No error expected means no message at all.
    QVERIFY2(matchesAll(messages, error.isEmpty() ? QStringList() : QStringList{error}),
             qPrintable(messages.join(u" | "_s)));
    QCOMPARE(w.ui().txtSQL->text(), sql);
    QCOMPARE(w.frm.grid().cols(), rows.first().size());
    for (int r = 0; r < rows.size(); ++r)
        QCOMPARE(w.gridRow(r), rows[r]);
    if (!field.isEmpty()) {
        // The statement written runs as it stands.
        w.pressCtrlE();
        QCOMPARE(w.takeMessages(), QStringList());
        QVERIFY(!w.frm.grid().text(1, 1).isEmpty());
    }
}

QTEST_MAIN(TestExecuteWindow)
#include "tst_executewindow.moc"
