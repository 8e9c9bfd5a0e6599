// The main window against the rig's PostgreSQL server, driven through its buttons offscreen:
// the first 100 rows of a 2,000,000-row table against asking for 100 rows, the cost of
// Execute SQL over a bare ODBC execute-and-fetch, how soon Stop gives control back, the
// processor used while a statement waits on the server, and Get Tables on 10,000 tables
// against a bare table catalogue read. Each pair is measured side by side, alternating.
// Last, how much memory 1,000 Execute SQL and 1,000 Get Tables add.
#include "app/executioncontroller.h"
#include "app/frmmain.h"
#include "app/services.h"
#include "exec/gridmodel.h"
#include "platform/clipboard.h"
#include "platform/listbox.h"
#include "platform/scripteddialogs.h"
#include "platform/secretstore.h"
#include "platform/textbox.h"
#include "store/localstore.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <sql.h>
#include <sqlext.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kRepeats = 15;
constexpr int kManyTables = 10000;

struct BenchServices : app::Services {
    platform::ScriptedDialogs scripted;
    platform::SystemClipboard systemClipboard;
    platform::KeychainSecretStore keychain{QStringLiteral("Quorvex bench")};
    QTemporaryDir folder;

    BenchServices() {
        dialogs = &scripted;
        clipboard = &systemClipboard;
        secretStore = &keychain;
        storePath = folder.filePath(QStringLiteral("Quorvex.mdb"));
    }
};

QString schema() {
    QFile file(QStringLiteral(QUORVEX_SCHEMA_FILE));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double msSince(const QElapsedTimer& timer) {
    return double(timer.nsecsElapsed()) / 1e6;
}

double processCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// A figure of /proc/self/status, in kB.
long statusKb(const char* key) {
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : file.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key))).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Sets the peak resident set back to the present one.
bool resetPeakRss() {
    QFile file(QStringLiteral("/proc/self/clear_refs"));
    return file.open(QIODevice::WriteOnly) && file.write("5") == 1;
}

void report(const char* name, double value, const char* unit) {
    std::printf("BENCH %s %.3f %s\n", name, value, unit);
    std::fflush(stdout);
}

// A connection of the bare ODBC API, opened as the program opens a PostgreSQL data source.
class BareConnection {
public:
    bool open(const QString& connectString) {
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_env)))
            return false;
        SQLSetEnvAttr(m_env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC2), 0);
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, m_env, &m_dbc)))
            return false;
        QByteArray text = connectString.toUtf8();
        m_open = SQL_SUCCEEDED(SQLDriverConnect(m_dbc, nullptr, reinterpret_cast<SQLCHAR*>(text.data()),
                                                SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT));
        return m_open;
    }
    ~BareConnection() {
        if (m_open)
            SQLDisconnect(m_dbc);
        if (m_dbc)
            SQLFreeHandle(SQL_HANDLE_DBC, m_dbc);
        if (m_env)
            SQLFreeHandle(SQL_HANDLE_ENV, m_env);
    }
    SQLHDBC handle() const { return m_dbc; }

    // Runs a statement and reads every column of up to maxRows rows as text; the number of
    // rows read, or -1.
    int run(const QString& sql, int maxRows = 0) {
        SQLHSTMT stmt = SQL_NULL_HSTMT;
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, m_dbc, &stmt)))
            return -1;
        QByteArray text = sql.toUtf8();
        int rows = -1;
        const SQLRETURN rc = SQLExecDirect(stmt, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS);
        if (SQL_SUCCEEDED(rc) || rc == SQL_NO_DATA)
            rows = fetchAll(stmt, maxRows);
        SQLFreeStmt(stmt, SQL_CLOSE);
        SQLFreeHandle(SQL_HANDLE_STMT, stmt);
        return rows;
    }

    static int fetchAll(SQLHSTMT stmt, int maxRows, int onlyColumn = 0) {
        SQLSMALLINT columns = 0;
        SQLNumResultCols(stmt, &columns);
        int rows = 0;
        char cell[4096];
        while ((maxRows == 0 || rows < maxRows) && SQL_SUCCEEDED(SQLFetch(stmt))) {
            for (SQLSMALLINT c = 1; c <= columns; ++c) {
                if (onlyColumn && c != onlyColumn)
                    continue;
                SQLLEN indicator = 0;
                SQLGetData(stmt, SQLUSMALLINT(c), SQL_C_CHAR, cell, sizeof cell, &indicator);
            }
            ++rows;
        }
        return rows;
    }

private:
    SQLHENV m_env = SQL_NULL_HENV;
    SQLHDBC m_dbc = SQL_NULL_HDBC;
    bool m_open = false;
};

// The main window, started on a store file of its own.
class Window {
public:
    bool start() {
        if (!store::LocalStore::createFile(schema(), m_services.storePath))
            return false;
        if (!m_frm.startUp())
            return false;
        return true;
    }
    app::FrmMain& frm() { return m_frm; }
    QStringList messages() const { return m_services.scripted.texts(); }

    // Selects the data source and clicks Get Tables; true when tables were listed.
    bool getTables(const QString& dsn) {
        platform::ListBox* sources = m_frm.ui().lstDataSources;
        sources->selectIndex(sources->texts().indexOf(dsn));
        m_frm.ui().cmdGetTables->click();
        QApplication::processEvents();
        return m_frm.ui().lstTables->count() > 0;
    }
    // Writes the statement and clicks Execute SQL; returns once the grid shows its result.
    void execute(const QString& sql) {
        m_frm.ui().txtSQL->setText(sql);
        m_frm.ui().cmdExecuteSQL->click();
        QApplication::processEvents();
    }

private:
    BenchServices m_services;
    app::FrmMain m_frm{m_services};
};

