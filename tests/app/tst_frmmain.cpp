/*
 * Checks the main window against its design tables and its start-up behaviour. `kControls` and
 * `kMenus` describe every control and menu entry. The data functions turn each table row into one
 * test row by index, and the table tests look those rows up on one shared window that is built but
 * never started. The other tests each build their own `TestServices` and `FrmMain`, call
 * `startUp()`, and then check locking, shortcuts, store errors, closing and resizing. Each window
 * takes its services by reference, so the services must outlive it.
 */
#include "app/frmmain.h"
#include "app/resultsgrid.h"
#include "exec/gridmodel.h"
#include "platform/listbox.h"
#include "platform/textbox.h"
#include "store/localstore.h"
#include "store/rawstore.h"
#include "support/testservices.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

// The shared fixture stays unstarted, so its geometry and captions are the designed ones, before
// `startUp()` can lay anything out again.
class TestFrmMain : public QObject {
    Q_OBJECT
private slots:
    // Builds the services first, because the window is constructed from a reference to them.
    void initTestCase();
    // Resets the window before the services, since the window still refers to them while it is
    // torn down.
    void cleanupTestCase();
    void startsLockedWithPalettesAndEmptyGrid();
    void everyControlAsDesigned_data();
    void everyControlAsDesigned();
    void everyMenuEntryAsDesigned_data();
    void everyMenuEntryAsDesigned();
    void menusHoldNoOtherEntries();
    void enableButtonsUnlocksExactlyTheLockedControls();
    void ctrlEIsTheExecuteActionEvenWhileLocked();
    void usualRunKeysAreTheExecuteActionToo_data();
    void usualRunKeysAreTheExecuteActionToo();
    void storeFileThatCannotServeEndsStartUpWithItsError_data();
    void storeFileThatCannotServeEndsStartUpWithItsError();
    void closingTheWindowClosesTheStore();
    void onlyTheTextBoxAndGridGrowWithTheWindow();

private:
    // One window as built, before start-up, for the tables of controls and menus.
    std::unique_ptr<testsupport::TestServices> m_services;
    // Built on `*m_services`; only the table-driven tests use it.
    std::unique_ptr<app::FrmMain> m_window;
};

