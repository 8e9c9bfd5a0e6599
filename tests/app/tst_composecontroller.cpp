/*
 * Drives the SQL composer of the main window through list presses, the Edit menu's undo and typed
 * keys, then checks the text, caret, focus and undo state of the SQL box. Every test starts its
 * own Window, an unlocked and active main window that lists two tables and three fields, and sends
 * presses through it. pressesInsertTheirItems replays a table of press strings. Two tests check
 * when queued events and the tablePressed signal run relative to a press. The last test runs one
 * session twice and expects highlighting to change only the styling of the text.
 */
#include "app/composecontroller.h"
#include "app/frmmain.h"
#include "platform/listbox.h"
#include "platform/textbox.h"
#include "support/unlockedwindow.h"

#include <QAction>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

namespace {

// Lets an expected text mark each line break with that one character, which becomes CR LF, the
// break the composer writes between clauses.
QString sql(const QString& text) {
    QString result = text;
    return result.replace(QChar(0x21B5), QStringLiteral("\r\n"));
}

// A started, unlocked, active main window with a table and a few fields listed.
struct Window : testsupport::UnlockedWindow {
    // Lists the tables Person and Updates, each with a number, and the three fields the presses
    // below pick from; returns false if the unlocked start fails.
    bool start() {
        if (!UnlockedWindow::start(
                {{QStringLiteral("Person"), 0}, {QStringLiteral("Updates"), 1}},
                {QStringLiteral("Name"), QStringLiteral("Age"), QStringLiteral("SelectedBy")}))
            return false;
        // Focus checks need an active window: this returns false if the window is not active
        // within the wait of qWaitForWindowActive.
        frm.activateWindow();
        return QTest::qWaitForWindowActive(&frm);
    }
    // Looks a list up by its object name; findChild gives nullptr when no ListBox has that name.
    platform::ListBox* list(const QString& name) { return frm.findChild<platform::ListBox*>(name); }
};

} // namespace

class TestComposeController : public QObject {
    Q_OBJECT
private slots:
    void pressesInsertTheirItems_data();
    void pressesInsertTheirItems();
    void undoFromTheEditMenu();
    void palettePressesLetPendingEventsRun_data();
    void palettePressesLetPendingEventsRun();
    void tablePressIsAnnouncedAfterItsHandling();
    void anyTextInTheBoxComposes_data();
    void anyTextInTheBoxComposes();
    void highlightingLeavesTextCaretAndUndoAlone();
};

