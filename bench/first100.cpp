// Time and memory to show the first 100 rows of a 2,000,000-row PostgreSQL table, against
// the floor of a query that asks for 100 rows only. One scenario per process, so that the
// peak resident set belongs to it alone.
#include "exec/statementrunner.h"
#include "platform/odbc/connection.h"
#include "platform/odbc/environment.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Peak resident set of this process so far; on Linux getrusage gives ru_maxrss in kilobytes, as
// the BENCH line prints it. A failed call leaves the zeroed struct, so 0.
long peakRssKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // With --floor the query itself asks for 100 rows; without it the whole table is asked for.
    const bool floor = args.contains(QStringLiteral("--floor"));
    const QString dsn = qEnvironmentVariable("QUORVEX_ODBC_PG_DSN");
    // A missing data source name prints a note and ends with status 0 rather than failing.
    if (dsn.isEmpty()) {
        std::fprintf(stderr, "QUORVEX_ODBC_PG_DSN is not set: run through scripts/bench\n");
        return 0;
    }
    auto env = platform::odbc::Environment::create();
    // When no environment could be made, its error is carried into a connection result, so the one
    // check below covers both failures.
    auto connection =
        env ? platform::odbc::Connection::open(env.value(), dsn, std::nullopt)
            : platform::odbc::OdbcResult<std::shared_ptr<platform::odbc::Connection>>(env.error());
    if (!connection) {
        std::fprintf(stderr, "cannot connect: %s\n", qPrintable(connection.error().description));
        return 0;
    }
    const QString sql =
        floor ? QStringLiteral("SELECT * FROM big LIMIT 100") : QStringLiteral("SELECT * FROM big");
    exec::StatementRunner runner;
    std::vector<double> times;
    // Seven timed runs; a run that fails or does not give 100 rows ends the process before any
    // figure is printed.
    for (int i = 0; i < 7; ++i) {
        QElapsedTimer timer;
        timer.start();
        auto run = runner.runQuery(connection.value(), sql, 60);
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        // Both scenarios must come back with exactly 100 rows, so they are compared on the same
        // shown result.
        if (!run || run->result.rows.size() != 100) {
            std::fprintf(stderr, "query failed or gave the wrong number of rows\n");
            return 0;
        }
        times.push_back(ms);
    }
    std::sort(times.begin(), times.end());
    const char* name = floor ? "first100_limit100_floor_pg" : "first100_of_2m_rows_pg";
    // Sorted seven times, index 7 / 2 = 3 is the fourth, the median.
    std::printf("BENCH %s_ms %.3f ms\n", name, times[times.size() / 2]);
    // The peak covers the process start and all seven runs.
    std::printf("BENCH %s_peak_rss_kb %ld kB\n", name, peakRssKb());
    return 0;
}
