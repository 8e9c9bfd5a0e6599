/*
 * Maps names reported through ODBC to the dialect and to TOP support.
 */
#include "catalog/dialect.h"

#include <QStringList>

namespace catalog {

Dialect dialectFromDriverName(const QString& driverName) {
    // Searching from position 1 and testing for > 0 means a name that starts with the word gives
    // Other unless the word occurs again later. The Oracle test runs first, so a name holding both
    // words is Oracle.
    if (driverName.indexOf(QStringLiteral("Oracle"), 1) > 0)
        return Dialect::Oracle;
    if (driverName.indexOf(QStringLiteral("Access"), 1) > 0)
        return Dialect::Access;
    return Dialect::Other;
}

bool serverAcceptsTop(const QString& dbmsName) {
    static const QStringList rejecting{QStringLiteral("SQLite"),   QStringLiteral("PostgreSQL"),
                                       QStringLiteral("MySQL"),    QStringLiteral("MariaDB"),
                                       QStringLiteral("Oracle"),   QStringLiteral("DB2"),
                                       QStringLiteral("Firebird"), QStringLiteral("Informix")};
    for (const QString& name : rejecting)
        if (dbmsName.contains(name, Qt::CaseInsensitive))
            return false;
    return true;
}

} // namespace catalog
