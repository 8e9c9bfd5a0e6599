#pragma once

#include "platform/secretstore.h"

#include <QSet>

#include <optional>

namespace testsupport {

// The real secret service under a service name of this object's own, so tests never meet
// the user's entries or each other's; it removes what it wrote when it goes. A test can
// make calls fail as an unreachable or locked secret service would.
class TestSecretStore final : public platform::SecretStore {
public:
    enum Call { Read = 1, Write = 2, Remove = 4 };

    TestSecretStore();
    ~TestSecretStore() override;
    TestSecretStore(const TestSecretStore&) = delete;
    TestSecretStore& operator=(const TestSecretStore&) = delete;

    // From now on the given calls (a combination of Call) fail with the error, without
    // reaching the secret service; failNothing() ends that.
    void failCalls(int calls, platform::Error error);
    void failNothing() { m_failing = 0; }

    // The error the secret service gives when no secret service is running.
    static platform::Error unreachable();

    platform::Result<std::optional<QString>> readPassword(const QString& dsn) override;
    platform::Status writePassword(const QString& dsn, const QString& password) override;
    platform::Status removePassword(const QString& dsn) override;

private:
    platform::KeychainSecretStore m_keychain;
    QSet<QString> m_written;
    int m_failing = 0;
    platform::Error m_failure;
};

} // namespace testsupport
