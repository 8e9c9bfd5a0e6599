#pragma once

#include "platform/result.h"

#include <QString>

#include <optional>

namespace platform {

// Where the log-on passwords of the data sources live, keyed by data source name. Every call
// returns when the work is done; failures come back as values the window can show.
class SecretStore {
public:
    virtual ~SecretStore() = default;

    // The stored password, or no value when none is stored under that name.
    virtual Result<std::optional<QString>> readPassword(const QString& dsn) = 0;
    // Stores the password, replacing one stored under that name before.
    virtual Status writePassword(const QString& dsn, const QString& password) = 0;
    // Removes the password; removing one that is not there succeeds.
    virtual Status removePassword(const QString& dsn) = 0;
};

// The desktop's secret service. The service name separates the program's entries from
// those of other programs (and tests use a name of their own). It never keeps a secret in
// a plain file when the secret service cannot be reached: the call fails instead.
class KeychainSecretStore final : public SecretStore {
public:
    explicit KeychainSecretStore(QString service);

    const QString& service() const { return m_service; }

    Result<std::optional<QString>> readPassword(const QString& dsn) override;
    Status writePassword(const QString& dsn, const QString& password) override;
    Status removePassword(const QString& dsn) override;

    // The plain explanation shown for an error number of the secret service layer.
    static QString explanation(long number);

private:
    QString m_service;
};

} // namespace platform