// Unlike the shared fixture, this window runs `startUp()`, so the checks describe its state right
// after start-up.
void TestFrmMain::startsLockedWithPalettesAndEmptyGrid() {
    testsupport::TestServices services;
    app::FrmMain window(services);
    QVERIFY(window.startUp());
    auto& ui = window.ui();

    // The title is compared exactly, including the run of three spaces.
    QCOMPARE(window.windowTitle(), QStringLiteral("Quorvex   ...by Harrowgate, Inc."));
    // 11775 x 8100 twips of client area below the menu bar.
    QCOMPARE(window.centralWidget()->size(), QSize(785, 540));
    // List indexes are zero-based: `text(3)` is the fourth command in the palette.
    QCOMPARE(ui.lstCommands->count(), 18);
    QCOMPARE(ui.lstCommands->text(3), QStringLiteral("SELECT Top 100 * FROM"));
    QCOMPARE(ui.lstConnectors->count(), 18);
    QCOMPARE(ui.lstConnectors->text(13), QStringLiteral("LIKE '%%'"));
    QCOMPARE(ui.lstOperators->count(), 16);
    QCOMPARE(ui.lstOperators->text(15), QStringLiteral("= -1"));

    // The grid is sized before any query runs: 101 rows by 9 columns, each column 1248 wide.
    const exec::GridModel& grid = window.grid();
    QCOMPARE(grid.rows(), 101);
    QCOMPARE(grid.cols(), 9);
    for (int c = 0; c < 9; ++c)
        QCOMPARE(grid.columnWidth(c), 1248);
    // The query number starts at 1, and the time label shows its `MM:SS` placeholder until a
    // statement has run.
    QCOMPARE(ui.lblQueryNumber->text(), QStringLiteral("1"));
    QCOMPARE(ui.lblTimeDiff->text(), QStringLiteral("MM:SS"));
    QCOMPARE(ui.txtQueryTimeOut->text(), QStringLiteral("60"));
    // These checked states must agree with the `checked` flags in `kMenus`, which are tested on
    // the unstarted window.
    QVERIFY(ui.mnuStringPrefixTxt->isChecked());
    QVERIFY(!ui.mnuStringPrefixStr->isChecked());
    QVERIFY(!ui.mnuNormalCase->isChecked() && !ui.mnuUpperCase->isChecked() && !ui.mnuLowerCase->isChecked());
    QVERIFY(ui.mnuPortrait->isChecked());

    // Locked: only the data source list, Get Tables, the two text boxes, the slider, the grid
    // and Help are usable.
    for (QObject* control : ui.lockableControls()) {
        // The lockable list mixes widgets and actions, so the enabled state is read from whichever
        // of the two the object is.
        const bool enabled = qobject_cast<QWidget*>(control) ? qobject_cast<QWidget*>(control)->isEnabled()
                                                             : qobject_cast<QAction*>(control)->isEnabled();
        QVERIFY2(!enabled, qPrintable(control->objectName()));
    }
    // These controls are not in the lockable list and must stay usable while the window is locked.
    QVERIFY(ui.lstDataSources->isEnabled());
    QVERIFY(ui.cmdGetTables->isEnabled());
    QVERIFY(ui.txtSQL->isEnabled());
    QVERIFY(ui.mnuHelp->menuAction()->isEnabled());

    // Courier 12 offers only 10 and 12 point.
    QVERIFY(!ui.mnu8point->isEnabled() && !ui.mnu9point->isEnabled() && !ui.mnu11point->isEnabled());
    // The enabled sizes follow the font in use, which is 12 point Courier at start-up.
    QVERIFY(ui.mnu10point->isEnabled() && ui.mnu12point->isEnabled());

    // The three name lists end where the statement palette ends.
    const int paletteBottom = ui.lstCommands->geometry().bottom();
    // Only the bottom edges are compared, so each list may keep its own top and height.
    QCOMPARE(ui.lstDataSources->geometry().bottom(), paletteBottom);
    QCOMPARE(ui.lstTables->geometry().bottom(), paletteBottom);
    QCOMPARE(ui.lstFields->geometry().bottom(), paletteBottom);
}

