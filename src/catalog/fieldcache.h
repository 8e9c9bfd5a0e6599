#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace catalog {

// The field names of the tables whose fields were fetched in this run, so that a press on
// a table refills the field list without asking the database. Entries are added, never
// changed; a lookup finds the oldest entry for a table text. Once it holds 100 entries,
// adding one drops the oldest, so the latest fetches stay reachable.
class FieldCache {
public:
    static constexpr int kCapacity = 100;

    void add(const QString& tableText, const QStringList& fieldNames);
    // The field names of the oldest entry whose table text equals tableText exactly,
    // up to the first empty name; no value when there is none.
    std::optional<QStringList> find(const QString& tableText) const;
    int count() const { return int(m_entries.size()); }

private:
    struct Entry {
        QString tableText;
        QStringList fieldNames;
    };
    std::vector<Entry> m_entries;
};

} // namespace catalog
