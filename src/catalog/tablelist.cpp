/*
 * Builds the table list from the collection's names: filter first, then bracket and case, keeping
 * each name's collection position so a choice maps back to its table number.
 */
#include "catalog/tablelist.h"

namespace catalog {

bool passesFilters(const QString& name, const QStringList& filters) {
    if (filters.isEmpty())
        return true;
    for (const QString& filter : filters)
        if (name.contains(filter, Qt::CaseInsensitive))
            return true;
    return false;
}

QString tableDisplayText(const QString& name, NameCase nameCase) {
    // Unlike the field list, the name is bracketed before casing and is not trimmed.
    const QString text = name.contains(QLatin1Char(' ')) ? QLatin1Char('[') + name + QLatin1Char(']') : name;
    return applyNameCase(text, nameCase);
}

std::vector<TableListEntry> tableList(const QStringList& names, const QStringList& filters,
                                      NameCase nameCase) {
    std::vector<TableListEntry> entries;
    entries.reserve(std::size_t(names.size()));
    for (int t = 0; t < names.size(); ++t)
        if (passesFilters(names[t], filters))
            entries.push_back({tableDisplayText(names[t], nameCase), t});
    return entries;
}

} // namespace catalog
