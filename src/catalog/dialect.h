#pragma once

#include <QString>

namespace catalog {

// The kind of server behind a data source, as far as the program cares.
enum class Dialect { Other, Access, Oracle };

// From the driver name of a data source: "Oracle" or "Access" counts only when it occurs
// (same letter case) after the first character.
Dialect dialectFromDriverName(const QString& driverName);

// False for the servers known to reject "SELECT TOP n" (by the product name the driver
// reports); true for every other, unknown ones included.
bool serverAcceptsTop(const QString& dbmsName);

} // namespace catalog
