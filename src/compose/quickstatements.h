#pragma once

#include <QString>

namespace compose {

// The one-click statements over the selected table or field. Names go in as listed, brackets
// and letter case included.
QString listRecordsSql(const QString& table);
QString countSql(const QString& table);
// Counts per value of the field, in the order of the value.
QString countBySql(const QString& field, const QString& table);
// Counts per value of the field, largest count first.
QString countByDescSql(const QString& field, const QString& table);

} // namespace compose
