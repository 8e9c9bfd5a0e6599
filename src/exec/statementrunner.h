#pragma once

#include "exec/resultdisplay.h"
#include "platform/result.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace platform::odbc {
class Connection;
}

namespace exec {

// How one run of a statement ended, when it did not fail.
struct RunOutcome {
    // Stop ended it: there is nothing to show.
    bool stopped = false;
    // Action statements: rows affected, 0 when the driver reports none.
    long long rowsAffected = 0;
    // Queries: column names and at most 100 rows; probes: the column count only.
    QueryRows result;
    int columnCount = 0;
};

// Runs one statement at a time on a worker thread and hands back plain data. The calling
// (window) thread waits in a local event loop, so window events, a click on Stop among
// them, run meanwhile; nothing polls.
//
// The time-out is kept by a timer on the calling thread that cancels the statement, the
// same way for every driver: the drivers' own statement time-out is ignored by some
// (SQLite's, MariaDB's) and costs psqlODBC two statements of its own around every query
// (SET statement_timeout), a round trip each. A server's own time-out error and the timer
// give the caller the same error: number 0, "Query timeout expired". Stop while nothing
// runs is forgotten: it never ends a later statement.
class StatementRunner : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxRows = 100;

    explicit StatementRunner(QObject* parent = nullptr);
    ~StatementRunner() override;

    // When the wait ends early because the program is quitting, the statement is
    // cancelled and waited for, and the run ends as stopped.

    // Runs a statement that changes data and reads the count of rows affected.
    platform::Result<RunOutcome> runAction(std::shared_ptr<platform::odbc::Connection> connection,
                                           const QString& sql, int timeoutSeconds);
    // Runs a query and reads its column names and its first 100 rows, forward only; the
    // cursor is closed after them, so the server sends no more. A server that would send
    // every row to a driver that keeps them all is told to stop after 100 (boundRowsSent).
    // When given, show() gets the rows on the calling thread as soon as they are read,
    // while the cursor is being closed: over a network the close is a round trip of its
    // own, which the user need not wait for to see the rows. Once they are shown, the run
    // ends as shown, whatever the close does.
    platform::Result<RunOutcome> runQuery(std::shared_ptr<platform::odbc::Connection> connection,
                                          const QString& sql, int timeoutSeconds,
                                          std::function<void(const RunOutcome&)> show = {});
    // Opens a query only to learn how many columns it has.
    platform::Result<RunOutcome> probeColumns(std::shared_ptr<platform::odbc::Connection> connection,
                                              const QString& sql, int timeoutSeconds);

    // Stop: cancels the running statement. Does nothing when none runs.
    void cancel();
    bool isRunning() const { return m_job != nullptr; }

    // The error of a statement that ran into its time-out.
    static platform::Error timeoutError();

signals:
    // Emitted on the calling thread when a run starts waiting and when it has ended.
    void runningChanged(bool running);

private:
    enum class Mode { Action, Query, Probe };
    struct Job;

    platform::Result<RunOutcome> run(Mode mode, std::shared_ptr<platform::odbc::Connection> connection,
                                     const QString& sql, int timeoutSeconds,
                                     std::function<void(const RunOutcome&)> show = {});
    static void work(Job& job);

    std::shared_ptr<Job> m_job;
};

} // namespace exec
