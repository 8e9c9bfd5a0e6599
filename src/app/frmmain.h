#pragma once

#include "app/mainwindowui.h"
#include "codegen/templateinput.h"
#include "compose/namecase.h"
#include "platform/result.h"

#include <QMainWindow>

#include <memory>

class QAction;

namespace catalog {
class ConnectionState;
}
namespace exec {
class GridModel;
}
namespace platform {
class Dialogs;
}
namespace store {
class LocalStore;
}

namespace app {

struct Services;
class CatalogController;
class CaseController;
class ComposeController;
class ExecutionController;
class HighlightingController;
class PreferencesController;
class QuerySlotController;

// The main window: its controls, start-up and shut-down, locking, and the handlers of its
// controls, which live in one controller per area of work.
class FrmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit FrmMain(Services& services, QWidget* parent = nullptr);
    ~FrmMain() override;

    // Runs the start-up sequence. False when it failed (the message has been shown) and
    // the program must end.
    bool startUp();

    MainWindowUi& ui() { return m_ui; }
    Services& services() { return m_services; }
    platform::Dialogs& dialogs();
    store::LocalStore& store() { return *m_store; }
    exec::GridModel& grid() { return *m_grid; }
    // The numbered queries: New, Copy New, Clear, the spinner, Save and Load Queries.
    QuerySlotController& querySlots() { return *m_querySlots; }
    // The one Execute SQL action, run by cmdExecuteSQL, Ctrl+E, Ctrl+Return and F5.
    QAction* executeSqlAction() const { return m_executeSql; }
    // Click-to-compose; its tablePressed() signal follows every handled press on lstTables.
    ComposeController& composeController() { return *m_compose; }
    // The letter case the Case menu asks for, for names as they are listed or written.
    compose::NameCase nameCase() const;
    // The current data source, its dialect and the open connection.
    catalog::ConnectionState& connection() { return *m_connection; }
    ExecutionController& execution() { return *m_execution; }

    void enableButtons();
    void disableButtons();
    // Empties every cell of the results grid, header row included; columns and widths stay.
    void clearGrid();
    // Runs the SQL text as a click on Execute SQL does.
    void executeSql();
    // Shows generated code: it replaces the SQL text and goes on the clipboard.
    void displayText(const QString& text);

    // The columns of a table of the open connection, by its table number, in the order the
    // connection reports them.
    virtual platform::Result<std::vector<codegen::Column>> columnsOfTable(int tableNumber);
    // Opens "Select Top 100 * From <table>" as the current result set and gives its number
    // of columns ("Select * From <table>" on servers that reject TOP).
    virtual platform::Result<int> probeColumnCount(const QString& table);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void setButtonsEnabled(bool enabled);
    void addStopKey();
    void fillPalettes();
    void prepareGrid();
    void alignNameLists();

    Services& m_services;
    std::unique_ptr<exec::GridModel> m_grid;
    std::unique_ptr<store::LocalStore> m_store;
    std::unique_ptr<catalog::ConnectionState> m_connection;
    MainWindowUi m_ui;
    QAction* m_executeSql = nullptr;
    PreferencesController* m_preferences = nullptr;
    HighlightingController* m_highlighting = nullptr;
    ComposeController* m_compose = nullptr;
    CaseController* m_case = nullptr;
    QuerySlotController* m_querySlots = nullptr;
    ExecutionController* m_execution = nullptr;
    CatalogController* m_catalog = nullptr;
};

} // namespace app
