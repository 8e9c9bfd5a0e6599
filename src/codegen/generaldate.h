#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace codegen {

// A moment as generated code writes it: the locale's short date with a four-digit year, a
// blank, and the locale's time to the second, without a time zone.
QString generalDate(const QDateTime& moment, const QLocale& locale = QLocale::system());

} // namespace codegen
