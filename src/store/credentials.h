#pragma once

#include "platform/result.h"
#include "store/datasourcerow.h"

#include <QString>

#include <optional>
#include <vector>

namespace platform {
class SecretStore;
}

namespace store {

class LocalStore;

// The log-on details of one data source: the stored row and its password.
struct Credential {
    DatasourceRow row;
    QString password;
};

// A stored row as the Data Source Names grid lists it: the password only as its length.
struct ListedCredential {
    DatasourceRow row;
    int passwordLength = 0;
};

// How many characters a password has, as its masked form shows them.
int passwordLength(const QString& password);

// The log-on details of the data sources: the rows of DatasourceNames in the local store and
// the passwords in the system secret store, keyed by DSN. Every change is made in both or in
// neither: when the second half fails, the first is put back as it was.
class Credentials {
public:
    Credentials(LocalStore& store, platform::SecretStore& secrets);

    // Every stored row, ordered by DSN.
    platform::Result<std::vector<ListedCredential>> list();
    // The first row stored for the DSN, with its password (empty when none is kept).
    platform::Result<std::optional<Credential>> find(const QString& dsn);
    // Stores a new row. A DSN stored before gets a second row and keeps the password of its
    // first row, which is the row used to open it; the new password is not kept.
    platform::Status add(const DatasourceRow& row, const QString& password);
    // Changes every row of the DSN and its password.
    platform::Status update(const DatasourceRow& row, const QString& password);
    // Removes every row of the DSN and its password.
    platform::Status remove(const QString& dsn);

private:
    // Writes the new password, runs the store change, and puts the old password back when
    // the store change fails.
    template <typename StoreChange>
    platform::Status changeBoth(const QString& dsn, const std::optional<QString>& password,
                                StoreChange storeChange);
    void restorePassword(const QString& dsn, const std::optional<QString>& previous);

    LocalStore& m_store;
    platform::SecretStore& m_secrets;
};

} // namespace store