namespace {

// `None` means the test leaves that control's alignment unchecked.
enum class Align { None, Left, Right };

// One designed control. Positions and sizes are in twips and are divided by 15 to get pixels. A
// null font skips the font check, and the caption is compared only for buttons and labels.
struct ControlRow {
    const char* name;
    const char* kind;
    int left, top, width, height;
    const char* caption;
    const char* tooltip;
    Align align;
    const char* font;
    int pointSize;
};

// Every control of the main window as it is designed, positions and sizes in twips.
const ControlRow kControls[] = {
    {"cmdGetTables", "QPushButton", 120, 120, 975, 315, "Get &Tables",
     "Retrieve the tables out of the selected database and puts them in the table list.", Align::None,
     nullptr, 0},
    {"cmdGetFields", "QPushButton", 1800, 120, 915, 315, "Get &Fields",
     "Retrieve the fields out of the selected table and puts them in the field list.", Align::None, nullptr,
     0},
    {"cmdListRecords", "QPushButton", 3840, 120, 1035, 315, "List Records",
     "List the first 100 records of the current table.  Creates the SQL and automatically executes it.",
     Align::None, nullptr, 0},
    {"cmdCount", "QPushButton", 4980, 120, 615, 315, "Count",
     "Get a record count of the selected table. Creates the SQL and automatically executes it.", Align::None,
     nullptr, 0},
    {"cmdGetCount", "QPushButton", 5700, 120, 975, 315, "Count By",
     "Creates and SQL Query for getting the count for a \"group by\" clause on the selected field, in the "
     "order "
     "of that field ascending.",
     Align::None, nullptr, 0},
    {"cmdGetCountDesc", "QPushButton", 6720, 120, 1215, 315, "Count By Desc",
     "Creates and SQL Query for getting the count for a \"group by\" clause on the selected field, sorted in "
     "the "
     "order of the count descending. ",
     Align::None, nullptr, 0},
    {"lstDataSources", "platform::ListBox", 120, 480, 1575, 2205, "", "", Align::None, nullptr, 0},
    {"lstTables", "platform::ListBox", 1800, 480, 3795, 2205, "", "", Align::None, nullptr, 0},
    {"lstFields", "platform::ListBox", 5700, 480, 2235, 2205, "", "", Align::None, nullptr, 0},
    {"lstCommands", "platform::ListBox", 8040, 0, 1875, 2760, "", "", Align::None, "Small Fonts", 6},
    {"lstConnectors", "platform::ListBox", 10020, 0, 1095, 2760, "", "", Align::None, "Small Fonts", 6},
    {"lstOperators", "platform::ListBox", 11220, 0, 375, 2460, "", "", Align::None, "Small Fonts", 6},
    {"cmdView", "QPushButton", 11220, 2520, 495, 315, "View", "View SQL text on a larger screen", Align::None,
     nullptr, 0},
    {"lblFontSize", "QLabel", 9720, 2820, 675, 195, "FontSize", "", Align::Right, nullptr, 0},
    {"Slider1", "QSlider", 10440, 2820, 795, 255, "", "", Align::None, nullptr, 0},
    {"SpinButton1", "platform::SpinButton", 11340, 2880, 315, 495, "",
     "Advance Query Number to Scroll through Queries", Align::None, nullptr, 0},
    {"Label1(0)", "QLabel", 180, 3060, 375, 255, "SQL", "", Align::Left, nullptr, 0},
    {"cmdExecuteSQL", "QPushButton", 660, 3000, 1095, 315, "&Execute SQL",
     "Executes the SQL Query in the text box", Align::None, nullptr, 0},
    {"cmdStop", "QPushButton", 1860, 3000, 615, 315, "&Stop", "Cancels the query", Align::None, nullptr, 0},
    {"cmdNew", "QPushButton", 2580, 3000, 615, 315, "&New", "Create a new query.", Align::None, nullptr, 0},
    {"cmdCopyNew", "QPushButton", 3300, 3000, 915, 315, "&Copy New",
     "Copy the SQL Query in the text box below to a new query.", Align::None, nullptr, 0},
    {"cmdClear", "QPushButton", 4320, 3000, 615, 315, "C&lear",
     "Clears the SQL text box. A second click on clear will clear grid.", Align::None, nullptr, 0},
    {"Label1(1)", "QLabel", 5160, 2940, 615, 195, "TimeOut", "", Align::Left, nullptr, 0},
    {"txtQueryTimeOut", "QLineEdit", 5160, 3120, 615, 255, "", "", Align::Right, nullptr, 0},
    {"Label1(2)", "QLabel", 5820, 3180, 435, 195, "secs", "", Align::Left, nullptr, 0},
    {"cmdCopySQLToVBCode", "QPushButton", 6300, 3000, 1395, 315, "Copy SQL To VB",
     "Converts SQL to a VB Code string and copies it to the clipboard for pasting into a VB program.",
     Align::None, nullptr, 0},
    {"cmdCopy", "QPushButton", 7800, 3000, 555, 315, "Copy",
     "Copies whatever is in the text box to the clipboard for pasting into another program.", Align::None,
     nullptr, 0},
    {"lblTime", "QLabel", 8340, 3120, 555, 195, "Time:", "", Align::Right, nullptr, 0},
    {"lblTimeDiff", "QLabel", 9000, 3120, 675, 195, "MM:SS", "", Align::Left, nullptr, 0},
    {"lblQuery", "QLabel", 10020, 3180, 675, 195, "Query #", "", Align::Right, nullptr, 0},
    {"lblQueryNumber", "QLabel", 10860, 3180, 375, 195, "", "", Align::Left, nullptr, 0},
    {"txtSQL", "platform::TextBox", 60, 3420, 11655, 1755, "", "", Align::None, "Courier", 12},
    {"Grid1", "app::ResultsGrid", 120, 5280, 11595, 2775, "", "", Align::None, nullptr, 0},
};

// One menu entry; `name` is the object name of either a `QMenu` or a `QAction`.
struct MenuRow {
    const char* name;
    // The menu it is in; empty for the menus of the menu bar.
    const char* parent;
    const char* caption;
    bool checked;
};

// The menu bar top to bottom, each entry in the order of its menu.
const MenuRow kMenus[] = {
    {"mnuFile", "", "&File", false},
    {"mnuDataSourceNames", "mnuFile", "&DataSource Names", false},
    {"mnuTableFilters", "mnuFile", "&Table Filters", false},
    {"mnuSaveQueries", "mnuFile", "&Save Queries", false},
    {"mnuLoadQueries", "mnuFile", "&Load Queries", false},
    {"mnuSaveGridAsCsv", "mnuFile", "Save Grid As CSV...", false},
    {"mnuPrint", "mnuFile", "&Print", false},
    {"mnuPrinterProperties", "mnuFile", "P&rinter Properties", false},
    {"mnuPortrait", "mnuPrinterProperties", "Portrait", true},
    {"mnuLandscape", "mnuPrinterProperties", "Landscape", false},
    {"mnuExit", "mnuFile", "E&xit", false},
    {"mnuEdit", "", "&Edit", false},
    {"mnuUndo", "mnuEdit", "Undo (Right-Click Listboxes)", false},
    {"mnuCopySQLToVBCode", "mnuEdit", "Copy SQL To VB Code", false},
    {"mnuPasteFromVBCodeToSQL", "mnuEdit", "Paste From VB Code To SQL", false},
    {"mnuCopyGrid", "mnuEdit", "Copy Grid ", false},
    {"mnuCopyGridToText", "mnuEdit", "Copy Grid To Text", false},
    {"mnuPreferences", "", "&Preferences", false},
    {"mnuFontName", "mnuPreferences", "Font Name", false},
    {"mnuFontNameArial", "mnuFontName", "Arial", false},
    {"mnuFontNameCourier", "mnuFontName", "Courier", true},
    {"mnuFontSize", "mnuPreferences", "Font Size", false},
    {"mnu8point", "mnuFontSize", "8 point", false},
    {"mnu9point", "mnuFontSize", "9 point", false},
    {"mnu10point", "mnuFontSize", "10 point", false},
    {"mnu11point", "mnuFontSize", "11 point", false},
    {"mnu12point", "mnuFontSize", "12 point", true},
    {"mnuCase", "mnuPreferences", "&Case", false},
    {"mnuNormalCase", "mnuCase", "&Normal Case", false},
    {"mnuUpperCase", "mnuCase", "&Upper Case", false},
    {"mnuLowerCase", "mnuCase", "&Lower Case", false},
    {"mnuSqlHighlighting", "mnuPreferences", "SQL &Highlighting", true},
    {"mnuSQLGen", "", "&SQL", false},
    {"mnuListRecords", "mnuSQLGen", "List Records", false},
    {"mnuCount", "mnuSQLGen", "Count", false},
    {"mnuCountBy", "mnuSQLGen", "Count By", false},
    {"mnuCountByDesc", "mnuSQLGen", "Count By Desc", false},
    {"mnuVBCodeGenerator", "", "&VB", false},
    {"mnuSelect", "mnuVBCodeGenerator", "Select", false},
    {"mnuInsert", "mnuVBCodeGenerator", "Insert", false},
    {"mnuUpdate", "mnuVBCodeGenerator", "Update", false},
    {"mnuAddUpdate", "mnuVBCodeGenerator", "Add/Update", false},
    {"mnuFillGrid", "mnuVBCodeGenerator", "Fill Grid", false},
    {"mnuStringPrefix", "mnuVBCodeGenerator", "String Prefix", false},
    {"mnuStringPrefixTxt", "mnuStringPrefix", "txt", true},
    {"mnuStringPrefixStr", "mnuStringPrefix", "str", false},
    {"mnuHelp", "", "Help", false},
    {"menHelpContents", "mnuHelp", "Help Contents", false},
    {"mnuAbout", "mnuHelp", "About Quorvex", false},
    {"mnuContactUs", "mnuHelp", "Contact Us", false},
};

// The actions a menu shows, in order: the menu bar's for an empty name.
QList<QAction*> actionsOf(QMainWindow& window, const QString& menu) {
    // The empty name stands for the menu bar, which is what the table uses as the parent of the
    // top-level menus.
    if (menu.isEmpty())
        return window.menuBar()->actions();
    // An unknown menu yields an empty list, so a later `indexOf` gives -1 and the comparison fails
    // instead of crashing.
    auto* m = window.findChild<QMenu*>(menu);
    return m ? m->actions() : QList<QAction*>();
}

// The entry of the table named so: a menu's own action for a menu or submenu.
QAction* menuEntry(QMainWindow& window, const QString& name) {
    // Menus are tried first, because a menu's text, checked state and place in its parent live on
    // its `menuAction()`.
    if (auto* menu = window.findChild<QMenu*>(name))
        return menu->menuAction();
    return window.findChild<QAction*>(name);
}

} // namespace

