/*
 * Checks the quick statement controls: each button and its menu twin writes a fixed statement into
 * the SQL box from the selected table and field, and only List Records and Count go on to run it.
 * Each row gives the control by object name, the table and field indexes to select (-1 for none),
 * the expected text, any warning and whether a run happens. With no data source open, a run ends
 * in an error box, which the test recognises by its prefix before comparing the other messages. A
 * second test checks that composing continues after a written statement and how undo treats it.
 */
#include "app/composecontroller.h"
#include "app/frmmain.h"
#include "platform/listbox.h"
#include "platform/textbox.h"
#include "support/unlockedwindow.h"

#include <QAction>
#include <QPushButton>
#include <QTest>

namespace {

// A started, unlocked main window with tables and fields listed and nothing selected.
struct Window : testsupport::UnlockedWindow {
    // Lists two tables and two fields, one of each in brackets, so the statements show bracketed
    // names as written.
    bool start() {
        return UnlockedWindow::start({{QStringLiteral("Person"), 0}, {QStringLiteral("[Order Details]"), 1}},
                                     {QStringLiteral("City"), QStringLiteral("[Unit Price]")});
    }
};

} // namespace

class TestQuickStatementController : public QObject {
    Q_OBJECT
private slots:
    void writesTheStatementAndRunsOnlyTheTableOnes_data();
    void writesTheStatementAndRunsOnlyTheTableOnes();
    void composingContinuesAtTheEndAndUndoSkipsTheStatement();
};

void TestQuickStatementController::writesTheStatementAndRunsOnlyTheTableOnes_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("table");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("runs");

    const QString listPerson = QStringLiteral("SELECT TOP 100 * \r\nFROM Person");
    const QString countDetails = QStringLiteral("SELECT Count(*) \r\nFROM [Order Details]");
    const QString countByCity = QStringLiteral("SELECT City, Count(*) \r\nFROM Person \r\nGROUP BY City \r\n"
                                               "ORDER BY City \r\n");
    const QString countByPriceDesc =
        QStringLiteral("SELECT [Unit Price], Count(*) \r\nFROM [Order Details] \r\nGROUP BY [Unit Price] \r\n"
                       "ORDER BY Count(*) DESC \r\n");
    const QString kept = QStringLiteral("kept");
    const QString noTable = QStringLiteral("Select a Table first");
    const QString noField = QStringLiteral("Select a field first");

    QTest::newRow("List Records button")
        << QStringLiteral("cmdListRecords") << 0 << -1 << listPerson << QString() << 1;
    QTest::newRow("List Records menu")
        << QStringLiteral("mnuListRecords") << 0 << -1 << listPerson << QString() << 1;
    QTest::newRow("Count button") << QStringLiteral("cmdCount") << 1 << -1 << countDetails << QString() << 1;
    QTest::newRow("Count menu") << QStringLiteral("mnuCount") << 1 << 0 << countDetails << QString() << 1;
    QTest::newRow("Count By button") << QStringLiteral("cmdGetCount") << 0 << 0 << countByCity << QString()
                                     << 0;
    QTest::newRow("Count By menu") << QStringLiteral("mnuCountBy") << 0 << 0 << countByCity << QString() << 0;
    QTest::newRow("Count By Desc button")
        << QStringLiteral("cmdGetCountDesc") << 1 << 1 << countByPriceDesc << QString() << 0;
    QTest::newRow("Count By Desc menu")
        << QStringLiteral("mnuCountByDesc") << 1 << 1 << countByPriceDesc << QString() << 0;
    // Count By with a field but no table still writes its statement, with nothing between FROM and
    // the line break, and shows no warning.
    QTest::newRow("Count By without a table")
        << QStringLiteral("cmdGetCount") << -1 << 0
        << QStringLiteral("SELECT City, Count(*) \r\nFROM  \r\nGROUP BY City \r\nORDER BY City \r\n")
        << QString() << 0;
    // List Records and Count need a table, while Count By and Count By Desc need a field. When the
    // needed selection is missing, the box keeps its text and caret and a warning is shown
    // instead.
    QTest::newRow("List Records without a table")
        << QStringLiteral("cmdListRecords") << -1 << 0 << kept << noTable << 0;
    QTest::newRow("Count without a table") << QStringLiteral("mnuCount") << -1 << 0 << kept << noTable << 0;
    QTest::newRow("Count By without a field")
        << QStringLiteral("mnuCountBy") << 0 << -1 << kept << noField << 0;
    QTest::newRow("Count By Desc without a field")
        << QStringLiteral("cmdGetCountDesc") << 0 << -1 << kept << noField << 0;
}

void TestQuickStatementController::writesTheStatementAndRunsOnlyTheTableOnes() {
    QFETCH(QString, control);
    QFETCH(int, table);
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(int, runs);
    Window window;
    QVERIFY(window.start());
    window.ui().lstTables->selectIndex(table);
    window.ui().lstFields->selectIndex(field);
    window.ui().txtSQL->setText(QStringLiteral("kept"));
    // The caret sits at the end of "kept", so the check below can tell a rewrite (caret 0) from a
    // refusal (caret left at 4).
    window.ui().txtSQL->setCaret(4);
    QStringList textsWhenRun;
    // Records the SQL text at the moment the run action fires, proving the run sees the new
    // statement.
    QObject::connect(window.frm.executeSqlAction(), &QAction::triggered, &window.frm,
                     [&] { textsWhenRun << window.ui().txtSQL->text(); });

    window.choose(control);
    QCOMPARE(window.ui().txtSQL->text(), text);
    QCOMPARE(window.ui().txtSQL->caret(), message.isEmpty() ? 0 : 4);
    // With no data source open, a statement that runs ends in the "no connection" error box.
    QStringList shown = window.services.scripted.texts();
    if (runs) {
        QCOMPARE(shown.size(), 1);
        // The run error comes first; any warning is compared after it has been removed.
        QVERIFY(shown.takeFirst().startsWith(QStringLiteral("Error No: ")));
    }
    QCOMPARE(shown, message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(textsWhenRun, runs ? QStringList{text} : QStringList());
}

void TestQuickStatementController::composingContinuesAtTheEndAndUndoSkipsTheStatement() {
    Window window;
    QVERIFY(window.start());
    window.ui().lstTables->selectIndex(0);
    // Composes SELECT into the box; the statement written next replaces it.
    window.frm.composeController().changeSql(QStringLiteral("SELECT"), false);
    window.choose(QStringLiteral("cmdListRecords"));
    window.frm.composeController().changeSql(QStringLiteral("WHERE"), false);
    // WHERE is added on a new line after the statement, with a trailing space, and the caret goes
    // to the end: 17 + 2 + 11 + 2 + 6 = 38.
    QCOMPARE(window.ui().txtSQL->text(), QStringLiteral("SELECT TOP 100 * \r\nFROM Person\r\nWHERE "));
    QCOMPARE(window.ui().txtSQL->caret(), 38);
    // Undo removes the WHERE step and leaves the statement.
    window.frm.composeController().undo();
    QCOMPARE(window.ui().txtSQL->text(), QStringLiteral("SELECT TOP 100 * \r\nFROM Person"));
    window.choose(QStringLiteral("cmdCount"));
    window.frm.composeController().undo();
    // After Count replaces the text, undo brings back the List Records statement, not the SELECT
    // composed before it.
    QCOMPARE(window.ui().txtSQL->text(), QStringLiteral("SELECT TOP 100 * \r\nFROM Person"));
}

QTEST_MAIN(TestQuickStatementController)
#include "tst_quickstatementcontroller.moc"
