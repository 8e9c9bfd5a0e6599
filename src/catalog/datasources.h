#pragma once

#include "catalog/dialect.h"

#include <QString>
#include <QStringList>

namespace catalog {

// The names of the data sources the driver manager knows, in its order; empty when it
// cannot be asked. Nothing is reported.
QStringList listDataSources();

// The dialect of a data source, from the driver name its profile entry gives.
Dialect dialectOfDataSource(const QString& dsn);

} // namespace catalog
