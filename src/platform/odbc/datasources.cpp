#include "platform/odbc/datasources.h"

#include "platform/odbc/handle.h"

#include <odbcinst.h>
#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <vector>

namespace platform::odbc {

namespace {

// Long enough for any section name the driver manager's profile files can hold, so that
// a name of 32 characters or more is listed whole rather than cut.
constexpr SQLSMALLINT kNameBuffer = 1024;
constexpr SQLSMALLINT kDescriptionBuffer = 256;

} // namespace

QStringList listDataSources() {
    QStringList names;
    SQLHENV raw = SQL_NULL_HENV;
    if (!SQL_SUCCEEDED(SQLAllocEnv(&raw)))
        return names;
    EnvironmentHandle environment(raw);
    std::vector<SQLCHAR> name(kNameBuffer), description(kDescriptionBuffer);
    SQLUSMALLINT direction = SQL_FETCH_FIRST;
    for (;;) {
        SQLSMALLINT nameLength = 0, descriptionLength = 0;
        const SQLRETURN rc = SQLDataSources(raw, direction, name.data(), kNameBuffer, &nameLength,
                                            description.data(), kDescriptionBuffer, &descriptionLength);
        if (rc != SQL_SUCCESS && rc != SQL_SUCCESS_WITH_INFO)
            break;
        const int n = std::clamp<int>(nameLength, 0, kNameBuffer - 1);
        names << QString::fromUtf8(reinterpret_cast<const char*>(name.data()), n);
        direction = SQL_FETCH_NEXT;
    }
    return names;
}

QString profileString(const QString& section, const QString& key, const QString& defaultValue,
                      const QString& file) {
    // An empty section or key would make the call list the names there are instead.
    if (section.isEmpty() || key.isEmpty())
        return defaultValue;
    // Initialised: for a missing section the call may leave the buffer as it found it.
    char value[256] = {};
    SQLGetPrivateProfileString(section.toUtf8().constData(), key.toUtf8().constData(),
                               defaultValue.toUtf8().constData(), value, int(sizeof value),
                               file.toUtf8().constData());
    value[sizeof value - 1] = '\0';
    return value[0] ? QString::fromUtf8(value) : defaultValue;
}

QString driverNameOfDataSource(const QString& dsn) {
    const QString file = QStringLiteral("ODBC.INI");
    QString name = profileString(QStringLiteral("ODBC 32 bit Data Sources"), dsn, QString(), file);
    if (name.isEmpty())
        name = profileString(dsn, QStringLiteral("Driver"), QString(), file);
    return name;
}

QString driverLibraryOfDataSource(const QString& dsn) {
    const QString driver =
        profileString(dsn, QStringLiteral("Driver"), QString(), QStringLiteral("ODBC.INI"));
    if (driver.isEmpty() || driver.contains(QLatin1Char('/')))
        return driver;
    // unixODBC prefers Driver64 on 64-bit systems when a driver section has one.
    const QString file = QStringLiteral("ODBCINST.INI");
    const QString library = profileString(driver, QStringLiteral("Driver64"), QString(), file);
    return library.isEmpty() ? profileString(driver, QStringLiteral("Driver"), QString(), file) : library;
}

} // namespace platform::odbc
