/*
 * Shared helpers for the benchmarks: printing a figure, medians, elapsed and processor time, and
 * memory figures read from /proc. Window drives the main window by clicking its buttons, then lets
 * the queued events run once, and judges success by what the lists show. Window::start has to come
 * first, because it creates the store file at the services' storePath before the window starts up.
 * BareConnection is a plain ODBC connection whose figures the window's are set against.
 */
#include "benchwindow.h"

#include "platform/listbox.h"
#include "platform/textbox.h"
#include "store/localstore.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>

#include <sqlext.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>

namespace bench {

namespace {

QString schema() {
    QFile file(QStringLiteral(QUORVEX_SCHEMA_FILE));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// A text that is not listed still reaches selectIndex, as index -1. getTables ignores the result,
// while getFields stops on it.
bool selectEntry(platform::ListBox* list, const QString& text) {
    const int index = int(list->texts().indexOf(text));
    list->selectIndex(index);
    return index >= 0;
}

} // namespace

void report(const char* name, double value, const char* unit) {
    std::printf("BENCH %s %.3f %s\n", name, value, unit);
    std::fflush(stdout);
}

// An empty set gives 0. With an even count, the upper of the two middle values is taken.
double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double msSince(const QElapsedTimer& timer) {
    return double(timer.nsecsElapsed()) / 1e6;
}

// User and system time are added together, with seconds and microseconds summed separately and
// then combined.
double processCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// A line such as "VmRSS:   12345 kB" gives 12345. A missing file or key gives -1.
long statusKb(const char* key) {
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : file.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key))).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Writing 5 resets the peak resident set, so that VmHWM starts again from the current size. False
// means the reset was not made.
bool resetPeakRss() {
    QFile file(QStringLiteral("/proc/self/clear_refs"));
    return file.open(QIODevice::WriteOnly) && file.write("5") == 1;
}

BenchServices::BenchServices() {
    dialogs = &scripted;
    clipboard = &systemClipboard;
    secretStore = &keychain;
    storePath = folder.filePath(QStringLiteral("Quorvex.mdb"));
}

bool Window::start() {
    return store::LocalStore::createFile(schema(), m_services.storePath) && m_frm.startUp();
}

bool Window::getTables(const QString& dsn) {
    selectEntry(m_frm.ui().lstDataSources, dsn);
    m_frm.ui().cmdGetTables->click();
    QApplication::processEvents();
    return m_frm.ui().lstTables->count() > 0;
}

void Window::execute(const QString& sql) {
    m_frm.ui().txtSQL->setText(sql);
    m_frm.ui().cmdExecuteSQL->click();
    QApplication::processEvents();
}

bool Window::getFields(const QString& table) {
    if (!selectEntry(m_frm.ui().lstTables, table))
        return false;
    m_frm.ui().cmdGetFields->click();
    QApplication::processEvents();
    return m_frm.ui().lstFields->count() > 0;
}

bool BareConnection::open(const QString& connectString) {
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_env)))
        return false;
    // The ODBC version is set on the environment before the connection handle is allocated from
    // it.
    SQLSetEnvAttr(m_env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC2), 0);
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, m_env, &m_dbc)))
        return false;
    QByteArray text = connectString.toUtf8();
    m_open = SQL_SUCCEEDED(SQLDriverConnect(m_dbc, nullptr, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS,
                                            nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT));
    return m_open;
}

// The handles are freed in reverse order of allocation, and a disconnect is made only after a
// successful connect.
BareConnection::~BareConnection() {
    if (m_open)
        SQLDisconnect(m_dbc);
    if (m_dbc)
        SQLFreeHandle(SQL_HANDLE_DBC, m_dbc);
    if (m_env)
        SQLFreeHandle(SQL_HANDLE_ENV, m_env);
}

int BareConnection::run(const QString& sql, int maxRows) {
    SQLHSTMT stmt = SQL_NULL_HSTMT;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, m_dbc, &stmt)))
        return -1;
    QByteArray text = sql.toUtf8();
    int rows = -1;
    const SQLRETURN rc = SQLExecDirect(stmt, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS);
    // No data counts as success, so statements without a result set do not return -1. makeTables
    // relies on that.
    if (SQL_SUCCEEDED(rc) || rc == SQL_NO_DATA)
        rows = fetchAll(stmt, maxRows);
    SQLFreeStmt(stmt, SQL_CLOSE);
    SQLFreeHandle(SQL_HANDLE_STMT, stmt);
    return rows;
}

// A maxRows of 0 means no limit, and an onlyColumn of 0 means every column. Each cell is read as
// text into one 4096-byte buffer and dropped, so the transfer is paid without keeping anything.
int BareConnection::fetchAll(SQLHSTMT stmt, int maxRows, int onlyColumn) {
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

} // namespace bench
