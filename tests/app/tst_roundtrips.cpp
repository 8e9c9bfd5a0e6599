#include "exec/gridmodel.h"
#include "linkeddatasources.h"
#include "platform/listbox.h"
#include "platform/odbc/connection.h"
#include "platform/odbc/environment.h"
#include "support/odbcrig.h"
#include "support/rigwindow.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using testsupport::rig;
using testsupport::RigWindow;

// How often the main window waits for a server: its actions on the rig's PostgreSQL and
// MariaDB servers, through links that count the round trips between driver and server.
// Across a network each is paid again at every click; no action may take more of them than
// the drivers need for it.
class TestRoundTrips : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void actionsWaitForTheServerOnlyAsOftenAsNeeded_data();
    void actionsWaitForTheServerOnlyAsOftenAsNeeded();

private:
    delaylink::LinkedDataSources m_linked{std::chrono::milliseconds(0)};
};

void TestRoundTrips::initTestCase() {
    QUORVEX_REQUIRE_RIG();
    QVERIFY(!m_linked.add(rig("QUORVEX_ODBC_PG_DSN")).isEmpty());
    QVERIFY(!m_linked.add(rig("QUORVEX_ODBC_MARIADB_DSN")).isEmpty());
}

void TestRoundTrips::actionsWaitForTheServerOnlyAsOftenAsNeeded_data() {
    QTest::addColumn<QString>("dsn");
    // Execute SQL of a query: psqlODBC opens its cursor and reads the first rows in one
    // round trip, and closes it (ending the transaction) in a second; MariaDB's driver
    // prepares and runs the statement in one.
    QTest::addColumn<long>("executeTrips");
    QTest::newRow("postgresql") << rig("QUORVEX_ODBC_PG_DSN") << 2L;
    QTest::newRow("mariadb") << rig("QUORVEX_ODBC_MARIADB_DSN") << 1L;
}

void TestRoundTrips::actionsWaitForTheServerOnlyAsOftenAsNeeded() {
    QFETCH(QString, dsn);
    QFETCH(long, executeTrips);
    const QString linked = dsn + u"Linked"_s;
    delaylink::DelayLink& link = m_linked.link(dsn);

    // What the driver itself takes to log on.
    long connectTrips = 0;
    {
        auto environment = platform::odbc::Environment::create();
        QVERIFY(environment.ok());
        link.resetCounts();
        auto c = platform::odbc::Connection::open(environment.value(), linked, std::nullopt);
        QVERIFY(c.ok());
        connectTrips = link.counts().roundTrips;
    }
    QVERIFY(connectTrips > 0);

    RigWindow w;
    QVERIFY(w.start());
    link.resetCounts();
    w.getTables(linked);
    QCOMPARE(w.takeMessages(), QStringList());
    QVERIFY(w.ui().lstTables->texts().contains(u"customers"_s));
    // One connection, and one round trip for the table catalogue beyond the log-on.
    QCOMPARE(link.counts().connections, 1L);
    QCOMPARE(link.counts().roundTrips, connectTrips + 1);

    link.resetCounts();
    QVERIFY(w.selectTable(u"customers"_s));
    w.choose(u"cmdGetFields"_s);
    QCOMPARE(w.takeMessages(), QStringList());
    QCOMPARE(w.ui().lstFields->count(), 5);
    QCOMPARE(link.counts().roundTrips, 1L);

    link.resetCounts();
    w.execute(u"SELECT * FROM big LIMIT 100"_s);
    QCOMPARE(w.takeMessages(), QStringList());
    QCOMPARE(w.frm.grid().text(100, 0), u"100"_s);
    QCOMPARE(link.counts().roundTrips, executeTrips);
    QCOMPARE(link.counts().connections, 0L);
}

QTEST_MAIN(TestRoundTrips)
#include "tst_roundtrips.moc"
