#include "app/frmmain.h"
#include "support/odbcrig.h"
#include "support/rigwindow.h"

#include <QDateTime>
#include <QLabel>
#include <QSaveFile>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using testsupport::rig;

// The elapsed time of Execute SQL against a wall clock that jumps while the statement runs.
// Runs with a preloaded library that offsets this process's wall clock by what the file
// FAKETIME_TIMESTAMP_FILE says, read afresh at every call; the monotonic clock stays true.
class TestExecutionTime : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup() { QVERIFY(setWallClockOffset(u"+0"_s)); }
    void wallClockJumpIsNotCounted();

private:
    static bool setWallClockOffset(const QString& offset);
};

void TestExecutionTime::initTestCase() {
    QUORVEX_REQUIRE_RIG();
    if (qEnvironmentVariableIsEmpty("FAKETIME_TIMESTAMP_FILE"))
        QFAIL("Run through ctest: the test needs a wall clock it can move");
    QVERIFY(setWallClockOffset(u"+0"_s));
}

bool TestExecutionTime::setWallClockOffset(const QString& offset) {
    // Replaced whole, so that a reader never sees half a file.
    QSaveFile file(qEnvironmentVariable("FAKETIME_TIMESTAMP_FILE"));
    return file.open(QIODevice::WriteOnly) && file.write(offset.toLatin1() + '\n') > 0 && file.commit();
}

void TestExecutionTime::wallClockJumpIsNotCounted() {
    testsupport::RigWindow w;
    QVERIFY(w.start());
    w.getTables(rig("QUORVEX_ODBC_PG_DSN"));
    qint64 jump = 0;
    w.whileTheNextStatementRuns(100, [&] {
        const qint64 before = QDateTime::currentSecsSinceEpoch();
        if (setWallClockOffset(u"+3h"_s))
            jump = QDateTime::currentSecsSinceEpoch() - before;
    });
    w.execute(u"SELECT pg_sleep(1)"_s);
    QCOMPARE(w.takeMessages(), QStringList());
    // The wall clock did move three hours forward while the statement ran...
    QVERIFY2(jump >= 3 * 3600, qPrintable(u"the wall clock moved %1 s"_s.arg(jump)));
    // ...and the time shown is the second or so that passed.
    const QString shown = w.ui().lblTimeDiff->text();
    QVERIFY2(shown.startsWith(u"00:"_s) && shown.size() == 8, qPrintable(shown));
}

QTEST_MAIN(TestExecutionTime)
#include "tst_executiontime.moc"
