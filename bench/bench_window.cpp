// The main window against the rig's PostgreSQL and MariaDB servers, driven through its buttons
// offscreen: the first 100 rows of a 2,000,000-row table against asking for 100 rows, how
// soon Stop gives control back, the cost of Execute SQL over a bare ODBC execute-and-fetch,
// the processor used while a statement waits on the server, and Get Tables on 10,000 and
// 100,000 tables against a bare table catalogue read. Each pair is measured side by side,
// alternating. Figures of the MariaDB server carry the suffix _mariadb. Last, how much memory
// 1,000 Execute SQL and 1,000 Get Tables add.
#include "benchwindow.h"

#include "app/executioncontroller.h"
#include "exec/gridmodel.h"
#include "platform/listbox.h"
#include "platform/odbc/connection.h"
#include "platform/textbox.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <sqlext.h>

#include <cstdio>
#include <string>

using namespace bench;

namespace {

constexpr int kRepeats = 15;

std::string named(const char* name, const char* suffix) {
    return std::string(name) + suffix;
}

void first100(Window& w, const char* suffix) {
    const QString big = QStringLiteral("SELECT * FROM big");
    const QString limited = QStringLiteral("SELECT * FROM big LIMIT 100");

    // The first statement of its kind the window runs: whatever it needs for the first
    // time counts too.
    const long rssBefore = statusKb("VmRSS:");
    const bool reset = resetPeakRss();
    const long peakBefore = statusKb("VmHWM:");
    w.execute(big);
    const long peakAfter = statusKb("VmHWM:");
    if (w.frm().grid().text(100, 0).isEmpty())
        std::fprintf(stderr, "the grid does not show 100 rows\n");
    // Without a reset the peak may stem from before; the growth is then a lower bound.
    report(named("first100_rss_growth_mb", suffix).c_str(),
           double(peakAfter - (reset ? rssBefore : peakBefore)) / 1024.0, "MB");

    std::vector<double> bigMs, limitedMs;
    for (int i = 0; i < kRepeats; ++i) {
        for (const auto& [sql, times] : {std::pair{&big, &bigMs}, std::pair{&limited, &limitedMs}}) {
            QElapsedTimer timer;
            timer.start();
            w.execute(*sql);
            times->push_back(msSince(timer));
        }
    }
    report(named("first100_big_window_ms", suffix).c_str(), median(bigMs), "ms");
    report(named("first100_limit_window_ms", suffix).c_str(), median(limitedMs), "ms");
    report(named("first100_big_vs_limit_ratio", suffix).c_str(), median(bigMs) / median(limitedMs), "ratio");
}

void stopLatency(Window& w, const QString& sleepSql, const char* suffix) {
    std::vector<double> latencies;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer sinceStop;
        auto connection = std::make_shared<QMetaObject::Connection>();
        *connection = QObject::connect(&w.frm().execution(), &app::ExecutionController::runningChanged,
                                       &w.frm(), [&, connection](bool running) {
                                           if (!running)
                                               return;
                                           QObject::disconnect(*connection);
                                           QTimer::singleShot(300, &w.frm(), [&] {
                                               sinceStop.start();
                                               w.frm().ui().cmdStop->click();
                                           });
                                       });
        w.frm().ui().txtSQL->setText(sleepSql);
        w.frm().ui().cmdExecuteSQL->click();
        latencies.push_back(double(sinceStop.nsecsElapsed()) / 1e9);
    }
    report(named("stop_latency_s", suffix).c_str(), median(latencies), "s");
}

void executeOverhead(Window& w, const QString& dsn) {
    const QString limited = QStringLiteral("SELECT * FROM big LIMIT 100");
    BareConnection bare;
    if (!bare.open(QStringLiteral("DSN=%1;").arg(dsn) +
                   platform::odbc::driverAttributes(QStringLiteral("psqlodbcw.so")))) {
        std::fprintf(stderr, "bare connection failed\n");
        return;
    }
    std::vector<double> windowMs, bareMs;
    for (int i = 0; i < 2 * kRepeats; ++i) {
        QElapsedTimer timer;
        timer.start();
        w.execute(limited);
        windowMs.push_back(msSince(timer));
        timer.restart();
        if (bare.run(limited, 100) != 100)
            std::fprintf(stderr, "bare fetch did not read 100 rows\n");
        bareMs.push_back(msSince(timer));
    }
    report("execute_window_ms", median(windowMs), "ms");
    report("execute_bare_odbc_ms", median(bareMs), "ms");
    report("execute_overhead_ms", median(windowMs) - median(bareMs), "ms");
}

void waitCpu(Window& w) {
    QElapsedTimer wall;
    wall.start();
    const double before = processCpuSeconds();
    w.execute(QStringLiteral("SELECT pg_sleep(10)"));
    const double cpu = processCpuSeconds() - before;
    report("wait_cpu_percent", 100.0 * cpu / (double(wall.nsecsElapsed()) / 1e9), "%");
}

// Tables t<first> to t<last> in the PostgreSQL database of the data source.
bool makeTables(const QString& dsn, int first, int last) {
    BareConnection c;
    if (!c.open(QStringLiteral("DSN=%1;").arg(dsn)))
        return false;
    for (int from = first; from <= last; from += 1000) {
        // One thousand at a time: each transaction takes a lock per table it creates.
        const QString sql =
            QStringLiteral("DO $$ BEGIN FOR i IN %1..%2 LOOP "
                           "EXECUTE format('CREATE TABLE IF NOT EXISTS t%s (id integer)', i); "
                           "END LOOP; END $$")
                .arg(from)
                .arg(std::min(from + 999, last));
        if (c.run(sql) < 0)
            return false;
    }
    return true;
}

