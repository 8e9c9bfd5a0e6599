#pragma once

#include <QString>

namespace catalog {

// The kind of server behind a data source, as far as the program cares.
enum class Dialect { Other, Access, Oracle };

// From the driver name of a data source: "Oracle" or "Access" counts only when it occurs
// (same letter case) after the first character.
Dialect dialectFromDriverName(const QString& driverName);

} // namespace catalog
