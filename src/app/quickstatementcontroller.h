#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QAction;

namespace platform {
class Dialogs;
}

namespace app {

struct MainWindowUi;

// The one-click statements: List Records and Count over the selected table, which run at
// once, and Count By and Count By Desc over the selected field, which wait for the user.
class QuickStatementController : public QObject {
    Q_OBJECT
public:
    // executeSql is the action a click on Execute SQL runs.
    // serverAcceptsTop tells whether the open data source's server takes "SELECT TOP n".
    QuickStatementController(MainWindowUi& ui, platform::Dialogs& dialogs, QAction& executeSql,
                             std::function<bool()> serverAcceptsTop, QObject* parent);

    void listRecords();
    void count();
    void countBy();
    void countByDesc();

private:
    // The selected name as listed; nothing, after telling the user, when none is selected.
    std::optional<QString> selectedTable();
    std::optional<QString> selectedField();

    MainWindowUi& m_ui;
    platform::Dialogs& m_dialogs;
    QAction& m_executeSql;
    std::function<bool()> m_serverAcceptsTop;
};

} // namespace app
