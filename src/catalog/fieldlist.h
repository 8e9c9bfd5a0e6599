#pragma once

#include "catalog/dialect.h"
#include "catalog/namecase.h"
#include "platform/odbc/catalogue.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace exec {
class GridModel;
}

namespace catalog {

// The type name a table description shows for a type code; empty for codes the
// dialect's table does not list. The Oracle dialect lists its fields another way and
// has no table.
QString typeName(Dialect dialect, int typeCode);

// A field as the field list shows it (catalogue path): blanks at both ends removed, the
// chosen case, then brackets when it holds a blank.
QString fieldListText(const QString& name, NameCase nameCase);

// The query that lists the fields of a table of an Oracle-kind server. The table text
// is upper-cased and written as a literal, apostrophes doubled.
QString oracleCatalogQuery(const QString& tableText);

// Writes the description of a table into the grid (4 columns: name, type, length, null
// status, one row per field from row 1; the grid holds the first 100) and returns the
// field list texts of all fields, in order.
QStringList describeTable(exec::GridModel& grid, const std::vector<platform::odbc::ColumnInfo>& columns,
                          Dialect dialect, NameCase nameCase);

// The field list of the Oracle path: column 0 of the data rows that the catalogue query
// left in the grid, up to the first empty cell or the no-rows marker, in the chosen case.
QStringList oracleFieldNames(const exec::GridModel& grid, NameCase nameCase);

} // namespace catalog
