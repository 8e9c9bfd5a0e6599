/*
 * Holds pointers to every control and menu entry of the main window. Each pointer starts null and
 * stays so until buildMainWindowUi fills it in on the window it is given. The controllers take
 * this struct by reference and connect to its members. The query-slot controller uses New, Copy
 * New, Clear, the spinner and the save and load entries. The preferences controller uses the font
 * menus and the slider, the output controller the print, orientation and help entries, and the
 * quick-statement controller the list and count buttons and entries.
 */
#pragma once

#include <QList>

class QAction;
class QObject;
class QLabel;
class QLineEdit;
class QMainWindow;
class QMenu;
class QPushButton;
class QSlider;
class QWidget;

namespace exec {
class GridModel;
}
namespace platform {
class ListBox;
class SpinButton;
class TextBox;
} // namespace platform

namespace app {

class ResultsGrid;

// Every control and menu entry of the main window, named as the user-facing design names them.
struct MainWindowUi {
    QWidget* central = nullptr;

    QPushButton* cmdGetTables = nullptr;
    QPushButton* cmdGetFields = nullptr;
    QPushButton* cmdListRecords = nullptr;
    QPushButton* cmdCount = nullptr;
    QPushButton* cmdGetCount = nullptr;
    QPushButton* cmdGetCountDesc = nullptr;
    platform::ListBox* lstDataSources = nullptr;
    platform::ListBox* lstTables = nullptr;
    platform::ListBox* lstFields = nullptr;
    platform::ListBox* lstCommands = nullptr;
    platform::ListBox* lstConnectors = nullptr;
    platform::ListBox* lstOperators = nullptr;
    QPushButton* cmdView = nullptr;
    QLabel* lblFontSize = nullptr;
    // Its valueChanged signal drives the font choice in the preferences controller, one face and
    // size per position.
    QSlider* Slider1 = nullptr;
    // Its spinUp and spinDown signals step the query set one slot at a time.
    platform::SpinButton* SpinButton1 = nullptr;
    // Three labels; value-initialised, so all three pointers are null until built.
    QLabel* Label1[3] = {};
    QPushButton* cmdExecuteSQL = nullptr;
    QPushButton* cmdStop = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdCopyNew = nullptr;
    QPushButton* cmdClear = nullptr;
    QLineEdit* txtQueryTimeOut = nullptr;
    QPushButton* cmdCopySQLToVBCode = nullptr;
    QPushButton* cmdCopy = nullptr;
    QLabel* lblTime = nullptr;
    // Holds the elapsed-time caption that is stored with each query slot and written back when a
    // slot is shown.
    QLabel* lblTimeDiff = nullptr;
    QLabel* lblQuery = nullptr;
    // Shows the current query number after every change to the query set.
    QLabel* lblQueryNumber = nullptr;
    // Read and written by every controller: its text is what is stored, printed and replaced by
    // generated statements.
    platform::TextBox* txtSQL = nullptr;
    ResultsGrid* Grid1 = nullptr;

    QMenu* mnuFile = nullptr;
    QAction* mnuDataSourceNames = nullptr;
    QAction* mnuTableFilters = nullptr;
    QAction* mnuSaveQueries = nullptr;
    QAction* mnuLoadQueries = nullptr;
    QAction* mnuSaveGridAsCsv = nullptr;
    QAction* mnuPrint = nullptr;
    QMenu* mnuPrinterProperties = nullptr;
    // Portrait and Landscape are checked exclusively by the output controller once either is
    // chosen.
    QAction* mnuPortrait = nullptr;
    QAction* mnuLandscape = nullptr;
    QAction* mnuExit = nullptr;

    QMenu* mnuEdit = nullptr;
    QAction* mnuUndo = nullptr;
    QAction* mnuCopySQLToVBCode = nullptr;
    QAction* mnuPasteFromVBCodeToSQL = nullptr;
    QAction* mnuCopyGrid = nullptr;
    QAction* mnuCopyGridToText = nullptr;

    QMenu* mnuPreferences = nullptr;
    QMenu* mnuFontName = nullptr;
    QAction* mnuFontNameArial = nullptr;
    QAction* mnuFontNameCourier = nullptr;
    QMenu* mnuFontSize = nullptr;
    QAction* mnu8point = nullptr;
    QAction* mnu9point = nullptr;
    QAction* mnu10point = nullptr;
    QAction* mnu11point = nullptr;
    QAction* mnu12point = nullptr;
    QMenu* mnuCase = nullptr;
    QAction* mnuNormalCase = nullptr;
    QAction* mnuUpperCase = nullptr;
    QAction* mnuLowerCase = nullptr;
    QAction* mnuSqlHighlighting = nullptr;

    QMenu* mnuSQLGen = nullptr;
    QAction* mnuListRecords = nullptr;
    QAction* mnuCount = nullptr;
    QAction* mnuCountBy = nullptr;
    QAction* mnuCountByDesc = nullptr;

    QMenu* mnuVBCodeGenerator = nullptr;
    QAction* mnuSelect = nullptr;
    QAction* mnuInsert = nullptr;
    QAction* mnuUpdate = nullptr;
    QAction* mnuAddUpdate = nullptr;
    QAction* mnuFillGrid = nullptr;
    QMenu* mnuStringPrefix = nullptr;
    QAction* mnuStringPrefixTxt = nullptr;
    QAction* mnuStringPrefixStr = nullptr;

    QMenu* mnuHelp = nullptr;
    QAction* menHelpContents = nullptr;
    QAction* mnuAbout = nullptr;
    QAction* mnuContactUs = nullptr;

    // The five size entries, 8 to 12 point.
    QList<QAction*> fontSizeEntries() const;
    // The controls that need an open data source, in the order they are locked and unlocked.
    QList<QObject*> lockableControls() const;
};

// Creates the controls and menus of the main window on it, with their names, captions,
// tooltips, positions and fonts.
MainWindowUi buildMainWindowUi(QMainWindow& window, exec::GridModel& grid);

} // namespace app