// Creates the window without calling `startUp()`.
void TestFrmMain::initTestCase() {
    m_services = std::make_unique<testsupport::TestServices>();
    m_window = std::make_unique<app::FrmMain>(*m_services);
}

// Same teardown order as the members need: the window first, then its services.
void TestFrmMain::cleanupTestCase() {
    m_window.reset();
    m_services.reset();
}

// Each row carries only an index into `kControls` and is named after the control, so a failure
// names the control.
void TestFrmMain::everyControlAsDesigned_data() {
    QTest::addColumn<int>("row");
    for (int i = 0; i < int(std::size(kControls)); ++i)
        QTest::newRow(kControls[i].name) << i;
}

// Compares one designed control with the real widget: its class, parent, geometry, tooltip, then
// the details that depend on its kind.
void TestFrmMain::everyControlAsDesigned() {
    QFETCH(int, row);
    const ControlRow& c = kControls[row];
    // `findChild` searches the whole tree by object name; names such as `Label1(0)` are the
    // literal object names.
    auto* control = m_window->findChild<QWidget*>(QString::fromLatin1(c.name));
    QVERIFY(control);
    // `inherits` takes the fully qualified class name, which is why the table spells out
    // `platform::` and `app::`.
    QVERIFY2(control->inherits(c.kind), control->metaObject()->className());
    // Every designed control must be a direct child of the central widget; a control nested in
    // another container would fail here.
    QCOMPARE(control->parentWidget(), m_window->centralWidget());
    // Integer division by 15 turns twips into pixels: `cmdGetTables` at 120, 120, 975, 315 becomes
    // `QRect(8, 8, 65, 21)`.
    QCOMPARE(control->geometry(), QRect(c.left / 15, c.top / 15, c.width / 15, c.height / 15));
    // Rows with an empty tooltip require the control to have none at all.
    QCOMPARE(control->toolTip(), QString::fromUtf8(c.tooltip));

    // `alignment` starts empty and is set only for labels and line edits, so a row giving an
    // alignment for any other kind fails the check below.
    const QString caption = QString::fromUtf8(c.caption);
    Qt::Alignment alignment;
    // The branches test the kinds in order and only the first match applies.
    if (auto* button = qobject_cast<QPushButton*>(control)) {
        QCOMPARE(button->text(), caption);
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        QCOMPARE(label->text(), caption);
        alignment = label->alignment();
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        alignment = edit->alignment();
    } else if (auto* slider = qobject_cast<QSlider*>(control)) {
        // The font-size slider is horizontal, runs from 1 to 7 and starts at 7.
        QCOMPARE(slider->orientation(), Qt::Horizontal);
        QCOMPARE(slider->minimum(), 1);
        QCOMPARE(slider->maximum(), 7);
        QCOMPARE(slider->value(), 7);
    } else if (auto* text = qobject_cast<platform::TextBox*>(control)) {
        // The SQL box always shows its vertical scroll bar and is editable.
        QCOMPARE(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QVERIFY(!text->isReadOnly());
    } else {
        // List boxes, the spin button and the grid show no caption, so their rows must leave it
        // empty.
        QVERIFY2(caption.isEmpty(), "a caption for a control that shows none");
    }
    // Only the horizontal bits are compared, so a vertical alignment may be set as well.
    if (c.align != Align::None)
        QCOMPARE(alignment & Qt::AlignHorizontal_Mask,
                 c.align == Align::Right ? Qt::AlignRight : Qt::AlignLeft);
    // A control whose row gives no font is not checked for one.
    if (c.font) {
        QCOMPARE(control->font().family(), QString::fromLatin1(c.font));
        QCOMPARE(control->font().pointSize(), c.pointSize);
    }
}

// Rows are indexes into `kMenus`, named after each entry.
void TestFrmMain::everyMenuEntryAsDesigned_data() {
    QTest::addColumn<int>("row");
    for (int i = 0; i < int(std::size(kMenus)); ++i)
        QTest::newRow(kMenus[i].name) << i;
}

// Checks one menu entry's caption, checked state and visibility, and its position within its
// parent.
void TestFrmMain::everyMenuEntryAsDesigned() {
    QFETCH(int, row);
    const MenuRow& m = kMenus[row];
    // For a menu or submenu this is the menu's own action, so its caption and position are those
    // shown in the parent.
    QAction* entry = menuEntry(*m_window, QString::fromLatin1(m.name));
    QVERIFY(entry);
    QCOMPARE(entry->text(), QString::fromUtf8(m.caption));
    QCOMPARE(entry->isChecked(), m.checked);
    // Entries hidden at construction would fail even though they exist.
    QVERIFY(entry->isVisible());

    // Its place: after the entries listed before it in the same menu.
    const QString parent = QString::fromLatin1(m.parent);
    // The expected index is the number of earlier rows with the same parent. For `mnuExit` (row
    // 10, parent `mnuFile`), rows 1 to 7 count and rows 8 and 9 belong to `mnuPrinterProperties`,
    // so it must be at index 7.
    int place = 0;
    for (int i = 0; i < row; ++i)
        place += parent == QLatin1String(kMenus[i].parent) ? 1 : 0;
    // `actions()` also lists separators, so a separator placed before the entry would shift its
    // index and fail.
    QCOMPARE(actionsOf(*m_window, parent).indexOf(entry), place);
}

// Makes sure the menus contain nothing beyond the table, such as separators or extra entries. Only
// menus that appear as a parent in `kMenus` are walked.
void TestFrmMain::menusHoldNoOtherEntries() {
    // Starts with the empty name, so the menu bar is checked first.
    QStringList menus{QString()};
    for (const MenuRow& m : kMenus)
        if (!menus.contains(QLatin1String(m.parent)))
            menus << QString::fromLatin1(m.parent);
    for (const QString& menu : menus) {
        // The table's entries for this menu, in table order.
        QStringList expected;
        for (const MenuRow& m : kMenus)
            if (menu == QLatin1String(m.parent))
                expected << QString::fromLatin1(m.name);
        // For the menu bar these are the menus' own actions, so each of them must carry its menu's
        // object name.
        QStringList shown;
        for (QAction* action : actionsOf(*m_window, menu))
            shown << action->objectName();
        // Compares order and count together: an entry that is missing, extra or out of place fails
        // here.
        QCOMPARE(shown, expected);
    }
}

// Starts the window, which leaves it locked, and expects `enableButtons()` to turn on every one of
// the 24 lockable controls.
void TestFrmMain::enableButtonsUnlocksExactlyTheLockedControls() {
    testsupport::TestServices services;
    app::FrmMain window(services);
    QVERIFY(window.startUp());
    const auto controls = window.ui().lockableControls();
    QCOMPARE(controls.size(), 24);
    window.enableButtons();
    for (QObject* control : controls) {
        const bool enabled = qobject_cast<QWidget*>(control) ? qobject_cast<QWidget*>(control)->isEnabled()
                                                             : qobject_cast<QAction*>(control)->isEnabled();
        QVERIFY2(enabled, qPrintable(control->objectName()));
    }
}

// Ctrl+E must fire the Execute SQL action even while the window is locked, from any focused
// widget, and only with exactly those modifiers.
void TestFrmMain::ctrlEIsTheExecuteActionEvenWhileLocked() {
    testsupport::TestServices services;
    app::FrmMain window(services);
    QVERIFY(window.startUp());
    // Key clicks reach shortcuts only once the window is shown and active.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    QSignalSpy spy(window.executeSqlAction(), &QAction::triggered);
    window.ui().txtSQL->setFocus();
    QTest::keyClick(window.ui().txtSQL, Qt::Key_E, Qt::ControlModifier);
    // Ctrl+Shift+E leaves the count at 1, so extra modifiers do not match.
    QCOMPARE(spy.count(), 1);
    QTest::keyClick(window.ui().txtSQL, Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(spy.count(), 1);
    // A second widget proves the shortcut belongs to the window, not to the text box.
    window.ui().txtQueryTimeOut->setFocus();
    QTest::keyClick(window.ui().txtQueryTimeOut, Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(spy.count(), 2);
}

// `runs` is how often the action fires for one press; each row presses its key twice.
void TestFrmMain::usualRunKeysAreTheExecuteActionToo_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("runs");
    QTest::newRow("Ctrl+Return") << int(Qt::Key_Return) << int(Qt::ControlModifier) << 1;
    QTest::newRow("Ctrl+Enter on the keypad")
        << int(Qt::Key_Enter) << int(Qt::ControlModifier | Qt::KeypadModifier) << 1;
    QTest::newRow("F5") << int(Qt::Key_F5) << int(Qt::NoModifier) << 1;
    QTest::newRow("Ctrl+Shift+Return")
        << int(Qt::Key_Return) << int(Qt::ControlModifier | Qt::ShiftModifier) << 0;
    // Escape is pressed while no statement is running and must not start one.
    QTest::newRow("Escape while idle") << int(Qt::Key_Escape) << int(Qt::NoModifier) << 0;
}

// Presses the key once while locked from the SQL box, then once after unlocking from the timeout
// box.
void TestFrmMain::usualRunKeysAreTheExecuteActionToo() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, runs);
    testsupport::TestServices services;
    app::FrmMain window(services);
    QVERIFY(window.startUp());
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QSignalSpy spy(window.executeSqlAction(), &QAction::triggered);
    auto* sql = window.ui().txtSQL;
    sql->setText(QStringLiteral("SELECT 1"));
    sql->setFocus();
    // With the caret inside the text, Return or Enter reaching the box would change the text; the
    // text check below catches that.
    sql->setCaret(6);
    // Locked, then unlocked: the keys work in both, from the SQL text box and elsewhere.
    QTest::keyClick(sql, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    window.enableButtons();
    QTest::keyClick(window.ui().txtQueryTimeOut, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // One press in each state, so a key that fires gives two triggers.
    QCOMPARE(spy.count(), 2 * runs);
    // When the action fires, the key itself must not have reached the text box.
    if (runs > 0)
        QCOMPARE(sql->text(), QStringLiteral("SELECT 1"));
    // Each triggered run leaves exactly one text in the scripted services, and keys that do not
    // fire leave none.
    QCOMPARE(services.scripted.texts().size(), 2 * runs);
}

// Each row names a fault to set up on the store file, whether start-up succeeds, and how the one
// reported message starts.
void TestFrmMain::storeFileThatCannotServeEndsStartUpWithItsError_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("starts");
    QTest::addColumn<QString>("message");
    // Messages are matched with `startsWith`, so the trailing space still allows any text after
    // the number.
    QTest::newRow("missing") << QStringLiteral("missing") << false << QStringLiteral("Error No: 14 ");
    QTest::newRow("a folder") << QStringLiteral("folder") << false << QStringLiteral("Error No: 14 ");
    QTest::newRow("not a database") << QStringLiteral("garbage") << false
                                    << QStringLiteral("Error No: 26 file is not a database");
    QTest::newRow("an empty file") << QStringLiteral("empty") << false << QStringLiteral("Error No: 26 ");
    QTest::newRow("locked by another program")
        << QStringLiteral("locked") << false << QStringLiteral("Error No: 5 database is locked");
    // Reading is all start-up does; writing reports its own error later.
    QTest::newRow("read-only") << QStringLiteral("read-only") << true << QString();
}

// Damages or blocks the store file in the chosen way, then starts the window and checks the result
// and the message.
void TestFrmMain::storeFileThatCannotServeEndsStartUpWithItsError() {
    QFETCH(QString, fault);
    QFETCH(bool, starts);
    QFETCH(QString, message);
    testsupport::TestServices services;
    const QString path = services.storePath;
    std::unique_ptr<testsupport::RawStore> otherProgram;
    std::unique_ptr<testsupport::ReadOnlyFile> readOnly;
    // Every fault except lock and read-only first removes the file the services created; `QVERIFY`
    // fails if it was not there.
    if (fault != QLatin1String("locked") && fault != QLatin1String("read-only"))
        QVERIFY(QFile::remove(path));
    if (fault == QLatin1String("folder")) {
        // A folder takes the place of the store file.
        QVERIFY(QDir().mkdir(path));
    } else if (fault == QLatin1String("garbage") || fault == QLatin1String("empty")) {
        // Opening for writing creates the file; the "empty" case writes nothing, and the file is
        // closed when `file` goes out of scope, before the window opens it.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        if (fault == QLatin1String("garbage"))
            file.write(QByteArray("Quorvex keeps its queries here, honest.\n").repeated(200));
    } else if (fault == QLatin1String("locked")) {
        // A second connection keeps an exclusive transaction open until the function returns, so
        // the lock lasts through `startUp()`.
        otherProgram = std::make_unique<testsupport::RawStore>(path);
        // `exec` returns empty text on success, so any error text fails here.
        QCOMPARE(otherProgram->exec(QStringLiteral("BEGIN EXCLUSIVE")), QString());
    } else if (fault == QLatin1String("read-only")) {
        readOnly = std::make_unique<testsupport::ReadOnlyFile>(path);
        // When the file cannot be made read-only, for example when running as root, the row is
        // skipped.
        if (!readOnly->ok())
            QSKIP("this machine cannot make a file read-only for root");
    }

    app::FrmMain window(services);
    // Set before `startUp()` so that the locked case gives up after 100 ms instead of waiting
    // longer.
    window.store().setBusyTimeout(std::chrono::milliseconds(100));
    // Start-up and an open store must agree: a start-up that fails leaves the store closed.
    QCOMPARE(window.startUp(), starts);
    QCOMPARE(window.store().isOpen(), starts);
    if (starts) {
        QCOMPARE(services.scripted.texts(), QStringList());
    } else {
        // A failed start-up reports exactly one message.
        QCOMPARE(services.scripted.texts().size(), 1);
        QVERIFY2(services.scripted.texts().first().startsWith(message),
                 qPrintable(services.scripted.texts().first()));
    }
}

// Closing the window, not destroying it, must already close the store.
void TestFrmMain::closingTheWindowClosesTheStore() {
    testsupport::TestServices services;
    app::FrmMain window(services);
    QVERIFY(window.startUp());
    QVERIFY(window.store().isOpen());
    window.close();
    QVERIFY(!window.store().isOpen());
}

// When the window grows, only the SQL box (in width) and the grid (in both directions) change;
// every other control keeps its geometry.
void TestFrmMain::onlyTheTextBoxAndGridGrowWithTheWindow() {
    testsupport::TestServices services;
    app::FrmMain window(services);
    QVERIFY(window.startUp());
    QWidget* area = window.centralWidget();
    const QSize start = window.size();
    const QSize designed = area->size();
    QHash<QWidget*, QRect> places;
    // Direct children only, which are the designed controls; their geometry is recorded after
    // start-up.
    for (QWidget* control : area->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        places.insert(control, control->geometry());

    // The central area must grow by exactly what the window grows.
    window.resize(start + QSize(200, 150));
    // `QTRY_COMPARE` waits because the resize may be applied later by the event loop.
    QTRY_COMPARE(area->size(), designed + QSize(200, 150));
    for (auto [control, place] : places.asKeyValueRange()) {
        QRect grown = place;
        // The SQL box gains the extra width only, so its height stays fixed.
        if (control == window.ui().txtSQL)
            grown.setWidth(place.width() + 200);
        else if (control == window.ui().Grid1)
            grown.setSize(place.size() + QSize(200, 150));
        QCOMPARE(control->geometry(), grown);
    }

    // Never smaller than it started; back at that size every control is where it began.
    window.resize(start - QSize(300, 200));
    QTRY_COMPARE(area->size(), designed);
    // The window's minimum size is the size it had after start-up.
    QCOMPARE(window.size(), start);
    for (auto [control, place] : places.asKeyValueRange())
        QCOMPARE(control->geometry(), place);
}

// `QTEST_MAIN` creates the application object that the widgets need and runs every slot above.
QTEST_MAIN(TestFrmMain)
#include "tst_frmmain.moc"
