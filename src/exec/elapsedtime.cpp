/*
 * Formats a second count as zero-padded hours, minutes and seconds: 3725 gives 01:02:05, and 90000
 * gives 25:00:00.
 */
#include "exec/elapsedtime.h"

#include <algorithm>

namespace exec {

QString calcTimeDiff(qint64 elapsedSeconds) {
    const qint64 seconds = std::max<qint64>(0, elapsedSeconds);
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

} // namespace exec
