/*
 * Checks the undo history of the main window's SQL box. Each change the program makes to the text,
 * by a list click, button or menu entry, must be one step that Ctrl+Z takes back and that
 * Ctrl+Shift+Z or Ctrl+Y puts back again, while the program's own Undo entry still works. Showing
 * another query slot, by New, Copy New, the spinner or Load Queries, must leave no history at all.
 * Window answers table columns and the Fill Grid probe without a server, and Fixture builds the
 * started window each test uses.
 */
#include "app/frmmain.h"
#include "platform/clipboard.h"
#include "platform/listbox.h"
#include "platform/spinbutton.h"
#include "platform/textbox.h"
#include "store/localstore.h"
#include "support/inmodal.h"
#include "support/testservices.h"
#include "support/unlockedwindow.h"

#include <QAction>
#include <QDateTime>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

namespace {

// The main window with a table's columns and the Fill Grid probe answered without a server.
class Window : public app::FrmMain {
public:
    using FrmMain::FrmMain;

    // Gives the same three columns for any table index, so the column-based actions have fields to
    // write without a connection.
    platform::Result<std::vector<codegen::Column>> columnsOfTable(int) override {
        return std::vector<codegen::Column>{{u"ID"_s, 4}, {u"Name"_s, 12}, {u"Age"_s, 4}};
    }
    // Answers 3 for any SQL text, as many columns as columnsOfTable gives.
    platform::Result<int> probeColumnCount(const QString&) override { return 3; }
};

// A started, unlocked window with table Person and its fields listed and selected, and
// clip text of VB statements.
struct Fixture {
    // Declared first: members are built in declaration order, and window is constructed from
    // services.
    testsupport::TestServices services;
    Window window{services};
    app::MainWindowUi& ui = window.ui();
    platform::TextBox& box = *ui.txtSQL;

    Fixture() {
        if (!window.startUp())
            qFatal("start-up failed");
        // enableButtons turns on the controls that start-up alone leaves off, so the tests can
        // click each one.
        window.enableButtons();
        ui.lstTables->addEntry(u"Person"_s, 0);
        ui.lstFields->addEntry(u"Name"_s);
        ui.lstFields->addEntry(u"Age"_s);
        ui.lstTables->selectIndex(0);
        ui.lstFields->selectIndex(0);
        // Clip text of two VB lines building strSQL, for mnuPasteFromVBCodeToSQL.
        services.clipboard->setText(u"\tstrSQL = \"SELECT *\"\r\n\tstrSQL = strSQL & \"FROM Person\"\r\n"_s);
    }

    // Finds the list by its object name and presses the named entry with the given button.
    void press(const QString& list, const QString& entry, Qt::MouseButton button = Qt::LeftButton) {
        testsupport::pressEntry(*window.findChild<platform::ListBox*>(list), entry, button);
    }
    // Focus and the cursor at the end first, so the keys append rather than landing where the
    // program left the cursor.
    void typeAtEnd(const QString& text) {
        box.setFocus();
        box.moveCursor(QTextCursor::End);
        QTest::keyClicks(&box, text);
    }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
        box.setFocus();
        QTest::keyClick(&box, key, modifiers);
    }
};

const Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
const Qt::KeyboardModifiers kCtrlShift = Qt::ControlModifier | Qt::ShiftModifier;

} // namespace

class TestSqlUndo : public QObject {
    Q_OBJECT
private slots:
    void everyProgramChangeIsOneUndoStep_data();
    void everyProgramChangeIsOneUndoStep();
    void showingAnotherSlotStartsAFreshHistory_data();
    void showingAnotherSlotStartsAFreshHistory();
};

void TestSqlUndo::everyProgramChangeIsOneUndoStep_data() {
    // A button or menu entry by name, or an entry of a list ("list:entry", "right:list:entry").
    QTest::addColumn<QString>("action");
    // Each row is one kind of program change; "lstOperators:=" splits into a list and an entry
    // like the others.
    for (const char* action :
         {"lstCommands:WHERE", "lstFields:Age", "lstTables:Person", "lstConnectors:AND",
          "lstOperators:=", "right:lstFields:Age", "mnuUndo", "cmdListRecords", "mnuCount", "cmdGetCount",
          "mnuCountByDesc", "mnuSelect", "mnuInsert", "mnuUpdate", "mnuAddUpdate", "mnuFillGrid",
          "mnuPasteFromVBCodeToSQL", "cmdClear"})
        QTest::newRow(action) << QString::fromLatin1(action);
}

