/*
 * Reads, writes and removes data source passwords with QtKeychain jobs under the service name,
 * keyed by the data source name, each job run to completion by runToEnd before its result is read.
 * Failures become Error values that carry the job's error number and a plain explanation. A
 * missing entry is no failure for reading, which gives no value, or for removing, which succeeds.
 */
#include "platform/secretstore.h"

#include <qt6keychain/keychain.h>

#include <QEventLoop>

namespace platform {

namespace {

// Runs a job to its end. Window events keep being painted meanwhile, but no user input is
// taken, so nothing else can start while the secret service answers.
void runToEnd(QKeychain::Job& job) {
    // The jobs live on the caller's stack, so they must not delete themselves when finished.
    job.setAutoDelete(false);
    // With no secret service, the job fails rather than storing the password in a plain file.
    job.setInsecureFallback(false);
    bool finished = false;
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    job.start();
    // A job that finishes inside start() has already called quit, which a loop not yet running
    // does not keep; the flag skips a wait that would never end.
    if (!finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
}

Error errorOf(const QKeychain::Job& job) {
    const long number = job.error();
    return {number, KeychainSecretStore::explanation(number)};
}

} // namespace

KeychainSecretStore::KeychainSecretStore(QString service) : m_service(std::move(service)) {}

QString KeychainSecretStore::explanation(long number) {
    switch (number) {
    case QKeychain::EntryNotFound:
        return QStringLiteral("The system secret store holds no password for this data source");
    case QKeychain::CouldNotDeleteEntry:
        return QStringLiteral("The system secret store could not remove the password");
    case QKeychain::AccessDeniedByUser:
        return QStringLiteral("The system secret store refused access (access was declined)");
    case QKeychain::AccessDenied:
        return QStringLiteral("The system secret store refused access (is the keyring locked?)");
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
        return QStringLiteral("There is no system secret store on this computer");
    case QKeychain::OtherError:
        return QStringLiteral("The system secret store cannot be reached (no secret service is running)");
    // Any number not listed above, including future error codes, gets the general message.
    default:
        return QStringLiteral("The system secret store failed");
    }
}

Result<std::optional<QString>> KeychainSecretStore::readPassword(const QString& dsn) {
    QKeychain::ReadPasswordJob job(m_service);
    job.setKey(dsn);
    runToEnd(job);
    // Absence is checked before the general error test, so it yields an empty optional rather than
    // an error.
    if (job.error() == QKeychain::EntryNotFound)
        return std::optional<QString>{};
    if (job.error() != QKeychain::NoError)
        return errorOf(job);
    return std::optional<QString>(job.textData());
}

Status KeychainSecretStore::writePassword(const QString& dsn, const QString& password) {
    QKeychain::WritePasswordJob job(m_service);
    job.setKey(dsn);
    job.setTextData(password);
    runToEnd(job);
    if (job.error() != QKeychain::NoError)
        return errorOf(job);
    return success();
}

Status KeychainSecretStore::removePassword(const QString& dsn) {
    QKeychain::DeletePasswordJob job(m_service);
    job.setKey(dsn);
    runToEnd(job);
    if (job.error() != QKeychain::NoError && job.error() != QKeychain::EntryNotFound)
        return errorOf(job);
    return success();
}

} // namespace platform
