/*
 * Builds every control and menu of the main window in code, placing each at a fixed position given
 * in twips through platform::twipsRect and naming it so it can be found by object name.
 * buildMainWindowUi() makes the client area, fills it with buildControls() and the menu bar with
 * buildMenus(), then fixes the client area's minimum size to the designed layout. It also installs
 * GrowWithClientArea, which stretches the SQL text box and the grid when the window grows. The
 * returned MainWindowUi holds pointers to widgets the window owns through Qt parenting, and
 * lockableControls() and fontSizeEntries() give fixed lists of them.
 */
#include "app/mainwindowui.h"

#include "app/resultsgrid.h"
#include "platform/listbox.h"
#include "platform/spinbutton.h"
#include "platform/textbox.h"
#include "platform/twips.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QSlider>

#include <algorithm>

namespace app {

namespace {

// Every control gets its object name and geometry here. The four numbers are left, top, width and
// height in twips, so a control's pixel size follows platform::twipsRect's conversion.
template <typename Widget>
Widget* place(Widget* w, const char* name, int left, int top, int width, int height) {
    w->setObjectName(QLatin1String(name));
    w->setGeometry(platform::twipsRect(left, top, width, height));
    return w;
}

QPushButton* button(QWidget* parent, const char* name, int left, int top, int width, int height,
                    const QString& caption, const QString& tooltip) {
    auto* b = place(new QPushButton(caption, parent), name, left, top, width, height);
    b->setToolTip(tooltip);
    // Not auto-default, so no button becomes the default button just by taking focus.
    b->setAutoDefault(false);
    return b;
}

QLabel* label(QWidget* parent, const char* name, int left, int top, int width, int height,
              const QString& caption, bool alignRight = false) {
    auto* l = place(new QLabel(caption, parent), name, left, top, width, height);
    // Captions sit at the top, left-aligned unless alignRight is passed, as it is for labels such
    // as Time: that end next to the value they name.
    l->setAlignment((alignRight ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
    return l;
}

platform::ListBox* list(QWidget* parent, const char* name, int left, int top, int width, int height) {
    return place(new platform::ListBox(parent), name, left, top, width, height);
}

// Checkable entries start unchecked unless checked is passed. This helper puts no entries in a
// group, so it does not make them exclusive.
QAction* entry(QMenu* menu, const char* name, const QString& caption, bool checkable = false,
               bool checked = false) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(QLatin1String(name));
    a->setCheckable(checkable);
    a->setChecked(checked);
    return a;
}

QMenu* submenu(QMenu* parent, const char* name, const QString& caption) {
    QMenu* m = parent->addMenu(caption);
    m->setObjectName(QLatin1String(name));
    // Both the menu and its action carry the name, so a search by object name finds either.
    // lockableControls() disables the action to lock the whole menu.
    m->menuAction()->setObjectName(QLatin1String(name));
    return m;
}

QMenu* topMenu(QMenuBar* bar, const char* name, const QString& caption) {
    QMenu* m = bar->addMenu(caption);
    m->setObjectName(QLatin1String(name));
    m->menuAction()->setObjectName(QLatin1String(name));
    return m;
}

// The client area can be made larger than designed: the SQL text box takes the extra width,
// the grid the extra width and height, and every other control keeps its place.
class GrowWithClientArea : public QObject {
public:
    // The sizes of the text box and the grid are recorded once here, so both must already have
    // their designed geometry. The filter is a child of the area and is deleted with it.
    GrowWithClientArea(QWidget* area, QWidget* text, QWidget* grid)
        : QObject(area), m_area(area), m_text(text), m_grid(grid), m_textSize(text->size()),
          m_gridSize(grid->size()) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_area && event->type() == QEvent::Resize) {
            // Growth is measured from the minimum size and never falls below zero. For example, an
            // area 200 pixels wider and 100 taller than its minimum gives the text box 200 more
            // width, and the grid 200 more width and 100 more height.
            const int wider = std::max(m_area->width() - m_area->minimumWidth(), 0);
            const int taller = std::max(m_area->height() - m_area->minimumHeight(), 0);
            m_text->resize(m_textSize.width() + wider, m_textSize.height());
            m_grid->resize(m_gridSize.width() + wider, m_gridSize.height() + taller);
        }
        // Returning false lets the resize reach the area as usual.
        return false;
    }

private:
    QWidget* m_area;
    QWidget* m_text;
    QWidget* m_grid;
    QSize m_textSize;
    QSize m_gridSize;
};

// The layout runs top to bottom: the name buttons and lists at the left, the palettes at the top
// right, the command row at top 3000, then the SQL text box and the grid.
void buildControls(MainWindowUi& ui, QWidget* c, exec::GridModel& grid) {
    ui.cmdGetTables = button(c, "cmdGetTables", 120, 120, 975, 315, QStringLiteral("Get &Tables"),
                             QStringLiteral("Retrieve the tables out of the selected database and puts them "
                                            "in the table list."));
    ui.cmdGetFields = button(c, "cmdGetFields", 1800, 120, 915, 315, QStringLiteral("Get &Fields"),
                             QStringLiteral("Retrieve the fields out of the selected table and puts them in "
                                            "the field list."));
    ui.cmdListRecords = button(c, "cmdListRecords", 3840, 120, 1035, 315, QStringLiteral("List Records"),
                               QStringLiteral("List the first 100 records of the current table.  Creates the "
                                              "SQL and automatically executes it."));
    ui.cmdCount = button(c, "cmdCount", 4980, 120, 615, 315, QStringLiteral("Count"),
                         QStringLiteral("Get a record count of the selected table. Creates the SQL and "
                                        "automatically executes it."));
    ui.cmdGetCount = button(c, "cmdGetCount", 5700, 120, 975, 315, QStringLiteral("Count By"),
                            QStringLiteral("Creates and SQL Query for getting the count for a \"group by\" "
                                           "clause on the selected field, in the order of that field "
                                           "ascending."));
    ui.cmdGetCountDesc =
        button(c, "cmdGetCountDesc", 6720, 120, 1215, 315, QStringLiteral("Count By Desc"),
               QStringLiteral("Creates and SQL Query for getting the count for a \"group "
                              "by\" clause on the selected field, sorted in the order of the "
                              "count descending. "));
    ui.lstDataSources = list(c, "lstDataSources", 120, 480, 1575, 2205);
    ui.lstTables = list(c, "lstTables", 1800, 480, 3795, 2205);
    ui.lstFields = list(c, "lstFields", 5700, 480, 2235, 2205);
    ui.lstCommands = list(c, "lstCommands", 8040, 0, 1875, 2760);
    ui.lstConnectors = list(c, "lstConnectors", 10020, 0, 1095, 2760);
    ui.lstOperators = list(c, "lstOperators", 11220, 0, 375, 2460);
    // The three palettes get a small font, rows of one height and no horizontal scroll bar.
    for (platform::ListBox* palette : {ui.lstCommands, ui.lstConnectors, ui.lstOperators}) {
        palette->setFont(QFont(QStringLiteral("Small Fonts"), 6));
        palette->setUniformItemSizes(true);
        palette->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    ui.cmdView = button(c, "cmdView", 11220, 2520, 495, 315, QStringLiteral("View"),
                        QStringLiteral("View SQL text on a larger screen"));
    ui.lblFontSize = label(c, "lblFontSize", 9720, 2820, 675, 195, QStringLiteral("FontSize"), true);
    ui.Slider1 = place(new QSlider(Qt::Horizontal, c), "Slider1", 10440, 2820, 795, 255);
    // The slider runs from 1 to 7 in steps of one and starts at 7, its top end.
    ui.Slider1->setRange(1, 7);
    ui.Slider1->setPageStep(1);
    ui.Slider1->setValue(7);
    ui.SpinButton1 = place(new platform::SpinButton(c), "SpinButton1", 11340, 2880, 315, 495);
    ui.SpinButton1->setToolTip(QStringLiteral("Advance Query Number to Scroll through Queries"));
    // Label1 is an array of three labels, indices 0 to 2, each named after its index.
    ui.Label1[0] = label(c, "Label1(0)", 180, 3060, 375, 255, QStringLiteral("SQL"));
    ui.cmdExecuteSQL = button(c, "cmdExecuteSQL", 660, 3000, 1095, 315, QStringLiteral("&Execute SQL"),
                              QStringLiteral("Executes the SQL Query in the text box"));
    ui.cmdStop = button(c, "cmdStop", 1860, 3000, 615, 315, QStringLiteral("&Stop"),
                        QStringLiteral("Cancels the query"));
    ui.cmdNew = button(c, "cmdNew", 2580, 3000, 615, 315, QStringLiteral("&New"),
                       QStringLiteral("Create a new query."));
    ui.cmdCopyNew = button(c, "cmdCopyNew", 3300, 3000, 915, 315, QStringLiteral("&Copy New"),
                           QStringLiteral("Copy the SQL Query in the text box below to a new query."));
    ui.cmdClear = button(c, "cmdClear", 4320, 3000, 615, 315, QStringLiteral("C&lear"),
                         QStringLiteral("Clears the SQL text box. A second click on clear will clear grid."));
    ui.Label1[1] = label(c, "Label1(1)", 5160, 2940, 615, 195, QStringLiteral("TimeOut"));
    // The timeout box is right-aligned, and start-up writes 60 into it.
    ui.txtQueryTimeOut = place(new QLineEdit(c), "txtQueryTimeOut", 5160, 3120, 615, 255);
    ui.txtQueryTimeOut->setAlignment(Qt::AlignRight);
    ui.Label1[2] = label(c, "Label1(2)", 5820, 3180, 435, 195, QStringLiteral("secs"));
    ui.cmdCopySQLToVBCode =
        button(c, "cmdCopySQLToVBCode", 6300, 3000, 1395, 315, QStringLiteral("Copy SQL To VB"),
               QStringLiteral("Converts SQL to a VB Code string and copies it to the "
                              "clipboard for pasting into a VB program."));
    ui.cmdCopy = button(c, "cmdCopy", 7800, 3000, 555, 315, QStringLiteral("Copy"),
                        QStringLiteral("Copies whatever is in the text box to the clipboard for pasting "
                                       "into another program."));
    ui.lblTime = label(c, "lblTime", 8340, 3120, 555, 195, QStringLiteral("Time:"), true);
    ui.lblTimeDiff = label(c, "lblTimeDiff", 9000, 3120, 675, 195, QStringLiteral("MM:SS"));
    ui.lblQuery = label(c, "lblQuery", 10020, 3180, 675, 195, QStringLiteral("Query #"), true);
    ui.lblQueryNumber = label(c, "lblQueryNumber", 10860, 3180, 375, 195, QString());
    // The text box and the grid are the only controls GrowWithClientArea resizes, so they sit last
    // and lowest in the layout.
    ui.txtSQL = place(new platform::TextBox(c), "txtSQL", 60, 3420, 11655, 1755);
    ui.txtSQL->setFont(QFont(QStringLiteral("Courier"), 12));
    // The grid widget shows the GridModel passed in, which is the one FrmMain owns.
    ui.Grid1 = place(new ResultsGrid(grid, c), "Grid1", 120, 5280, 11595, 2775);
}

// Entries checked at the start are Portrait, Courier, 12 point, SQL Highlighting and the txt
// string prefix. No Case entry is checked here.
void buildMenus(MainWindowUi& ui, QMenuBar* bar) {
    ui.mnuFile = topMenu(bar, "mnuFile", QStringLiteral("&File"));
    ui.mnuDataSourceNames = entry(ui.mnuFile, "mnuDataSourceNames", QStringLiteral("&DataSource Names"));
    ui.mnuTableFilters = entry(ui.mnuFile, "mnuTableFilters", QStringLiteral("&Table Filters"));
    ui.mnuSaveQueries = entry(ui.mnuFile, "mnuSaveQueries", QStringLiteral("&Save Queries"));
    ui.mnuLoadQueries = entry(ui.mnuFile, "mnuLoadQueries", QStringLiteral("&Load Queries"));
    ui.mnuSaveGridAsCsv = entry(ui.mnuFile, "mnuSaveGridAsCsv", QStringLiteral("Save Grid As CSV..."));
    ui.mnuPrint = entry(ui.mnuFile, "mnuPrint", QStringLiteral("&Print"));
    ui.mnuPrinterProperties =
        submenu(ui.mnuFile, "mnuPrinterProperties", QStringLiteral("P&rinter Properties"));
    ui.mnuPortrait = entry(ui.mnuPrinterProperties, "mnuPortrait", QStringLiteral("Portrait"), true, true);
    ui.mnuLandscape = entry(ui.mnuPrinterProperties, "mnuLandscape", QStringLiteral("Landscape"), true);
    ui.mnuExit = entry(ui.mnuFile, "mnuExit", QStringLiteral("E&xit"));

    ui.mnuEdit = topMenu(bar, "mnuEdit", QStringLiteral("&Edit"));
    ui.mnuUndo = entry(ui.mnuEdit, "mnuUndo", QStringLiteral("Undo (Right-Click Listboxes)"));
    ui.mnuCopySQLToVBCode = entry(ui.mnuEdit, "mnuCopySQLToVBCode", QStringLiteral("Copy SQL To VB Code"));
    ui.mnuPasteFromVBCodeToSQL =
        entry(ui.mnuEdit, "mnuPasteFromVBCodeToSQL", QStringLiteral("Paste From VB Code To SQL"));
    ui.mnuCopyGrid = entry(ui.mnuEdit, "mnuCopyGrid", QStringLiteral("Copy Grid "));
    ui.mnuCopyGridToText = entry(ui.mnuEdit, "mnuCopyGridToText", QStringLiteral("Copy Grid To Text"));

    ui.mnuPreferences = topMenu(bar, "mnuPreferences", QStringLiteral("&Preferences"));
    ui.mnuFontName = submenu(ui.mnuPreferences, "mnuFontName", QStringLiteral("Font Name"));
    ui.mnuFontNameArial = entry(ui.mnuFontName, "mnuFontNameArial", QStringLiteral("Arial"), true);
    ui.mnuFontNameCourier =
        entry(ui.mnuFontName, "mnuFontNameCourier", QStringLiteral("Courier"), true, true);
    ui.mnuFontSize = submenu(ui.mnuPreferences, "mnuFontSize", QStringLiteral("Font Size"));
    ui.mnu8point = entry(ui.mnuFontSize, "mnu8point", QStringLiteral("8 point"), true);
    ui.mnu9point = entry(ui.mnuFontSize, "mnu9point", QStringLiteral("9 point"), true);
    ui.mnu10point = entry(ui.mnuFontSize, "mnu10point", QStringLiteral("10 point"), true);
    ui.mnu11point = entry(ui.mnuFontSize, "mnu11point", QStringLiteral("11 point"), true);
    ui.mnu12point = entry(ui.mnuFontSize, "mnu12point", QStringLiteral("12 point"), true, true);
    ui.mnuCase = submenu(ui.mnuPreferences, "mnuCase", QStringLiteral("&Case"));
    ui.mnuNormalCase = entry(ui.mnuCase, "mnuNormalCase", QStringLiteral("&Normal Case"), true);
    ui.mnuUpperCase = entry(ui.mnuCase, "mnuUpperCase", QStringLiteral("&Upper Case"), true);
    ui.mnuLowerCase = entry(ui.mnuCase, "mnuLowerCase", QStringLiteral("&Lower Case"), true);
    ui.mnuSqlHighlighting =
        entry(ui.mnuPreferences, "mnuSqlHighlighting", QStringLiteral("SQL &Highlighting"), true, true);

    ui.mnuSQLGen = topMenu(bar, "mnuSQLGen", QStringLiteral("&SQL"));
    ui.mnuListRecords = entry(ui.mnuSQLGen, "mnuListRecords", QStringLiteral("List Records"));
    ui.mnuCount = entry(ui.mnuSQLGen, "mnuCount", QStringLiteral("Count"));
    ui.mnuCountBy = entry(ui.mnuSQLGen, "mnuCountBy", QStringLiteral("Count By"));
    ui.mnuCountByDesc = entry(ui.mnuSQLGen, "mnuCountByDesc", QStringLiteral("Count By Desc"));

    ui.mnuVBCodeGenerator = topMenu(bar, "mnuVBCodeGenerator", QStringLiteral("&VB"));
    ui.mnuSelect = entry(ui.mnuVBCodeGenerator, "mnuSelect", QStringLiteral("Select"));
    ui.mnuInsert = entry(ui.mnuVBCodeGenerator, "mnuInsert", QStringLiteral("Insert"));
    ui.mnuUpdate = entry(ui.mnuVBCodeGenerator, "mnuUpdate", QStringLiteral("Update"));
    ui.mnuAddUpdate = entry(ui.mnuVBCodeGenerator, "mnuAddUpdate", QStringLiteral("Add/Update"));
    ui.mnuFillGrid = entry(ui.mnuVBCodeGenerator, "mnuFillGrid", QStringLiteral("Fill Grid"));
    ui.mnuStringPrefix = submenu(ui.mnuVBCodeGenerator, "mnuStringPrefix", QStringLiteral("String Prefix"));
    ui.mnuStringPrefixTxt =
        entry(ui.mnuStringPrefix, "mnuStringPrefixTxt", QStringLiteral("txt"), true, true);
    ui.mnuStringPrefixStr = entry(ui.mnuStringPrefix, "mnuStringPrefixStr", QStringLiteral("str"), true);

    ui.mnuHelp = topMenu(bar, "mnuHelp", QStringLiteral("Help"));
    ui.menHelpContents = entry(ui.mnuHelp, "menHelpContents", QStringLiteral("Help Contents"));
    ui.mnuAbout = entry(ui.mnuHelp, "mnuAbout", QStringLiteral("About Quorvex"));
    ui.mnuContactUs = entry(ui.mnuHelp, "mnuContactUs", QStringLiteral("Contact Us"));
}

} // namespace

QList<QAction*> MainWindowUi::fontSizeEntries() const {
    // The entries are ordered from the smallest size to the largest.
    return {mnu8point, mnu9point, mnu10point, mnu11point, mnu12point};
}

QList<QObject*> MainWindowUi::lockableControls() const {
    // These 24 controls are enabled and disabled together by FrmMain::setButtonsEnabled.
    // cmdGetTables, lstDataSources, the SQL text box, the grid, the slider, the timeout box and
    // the Help menu are not listed, so they stay enabled. Because it calls menuAction() on each
    // menu, it works only after buildMenus() has run.
    return {cmdExecuteSQL,
            cmdStop,
            cmdNew,
            cmdCopyNew,
            cmdClear,
            cmdGetFields,
            cmdGetCount,
            cmdGetCountDesc,
            lstTables,
            lstFields,
            lstCommands,
            lstConnectors,
            lstOperators,
            SpinButton1,
            mnuFile->menuAction(),
            mnuEdit->menuAction(),
            mnuVBCodeGenerator->menuAction(),
            mnuPreferences->menuAction(),
            cmdListRecords,
            cmdCopySQLToVBCode,
            cmdView,
            mnuSQLGen->menuAction(),
            cmdCopy,
            cmdCount};
}

MainWindowUi buildMainWindowUi(QMainWindow& window, exec::GridModel& grid) {
    MainWindowUi ui;
    window.setObjectName(QStringLiteral("frmMain"));
    window.setWindowTitle(QStringLiteral("Quorvex   ...by Harrowgate, Inc."));
    ui.central = new QWidget(&window);
    ui.central->setObjectName(QStringLiteral("frmMainClientArea"));
    window.setCentralWidget(ui.central);
    // Controls come before the filter because GrowWithClientArea records the sizes of the text box
    // and the grid when it is made.
    buildControls(ui, ui.central, grid);
    buildMenus(ui, window.menuBar());
    // The minimum size is the designed client area of 11775 by 8100 twips. It lies just past the
    // grid's bottom at 5280 + 2775 = 8055 and the text box's right edge at 60 + 11655 = 11715, and
    // FrmMain sizes the window from it.
    ui.central->setMinimumSize(platform::toPixels(11775), platform::toPixels(8100));
    ui.central->installEventFilter(new GrowWithClientArea(ui.central, ui.txtSQL, ui.Grid1));
    // The struct is returned by value, and its pointers still refer to widgets the window owns.
    return ui;
}

} // namespace app