void TestSqlUndo::everyProgramChangeIsOneUndoStep() {
    QFETCH(QString, action);
    Fixture f;
    // Composed by clicks, then written on by hand: the text the action is about to replace.
    f.press(u"lstCommands"_s, u"SELECT"_s);
    f.press(u"lstFields"_s, u"Name"_s);
    f.typeAtEnd(u"-- mine, it's \"quoted\""_s);
    f.key(Qt::Key_Return, {});
    f.typeAtEnd(u"FROM Person\tp"_s);
    const QString before = f.box.text();
    // Return gives CRLF in the box's text, and the typed tab stays a tab character.
    QCOMPARE(before, u"SELECT Name -- mine, it's \"quoted\"\r\nFROM Person\tp"_s);

    // Three parts mean a right click on list parts[1], two a left click on list parts[0], and one
    // a control chosen by name; for example, "right:lstFields:Age" gives a right click on Age in
    // lstFields.
    const QStringList parts = action.split(u':');
    if (parts.size() == 3)
        f.press(parts[1], parts[2], Qt::RightButton);
    else if (parts.size() == 2)
        f.press(parts[0], parts[1]);
    else
        testsupport::choose(f.window, action);
    const QString after = f.box.text();
    QVERIFY(after != before);

    // Ctrl+Z takes back the whole action at once, Ctrl+Shift+Z redoes it, and Ctrl+Y does the same
    // after a second undo.
    f.key(Qt::Key_Z, kCtrl);
    QCOMPARE(f.box.text(), before);
    f.key(Qt::Key_Z, kCtrlShift);
    QCOMPARE(f.box.text(), after);
    f.key(Qt::Key_Z, kCtrl);
    f.key(Qt::Key_Y, kCtrl);
    QCOMPARE(f.box.text(), after);
    // The program's own undo still gives the text before the last insertion.
    f.ui.mnuUndo->trigger();
    // A left click on a list entry is itself the last insertion, so Undo gives before; after a
    // button, menu entry or right click it gives "SELECT ", the text the Name click was added to.
    QCOMPARE(f.box.text(), parts.size() == 2 ? before : u"SELECT "_s);
}

void TestSqlUndo::showingAnotherSlotStartsAFreshHistory_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("shown");
    QTest::newRow("New") << u"cmdNew"_s << QString();
    QTest::newRow("Copy New") << u"cmdCopyNew"_s << u"SELECT 2"_s;
    QTest::newRow("spinner down") << u"down"_s << u"SELECT 1"_s;
    QTest::newRow("Load Queries") << u"mnuLoadQueries"_s << u"SELECT 'saved'"_s;
}

void TestSqlUndo::showingAnotherSlotStartsAFreshHistory() {
    QFETCH(QString, control);
    QFETCH(QString, shown);
    Fixture f;
    // One saved set with a single slot, so Load Queries has an entry to pick.
    store::QuerySlot saved;
    saved.sqlText = u"SELECT 'saved'"_s;
    QVERIFY(f.window.store().saveQuerySet(u"saved"_s, QDateTime::currentDateTime(), {saved}).ok());
    // Slot one gets SELECT 1; New moves to another slot, which the list click and typing make
    // SELECT 2, leaving undo steps there.
    f.typeAtEnd(u"SELECT 1"_s);
    QTest::mouseClick(f.ui.cmdNew, Qt::LeftButton);
    f.press(u"lstCommands"_s, u"SELECT"_s);
    f.typeAtEnd(u"2"_s);
    QVERIFY(f.box.document()->isUndoAvailable());

    // Down goes back to SELECT 1, Copy New carries SELECT 2 into a new slot, New shows an empty
    // one, and Load Queries shows the saved text.
    if (control == u"down"_s) {
        QTest::mouseClick(f.ui.SpinButton1->downButton(), Qt::LeftButton);
    } else if (control == u"mnuLoadQueries"_s) {
        QVERIFY(testsupport::inModal(f.ui.mnuLoadQueries, [](QWidget& modal) {
            modal.findChild<platform::ListBox*>(u"lstQueryDesc"_s)->selectIndex(0);
            QTest::mouseClick(modal.findChild<QPushButton*>(u"cmdOK"_s), Qt::LeftButton);
        }));
    } else {
        QTest::mouseClick(f.window.findChild<QPushButton*>(control), Qt::LeftButton);
    }
    QCOMPARE(f.box.text(), shown);
    QVERIFY(!f.box.document()->isUndoAvailable());
    // With no history, both keys leave the shown text as it is.
    f.key(Qt::Key_Z, kCtrl);
    f.key(Qt::Key_Z, kCtrlShift);
    QCOMPARE(f.box.text(), shown);
    // No box was shown along the way.
    QCOMPARE(f.services.scripted.texts(), QStringList());
}

QTEST_MAIN(TestSqlUndo)
#include "tst_sqlundo.moc"
