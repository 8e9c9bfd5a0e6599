#pragma once

#include "exec/statementrunner.h"
#include "platform/result.h"

#include <QElapsedTimer>
#include <QObject>

namespace catalog {
class ConnectionState;
}

namespace app {

class FrmMain;
struct MainWindowUi;

// Execute SQL and Stop: runs the SQL text against the open connection, shows a query's
// first 100 rows in the results grid or an action statement's count of rows affected, and
// the elapsed time. While a statement runs the window stays responsive.
class ExecutionController : public QObject {
    Q_OBJECT
public:
    ExecutionController(FrmMain& window, catalog::ConnectionState& connection);

    void executeSql();
    void stop();
    bool isRunning() const { return m_runner.isRunning(); }

    // Opens the query only to learn how many columns it has; Stop cancels it like any other.
    platform::Result<int> probeColumnCount(const QString& sql);

signals:
    // A statement has started waiting for the server (true), or its run has ended (false).
    void runningChanged(bool running);

private:
    // Runs the statement as an action or a query; false when it failed (the error is shown).
    void runAction(const QString& statement, int timeout, const QElapsedTimer& started);
    void runQuery(const QString& statement, int timeout, const QElapsedTimer& started);
    platform::Result<int> queryTimeout() const;
    void showElapsedTime(const QElapsedTimer& started);

    FrmMain& m_window;
    MainWindowUi& m_ui;
    catalog::ConnectionState& m_connection;
    exec::StatementRunner m_runner;
};

} // namespace app
