#pragma once

#include "platform/odbc/handle.h"
#include "platform/odbc/odbcerror.h"

#include <QString>

#include <chrono>
#include <memory>
#include <optional>

namespace platform::odbc {

class Environment;

// Log-on details for a data source.
struct Credentials {
    QString userId;
    QString password;
};

// A value of a connect string: in braces, with every "}" doubled, when it holds a
// character that would end or garble it (";", "{", "}") or blanks at either end.
// Otherwise unchanged: both drivers look a data source up by the literal text of DSN,
// braces included, and psqlODBC takes braces around a user name literally.
QString quoteConnectValue(const QString& value);
// The same for a password, which psqlODBC reads in braces: also quoted when it holds
// "=" or a blank anywhere.
QString quotePassword(const QString& password);

// False when a value holds a NUL character: the driver manager reads a connect string only
// up to its first NUL, so the value and every attribute after it would be cut off.
bool connectStringCanCarry(const QString& dsn, const std::optional<Credentials>& credentials);

// "DSN=<dsn>;" or "DSN=<dsn>;UID=<user>;PWD=<password>;", then the extra attributes.
QString connectString(const QString& dsn, const std::optional<Credentials>& credentials,
                      const QString& extraAttributes = {});

// How long opening a connection waits for the server to answer before it fails; drivers
// that reach a server over the network honour it. 15 seconds unless a test lowers it.
void setLoginTimeout(std::chrono::seconds wait);

// One open connection to a data source, closed when the last owner lets it go.
class Connection {
public:
    // Opens the data source by name, without any prompt, with the log-on details when
    // given and the attributes its driver needs (driverAttributes). No error text
    // contains the password. A value the connect string cannot carry is refused before
    // any driver sees it.
    static OdbcResult<std::shared_ptr<Connection>> open(std::shared_ptr<Environment> environment,
                                                        const QString& dsn,
                                                        const std::optional<Credentials>& credentials);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void* handle() const noexcept { return m_handle.get(); }
    const QString& dataSource() const { return m_dsn; }
    // The driver's file name as it reports it (for example psqlodbcw.so).
    const QString& driverName() const { return m_driverName; }
    bool isPostgres() const;
    // The server's product name as the driver reports it (for example "PostgreSQL").
    const QString& dbmsName() const { return m_dbmsName; }
    // The escape character of catalogue search patterns; empty when the driver has none.
    const QString& searchPatternEscape() const { return m_escape; }

private:
    Connection(std::shared_ptr<Environment> environment, ConnectionHandle handle, QString dsn);
    static OdbcResult<std::shared_ptr<Connection>> connect(const std::shared_ptr<Environment>& environment,
                                                           const QString& dsn, const QString& connectText,
                                                           const QString& password);

    std::shared_ptr<Environment> m_environment;
    ConnectionHandle m_handle;
    QString m_dsn;
    QString m_driverName;
    QString m_escape;
    QString m_dbmsName;
};

// True when a driver name or driver library is psqlODBC's.
bool isPostgresDriver(const QString& driverFileOrName);

// The attributes the program adds to the connect string of a data source of this driver
// (its name or library); empty for most drivers.
QString driverAttributes(const QString& driverFileOrName);

} // namespace platform::odbc
