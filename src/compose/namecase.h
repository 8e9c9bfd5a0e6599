#pragma once

#include <QString>

namespace compose {

// The letter case in which data source, table and field names are listed and written.
enum class NameCase { Normal, Upper, Lower };

// The setting as the Case menu holds it: Upper wins over Lower; neither checked is Normal.
NameCase nameCaseFromChecks(bool upperChecked, bool lowerChecked);

// The name in the chosen case; Normal leaves it as it is.
QString applyNameCase(const QString& name, NameCase nameCase);

} // namespace compose