// Columns: the press string, the text the box must hold afterwards, the caret it must end at, and
// whether focus ends on txtSQL, which happens only when a press inserted something.
void TestComposeController::pressesInsertTheirItems_data() {
    // Presses separated by "|", each "list:item", or "list:item:R" for the right button.
    QTest::addColumn<QString>("presses");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<bool>("focused");

    // Caret 45 is the end of the text: 17 for "SELECT Name, Age " plus 2 for CR LF, 12 for "FROM
    // Person " plus 2, and 12 for "WHERE Age > ".
    QTest::newRow("a statement") << QStringLiteral(
                                        "lstCommands:SELECT|lstFields:Name|lstFields:Age|lstCommands:FROM|"
                                        "lstTables:Person|lstCommands:WHERE|lstFields:Age|lstOperators:>")
                                 << sql(QStringLiteral("SELECT Name, Age ↵FROM Person ↵WHERE Age > ")) << 45
                                 << true;
    // An aggregate after a field gets a comma like another field, so its caret 19 is the end;
    // DISTINCT in the next row gets none, caret 21.
    QTest::newRow("aggregate after a field is a field")
        << QStringLiteral("lstCommands:SELECT|lstFields:Name|lstConnectors:MAX()")
        << QStringLiteral("SELECT Name, MAX() ") << 19 << true;
    QTest::newRow("other connector after a field is not")
        << QStringLiteral("lstCommands:SELECT|lstFields:Name|lstConnectors:DISTINCT")
        << QStringLiteral("SELECT Name DISTINCT ") << 21 << true;
    // Refused presses leave the text empty, the caret at 0 and focus on the list it had.
    QTest::newRow("statement starter refused on empty text")
        << QStringLiteral("lstCommands:WHERE") << QString() << 0 << false;
    QTest::newRow("field on empty text") << QStringLiteral("lstFields:SelectedBy") << QString() << 0 << false;
    QTest::newRow("table on empty text") << QStringLiteral("lstTables:Updates") << QString() << 0 << false;
    QTest::newRow("connector on empty text")
        << QStringLiteral("lstConnectors:COUNT(*)") << QString() << 0 << false;
    // SET ROWCOUNT is taken on empty text and gets its line break before the trailing blank: 16
    // plus 2 plus 1 gives caret 19, the end.
    QTest::newRow("rowcount on empty text") << QStringLiteral("lstCommands:SET ROWCOUNT 100")
                                            << sql(QStringLiteral("SET ROWCOUNT 100↵ ")) << 19 << true;
    // One row for each of the five lists: a right press after SELECT and Name leaves "SELECT "
    // with caret 0 and focus elsewhere, whatever list is pressed.
    for (const char* list :
         {"lstCommands:FROM", "lstConnectors:AND", "lstOperators:=", "lstFields:Age", "lstTables:Person"})
        QTest::addRow("right press on %s undoes", list)
            << QStringLiteral("lstCommands:SELECT|lstFields:Name|") + QString::fromLatin1(list) +
                   QStringLiteral(":R")
            << QStringLiteral("SELECT ") << 0 << false;
    QTest::newRow("right press before any insertion empties")
        << QStringLiteral("lstFields:Name:R") << QString() << 0 << false;
}

void TestComposeController::pressesInsertTheirItems() {
    QFETCH(QString, presses);
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(bool, focused);
    Window window;
    QVERIFY(window.start());
    // Focus starts on the data-source list, so focus found on txtSQL afterwards shows that a press
    // moved it there.
    window.ui().lstDataSources->setFocus();
    for (const QString& press : presses.split(QLatin1Char('|'))) {
        // Only whether a press has a third part matters: any third part picks the right button.
        const QStringList parts = press.split(QLatin1Char(':'));
        window.press(parts[0], parts[1], parts.size() > 2 ? Qt::RightButton : Qt::LeftButton);
    }
    QCOMPARE(window.ui().txtSQL->text(), text);
    QCOMPARE(window.ui().txtSQL->caret(), caret);
    QCOMPARE(QApplication::focusWidget() == window.ui().txtSQL, focused);
}

// Undo on an empty box leaves it empty.
void TestComposeController::undoFromTheEditMenu() {
    Window window;
    QVERIFY(window.start());
    window.ui().mnuUndo->trigger();
    QCOMPARE(window.ui().txtSQL->text(), QString());

    window.press(QStringLiteral("lstCommands"), QStringLiteral("SELECT * FROM"));
    window.press(QStringLiteral("lstTables"), QStringLiteral("Person"));
    const QString afterFrom = sql(QStringLiteral("SELECT * ↵FROM "));
    // Undoing twice gives the same text, so undo reaches back one insertion only, and each undo
    // puts the caret at 0.
    for (int i = 0; i < 2; ++i) {
        window.ui().mnuUndo->trigger();
        QCOMPARE(window.ui().txtSQL->text(), afterFrom);
        QCOMPARE(window.ui().txtSQL->caret(), 0);
    }
    // After an undo the caret is at the start, so the next item goes at the end.
    window.press(QStringLiteral("lstTables"), QStringLiteral("Updates"));
    QCOMPARE(window.ui().txtSQL->text(), sql(QStringLiteral("SELECT * ↵FROM Updates ")));
    // With the caret at 0 the table still goes at the end: 9 for "SELECT * ", 2 for CR LF and 13
    // for "FROM Updates " give caret 24.
    QCOMPARE(window.ui().txtSQL->caret(), 24);
}

