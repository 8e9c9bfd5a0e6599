/*
 * Builds the main window from its widgets, a grid model, a local store and a connection state,
 * then gives each area of work to a controller that receives the pieces it needs. The constructor
 * wires actions and controllers in an order where each one's inputs already exist. startUp() then
 * shows the window and opens the store, and the program ends if it returns false. Methods such as
 * columnsOfTable() and probeColumnCount() pass the controllers' requests on to the connection or
 * the ExecutionController, and closeEvent() closes the store when the window closes.
 */
#include "app/frmmain.h"

#include "app/casecontroller.h"
#include "app/catalogcontroller.h"
#include "app/codegencontroller.h"
#include "app/composecontroller.h"
#include "app/credentialscontroller.h"
#include "app/executioncontroller.h"
#include "app/gridcsvcontroller.h"
#include "app/highlightingcontroller.h"
#include "app/outputcontroller.h"
#include "app/preferencescontroller.h"
#include "app/queryslotcontroller.h"
#include "app/quickstatementcontroller.h"
#include "app/resultsgrid.h"
#include "app/services.h"
#include "catalog/connectionstate.h"
#include "compose/palettes.h"
#include "exec/gridmodel.h"
#include "output/frmview.h"
#include "platform/centerform.h"
#include "platform/clipboard.h"
#include "platform/dialogs.h"
#include "platform/listbox.h"
#include "platform/textbox.h"
#include "platform/twips.h"
#include "store/localstore.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

namespace app {

FrmMain::FrmMain(Services& services, QWidget* parent)
    : QMainWindow(parent), m_services(services), m_grid(std::make_unique<exec::GridModel>()),
      m_store(std::make_unique<store::LocalStore>(services.storePath, services.storeTemplate)),
      m_connection(std::make_unique<catalog::ConnectionState>()) {
    // The UI is built in the body, after m_grid exists, because the results grid widget is made
    // over that model.
    m_ui = buildMainWindowUi(*this, *m_grid);
    // The window starts at the client area's minimum size plus the menu bar's height, so no
    // designed control is clipped at first.
    resize(m_ui.central->minimumSize().width(),
           m_ui.central->minimumSize().height() + menuBar()->sizeHint().height());

    m_executeSql = new QAction(QStringLiteral("Execute SQL"), this);
    m_executeSql->setObjectName(QStringLiteral("actExecuteSQL"));
    // Ctrl+E, and the keys other query tools run a statement with (Enter on the keypad too).
    m_executeSql->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_E), QKeySequence(Qt::CTRL | Qt::Key_Return),
                                QKeySequence(Qt::CTRL | Qt::Key_Enter), QKeySequence(Qt::Key_F5)});
    m_executeSql->setShortcutContext(Qt::WindowShortcut);
    addAction(m_executeSql);
    // Every way of running SQL goes through this one action, so the button below only triggers it
    // instead of calling executeSql itself.
    connect(m_executeSql, &QAction::triggered, this, &FrmMain::executeSql);
    connect(m_ui.cmdExecuteSQL, &QPushButton::clicked, m_executeSql, &QAction::trigger);
    connect(m_ui.mnuExit, &QAction::triggered, this, [] { QApplication::exit(0); });
    // The lambda reads m_highlighting only when View is clicked, and by then the constructor has
    // set it a few lines below.
    connect(m_ui.cmdView, &QPushButton::clicked, this,
            [this] { output::FrmView::showText(m_ui.txtSQL->text(), this, m_highlighting->isOn()); });

    // The controllers given this as their parent are deleted by Qt with the window; a pointer is
    // kept only for those the window calls later.
    m_preferences = new PreferencesController(m_ui, this);
    m_highlighting = new HighlightingController(m_ui, m_services.settings, this);
    new CodegenController(*this);
    m_compose = new ComposeController(m_ui, this);
    // This needs the Execute SQL action made above, and its lambda asks the connection on each use
    // whether TOP is accepted.
    new QuickStatementController(
        m_ui, dialogs(), *m_executeSql, [this] { return m_connection->acceptsTop(); }, this);
    m_case = new CaseController(m_ui, this);
    m_querySlots = new QuerySlotController(m_ui, *m_grid, *m_store, dialogs(), this);
    new OutputController(m_ui, *m_grid, m_services, this);
    new GridCsvController(m_ui, *m_grid, m_services, this);
    new CredentialsController(m_ui, *m_store, m_services, this);
    // Created before addStopKey(), which connects to it, and before CatalogController, which is
    // handed it.
    m_execution = new ExecutionController(*this, *m_connection);
    addStopKey();
    m_catalog = new CatalogController(*this, *m_connection, *m_execution);
}

FrmMain::~FrmMain() = default;

platform::Dialogs& FrmMain::dialogs() {
    return *m_services.dialogs;
}

compose::NameCase FrmMain::nameCase() const {
    return m_case->nameCase();
}

