#include "exec/statementrunner.h"

#include "exec/statementtext.h"

#include "platform/odbc/connection.h"
#include "platform/odbc/statement.h"

#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <climits>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace exec {

using platform::odbc::OdbcError;
using platform::odbc::OdbcResult;
using platform::odbc::Statement;

// One run, shared by the calling thread and the worker. A cancel reaches the driver only
// while the worker is inside a call that may take long (executing, fetching): a cancel
// between calls would find no work to end and, for an ODBC 2 application, close the
// cursor under the worker's feet; it is noted instead, and the worker stops at its next
// step.
struct StatementRunner::Job {
    Job(Mode m, QString text, Statement s, std::function<void(const RunOutcome&)> showRows)
        : mode(m), sql(std::move(text)), statement(std::move(s)), show(std::move(showRows)) {}

    const Mode mode;
    const QString sql;
    Statement statement;
    // Calling thread: where the worker hands the rows over, and what is done with them.
    QObject* receiver = nullptr;
    const std::function<void(const RunOutcome&)> show;
    bool shown = false;
    std::optional<OdbcResult<RunOutcome>> result;
    std::atomic<bool> workDone{false};

    std::mutex mutex;
    bool inCall = false;
    bool cancelled = false;
    bool timedOut = false;
    bool finished = false;

    // Worker: false when a cancel came first and the call must not be made.
    bool enter() {
        std::lock_guard lock(mutex);
        if (cancelled)
            return false;
        inCall = true;
        return true;
    }
    void leave() {
        std::lock_guard lock(mutex);
        inCall = false;
    }
    // Calling thread: the rows are read; shown unless Stop or the time-out came first.
    void deliver(const RunOutcome& rows) {
        {
            std::lock_guard lock(mutex);
            if (cancelled)
                return;
            shown = true;
        }
        show(rows);
    }
    // Calling thread: Stop, or the time-out timer.
    void cancel(bool byTimeout) {
        std::lock_guard lock(mutex);
        if (finished)
            return;
        if (!cancelled) {
            cancelled = true;
            timedOut = byTimeout;
        }
        if (inCall)
            statement.cancel();
    }
};

