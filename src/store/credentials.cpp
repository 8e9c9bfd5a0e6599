/*
 * Keeps data source rows in the local store and their passwords in the secret store under the same
 * DSN, and keeps the two in step. list and find read both sides. update and remove go through
 * changeBoth, which reads the old password, changes the secret first and the row second, and
 * restores the old password when the row change fails. add takes that path only for a DSN with no
 * row yet.
 */
#include "store/credentials.h"

#include "platform/secretstore.h"
#include "store/localstore.h"

#include <QHash>

namespace store {

using platform::Result;
using platform::Status;

int passwordLength(const QString& password) {
    // Counts code points, not UTF-16 units, so a character stored as a surrogate pair counts as
    // one.
    return static_cast<int>(password.toUcs4().size());
}

Credentials::Credentials(LocalStore& store, platform::SecretStore& secrets)
    : m_store(store), m_secrets(secrets) {}

Result<std::vector<ListedCredential>> Credentials::list() {
    auto rows = m_store.datasources();
    if (!rows)
        return rows.error();
    std::vector<ListedCredential> listed;
    // A DSN can have several rows, so each password is read once and its length reused; a DSN with
    // no password shows length 0.
    QHash<QString, int> lengths;
    for (DatasourceRow& row : *rows) {
        auto known = lengths.constFind(row.dsn);
        if (known == lengths.constEnd()) {
            auto password = m_secrets.readPassword(row.dsn);
            // Any failed read ends the whole listing with that error rather than returning a
            // partial list.
            if (!password)
                return password.error();
            known = lengths.insert(row.dsn, password->has_value() ? passwordLength(**password) : 0);
        }
        listed.push_back({std::move(row), *known});
    }
    return listed;
}

Result<std::optional<Credential>> Credentials::find(const QString& dsn) {
    auto row = m_store.findDatasource(dsn);
    if (!row)
        return row.error();
    // No row is a success with nothing in it, told apart from a failed read.
    if (!row->has_value())
        return std::optional<Credential>{};
    auto password = m_secrets.readPassword(dsn);
    if (!password)
        return password.error();
    return std::optional<Credential>(Credential{**row, password->value_or(QString())});
}

template <typename StoreChange>
Status Credentials::changeBoth(const QString& dsn, const std::optional<QString>& password,
                               StoreChange storeChange) {
    // The old password is read first so that it can be put back; if this read fails, nothing has
    // been changed yet.
    auto previous = m_secrets.readPassword(dsn);
    if (!previous)
        return previous.error();
    const Status secretChanged =
        password ? m_secrets.writePassword(dsn, *password) : m_secrets.removePassword(dsn);
    if (!secretChanged)
        return secretChanged;
    // The row changes only after the secret did; if the secret change fails, the store is never
    // touched.
    if (Status stored = storeChange(); !stored) {
        restorePassword(dsn, *previous);
        return stored;
    }
    return platform::success();
}

void Credentials::restorePassword(const QString& dsn, const std::optional<QString>& previous) {
    // Best effort: the store's error is the one the user needs to see.
    if (previous)
        (void)m_secrets.writePassword(dsn, *previous);
    else
        (void)m_secrets.removePassword(dsn);
}

Status Credentials::add(const DatasourceRow& row, const QString& password) {
    // A data source is opened with its first row, user and password together: a later row
    // of the same DSN must not put its password under that user.
    auto first = m_store.findDatasource(row.dsn);
    if (!first)
        return first.error();
    // A DSN that already has a row gets only the new row, and its secret is left alone.
    if (first->has_value())
        return m_store.insertDatasource(row);
    return changeBoth(row.dsn, password, [&] { return m_store.insertDatasource(row); });
}

Status Credentials::update(const DatasourceRow& row, const QString& password) {
    return changeBoth(row.dsn, password, [&] { return m_store.updateDatasource(row); });
}

Status Credentials::remove(const QString& dsn) {
    // Passing no password makes changeBoth remove the secret rather than write one.
    return changeBoth(dsn, std::nullopt, [&] { return m_store.deleteDatasource(dsn); });
}

} // namespace store
