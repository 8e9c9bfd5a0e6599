#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace store {

// One numbered query as it is kept in memory and saved: its SQL text, the clip text of the
// grid's data rows, the grid's shape and headings, and the elapsed time of its last run.
struct QuerySlot {
    static constexpr int kMaxColumns = 101;

    QString sqlText;
    QString clipText;
    int columnCount = 0;
    QString executionTime;
    std::vector<int> widths; // twips, one per column 0 .. columnCount - 1
    QStringList headings;    // header-row texts, one per column 0 .. columnCount - 1

    bool operator==(const QuerySlot&) const = default;
};

} // namespace store