namespace {

bool isTimeout(const OdbcError& error) {
    for (const auto& d : error.records) {
        if (d.sqlState == QLatin1StringView("HYT00") || d.sqlState == QLatin1StringView("S1T00"))
            return true;
        // PostgreSQL ends a statement that outlives its statement_timeout with 57014, the
        // state it also uses for a cancel; the message tells them apart.
        if (d.sqlState == QLatin1StringView("57014") &&
            d.message.contains(QLatin1StringView("timeout"), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace

StatementRunner::StatementRunner(QObject* parent) : QObject(parent) {}
StatementRunner::~StatementRunner() = default;

platform::Error StatementRunner::timeoutError() {
    return {0, QStringLiteral("Query timeout expired")};
}

void StatementRunner::cancel() {
    if (m_job)
        m_job->cancel(false);
}

platform::Result<RunOutcome>
StatementRunner::runAction(std::shared_ptr<platform::odbc::Connection> connection, const QString& sql,
                           int timeoutSeconds) {
    return run(Mode::Action, std::move(connection), sql, timeoutSeconds);
}

platform::Result<RunOutcome> StatementRunner::runQuery(std::shared_ptr<platform::odbc::Connection> connection,
                                                       const QString& sql, int timeoutSeconds,
                                                       std::function<void(const RunOutcome&)> show) {
    return run(Mode::Query, std::move(connection), sql, timeoutSeconds, std::move(show));
}

platform::Result<RunOutcome>
StatementRunner::probeColumns(std::shared_ptr<platform::odbc::Connection> connection, const QString& sql,
                              int timeoutSeconds) {
    return run(Mode::Probe, std::move(connection), sql, timeoutSeconds);
}

platform::Result<RunOutcome> StatementRunner::run(Mode mode,
                                                  std::shared_ptr<platform::odbc::Connection> connection,
                                                  const QString& sql, int timeoutSeconds,
                                                  std::function<void(const RunOutcome&)> show) {
    if (m_job)
        return platform::Error{0, QStringLiteral("A statement is still running")};
    if (!connection)
        return platform::Error{0, QStringLiteral("No data source is open")};
    auto statement = Statement::create(std::move(connection));
    if (!statement)
        return statement.error().toError();
    timeoutSeconds = std::max(timeoutSeconds, 0);

    // A query or a probe reads rows, so the server need send no more than 100; an action
    // statement goes as it was written.
    const QString sent =
        mode == Mode::Action ? sql : boundRowsSent(sql, kMaxRows, statement.value().connection().dbmsName());
    auto job = std::make_shared<Job>(mode, sent, std::move(statement).value(), std::move(show));
    m_job = job;
    // Declared after the job: its pending hand-over of rows goes with it, before the job.
    QEventLoop loop;
    job->receiver = &loop;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, &loop, [job] { job->cancel(true); });
    if (timeoutSeconds > 0)
        watchdog.start(int(std::min<long long>(timeoutSeconds * 1000LL, INT_MAX)));

    std::thread worker([job, loopPtr = &loop] {
        work(*job);
        job->workDone = true;
        // The loop outlives the worker: run() joins before it returns. Invoked by name, so
        // that no slot object is shared between the two threads.
        QMetaObject::invokeMethod(loopPtr, "quit", Qt::QueuedConnection);
    });
    emit runningChanged(true);
    loop.exec();
    watchdog.stop();
    if (!job->workDone) {
        // The wait ended before the worker did: the program is quitting.
        job->cancel(false);
    }
    worker.join();
    {
        std::lock_guard lock(job->mutex);
        job->finished = true;
    }
    m_job.reset();
    emit runningChanged(false);

    // The rows are on the screen: a Stop or time-out during the close changes nothing.
    if (job->shown)
        return std::move(*job->result).value();
    if (job->timedOut)
        return timeoutError();
    if (job->cancelled) {
        RunOutcome stopped;
        stopped.stopped = true;
        return stopped;
    }
    OdbcResult<RunOutcome>& result = *job->result;
    if (!result)
        return isTimeout(result.error()) ? timeoutError() : result.error().toError();
    return std::move(result).value();
}

void StatementRunner::work(Job& job) {
    Statement& s = job.statement;
    job.result = [&]() -> OdbcResult<RunOutcome> {
        RunOutcome out;
        if (!job.enter())
            return out;
        auto executed = s.execDirect(job.sql);
        job.leave();
        if (!executed)
            return executed.error();

        if (job.mode == Mode::Action) {
            auto count = s.rowCount();
            if (!count)
                return count.error();
            out.rowsAffected = std::max(count.value(), 0LL);
            return out;
        }
        auto columns = s.columnCount();
        if (!columns)
            return columns.error();
        out.columnCount = columns.value();
        if (job.mode == Mode::Probe || out.columnCount == 0) {
            (void)s.closeCursor();
            return out;
        }
        std::vector<bool> binary;
        for (int c = 0; c < out.columnCount; ++c) {
            auto name = s.columnName(c);
            auto isBinary = name ? s.isBinary(c) : OdbcResult<bool>(name.error());
            if (!isBinary)
                return isBinary.error();
            out.result.columnNames << name.value();
            binary.push_back(isBinary.value());
        }
        while (int(out.result.rows.size()) < kMaxRows) {
            if (!job.enter())
                break;
            auto more = s.fetch();
            job.leave();
            // A failure before the first row is the statement's; once rows are being
            // shown, reading just stops.
            if (!more && out.result.rows.empty())
                return more.error();
            if (!more || !more.value())
                break;
            QStringList row;
            for (int c = 0; c < out.columnCount; ++c) {
                auto text = binary[std::size_t(c)] ? s.hex(c) : s.text(c);
                row << (text && text.value() ? *text.value() : QString());
            }
            out.result.rows.push_back(std::move(row));
        }
        if (job.show) {
            auto rows = std::make_shared<RunOutcome>(out);
            QMetaObject::invokeMethod(
                job.receiver, [&job, rows] { job.deliver(*rows); }, Qt::QueuedConnection);
        }
        (void)s.closeCursor();
        return out;
    }();
}

} // namespace exec
