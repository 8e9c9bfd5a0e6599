#pragma once

#include "platform/odbc/odbcerror.h"

#include <QString>

#include <memory>
#include <vector>

namespace platform::odbc {

class Connection;

// One entry of a connection's table collection: tables, views and whatever else the
// driver's table catalogue lists.
struct TableInfo {
    QString catalog;
    QString schema;
    QString name;
};

// One column of a table as the column catalogue describes it.
struct ColumnInfo {
    QString name;
    // The ODBC SQL data type code, as an ODBC 2 application sees it: the Unicode text types,
    // which came with ODBC 3.5, as their ODBC 2 kin (-8 as 1, -9 as 12, -10 as -1).
    int typeCode = 0;
    // COLUMN_SIZE; 0 when the driver gives none.
    long long size = 0;
    // NULLABLE: 0 no nulls, 1 nulls, 2 unknown.
    int nullable = 2;

    bool requiresValue() const { return nullable == 0; }
};

// The table collection in the driver's order: the tables of the database the connection
// is in, where the driver names one (the MariaDB driver would otherwise list every
// database of the server, its system schemas too).
OdbcResult<std::vector<TableInfo>> readTables(const std::shared_ptr<Connection>& connection);
// The columns of one table in their order. Names are matched exactly: "_" and "%" in a
// table name are not taken as wildcards.
OdbcResult<std::vector<ColumnInfo>> readColumns(const std::shared_ptr<Connection>& connection,
                                                const TableInfo& table);

// A name as a catalogue search pattern that matches only itself.
QString escapePattern(const QString& name, const QString& escape);

} // namespace platform::odbc
