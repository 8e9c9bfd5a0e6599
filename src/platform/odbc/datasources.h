#pragma once

#include <QString>
#include <QStringList>

namespace platform::odbc {

// The name of every data source the driver manager knows, in its order (user data
// sources, then system ones). Empty when no environment can be had. Names are listed
// whole, however long.
QStringList listDataSources();

// The driver name of a data source as the profile "ODBC.INI" gives it: the entry in the
// section "ODBC 32 bit Data Sources" when there is one, otherwise the key "Driver" of the
// data source's own section, where unixODBC keeps it. Empty when neither exists.
QString driverNameOfDataSource(const QString& dsn);

// The driver library of a data source: its "Driver" when that is a path, otherwise the
// "Driver64" or "Driver" of that driver's section in "ODBCINST.INI". Empty when it cannot
// be found.
QString driverLibraryOfDataSource(const QString& dsn);

// One value of a profile file of the driver manager, or the default when it is missing.
QString profileString(const QString& section, const QString& key, const QString& defaultValue,
                      const QString& file);

} // namespace platform::odbc