// A bare table catalogue read: connect, enumerate every table by name, disconnect.
int bareTableEnumeration(const QString& dsn) {
    BareConnection c;
    if (!c.open(QStringLiteral("DSN=%1;").arg(dsn)))
        return -1;
    SQLHSTMT stmt = SQL_NULL_HSTMT;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, c.handle(), &stmt)))
        return -1;
    int rows = -1;
    if (SQL_SUCCEEDED(SQLTables(stmt, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0)))
        rows = BareConnection::fetchAll(stmt, 0, 3);
    SQLFreeHandle(SQL_HANDLE_STMT, stmt);
    return rows;
}

void getTables(Window& w, const QString& dsn, int tables, const char* prefix, int repeats) {
    std::vector<double> windowMs, bareMs, windowCpuMs, bareCpuMs;
    const auto throughWindow = [&] {
        QElapsedTimer timer;
        const double cpu = processCpuSeconds();
        timer.start();
        w.getTables(dsn);
        windowMs.push_back(msSince(timer));
        windowCpuMs.push_back((processCpuSeconds() - cpu) * 1000.0);
        if (w.frm().ui().lstTables->count() != tables)
            std::fprintf(stderr, "Get Tables listed %d tables\n", int(w.frm().ui().lstTables->count()));
    };
    const auto bare = [&] {
        QElapsedTimer timer;
        const double cpu = processCpuSeconds();
        timer.start();
        if (bareTableEnumeration(dsn) != tables)
            std::fprintf(stderr, "the bare enumeration did not read %d tables\n", tables);
        bareMs.push_back(msSince(timer));
        bareCpuMs.push_back((processCpuSeconds() - cpu) * 1000.0);
    };
    // The two take turns at going first, so that neither always meets the server just after
    // the other has left it.
    for (int i = 0; i < repeats; ++i) {
        if (i % 2 == 0) {
            throughWindow();
            bare();
        } else {
            bare();
            throughWindow();
        }
    }
    report(named(prefix, "_window_ms").c_str(), median(windowMs), "ms");
    report(named(prefix, "_bare_sqltables_ms").c_str(), median(bareMs), "ms");
    report(named(prefix, "_vs_sqltables_ratio").c_str(), median(windowMs) / median(bareMs), "ratio");
    // The program's own work, without the server's share of the wall time.
    report(named(prefix, "_cpu_overhead_ms").c_str(), median(windowCpuMs) - median(bareCpuMs), "ms");
}

// What a long day of work adds to the program's memory: the resident set after the 1,000th
// run less the resident set after the 10th, which has paid for everything done once.
template <typename Action> double rssGrowthMb(Action action) {
    constexpr int kRuns = 1000;
    long afterTen = 0;
    for (int i = 1; i <= kRuns; ++i) {
        action();
        if (i == 10)
            afterTen = statusKb("VmRSS:");
    }
    return double(statusKb("VmRSS:") - afterTen) / 1024.0;
}

void rssGrowth(Window& w, const QString& dsn) {
    const QString query = QStringLiteral("SELECT g, 'row ' || g FROM generate_series(1, 100) AS g");
    report("rss_growth_1000_executes_mb", rssGrowthMb([&] {
               w.execute(query);
               if (w.frm().grid().text(100, 0) != QLatin1String("100"))
                   std::fprintf(stderr, "the grid does not show the 100th row\n");
           }),
           "MB");
    report("rss_growth_1000_get_tables_mb", rssGrowthMb([&] {
               if (!w.getTables(dsn))
                   std::fprintf(stderr, "Get Tables listed no table\n");
           }),
           "MB");
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString pg = qEnvironmentVariable("QUORVEX_ODBC_PG_DSN");
    const QString manyDsn = qEnvironmentVariable("QUORVEX_ODBC_PG_MANY_DSN");
    const QString maria = qEnvironmentVariable("QUORVEX_ODBC_MARIADB_DSN");
    if (pg.isEmpty() || manyDsn.isEmpty() || maria.isEmpty()) {
        std::fprintf(stderr, "the rig's data sources are not set: run through scripts/bench\n");
        return 0;
    }
    Window w;
    if (!w.start()) {
        std::fprintf(stderr, "the window did not start\n");
        return 0;
    }
    // "rss" measures the memory growth alone, without the large tables the rest needs.
    if (argc > 1 && qstrcmp(argv[1], "rss") == 0) {
        if (w.getTables(pg))
            rssGrowth(w, pg);
        return 0;
    }
    for (const auto& [dsn, sleep, suffix] :
         {std::tuple{maria, QStringLiteral("SELECT SLEEP(60)"), "_mariadb"},
          std::tuple{pg, QStringLiteral("SELECT pg_sleep(60)"), ""}}) {
        if (!w.getTables(dsn)) {
            std::fprintf(stderr, "the window did not open %s: %s\n", qPrintable(dsn),
                         qPrintable(w.messages().join(QLatin1Char(' '))));
            continue;
        }
        first100(w, suffix);
        stopLatency(w, sleep, suffix);
    }
    executeOverhead(w, pg);
    waitCpu(w);
    if (makeTables(manyDsn, 1, 10000))
        // A connect alone swings by several milliseconds from one to the next here: the
        // 10,000-table figures take enough turns for their medians to hold still.
        getTables(w, manyDsn, 10000, "get_tables", 4 * kRepeats);
    if (makeTables(manyDsn, 10001, 100000))
        getTables(w, manyDsn, 100000, "get_tables_100k", 9);
    rssGrowth(w, pg);
    if (!w.messages().isEmpty())
        std::fprintf(stderr, "messages shown: %s\n", qPrintable(w.messages().join(QStringLiteral(" | "))));
    return 0;
}
