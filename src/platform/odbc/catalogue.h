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
    QString type;
};

// One column of a table as the column catalogue describes it.
struct ColumnInfo {
    QString name;
    // The ODBC SQL data type code, as an ODBC 2 application sees it.
    int typeCode = 0;
    // COLUMN_SIZE; 0 when the driver gives none.
    long long size = 0;
    // NULLABLE: 0 no nulls, 1 nulls, 2 unknown.
    int nullable = 2;

    bool requiresValue() const { return nullable == 0; }
};

// The table collection in the driver's order.
OdbcResult<std::vector<TableInfo>> readTables(const std::shared_ptr<Connection>& connection);
// The columns of one table in their order. Names are matched exactly: "_" and "%" in a
// table name are not taken as wildcards.
OdbcResult<std::vector<ColumnInfo>> readColumns(const std::shared_ptr<Connection>& connection,
                                                const TableInfo& table);

// A name as a catalogue search pattern that matches only itself.
QString escapePattern(const QString& name, const QString& escape);

} // namespace platform::odbc