// ran is true for the commands, connectors and operators lists only: a press there lets queued
// calls run before it returns, a press on fields or tables does not.
void TestComposeController::palettePressesLetPendingEventsRun_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("ran");
    QTest::newRow("commands") << QStringLiteral("lstCommands") << QStringLiteral("SELECT") << true;
    QTest::newRow("connectors") << QStringLiteral("lstConnectors") << QStringLiteral("AND") << true;
    QTest::newRow("operators") << QStringLiteral("lstOperators") << QStringLiteral("=") << true;
    QTest::newRow("fields") << QStringLiteral("lstFields") << QStringLiteral("Age") << false;
    QTest::newRow("tables") << QStringLiteral("lstTables") << QStringLiteral("Person") << false;
}

void TestComposeController::palettePressesLetPendingEventsRun() {
    QFETCH(QString, list);
    QFETCH(QString, item);
    QFETCH(bool, ran);
    Window window;
    QVERIFY(window.start());
    window.ui().txtSQL->setText(QStringLiteral("SELECT "));
    bool pendingRan = false;
    // Queued before the press, the lambda runs only if handling the press lets the event loop
    // deliver queued calls.
    QMetaObject::invokeMethod(
        &window.frm, [&pendingRan] { pendingRan = true; }, Qt::QueuedConnection);
    window.press(list, item);
    QCOMPARE(pendingRan, ran);
}

void TestComposeController::tablePressIsAnnouncedAfterItsHandling() {
    Window window;
    QVERIFY(window.start());
    QStringList textsSeen;
    // The lambda, with the window as context, records the box text at the moment of each emission,
    // so the list shows what the handling had already done.
    QObject::connect(&window.frm.composeController(), &app::ComposeController::tablePressed, &window.frm,
                     [&] { textsSeen << window.ui().txtSQL->text(); });
    window.press(QStringLiteral("lstCommands"), QStringLiteral("SELECT * FROM"));
    window.press(QStringLiteral("lstFields"), QStringLiteral("Name"));
    // Presses on the commands and fields lists emit nothing.
    QVERIFY(textsSeen.isEmpty());
    window.press(QStringLiteral("lstTables"), QStringLiteral("Person"));
    window.press(QStringLiteral("lstTables"), QStringLiteral("Person"), Qt::RightButton);
    // After FROM the field goes in without a comma; the right press on a table is announced too,
    // and the text recorded is the one after its undo.
    const QStringList expected{sql(QStringLiteral("SELECT * ↵FROM Name Person ")),
                               sql(QStringLiteral("SELECT * ↵FROM Name "))};
    QCOMPARE(textsSeen, expected);
    // An empty text refuses the table, and the press is still announced.
    window.ui().txtSQL->setText(QString());
    window.press(QStringLiteral("lstTables"), QStringLiteral("Updates"));
    // A third emission although the empty text refused the table.
    QCOMPARE(textsSeen.size(), 3);
}

void TestComposeController::anyTextInTheBoxComposes_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("expected");
    // Each copy has 33 characters, so 32768 copies make 1081344; the expected texts drop each
    // blank line and shrink each run of blanks to one, keeping the CR LF breaks.
    const QString lines = QStringLiteral("SELECT Name\r\n\r\n  FROM   Person \r\n").repeated(1 << 15);
    QTest::newRow("empty") << QString() << 0 << QStringLiteral("SELECT Age ");
    QTest::newRow("1 MB, caret at the start")
        << lines << 0
        << QStringLiteral("SELECT Name\r\n FROM Person \r\n").repeated(1 << 15) + QStringLiteral("Age ");
    // Caret 13 is just past the first "SELECT Name" and its CR LF; Age lands there, so only the
    // first of the 32768 copies differs from the rest.
    QTest::newRow("1 MB, caret inside")
        << lines << 13
        << QStringLiteral("SELECT Name\r\nAge \r\n FROM Person \r\n") +
               QStringLiteral("SELECT Name\r\n FROM Person \r\n").repeated((1 << 15) - 1);
    // The caret counts UTF-16 units: 7 for "SELECT ", 6 for "Größe,", 1 blank, 2 for the two
    // ideographs, 2 for the emoji's surrogate pair and 1 blank make 19, the end.
    QTest::newRow("unicode") << QStringLiteral("SELECT Größe, 名前😀 ") << 19
                             << QStringLiteral("SELECT Größe, 名前😀 Age ");
    QTest::newRow("tabs") << QStringLiteral("SELECT\tName\t") << 12 << QStringLiteral("SELECT\tName\tAge ");
    // Caret 0 again sends the field to the end, and the lone CR is written back as CR LF.
    QTest::newRow("lone CR becomes a line break")
        << QStringLiteral("SELECT a\rb") << 0 << QStringLiteral("SELECT a\r\nbAge ");
    QTest::newRow("lone LF becomes a line break")
        << QStringLiteral("SELECT\nName ") << 13 << QStringLiteral("SELECT\r\nName Age ");
}

