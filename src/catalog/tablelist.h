#pragma once

#include "catalog/namecase.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace catalog {

// One entry of the table list: the text shown and the table's 0-based position in the
// connection's table collection.
struct TableListEntry {
    QString text;
    int tableNumber = 0;

    bool operator==(const TableListEntry&) const = default;
};

// True when no filter is given or some filter occurs in the name, letter case aside
// (a plain substring test; an empty filter occurs in every name).
bool passesFilters(const QString& name, const QStringList& filters);

// The name, in brackets when it holds a blank, in the chosen case.
QString tableDisplayText(const QString& name, NameCase nameCase);

// The entries for a table collection: filtered, bracketed and case-converted, in the
// collection's order, each with its position in the collection.
std::vector<TableListEntry> tableList(const QStringList& names, const QStringList& filters,
                                      NameCase nameCase);

} // namespace catalog