bool make10000Tables(const QString& dsn) {
    BareConnection c;
    if (!c.open(QStringLiteral("DSN=%1;").arg(dsn)))
        return false;
    for (int first = 1; first <= kManyTables; first += 1000) {
        // One thousand at a time: each transaction takes a lock per table it creates.
        const QString sql =
            QStringLiteral("DO $$ BEGIN FOR i IN %1..%2 LOOP "
                           "EXECUTE format('CREATE TABLE IF NOT EXISTS t%s (id integer)', i); "
                           "END LOOP; END $$")
                .arg(first)
                .arg(first + 999);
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

void first100(Window& w) {
    const QString big = QStringLiteral("SELECT * FROM big");
    const QString limited = QStringLiteral("SELECT * FROM big LIMIT 100");

    // The first statement the window runs: whatever it needs for the first time counts too.
    const long rssBefore = statusKb("VmRSS:");
    const bool reset = resetPeakRss();
    const long peakBefore = statusKb("VmHWM:");
    w.execute(big);
    const long peakAfter = statusKb("VmHWM:");
    if (w.frm().grid().text(100, 0).isEmpty())
        std::fprintf(stderr, "the grid does not show 100 rows\n");
    // Without a reset the peak may stem from before; the growth is then a lower bound.
    report("first100_rss_growth_mb", double(peakAfter - (reset ? rssBefore : peakBefore)) / 1024.0, "MB");

    std::vector<double> bigMs, limitedMs;
    for (int i = 0; i < kRepeats; ++i) {
        for (const auto& [sql, times] : {std::pair{&big, &bigMs}, std::pair{&limited, &limitedMs}}) {
            QElapsedTimer timer;
            timer.start();
            w.execute(*sql);
            times->push_back(msSince(timer));
        }
    }
    report("first100_big_window_ms", median(bigMs), "ms");
    report("first100_limit_window_ms", median(limitedMs), "ms");
    report("first100_big_vs_limit_ratio", median(bigMs) / median(limitedMs), "ratio");
}

void executeOverhead(Window& w, const QString& dsn) {
    const QString limited = QStringLiteral("SELECT * FROM big LIMIT 100");
    BareConnection bare;
    if (!bare.open(QStringLiteral("DSN=%1;UseDeclareFetch=1;Fetch=100;").arg(dsn))) {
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

void stopLatency(Window& w) {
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
        w.frm().ui().txtSQL->setText(QStringLiteral("SELECT pg_sleep(60)"));
        w.frm().ui().cmdExecuteSQL->click();
        latencies.push_back(double(sinceStop.nsecsElapsed()) / 1e9);
    }
    report("stop_latency_s", median(latencies), "s");
}

void waitCpu(Window& w) {
    QElapsedTimer wall;
    wall.start();
    const double before = processCpuSeconds();
    w.execute(QStringLiteral("SELECT pg_sleep(10)"));
    const double cpu = processCpuSeconds() - before;
    report("wait_cpu_percent", 100.0 * cpu / (double(wall.nsecsElapsed()) / 1e9), "%");
}

void getTables(Window& w, const QString& dsn) {
    if (!make10000Tables(dsn)) {
        std::fprintf(stderr, "cannot create the tables of %s\n", qPrintable(dsn));
        return;
    }
    std::vector<double> windowMs, bareMs;
    for (int i = 0; i < kRepeats; ++i) {
        QElapsedTimer timer;
        timer.start();
        w.getTables(dsn);
        windowMs.push_back(msSince(timer));
        if (w.frm().ui().lstTables->count() != kManyTables)
            std::fprintf(stderr, "Get Tables listed %d tables\n", int(w.frm().ui().lstTables->count()));
        timer.restart();
        if (bareTableEnumeration(dsn) != kManyTables)
            std::fprintf(stderr, "the bare enumeration did not read %d tables\n", kManyTables);
        bareMs.push_back(msSince(timer));
    }
    report("get_tables_window_ms", median(windowMs), "ms");
    report("get_tables_bare_sqltables_ms", median(bareMs), "ms");
    report("get_tables_vs_sqltables_ratio", median(windowMs) / median(bareMs), "ratio");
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
    const QString dsn = qEnvironmentVariable("QUORVEX_ODBC_PG_DSN");
    const QString manyDsn = qEnvironmentVariable("QUORVEX_ODBC_PG_MANY_DSN");
    if (dsn.isEmpty() || manyDsn.isEmpty()) {
        std::fprintf(stderr, "the PostgreSQL data sources are not set: run through scripts/bench\n");
        return 0;
    }
    Window w;
    if (!w.start() || !w.getTables(dsn)) {
        std::fprintf(stderr, "the window did not open %s: %s\n", qPrintable(dsn),
                     qPrintable(w.messages().join(QLatin1Char(' '))));
        return 0;
    }
    // "rss" measures the memory growth alone, without the large tables the rest needs.
    if (argc > 1 && qstrcmp(argv[1], "rss") == 0) {
        rssGrowth(w, dsn);
        return 0;
    }
    first100(w);
    executeOverhead(w, dsn);
    stopLatency(w);
    waitCpu(w);
    getTables(w, manyDsn);
    rssGrowth(w, dsn);
    if (!w.messages().isEmpty())
        std::fprintf(stderr, "messages shown: %s\n", qPrintable(w.messages().join(QStringLiteral(" | "))));
    return 0;
}
