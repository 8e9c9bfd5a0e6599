#include "platform/listbox.h"
#include "platform/odbc/connection.h"
#include "platform/textbox.h"
#include "support/odbcrig.h"
#include "support/rigwindow.h"
#include "support/silentserver.h"

#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <unistd.h>

using namespace Qt::Literals::StringLiterals;
using testsupport::rig;
using testsupport::RigWindow;

namespace {

const QString kSilentDsn = u"QuorvexSilent"_s;

// Restarts one of the rig's servers as its administrator would: the server ends every
// session at once and starts again on the same port.
QProcess* startServerRestart(const QString& server, QObject* parent) {
    const QString bin = qEnvironmentVariable("QUORVEX_PG_BIN", u"/usr/lib/postgresql/15/bin"_s);
    QStringList command{bin + u"/pg_ctl"_s,
                        u"-D"_s,
                        rig("QUORVEX_RIG") + u"/pg/data"_s,
                        u"-w"_s,
                        u"-t"_s,
                        u"60"_s,
                        u"restart"_s,
                        u"-m"_s,
                        u"fast"_s};
    if (::geteuid() == 0)
        command = QStringList{u"runuser"_s, u"-u"_s, u"postgres"_s, u"--"_s} + command;
    // The rig's MariaDB part leaves a script that does the same for its server.
    if (server == u"mariadb"_s)
        command = QStringList{rig("QUORVEX_MARIADB_RESTART")};
    auto* process = new QProcess(parent);
    process->setProcessChannelMode(QProcess::MergedChannels);
    process->start(command.takeFirst(), command);
    return process;
}

bool restarted(QProcess* process) {
    const bool ok = process->waitForFinished(90000) && process->exitStatus() == QProcess::NormalExit &&
                    process->exitCode() == 0;
    if (!ok)
        qWarning("%s", process->readAll().constData());
    return ok;
}

void showsOneError(RigWindow& w) {
    const QStringList messages = w.takeMessages();
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages[0].startsWith(u"Error No: "_s), qPrintable(messages[0]));
}

} // namespace

// The rig's PostgreSQL and MariaDB servers restarted under the window, and a server that
// takes the connection and never answers. Runs alone: a restart ends every session of the
// server.
class TestServerFailure : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void restartBetweenTwoActions_data();
    void restartBetweenTwoActions();
    void restartDuringAQuery_data();
    void restartDuringAQuery();
    void silentServerEndsGetTablesWithItsErrorWhileTheWindowResponds();

private:
    QTemporaryDir m_odbc;
    testsupport::SilentServer m_silent;
};

void TestServerFailure::initTestCase() {
    QUORVEX_REQUIRE_RIG();
    QVERIFY(m_silent.port() > 0);
    // A data source of the user's on the silent server, beside the rig's own.
    QFile userDsns(m_odbc.filePath(u"odbc.ini"_s));
    QVERIFY(userDsns.open(QIODevice::WriteOnly));
    userDsns.write(
        u"[%1]\nDriver=Quorvex Server Driver\nServername=127.0.0.1\nPort=%2\nDatabase=quorvex_test\n"
        "SSLmode=disable\nUsername=quorvex\nPassword=unused\n"_s.arg(kSilentDsn)
            .arg(m_silent.port())
            .toUtf8());
    userDsns.close();
    qputenv("ODBCINI", QFile::encodeName(userDsns.fileName()));
    platform::odbc::setLoginTimeout(std::chrono::seconds(3));
}

void TestServerFailure::restartBetweenTwoActions_data() {
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("dsn");
    QTest::addColumn<QString>("action");
    for (const auto& [server, dsn] : {std::pair{"postgresql", rig("QUORVEX_ODBC_PG_DSN")},
                                      std::pair{"mariadb", rig("QUORVEX_ODBC_MARIADB_DSN")}}) {
        QTest::addRow("Execute SQL, %s", server) << QString::fromLatin1(server) << dsn << u"cmdExecuteSQL"_s;
        QTest::addRow("Get Fields, %s", server) << QString::fromLatin1(server) << dsn << u"cmdGetFields"_s;
    }
}

// The first action after the restart fails with its box; the next Get Tables opens a new
// connection and all works again, without restarting the program.
void TestServerFailure::restartBetweenTwoActions() {
    QFETCH(QString, server);
    QFETCH(QString, dsn);
    QFETCH(QString, action);
    RigWindow w;
    QVERIFY(w.start());
    w.getTables(dsn);
    w.execute(u"SELECT 1"_s);
    QCOMPARE(w.takeMessages(), QStringList());

    QVERIFY(restarted(startServerRestart(server, this)));
    if (action == u"cmdGetFields"_s) {
        QVERIFY(w.selectTable(u"customers"_s));
    } else {
        w.ui().txtSQL->setText(u"SELECT name FROM customers ORDER BY id"_s);
    }
    w.choose(action);
    showsOneError(w);
    QVERIFY(w.customersReadAfterGetTables(dsn));
}

void TestServerFailure::restartDuringAQuery_data() {
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("dsn");
    QTest::addColumn<QString>("sleep");
    QTest::newRow("postgresql") << u"postgresql"_s << rig("QUORVEX_ODBC_PG_DSN") << u"SELECT pg_sleep(30)"_s;
    QTest::newRow("mariadb") << u"mariadb"_s << rig("QUORVEX_ODBC_MARIADB_DSN") << u"SELECT SLEEP(30)"_s;
}

void TestServerFailure::restartDuringAQuery() {
    QFETCH(QString, server);
    QFETCH(QString, dsn);
    QFETCH(QString, sleep);
    RigWindow w;
    QVERIFY(w.start());
    w.getTables(dsn);
    QProcess* restart = nullptr;
    w.whileTheNextStatementRuns(300, [&] { restart = startServerRestart(server, this); });
    w.execute(sleep);
    QVERIFY(restart);
    showsOneError(w);
    QVERIFY(restarted(restart));
    QVERIFY(w.customersReadAfterGetTables(dsn));
}

// The connection is opened away from the window's thread: its events go on while the server
// keeps silent, and the log-in time-out ends the wait with an error box, Stop untouched.
void TestServerFailure::silentServerEndsGetTablesWithItsErrorWhileTheWindowResponds() {
    RigWindow w;
    QVERIFY(w.start());
    int ticks = 0;
    QTimer tick;
    connect(&tick, &QTimer::timeout, [&] { ++ticks; });
    tick.start(50);
    w.getTables(kSilentDsn);
    tick.stop();

    const QStringList messages = w.takeMessages();
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages[0].startsWith(u"Error No: "_s) && messages[0].contains(u"timeout expired"_s),
             qPrintable(messages[0]));
    QVERIFY2(ticks > 0, "the window's events stood still while the server was silent");
    QCOMPARE(w.ui().lstTables->count(), 0);
    QVERIFY(w.customersReadAfterGetTables(rig("QUORVEX_ODBC_PG_DSN")));
}

QTEST_MAIN(TestServerFailure)
#include "tst_serverfailure.moc"
