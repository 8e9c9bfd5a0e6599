#include "catalog/dialect.h"

namespace catalog {

Dialect dialectFromDriverName(const QString& driverName) {
    if (driverName.indexOf(QStringLiteral("Oracle"), 1) > 0)
        return Dialect::Oracle;
    if (driverName.indexOf(QStringLiteral("Access"), 1) > 0)
        return Dialect::Access;
    return Dialect::Other;
}

} // namespace catalog
