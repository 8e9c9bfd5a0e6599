/*
 * Tests for KeychainSecretStore against the system secret service: writing, reading, overwriting
 * and removing passwords, reading missing entries, and keeping services apart. Each store gets its
 * own random service name. The last test runs the separate SECRET_PROBE program with a session bus
 * address that leads nowhere and a home folder of its own. It then checks that every call reports
 * the service as unreachable and that the password turns up in no file under that home and not in
 * the probe's error output.
 */
#include "platform/secretstore.h"

#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

namespace {
QString testService() {
    // The random suffix gives each store its own service name, so runs cannot see each other's
    // entries.
    return QStringLiteral("Quorvex tests ") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// Files under the folder whose bytes contain the text in any of the usual encodings.
QStringList filesHolding(const QString& folder, const QString& text) {
    // UTF-8, Latin-1, raw UTF-16 in the machine's byte order, and Base64 of the UTF-8 bytes.
    const QList<QByteArray> forms{text.toUtf8(), text.toLatin1(),
                                  QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2),
                                  text.toUtf8().toBase64()};
    QStringList found;
    // Hidden and System include dot files, where a fallback store would usually sit.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        // Files that cannot be opened are skipped.
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = file.readAll();
        // A file that matches more than one form is listed once per form; the caller only checks
        // that the list is empty.
        for (const QByteArray& form : forms)
            if (bytes.contains(form))
                found << file.fileName();
    }
    return found;
}
} // namespace

class TestSecretStore : public QObject {
    Q_OBJECT
private slots:
    void writesReadsOverwritesAndRemoves_data();
    void writesReadsOverwritesAndRemoves();
    void missingEntryIsNoPasswordAndRemovingItSucceeds();
    void entriesOfOneServiceAreHiddenFromAnother();
    void withoutSecretServiceEveryCallFailsAndNothingIsKeptInTheClear();
};

void TestSecretStore::writesReadsOverwritesAndRemoves_data() {
    QTest::addColumn<QString>("dsn");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("replacement");
    QTest::newRow("plain") << QStringLiteral("Shop") << QStringLiteral("secret") << QStringLiteral("other");
    QTest::newRow("punctuation") << QStringLiteral("Bob's \"DSN\"; {x}=y") << QStringLiteral(";}'\"{=")
                                 << QStringLiteral("a;b}c'd\"e");
    QTest::newRow("unicode") << QStringLiteral("Daten Ü 日本") << QStringLiteral("pässwörd ✓ 日本 😀")
                             << QStringLiteral("Пароль");
    QTest::newRow("spaces") << QStringLiteral("  spaced dsn ") << QStringLiteral(" two  spaces ")
                            << QStringLiteral("   ");
    // An empty password must come back as a stored empty value, not as a missing entry.
    QTest::newRow("empty") << QStringLiteral("Blank") << QString() << QStringLiteral("x");
}

void TestSecretStore::writesReadsOverwritesAndRemoves() {
    QFETCH(QString, dsn);
    QFETCH(QString, password);
    QFETCH(QString, replacement);
    platform::KeychainSecretStore secrets(testService());

    const platform::Status written = secrets.writePassword(dsn, password);
    QVERIFY2(written.ok(), written.ok() ? "" : qPrintable(written.error().description));
    auto read = secrets.readPassword(dsn);
    QVERIFY(read.ok());
    QVERIFY(read->has_value());
    // readPassword gives a result holding an optional, so the first * unwraps the result and the
    // second the optional.
    QCOMPARE(**read, password);

    QVERIFY(secrets.writePassword(dsn, replacement).ok());
    read = secrets.readPassword(dsn);
    QVERIFY(read.ok() && read->has_value());
    QCOMPARE(**read, replacement);

    QVERIFY(secrets.removePassword(dsn).ok());
    read = secrets.readPassword(dsn);
    QVERIFY(read.ok());
    // After removal the read still succeeds but holds no value.
    QVERIFY(!read->has_value());
}

void TestSecretStore::missingEntryIsNoPasswordAndRemovingItSucceeds() {
    platform::KeychainSecretStore secrets(testService());
    const auto read = secrets.readPassword(QStringLiteral("never stored"));
    QVERIFY2(read.ok(), read.ok() ? "" : qPrintable(read.error().description));
    QVERIFY(!read->has_value());
    // Removing an entry that was never stored counts as success.
    QVERIFY(secrets.removePassword(QStringLiteral("never stored")).ok());
}

void TestSecretStore::entriesOfOneServiceAreHiddenFromAnother() {
    platform::KeychainSecretStore mine(testService());
    platform::KeychainSecretStore other(testService());
    QVERIFY(mine.writePassword(QStringLiteral("Shop"), QStringLiteral("mine")).ok());
    QVERIFY(other.writePassword(QStringLiteral("Shop"), QStringLiteral("theirs")).ok());
    QCOMPARE(**mine.readPassword(QStringLiteral("Shop")), QStringLiteral("mine"));
    QVERIFY(other.removePassword(QStringLiteral("Shop")).ok());
    // Removing the entry under the other service leaves this service's entry with the same name in
    // place.
    QCOMPARE(**mine.readPassword(QStringLiteral("Shop")), QStringLiteral("mine"));
    QVERIFY(mine.removePassword(QStringLiteral("Shop")).ok());
}

void TestSecretStore::withoutSecretServiceEveryCallFailsAndNothingIsKeptInTheClear() {
    // A child process whose session bus leads nowhere, with a home of its own, so that a
    // fallback file would land where this test can search it.
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
               QStringLiteral("unix:path=") + home.filePath(QStringLiteral("no-bus")));
    env.remove(QStringLiteral("DISPLAY"));
    // Home and the configuration, data and cache folders all point into the temporary folder, so
    // any file the store writes can be searched there.
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        env.insert(QString::fromLatin1(name), home.path());
    QProcess probe;
    probe.setProcessEnvironment(env);
    probe.setWorkingDirectory(home.path());
    const QString password = QStringLiteral("Clear-Text-Canary-7f3a");
    // The probe takes a service name, an entry name and a password.
    probe.start(QStringLiteral(SECRET_PROBE),
                {QStringLiteral("Quorvex tests"), QStringLiteral("Shop"), password});
    QVERIFY(probe.waitForFinished(60000));
    // The probe itself exits with 0; the failures of its calls show up only in its output lines.
    QCOMPARE(probe.exitCode(), 0);
    const QString unreachable =
        QStringLiteral(" error 7 The system secret store cannot be reached (no secret "
                       "service is running)");
    const QStringList lines =
        QString::fromUtf8(probe.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    // One line per call, in the order write, read, remove, each naming the call and then the same
    // unreachable error.
    QCOMPARE(lines, QStringList({QStringLiteral("write") + unreachable, QStringLiteral("read") + unreachable,
                                 QStringLiteral("remove") + unreachable}));
    QVERIFY(!QString::fromUtf8(probe.readAllStandardError()).contains(password));
    QCOMPARE(filesHolding(home.path(), password), QStringList());
}

QTEST_GUILESS_MAIN(TestSecretStore)
#include "tst_secretstore.moc"