bool FrmMain::startUp() {
    platform::centerForm(*this);
    disableButtons();
    m_ui.txtSQL->raise();
    fillPalettes();
    prepareGrid();
    show();
    // Pending events, the show among them, are handled before the store opens, so the window is
    // already on screen while that happens.
    QApplication::processEvents();
    QApplication::processEvents();
    // A store that fails to open shows its error and ends start-up before any data source is
    // listed.
    if (auto opened = m_store->open(); !opened) {
        dialogs().error(opened.error());
        return false;
    }
    m_catalog->listDataSources();
    m_ui.txtSQL->setText(QString());
    m_querySlots->startUp();
    // The query timeout box starts at 60 seconds for every run of the program.
    m_ui.txtQueryTimeOut->setText(QStringLiteral("60"));
    m_ui.mnuStringPrefixTxt->setChecked(true);
    QApplication::processEvents();
    m_preferences->setSizeEntriesFromFace();
    alignNameLists();
    return true;
}

void FrmMain::addStopKey() {
    // Escape is Stop only while a statement runs; otherwise the key goes on as if unbound.
    auto* stopKey = new QAction(QStringLiteral("Stop"), this);
    stopKey->setObjectName(QStringLiteral("actStop"));
    stopKey->setShortcut(QKeySequence(Qt::Key_Escape));
    stopKey->setShortcutContext(Qt::WindowShortcut);
    stopKey->setEnabled(false);
    addAction(stopKey);
    connect(stopKey, &QAction::triggered, m_execution, &ExecutionController::stop);
    // runningChanged(true) enables Escape and runningChanged(false) disables it again, so the key
    // follows each run.
    connect(m_execution, &ExecutionController::runningChanged, stopKey, &QAction::setEnabled);
}

void FrmMain::fillPalettes() {
    m_ui.lstCommands->addEntries(compose::commandPalette());
    m_ui.lstConnectors->addEntries(compose::connectorPalette());
    m_ui.lstOperators->addEntries(compose::operatorPalette());
}

void FrmMain::prepareGrid() {
    m_grid->setCols(exec::GridModel::kStartColumns);
    // If toTwips gives 11595 for the grid's width and kStartColumns were 5, each column gets
    // (11595 - 360) / 5 = 2247, with integer division dropping any remainder.
    const int width = (platform::toTwips(m_ui.Grid1->width()) - 360) / exec::GridModel::kStartColumns;
    for (int c = 0; c < exec::GridModel::kStartColumns; ++c)
        m_grid->setColumnWidth(c, width);
}

void FrmMain::alignNameLists() {
    const QRect palette = m_ui.lstCommands->geometry();
    // Each name list is moved so its bottom edge lines up with the bottom of lstCommands. In
    // buildControls' units lstCommands ends at 2760 and the lists end at 480 + 2205 = 2685, so
    // each moves down by about 75.
    for (QWidget* list : {static_cast<QWidget*>(m_ui.lstDataSources), static_cast<QWidget*>(m_ui.lstTables),
                          static_cast<QWidget*>(m_ui.lstFields)})
        list->move(list->x(), palette.y() + palette.height() - list->height());
}

void FrmMain::setButtonsEnabled(bool enabled) {
    // Entries are either widgets or actions, and disabling a menu's action disables the whole
    // menu. Any other kind of object is passed over.
    for (QObject* control : m_ui.lockableControls()) {
        if (auto* widget = qobject_cast<QWidget*>(control))
            widget->setEnabled(enabled);
        else if (auto* action = qobject_cast<QAction*>(control))
            action->setEnabled(enabled);
    }
}

void FrmMain::enableButtons() {
    setButtonsEnabled(true);
}

void FrmMain::disableButtons() {
    setButtonsEnabled(false);
}

void FrmMain::clearGrid() {
    m_grid->clear();
}

void FrmMain::executeSql() {
    m_execution->executeSql();
}

void FrmMain::displayText(const QString& text) {
    platform::TextBox::UndoStep step(*m_ui.txtSQL);
    m_ui.txtSQL->setText(text);
    // The clipboard is cleared before the new text goes on, so afterwards it holds only this text.
    m_services.clipboard->clear();
    m_services.clipboard->setText(text);
}

platform::Result<std::vector<codegen::Column>> FrmMain::columnsOfTable(int tableNumber) {
    // The catalogue would be read on the connection the running statement holds: the driver
    // makes the window wait for the statement, and Stop could not be pressed meanwhile.
    if (m_execution->isRunning())
        return platform::Error{0, QStringLiteral("A statement is still running.")};
    const auto columns = m_connection->columnsOfTable(tableNumber);
    if (!columns)
        return columns.error();
    std::vector<codegen::Column> result;
    result.reserve(columns->size());
    // Only each column's name and type code are kept, in the order the connection gave them. A
    // table with no columns gives an empty vector.
    for (const auto& column : *columns)
        result.push_back({column.name, column.typeCode});
    return result;
}

platform::Result<int> FrmMain::probeColumnCount(const QString& table) {
    // The table name is appended as given, without quoting. For example, "Orders" on a server that
    // accepts TOP gives "Select Top 100 * From Orders".
    const QString select = m_connection->acceptsTop() ? QStringLiteral("Select Top 100 * From ")
                                                      : QStringLiteral("Select * From ");
    return m_execution->probeColumnCount(select + table);
}

void FrmMain::closeEvent(QCloseEvent* event) {
    // The store is closed before the close is accepted, each time this event reaches the window.
    m_store->close();
    event->accept();
}

} // namespace app
