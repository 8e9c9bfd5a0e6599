#pragma once

#include <QString>

namespace exec {

// Elapsed seconds as HH:MM:SS. The program measures them on a monotonic clock, so a run
// across midnight or a change of the wall clock still shows the time that passed; hours
// go past 23 when a day or more passed, and a negative count shows as 00:00:00.
QString calcTimeDiff(qint64 elapsedSeconds);

} // namespace exec
