#pragma once

#include <QDateTime>
#include <QString>

namespace exec {

// The time from begTime to now as HH:MM:SS, both taken to the whole second as a clock
// shows them. Across midnight it is still the time that passed (the dates count);
// hours go past 23 when a day or more passed, and a clock set back gives 00:00:00.
QString calcTimeDiff(const QDateTime& begTime, const QDateTime& now);

} // namespace exec
