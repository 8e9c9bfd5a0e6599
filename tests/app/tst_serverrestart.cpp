#include "support/odbcrig.h"
#include "support/rigwindow.h"

#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using testsupport::rig;
using testsupport::RigWindow;

namespace {

// Stops the server behind the data sources and starts it again on the same port and data.
bool restartServer(const QString& script) {
    QProcess restart;
    restart.setProcessChannelMode(QProcess::ForwardedChannels);
    restart.start(script, {});
    return restart.waitForFinished(60000) && restart.exitStatus() == QProcess::NormalExit &&
           restart.exitCode() == 0;
}

} // namespace

// The main window while its server restarts, between two actions and in the middle of a
// query: the action that meets the restart shows its error, and the next Get Tables and
// Execute SQL work without the program being restarted. A server restart would fail every
// other test that uses the server at that moment: this test runs alone.
class TestServerRestart : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QUORVEX_REQUIRE_RIG(); }
    void restartedServerIsUsedAgain_data();
    void restartedServerIsUsedAgain();
};

void TestServerRestart::restartedServerIsUsedAgain_data() {
    QTest::addColumn<QString>("dsn");
    QTest::addColumn<QString>("restartScript");
    QTest::addColumn<QString>("longQuery");
    QTest::addColumn<bool>("duringAQuery");
    const QString maria = rig("QUORVEX_ODBC_MARIADB_DSN");
    const QString mariaRestart = rig("QUORVEX_MARIADB_RESTART");
    QTest::newRow("mariadb, between two actions") << maria << mariaRestart << QString() << false;
    QTest::newRow("mariadb, during a query") << maria << mariaRestart << u"SELECT SLEEP(60)"_s << true;
}

void TestServerRestart::restartedServerIsUsedAgain() {
    QFETCH(QString, dsn);
    QFETCH(QString, restartScript);
    QFETCH(QString, longQuery);
    QFETCH(bool, duringAQuery);
    RigWindow w;
    QVERIFY(w.start());
    w.getTables(dsn);
    w.execute(u"SELECT name FROM customers ORDER BY id"_s);
    QCOMPARE(w.takeMessages(), QStringList());

    bool restarted = false;
    if (duringAQuery) {
        w.whileTheNextStatementRuns(300, [&] { restarted = restartServer(restartScript); });
        w.execute(longQuery);
    } else {
        restarted = restartServer(restartScript);
        w.execute(u"SELECT city FROM customers ORDER BY id"_s);
    }
    QVERIFY(restarted);
    const QStringList messages = w.takeMessages();
    QCOMPARE(messages.size(), 1);
    QVERIFY2(QRegularExpression(u"^Error No: \\d+ "_s).match(messages[0]).hasMatch(),
             qPrintable(messages[0]));
    QVERIFY(w.ui().cmdExecuteSQL->isEnabled() && !w.ui().cmdStop->isEnabled());

    QVERIFY(w.customersReadAfterGetTables(dsn));
}

QTEST_MAIN(TestServerRestart)
#include "tst_serverrestart.moc"
