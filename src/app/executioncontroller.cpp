/*
 * Runs the SQL text of the main window through one exec::StatementRunner on the connection held by
 * catalog::ConnectionState. executeSql normalises the text, asks any confirmation questions and
 * reads the time-out field. It then picks runAction, which reports the rows affected, or runQuery,
 * which fills the grid model and the elapsed time label. probeColumnCount shares the runner and
 * time-out, and stop cancels the runner. While a run lasts, a RunningButtons guard disables
 * Execute SQL and enables Stop.
 */
#include "app/executioncontroller.h"

#include "app/frmmain.h"
#include "app/resultsgrid.h"
#include "catalog/connectionstate.h"
#include "exec/elapsedtime.h"
#include "exec/gridmodel.h"
#include "exec/resultdisplay.h"
#include "exec/statementtext.h"
#include "platform/busycursor.h"
#include "platform/dialogs.h"
#include "platform/textbox.h"
#include "platform/twips.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace app {

namespace {

// The buttons show a running statement for as long as the guard lives.
class RunningButtons {
public:
    // Acquired on construction and undone in the destructor, so every return path restores the
    // buttons.
    explicit RunningButtons(MainWindowUi& ui) : m_ui(ui) {
        m_ui.cmdExecuteSQL->setEnabled(false);
        m_ui.cmdStop->setEnabled(true);
    }
    ~RunningButtons() {
        m_ui.cmdExecuteSQL->setEnabled(true);
        m_ui.cmdStop->setEnabled(false);
    }
    // Copying is deleted so the restore in the destructor runs once.
    RunningButtons(const RunningButtons&) = delete;
    RunningButtons& operator=(const RunningButtons&) = delete;

private:
    MainWindowUi& m_ui;
};

} // namespace

ExecutionController::ExecutionController(FrmMain& window, catalog::ConnectionState& connection)
    : QObject(&window), m_window(window), m_ui(window.ui()), m_connection(connection) {
    connect(m_ui.cmdStop, &QPushButton::clicked, this, &ExecutionController::stop);
    connect(&m_runner, &exec::StatementRunner::runningChanged, this, &ExecutionController::runningChanged);
}

platform::Result<int> ExecutionController::queryTimeout() const {
    bool ok = false;
    // Trimmed then parsed: "30" gives 30 and "0" is accepted, while "", "abc" and "-5" give the
    // error.
    const int seconds = m_ui.txtQueryTimeOut->text().trimmed().toInt(&ok);
    if (!ok || seconds < 0)
        return platform::Error{0, QStringLiteral("The time-out must be a whole number of seconds.")};
    return seconds;
}

void ExecutionController::showElapsedTime(const QElapsedTimer& started) {
    // Whole seconds: 2500 ms elapsed is passed as 2.
    m_ui.lblTimeDiff->setText(exec::calcTimeDiff(started.elapsed() / 1000));
    // Lets the label paint while the run is still in progress.
    QApplication::processEvents();
}

void ExecutionController::executeSql() {
    // Ctrl+E stays live while a statement runs; one statement at a time.
    if (m_runner.isRunning())
        return;
    QElapsedTimer started;
    started.start();
    platform::BusyCursor busy;
    // The grid is cleared before the questions, so a "no" leaves it empty.
    m_window.clearGrid();
    QApplication::processEvents();

    const QString statement = exec::normaliseStatement(m_ui.txtSQL->text());
    // Each question must be answered yes; the first no ends the run.
    for (const QString& question : exec::confirmationQuestions(statement))
        if (!m_window.dialogs().askYesNo(question))
            return;

    RunningButtons running(m_ui);
    // The time-out is read after the questions, so a bad value is reported only once they are
    // answered.
    const auto timeout = queryTimeout();
    if (!timeout) {
        m_window.dialogs().error(timeout.error());
        return;
    }
    if (exec::isActionStatement(statement))
        runAction(statement, *timeout, started);
    else
        runQuery(statement, *timeout, started);
}

void ExecutionController::runAction(const QString& statement, int timeout, const QElapsedTimer& started) {
    if (!m_connection.isOpen()) {
        m_window.dialogs().error(catalog::ConnectionState::noConnectionError());
        return;
    }
    const auto outcome = m_runner.runAction(m_connection.connection(), statement, timeout);
    if (!outcome) {
        m_window.dialogs().error(outcome.error());
        return;
    }
    // A stopped action shows neither the time nor a message.
    if (outcome->stopped)
        return;
    showElapsedTime(started);
    m_window.dialogs().message(exec::rowsAffectedMessage(outcome->rowsAffected));
}

void ExecutionController::runQuery(const QString& statement, int timeout, const QElapsedTimer& started) {
    exec::GridModel& grid = m_window.grid();
    // The grid row is set to 0 even when there is no connection.
    grid.setRow(0);
    if (!m_connection.isOpen()) {
        m_window.dialogs().error(catalog::ConnectionState::noConnectionError());
        return;
    }
    // The rows are shown, and the time taken, as soon as they are read; the result set is
    // closed after that.
    bool shown = false;
    // The runner may call this as soon as the rows are read; shown keeps it from running twice.
    auto show = [&](const exec::RunOutcome& rows) {
        shown = true;
        const ResultsGrid& view = *m_ui.Grid1;
        exec::showQueryRows(grid, rows.result, statement,
                            [&view](const QString& text) { return platform::toTwips(view.spaceFor(text)); });
        showElapsedTime(started);
    };
    const auto outcome = m_runner.runQuery(m_connection.connection(), statement, timeout, show);
    if (!outcome) {
        m_window.dialogs().error(outcome.error());
        return;
    }
    // When the runner never called show and the run was not stopped, the rows are shown from the
    // final outcome.
    if (!outcome->stopped && !shown)
        show(*outcome);
}

void ExecutionController::stop() {
    m_runner.cancel();
}

platform::Result<int> ExecutionController::probeColumnCount(const QString& sql) {
    // Unlike executeSql, every refusal here is returned as an error for the caller to show.
    if (m_runner.isRunning())
        return platform::Error{0, QStringLiteral("A statement is still running.")};
    if (!m_connection.isOpen())
        return catalog::ConnectionState::noConnectionError();
    const auto timeout = queryTimeout();
    if (!timeout)
        return timeout.error();
    // The guard comes after the checks, so the buttons change only when a probe actually runs.
    RunningButtons running(m_ui);
    const auto outcome = m_runner.probeColumns(m_connection.connection(), sql, *timeout);
    if (!outcome)
        return outcome.error();
    // A stopped probe counts as an error, not as a column count.
    if (outcome->stopped)
        return platform::Error{0, QStringLiteral("The query was stopped.")};
    return outcome->columnCount;
}

} // namespace app
