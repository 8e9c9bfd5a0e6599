/*
 * Wraps the real keychain store under a service name made unique per object by a random UUID, so
 * no two objects share entries. Each data source written through it is recorded, and the
 * destructor removes those entries again. failCalls lets a test short-circuit chosen calls with a
 * fixed error before the keychain is reached.
 */
#include "support/testsecretstore.h"

#include <QUuid>

namespace testsupport {

TestSecretStore::TestSecretStore()
    : m_keychain(QStringLiteral("Quorvex tests ") + QUuid::createUuid().toString(QUuid::WithoutBraces)) {}

// Only entries written through this object are removed, and the results of those removals are
// discarded.
TestSecretStore::~TestSecretStore() {
    for (const QString& dsn : std::as_const(m_written))
        (void)m_keychain.removePassword(dsn);
}

// calls is a bit mask of Call; for example Read | Remove, which is 5, makes reads and removals
// fail while writes still reach the keychain.
void TestSecretStore::failCalls(int calls, platform::Error error) {
    m_failing = calls;
    m_failure = std::move(error);
}

platform::Error TestSecretStore::unreachable() {
    return {7, platform::KeychainSecretStore::explanation(7)};
}

platform::Result<std::optional<QString>> TestSecretStore::readPassword(const QString& dsn) {
    if (m_failing & Read)
        return m_failure;
    return m_keychain.readPassword(dsn);
}

platform::Status TestSecretStore::writePassword(const QString& dsn, const QString& password) {
    if (m_failing & Write)
        return m_failure;
    // The name is recorded before the write is tried, so a keychain write that fails still gets a
    // removal attempt at destruction; a write failed by failCalls returns earlier and is not
    // recorded.
    m_written.insert(dsn);
    return m_keychain.writePassword(dsn, password);
}

platform::Status TestSecretStore::removePassword(const QString& dsn) {
    if (m_failing & Remove)
        return m_failure;
    return m_keychain.removePassword(dsn);
}

} // namespace testsupport
