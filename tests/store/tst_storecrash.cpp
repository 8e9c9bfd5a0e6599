/*
 * Tests the store against killed writers and concurrent writers by running a separate driver
 * program that saves a full query set; the driver's path comes from the QUORVEX_SAVEQUERIES_DRIVER
 * definition. SavingProgram starts the driver, reads its standard output line by line, and can
 * kill it, write to it or wait for it to exit. The first test times one whole save, then kills 55
 * saves at delays spread across that time. Each killed set must come back whole or not at all,
 * while an earlier set stays intact. The second test runs two copies at once and checks that each
 * lists both sets.
 */
#include "fullqueryset.h"
#include "rawstore.h"

#include "store/localstore.h"
#include "support/teststore.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTest>
#include <QThread>

#include <csignal>

using namespace Qt::Literals::StringLiterals;
using store::QuerySlot;

namespace {

const QString kDriver = QStringLiteral(QUORVEX_SAVEQUERIES_DRIVER);
const QDateTime kMoment(QDate(2026, 5, 6), QTime(7, 8, 9));

// The Save Queries window in a process of its own, saving a full set.
class SavingProgram {
public:
    // The arguments are the store path and the description, plus --then-list for the copies that
    // are later sent "list".
    SavingProgram(const QString& storePath, const QString& description, bool thenList = false) {
        QStringList args{storePath, description};
        if (thenList)
            args << u"--then-list"_s;
        m_process.start(kDriver, args);
    }
    // A program still running when its SavingProgram goes out of scope, for example after a failed
    // check, is killed and waited for, so it does not outlive the test.
    ~SavingProgram() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
    // Waits for the line, collecting what comes before it; false when the program ends first.
    bool waitFor(const QString& line) {
        while (true) {
            while (m_process.canReadLine()) {
                // chopped(1) drops the trailing newline before the comparison; every line read,
                // matching or not, is kept for failure messages.
                const QString got = QString::fromUtf8(m_process.readLine()).chopped(1);
                m_lines << got;
                if (got == line)
                    return true;
            }
            // When the program has ended, or has sent nothing for 60 seconds, its remaining output
            // and its standard error are collected and the wait reports false.
            if (m_process.state() == QProcess::NotRunning || !m_process.waitForReadyRead(60000)) {
                m_process.waitForFinished(1000);
                while (m_process.canReadLine())
                    m_lines << QString::fromUtf8(m_process.readLine()).chopped(1);
                m_lines << QString::fromUtf8(m_process.readAllStandardError());
                return false;
            }
        }
    }
    // SIGKILL cannot be caught, so the save is cut off wherever it happens to be.
    void killNow() {
        ::kill(pid_t(m_process.processId()), SIGKILL);
        m_process.waitForFinished();
    }
    // Closing standard input lets a program that reads input see its end. The result is true only
    // when the program exits normally within 60 seconds with exit code 0.
    bool finish() {
        m_process.closeWriteChannel();
        const bool ended = m_process.waitForFinished(60000);
        while (m_process.canReadLine())
            m_lines << QString::fromUtf8(m_process.readLine()).chopped(1);
        return ended && m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
    }
    void write(const QByteArray& line) { m_process.write(line); }
    const QStringList& lines() const { return m_lines; }

private:
    QProcess m_process;
    QStringList m_lines;
};

// What the next start of the program finds: the store opens, and the set is loaded whole.
std::vector<QuerySlot> loadAtNextStart(const QString& path, const QString& description) {
    // Opens a fresh LocalStore on the file and turns a failure to open or load into an exception
    // carrying the store's error description. A set that is not stored loads as an empty vector,
    // which callers count as absent.
    store::LocalStore store(path);
    if (auto opened = store.open(); !opened)
        throw std::runtime_error(opened.error().description.toStdString());
    auto loaded = store.loadQuerySet(description);
    if (!loaded)
        throw std::runtime_error(loaded.error().description.toStdString());
    return *loaded;
}

} // namespace

class TestStoreCrash : public QObject {
    Q_OBJECT
private slots:
    void killedSaveLeavesTheSetWholeOrAbsent();
    void twoCopiesSaveAtOnceAndSeeEachOthersSets();
};

