#pragma once

#include "store/queryslot.h"

#include <QString>

#include <vector>

namespace testsupport {

// A full query set, its texts derived from the description so that a test can tell a whole
// set from part of one: 100 slots, each with a grid of the given columns and 100 rows.
inline std::vector<store::QuerySlot> fullQuerySet(const QString& description, int columns = 10) {
    std::vector<store::QuerySlot> querySlots;
    for (int n = 1; n <= 100; ++n) {
        store::QuerySlot slot;
        slot.sqlText =
            QStringLiteral("SELECT * FROM \"%1\"\r\nWHERE Number = %2\r\n").arg(description).arg(n);
        slot.columnCount = columns;
        slot.executionTime = QStringLiteral("00:00:%1").arg(n % 60, 2, 10, QLatin1Char('0'));
        QStringList rows;
        for (int r = 1; r <= 100; ++r) {
            QStringList cells;
            for (int c = 0; c < columns; ++c)
                cells << QStringLiteral("%1 r%2c%3").arg(n).arg(r).arg(c);
            rows << cells.join(QChar(9));
        }
        slot.clipText = rows.join(QChar(13));
        for (int c = 0; c < columns; ++c) {
            slot.headings << QStringLiteral("Column %1").arg(c);
            slot.widths.push_back(600 + 15 * c);
        }
        querySlots.push_back(std::move(slot));
    }
    return querySlots;
}

} // namespace testsupport