void TestComposeController::anyTextInTheBoxComposes() {
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(QString, expected);
    Window window;
    QVERIFY(window.start());
    window.ui().txtSQL->setText(text);
    window.ui().txtSQL->setCaret(caret);
    // On an empty box the field is refused first; SELECT then gives it something to follow.
    if (text.isEmpty()) {
        window.press(QStringLiteral("lstFields"), QStringLiteral("Age"));
        QCOMPARE(window.ui().txtSQL->text(), QString());
        window.press(QStringLiteral("lstCommands"), QStringLiteral("SELECT"));
    }
    window.press(QStringLiteral("lstFields"), QStringLiteral("Age"));
    QCOMPARE(window.ui().txtSQL->text(), expected);
}

void TestComposeController::highlightingLeavesTextCaretAndUndoAlone() {
    // What the user sees of the SQL text box after each step, once with highlighting and
    // once without.
    auto session = [](bool highlighted, bool& styled) {
        Window window;
        if (!window.start())
            return QStringList{QStringLiteral("not started")};
        // The only difference between the two runs.
        window.ui().mnuSqlHighlighting->setChecked(highlighted);
        platform::TextBox* box = window.ui().txtSQL;
        QStringList seen;
        // Records text, caret, selection start and length, and whether undo and redo are
        // available, each bool printed as 1 or 0.
        auto look = [&] {
            seen << QStringLiteral("%1|%2|%3+%4|undo %5 redo %6")
                        .arg(box->text())
                        .arg(box->caret())
                        .arg(box->selStart())
                        .arg(box->selLength())
                        .arg(box->document()->isUndoAvailable())
                        .arg(box->document()->isRedoAvailable());
        };
        box->setFocus();
        // The typed text opens a comment, so every insertion that follows lands inside it.
        QTest::keyClicks(box, QStringLiteral("/* typed"));
        look();
        for (const char* press :
             {"lstCommands:SELECT", "lstFields:Name", "lstConnectors:COUNT(*)", "lstCommands:FROM",
              "lstTables:Person", "lstCommands:WHERE", "lstFields:Age", "lstOperators:=", "lstOperators:'"}) {
            const QStringList parts = QString::fromLatin1(press).split(QLatin1Char(':'));
            window.press(parts[0], parts[1]);
            look();
        }
        // The apostrophe leaves a string literal open at the end of the text.
        QTest::keyClicks(box, QStringLiteral("it's 12"));
        look();
        box->setSelection(3, 5);
        look();
        // Ctrl+Z is the box's own undo; the menu undo that follows is the window's.
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        look();
        window.ui().mnuUndo->trigger();
        look();
        // ORs over every block, so one styled block anywhere is enough.
        for (QTextBlock b = box->document()->begin(); b.isValid(); b = b.next())
            styled = styled || !b.layout()->formats().isEmpty();
        return seen;
    };
    bool styledWithout = false, styledWith = false;
    const QStringList without = session(false, styledWithout);
    const QStringList with = session(true, styledWith);
    QVERIFY(!styledWithout);
    QVERIFY(styledWith);
    // Every snapshot must match, so highlighting changed none of text, caret, selection, undo or
    // redo.
    QCOMPARE(with, without);
}

QTEST_MAIN(TestComposeController)
#include "tst_composecontroller.moc"
