/*
 * A bounded list of fetched field names kept in insertion order and searched front to back, so the
 * oldest entry is both found first and dropped first.
 */
#include "catalog/fieldcache.h"

namespace catalog {

void FieldCache::add(const QString& tableText, const QStringList& fieldNames) {
    if (count() == kCapacity)
        m_entries.erase(m_entries.begin());
    m_entries.push_back({tableText, fieldNames});
}

std::optional<QStringList> FieldCache::find(const QString& tableText) const {
    for (const Entry& e : m_entries) {
        if (e.tableText != tableText)
            continue;
        QStringList names;
        for (const QString& name : e.fieldNames) {
            // An empty name ends the list, so no name after it is ever returned.
            if (name.isEmpty())
                break;
            names << name;
        }
        return names;
    }
    return std::nullopt;
}

} // namespace catalog