void TestStoreCrash::killedSaveLeavesTheSetWholeOrAbsent() {
    testsupport::TestStoreFile file;
    const std::vector<QuerySlot> earlier = testsupport::fullQuerySet(u"Earlier"_s, 3);
    {
        store::LocalStore store(file.path());
        QVERIFY(store.open());
        QVERIFY(store.saveQuerySet(u"Earlier"_s, kMoment, earlier));
    }

    // How long a whole save takes here, from the press on OK until the window has closed.
    qint64 saveMs = 0;
    {
        // The clock runs from the "saving" line to the "saved" line, so saveMs covers the save
        // itself and not the program's start-up.
        SavingProgram timing(file.path(), u"Timed"_s);
        QVERIFY(timing.waitFor(u"saving"_s));
        QElapsedTimer clock;
        clock.start();
        QVERIFY2(timing.waitFor(u"saved"_s), qPrintable(timing.lines().join(u'\n')));
        saveMs = clock.elapsed();
        QVERIFY2(timing.finish(), qPrintable(timing.lines().join(u'\n')));
    }
    QVERIFY(loadAtNextStart(file.path(), u"Timed"_s) == testsupport::fullQuerySet(u"Timed"_s));

    // Kills spread evenly from the press on OK to a fifth longer than a whole save takes.
    constexpr int kKills = 55;
    int whole = 0, absent = 0;
    QStringList wholeSets{u"Timed"_s};
    for (int i = 0; i < kKills; ++i) {
        const QString description = u"Killed %1"_s.arg(i);
        SavingProgram saving(file.path(), description);
        QVERIFY(saving.waitFor(u"saving"_s));
        // Kill i waits saveMs × 1.2 × i / 55 milliseconds. For a 100 ms save, kill 0 fires at once
        // and kill 54 fires after 100 × 1200 × 54 / 55 ≈ 117,818 µs, about 118 ms.
        QThread::usleep(static_cast<unsigned long>(saveMs * 1200 * i / kKills));
        saving.killNow();

        const std::vector<QuerySlot> loaded = loadAtNextStart(file.path(), description);
        // An empty load means the killed save left no trace; anything else must equal the full
        // set.
        if (loaded.empty()) {
            ++absent;
        } else {
            QVERIFY2(loaded == testsupport::fullQuerySet(description), qPrintable(description));
            ++whole;
            wholeSets << description;
        }
        // Every kill must leave the earlier set exactly as it was saved.
        QVERIFY(loadAtNextStart(file.path(), u"Earlier"_s) == earlier);
    }
    qInfo("%d kills: %d sets whole, %d absent (a whole save takes %lld ms)", kKills, whole, absent, saveMs);
    // The kills fell both inside saves and after them.
    QVERIFY(absent > 0);
    QVERIFY(whole > 0);

    testsupport::RawStore raw(file.path());
    // SQLite's integrity check must report the file sound, and every set counted whole must still
    // load whole at the end.
    QCOMPARE(raw.column(u"PRAGMA integrity_check"_s), QVariantList{u"ok"_s});
    for (const QString& description : std::as_const(wholeSets))
        QVERIFY(loadAtNextStart(file.path(), description) == testsupport::fullQuerySet(description));
}

// Both copies start before either is waited on, so their saves can overlap on the same file. Once
// both report "saved", each is sent "list" and must print both sets before exiting cleanly.
void TestStoreCrash::twoCopiesSaveAtOnceAndSeeEachOthersSets() {
    testsupport::TestStoreFile file;
    SavingProgram first(file.path(), u"First copy"_s, true);
    SavingProgram second(file.path(), u"Second copy"_s, true);
    QVERIFY2(first.waitFor(u"saved"_s), qPrintable(first.lines().join(u'\n')));
    QVERIFY2(second.waitFor(u"saved"_s), qPrintable(second.lines().join(u'\n')));

    // Each reopens Load Queries after both have saved.
    for (SavingProgram* copy : {&first, &second}) {
        copy->write("list\n");
        QVERIFY2(copy->finish(), qPrintable(copy->lines().join(u'\n')));
        QVERIFY(copy->lines().contains(u"set: First copy"_s));
        QVERIFY(copy->lines().contains(u"set: Second copy"_s));
    }
    QVERIFY(loadAtNextStart(file.path(), u"First copy"_s) == testsupport::fullQuerySet(u"First copy"_s));
    QVERIFY(loadAtNextStart(file.path(), u"Second copy"_s) == testsupport::fullQuerySet(u"Second copy"_s));
}

QTEST_GUILESS_MAIN(TestStoreCrash)
#include "tst_storecrash.moc"
