#pragma once

#include <QString>

namespace catalog {

// The letter case in which data source, table and field names are shown.
enum class NameCase { Normal, Upper, Lower };

QString applyCase(const QString& text, NameCase nameCase);

} // namespace catalog
