#pragma once

#include <QString>

namespace compose {

// The one-click statements over the selected table or field. Names go in as listed, brackets
// and letter case included.
// Servers that reject "TOP" get the same two lines without "TOP 100 "; the program shows
// only the first 100 rows in any case.
QString listRecordsSql(const QString& table, bool serverAcceptsTop = true);
QString countSql(const QString& table);
// Counts per value of the field, in the order of the value.
QString countBySql(const QString& field, const QString& table);
// Counts per value of the field, largest count first.
QString countByDescSql(const QString& field, const QString& table);

} // namespace compose
