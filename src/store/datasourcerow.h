#pragma once

#include <QString>

namespace store {

// Stored log-on details of one data source. The password is not part of it: it is kept in
// the system secret store under the DSN.
struct DatasourceRow {
    QString dsn;
    QString description;
    QString userId;

    bool operator==(const DatasourceRow&) const = default;
};

} // namespace store
