/*
 * Catalog-level wrappers that pass the driver manager's answers through, the dialect going through
 * dialectFromDriverName.
 */
#include "catalog/datasources.h"

#include "platform/odbc/datasources.h"

namespace catalog {

QStringList listDataSources() {
    return platform::odbc::listDataSources();
}

Dialect dialectOfDataSource(const QString& dsn) {
    return dialectFromDriverName(platform::odbc::driverNameOfDataSource(dsn));
}

} // namespace catalog
