/*
 * Builds ODBC connect strings and opens connections. open picks the extra attributes a driver
 * needs, from the data source's profile entry or, failing that, from the driver name a first
 * connection reports. It passes the finished text to connect, which allocates the handle, applies
 * the shared login timeout, connects without a prompt and caches the driver name, pattern escape
 * and server name. The quoting helpers put braces around any value whose characters would split or
 * garble the string.
 */
#include "platform/odbc/connection.h"

#include "platform/odbc/datasources.h"
#include "platform/odbc/environment.h"

#include <QFileInfo>

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <atomic>

namespace platform::odbc {

namespace {

bool holdsAny(const QString& value, QLatin1StringView characters) {
    for (char c : characters)
        if (value.contains(QLatin1Char(c)))
            return true;
    return false;
}

bool blankAtAnEnd(const QString& value) {
    return !value.isEmpty() && (value.front().isSpace() || value.back().isSpace());
}

// Each closing brace is doubled before wrapping, so the value cannot close its braces early: x}y
// becomes {x}}y}.
QString braced(const QString& value) {
    QString inner = value;
    inner.replace(QLatin1Char('}'), QStringLiteral("}}"));
    return QLatin1Char('{') + inner + QLatin1Char('}');
}

// Atomic, so a setLoginTimeout call and a concurrent connect never race on it; each connect reads
// it once.
std::atomic<long> loginTimeoutSeconds{15};

// Reads one SQLGetInfo text into 256 bytes and returns empty on failure. length gives the full
// length even when the text was cut, so a 300-byte answer is clamped to the 255 bytes actually
// held.
QString infoText(SQLHDBC dbc, SQLUSMALLINT what) {
    SQLCHAR text[256] = {};
    SQLSMALLINT length = 0;
    if (!SQL_SUCCEEDED(SQLGetInfo(dbc, what, text, SQLSMALLINT(sizeof text), &length)))
        return {};
    return QString::fromUtf8(reinterpret_cast<const char*>(text),
                             std::clamp<int>(length, 0, sizeof text - 1));
}

} // namespace

void setLoginTimeout(std::chrono::seconds wait) {
    loginTimeoutSeconds = long(wait.count());
}

QString quoteConnectValue(const QString& value) {
    // For example a;b becomes {a;b}, a value with a leading or trailing blank is braced too, and
    // plain text such as mydsn passes unchanged.
    if (holdsAny(value, QLatin1StringView(";{}")) || blankAtAnEnd(value))
        return braced(value);
    return value;
}

QString quotePassword(const QString& password) {
    // Unlike quoteConnectValue, an = or a blank or tab anywhere also brings braces: p w becomes {p
    // w}.
    if (holdsAny(password, QLatin1StringView(";{}= \t")) || blankAtAnEnd(password))
        return braced(password);
    return password;
}

bool connectStringCanCarry(const QString& dsn, const std::optional<Credentials>& credentials) {
    const QChar nul(0);
    return !dsn.contains(nul) &&
           !(credentials && (credentials->userId.contains(nul) || credentials->password.contains(nul)));
}

QString connectString(const QString& dsn, const std::optional<Credentials>& credentials,
                      const QString& extraAttributes) {
    // Only the password goes through quotePassword; extraAttributes follows the last semicolon
    // exactly as given.
    QString text = QStringLiteral("DSN=") + quoteConnectValue(dsn) + QLatin1Char(';');
    if (credentials)
        text += QStringLiteral("UID=") + quoteConnectValue(credentials->userId) + QStringLiteral(";PWD=") +
                quotePassword(credentials->password) + QLatin1Char(';');
    return text + extraAttributes;
}

bool isPostgresDriver(const QString& driverFileOrName) {
    // Only the file-name part is compared, case-insensitively, so a full library path and the bare
    // file name a driver reports both match.
    return QFileInfo(driverFileOrName)
        .fileName()
        .startsWith(QLatin1StringView("psqlodbc"), Qt::CaseInsensitive);
}

QString driverAttributes(const QString& driverFileOrName) {
    // psqlODBC reads a whole result into memory unless it reads through a cursor, 100 rows
    // at a time.
    if (isPostgresDriver(driverFileOrName))
        return QStringLiteral("UseDeclareFetch=1;Fetch=100;");
    // The MariaDB driver: the program's text is UTF-8, whatever the server's default
    // character set (it is agreed in the log-on exchange, at no cost).
    if (QFileInfo(driverFileOrName)
            .fileName()
            .startsWith(QLatin1StringView("libmaodbc"), Qt::CaseInsensitive))
        return QStringLiteral("CHARSET=utf8mb4;");
    return {};
}

Connection::Connection(std::shared_ptr<Environment> environment, ConnectionHandle handle, QString dsn)
    : m_environment(std::move(environment)), m_handle(std::move(handle)), m_dsn(std::move(dsn)) {}

// Disconnects before the member handle is freed. m_environment is declared before m_handle, so the
// environment is released only after the connection handle.
Connection::~Connection() {
    if (m_handle)
        SQLDisconnect(m_handle.get());
}

bool Connection::isPostgres() const {
    return isPostgresDriver(m_driverName);
}

OdbcResult<std::shared_ptr<Connection>> Connection::open(std::shared_ptr<Environment> environment,
                                                         const QString& dsn,
                                                         const std::optional<Credentials>& credentials) {
    if (!environment)
        return OdbcError::program(QStringLiteral("No ODBC environment"));
    if (!connectStringCanCarry(dsn, credentials))
        return OdbcError::program(
            QStringLiteral("A data source name, user name or password cannot hold a NUL character"));
    const QString password = credentials ? credentials->password : QString();
    // The driver library named in the profile tells the driver before connecting; the
    // driver's own name afterwards catches a data source the profile does not resolve.
    const QString byProfile = driverAttributes(driverLibraryOfDataSource(dsn));
    // When the profile already yielded attributes, the first connection carries them and is final;
    // a failed first attempt is also returned as it is.
    auto first = connect(environment, dsn, connectString(dsn, credentials, byProfile), password);
    if (!first || !byProfile.isEmpty())
        return first;
    const QString byDriver = driverAttributes(first.value()->driverName());
    if (byDriver.isEmpty())
        return first;
    // Drops the only owner, so the first connection disconnects before the second opens. Example:
    // a data source the profile cannot resolve, whose driver reports psqlodbcw.so, is reopened
    // with UseDeclareFetch=1;Fetch=100;.
    first.value().reset();
    return connect(environment, dsn, connectString(dsn, credentials, byDriver), password);
}

OdbcResult<std::shared_ptr<Connection>> Connection::connect(const std::shared_ptr<Environment>& environment,
                                                            const QString& dsn, const QString& connectText,
                                                            const QString& password) {
    SQLHDBC raw = SQL_NULL_HDBC;
    SQLRETURN rc = SQLAllocHandle(SQL_HANDLE_DBC, environment->handle(), &raw);
    if (!SQL_SUCCEEDED(rc))
        return diagnose(HandleKind::Environment, environment->handle(), rc, "SQLAllocHandle");
    // Owned from here on, so each early return below frees the handle.
    ConnectionHandle handle(raw);
    // A server that takes the connection and never answers would hold the open forever.
    const auto loginSeconds = static_cast<SQLULEN>(loginTimeoutSeconds.load());
    (void)SQLSetConnectAttr(raw, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(loginSeconds), 0);

    QByteArray text = connectText.toUtf8();
    // No out-connect-string is asked for: the driver would write the password into it.
    rc = SQLDriverConnect(raw, nullptr, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS, nullptr, 0, nullptr,
                          SQL_DRIVER_NOPROMPT);
    // Overwrites the UTF-8 copy, which holds the password, as soon as the driver is done with it.
    text.fill('\0');
    if (!SQL_SUCCEEDED(rc)) {
        OdbcError error = diagnose(HandleKind::Connection, raw, rc, "SQLDriverConnect");
        // Masks the password, when it has three or more characters, in the description and in
        // every record.
        error.hide(password);
        return error;
    }
    std::shared_ptr<Connection> connection(new Connection(environment, std::move(handle), dsn));
    connection->m_driverName = infoText(raw, SQL_DRIVER_NAME);
    connection->m_escape = infoText(raw, SQL_SEARCH_PATTERN_ESCAPE);
    connection->m_dbmsName = infoText(raw, SQL_DBMS_NAME);
    return connection;
}

} // namespace platform::odbc
