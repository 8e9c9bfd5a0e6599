#pragma once

#include "app/frmmain.h"
#include "app/services.h"
#include "platform/clipboard.h"
#include "platform/scripteddialogs.h"
#include "platform/secretstore.h"

#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <sql.h>

#include <vector>

// Pieces shared by the benchmarks of the main window: figures, the window itself on a store
// file of its own, and a connection of the bare ODBC API to measure it against.
namespace bench {

void report(const char* name, double value, const char* unit);
double median(std::vector<double> values);
double msSince(const QElapsedTimer& timer);
double processCpuSeconds();
// A figure of /proc/self/status, in kB.
long statusKb(const char* key);
// Sets the peak resident set back to the present one.
bool resetPeakRss();

struct BenchServices : app::Services {
    platform::ScriptedDialogs scripted;
    platform::SystemClipboard systemClipboard;
    platform::KeychainSecretStore keychain{QStringLiteral("Quorvex bench")};
    QTemporaryDir folder;

    BenchServices();
};

// The main window, started on a store file of its own, driven through its buttons.
class Window {
public:
    bool start();
    app::FrmMain& frm() { return m_frm; }
    QStringList messages() const { return m_services.scripted.texts(); }

    // Selects the data source and clicks Get Tables; true when tables were listed.
    bool getTables(const QString& dsn);
    // Writes the statement and clicks Execute SQL; returns once the grid shows its result.
    void execute(const QString& sql);
    // Selects the table and clicks Get Fields; true when fields were listed.
    bool getFields(const QString& table);

private:
    BenchServices m_services;
    app::FrmMain m_frm{m_services};
};

// A connection of the bare ODBC API, opened as the program opens a data source.
class BareConnection {
public:
    bool open(const QString& connectString);
    ~BareConnection();
    SQLHDBC handle() const { return m_dbc; }

    // Runs a statement and reads every column of up to maxRows rows as text; the number of
    // rows read, or -1.
    int run(const QString& sql, int maxRows = 0);
    static int fetchAll(SQLHSTMT stmt, int maxRows, int onlyColumn = 0);

private:
    SQLHENV m_env = SQL_NULL_HENV;
    SQLHDBC m_dbc = SQL_NULL_HDBC;
    bool m_open = false;
};

} // namespace bench
