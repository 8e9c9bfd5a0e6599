#include "codegen/generaldate.h"

namespace codegen {

namespace {

// Applies change to every run of one format letter outside quoted text; returns the new format.
template <typename Change> QString changeRuns(const QString& format, QChar letter, Change change) {
    QString result;
    bool inQuote = false;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        if (c == QChar(u'\''))
            inQuote = !inQuote;
        if (inQuote || c != letter) {
            result += c;
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < format.size() && format[end] == letter)
            ++end;
        result += change(end - i);
        i = end;
    }
    return result;
}

} // namespace

QString generalDate(const QDateTime& moment, const QLocale& locale) {
    // A two-digit year would make the dates written into statements ambiguous.
    const QString dateFormat = changeRuns(locale.dateFormat(QLocale::ShortFormat), QChar(u'y'),
                                          [](qsizetype n) { return QString(n == 2 ? 4 : n, QChar(u'y')); });
    // The long time form is the one with seconds; the zone it may carry has no place here.
    const QString timeFormat = changeRuns(locale.timeFormat(QLocale::LongFormat), QChar(u't'), [](qsizetype) {
                                   return QString();
                               }).simplified();
    return locale.toString(moment.date(), dateFormat) + QChar(32) +
           locale.toString(moment.time(), timeFormat);
}

} // namespace codegen
