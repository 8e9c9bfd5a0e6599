/*
 * Runs StatementRunner against the test rig's SQLite, PostgreSQL and MariaDB data sources. Each
 * source has one connection, opened once in initTestCase and shared by every test. runQuery,
 * runAction and probeColumns are called synchronously, while timers set up by a test fire during
 * the call; this is how the tests press Stop, drop a connection or start a second run
 * mid-statement. Each call returns a Result that is either an error with a driver number and text,
 * or a RunOutcome with rows, an affected-row count and a stopped flag.
 */
#include "exec/statementrunner.h"
#include "linkeddatasources.h"
#include "platform/odbc/connection.h"
#include "platform/odbc/environment.h"
#include "support/odbcrig.h"

#include <QTest>
#include <QTimer>

using namespace exec;
using namespace Qt::Literals::StringLiterals;
using platform::odbc::Connection;
using platform::odbc::Credentials;
using testsupport::rig;

namespace {

// Statements that run until they are stopped (or for minutes, should a cancel not work).
const QString kLongSqlite =
    u"WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 4000000000) "
    "SELECT count(*) FROM n"_s;
// The PostgreSQL and MariaDB sleeps last 300 seconds, far longer than any test waits, so ending
// early shows that a cancel or time-out worked.
const QString kLongPostgres = u"SELECT pg_sleep(300)"_s;
const QString kLongMariaDb = u"SELECT SLEEP(300)"_s;

} // namespace

// Running statements on the rig's SQLite, PostgreSQL and MariaDB data sources. Tables made
// here are temporary, so that tests listing the tables in parallel never see them.
class TestStatementRunner : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void actionCounts_data();
    void actionCounts();
    void queryReadsAtMost100Rows_data();
    void queryReadsAtMost100Rows();
    void serverSendsNoMoreThanTheRowsRead_data();
    void serverSendsNoMoreThanTheRowsRead();
    void rowsAreShownBeforeTheCursorCloses();
    void emptyResultAndNulls_data();
    void emptyResultAndNulls();
    void errorsCarryTheDriversNumberAndText_data();
    void errorsCarryTheDriversNumberAndText();
    void probeCountsColumns();
    void stopEndsALongQueryWhileEventsRun_data();
    void stopEndsALongQueryWhileEventsRun();
    void timeoutGivesOneError_data();
    void timeoutGivesOneError();
    void stopWhileIdleDoesNotCarryOver();
    void secondRunWhileOneWaitsIsRefused();
    void statementOnAReplacedConnectionFinishes();

private:
    // Any name other than "mariadb" or "sqlite" gives the PostgreSQL connection.
    std::shared_ptr<Connection> connection(const QString& which);
    // QStringList::value(0) yields an empty string for a row with no columns instead of failing.
    QStringList firstColumn(const RunOutcome& outcome);

    std::shared_ptr<platform::odbc::Environment> m_env;
    std::shared_ptr<Connection> m_sqlite, m_postgres, m_mariadb;
    // One runner serves all three connections, so a run left going by one test would be seen by
    // the next. The tests check isRunning and run a follow-up statement to rule that out.
    StatementRunner m_runner;
    // Copies of the server data sources through links that count what passes.
    delaylink::LinkedDataSources m_linked{std::chrono::milliseconds(0)};
};

void TestStatementRunner::initTestCase() {
    QUORVEX_REQUIRE_RIG();
    // The linked copies serve serverSendsNoMoreThanTheRowsRead. The direct server connections use
    // login data sources with credentials from the rig, while SQLite needs none.
    QVERIFY(!m_linked.add(rig("QUORVEX_ODBC_PG_DSN")).isEmpty());
    QVERIFY(!m_linked.add(rig("QUORVEX_ODBC_MARIADB_DSN")).isEmpty());
    m_env = platform::odbc::Environment::create().value();
    auto sqlite = Connection::open(m_env, rig("QUORVEX_ODBC_SQLITE_DSN"), std::nullopt);
    auto pg = Connection::open(m_env, rig("QUORVEX_ODBC_PG_LOGIN_DSN"),
                               Credentials{rig("QUORVEX_PG_USER"), rig("QUORVEX_PG_PASSWORD")});
    auto mariadb =
        Connection::open(m_env, rig("QUORVEX_ODBC_MARIADB_LOGIN_DSN"),
                         Credentials{rig("QUORVEX_MARIADB_USER"), rig("QUORVEX_MARIADB_PASSWORD")});
    QVERIFY(sqlite.ok());
    QVERIFY(pg.ok());
    // error() is read only when opening failed, so the message is built only for a failure.
    QVERIFY2(mariadb.ok(), qPrintable(mariadb.ok() ? QString() : mariadb.error().description));
    m_sqlite = sqlite.value();
    m_postgres = pg.value();
    m_mariadb = mariadb.value();
}

void TestStatementRunner::init() {
    // init runs before each test function and data row. Dropping scratch on all three connections
    // lets every test create the table afresh, even if an earlier test failed midway.
    QVERIFY(m_runner.runAction(m_sqlite, u"DROP TABLE IF EXISTS scratch"_s, 0).ok());
    QVERIFY(m_runner.runAction(m_postgres, u"DROP TABLE IF EXISTS scratch"_s, 0).ok());
    QVERIFY(m_runner.runAction(m_mariadb, u"DROP TABLE IF EXISTS scratch"_s, 0).ok());
}

std::shared_ptr<Connection> TestStatementRunner::connection(const QString& which) {
    if (which == u"mariadb"_s)
        return m_mariadb;
    return which == u"sqlite"_s ? m_sqlite : m_postgres;
}

QStringList TestStatementRunner::firstColumn(const RunOutcome& outcome) {
    QStringList texts;
    for (const QStringList& row : outcome.result.rows)
        texts << row.value(0);
    return texts;
}

void TestStatementRunner::actionCounts_data() {
    QTest::addColumn<QString>("driver");
    for (const char* driver : {"sqlite", "postgres", "mariadb"})
        QTest::newRow(driver) << QString::fromLatin1(driver);
}

void TestStatementRunner::actionCounts() {
    QFETCH(QString, driver);
    const auto c = connection(driver);
    // MariaDB needs the word TEMPORARY; SQLite and PostgreSQL accept TEMP.
    const QString temporary = driver == u"mariadb"_s ? u"TEMPORARY"_s : u"TEMP"_s;
    // Expected counts: INSERT adds 3 rows, the first UPDATE matches none, id >= 2 matches ids 2
    // and 3, and DELETE removes id 1. CREATE and DROP report 0.
    const QList<std::pair<QString, long long>> steps{
        {u"CREATE %1 TABLE scratch (id INTEGER, note VARCHAR(20))"_s.arg(temporary), 0},
        {u"INSERT INTO scratch VALUES (1, 'a'), (2, 'b'), (3, NULL)"_s, 3},
        {u"UPDATE scratch SET note = 'z' WHERE id = 99"_s, 0},
        {u"UPDATE scratch SET note = 'z' WHERE id >= 2"_s, 2},
        {u"DELETE FROM scratch WHERE id = 1"_s, 1},
        {u"DROP TABLE scratch"_s, 0}};
    for (const auto& [sql, rows] : steps) {
        auto run = m_runner.runAction(c, sql, 30);
        QVERIFY2(run.ok(), qPrintable(sql));
        // A stopped run is also ok, as the stop tests show, so both the stopped flag and the count
        // are checked.
        QVERIFY(!run->stopped);
        QCOMPARE(run->rowsAffected, rows);
    }
}

void TestStatementRunner::queryReadsAtMost100Rows_data() {
    QTest::addColumn<QString>("driver");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("columns");
    QTest::newRow("sqlite, 250 rows")
        << u"sqlite"_s << u"SELECT * FROM Rows250 ORDER BY id"_s << QStringList{u"id"_s, u"label"_s};
    QTest::newRow("postgres, 250 rows")
        << u"postgres"_s << u"SELECT * FROM rows250 ORDER BY id"_s << QStringList{u"id"_s, u"label"_s};
    QTest::newRow("postgres, 2,000,000 rows")
        << u"postgres"_s << u"SELECT id, bucket FROM big"_s << QStringList{u"id"_s, u"bucket"_s};
    QTest::newRow("mariadb, 250 rows")
        << u"mariadb"_s << u"SELECT * FROM rows250 ORDER BY id"_s << QStringList{u"id"_s, u"label"_s};
    QTest::newRow("mariadb, 2,000,000 rows")
        << u"mariadb"_s << u"select id, bucket from big"_s << QStringList{u"id"_s, u"bucket"_s};
}

void TestStatementRunner::queryReadsAtMost100Rows() {
    QFETCH(QString, driver);
    QFETCH(QString, sql);
    QFETCH(QStringList, columns);
    auto run = m_runner.runQuery(connection(driver), sql, 60);
    QVERIFY(run.ok());
    QCOMPARE(run->result.columnNames, columns);
    // The size check and the 1 to 100 list together hold only if kMaxRows is 100. Even the
    // two-million-row tables yield just that many.
    QCOMPARE(run->result.rows.size(), std::size_t(StatementRunner::kMaxRows));
    QStringList expected;
    for (int i = 1; i <= 100; ++i)
        expected << QString::number(i);
    QCOMPARE(firstColumn(run.value()), expected);
    // The cursor is closed: the connection takes the next statement at once.
    auto next = m_runner.runQuery(connection(driver), u"SELECT 7"_s, 60);
    QVERIFY(next.ok());
    QCOMPARE(firstColumn(next.value()), QStringList{u"7"_s});
}

void TestStatementRunner::serverSendsNoMoreThanTheRowsRead_data() {
    QTest::addColumn<QString>("dsn");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<int>("rows");
    QTest::newRow("postgres") << rig("QUORVEX_ODBC_PG_DSN") << u"SELECT * FROM big"_s << 100;
    QTest::newRow("mariadb") << rig("QUORVEX_ODBC_MARIADB_DSN") << u"SELECT * FROM big"_s << 100;
    // A LIMIT of the query's own is the server's to keep.
    QTest::newRow("mariadb, limit of its own")
        << rig("QUORVEX_ODBC_MARIADB_DSN") << u"SELECT * FROM big LIMIT 7 OFFSET 3"_s << 7;
}

void TestStatementRunner::serverSendsNoMoreThanTheRowsRead() {
    QFETCH(QString, dsn);
    QFETCH(QString, sql);
    QFETCH(int, rows);
    // The linked copy is opened by the rig's data source name with "Linked" appended, without
    // credentials. Its link counts the bytes that pass each way.
    auto c = Connection::open(m_env, dsn + u"Linked"_s, std::nullopt);
    QVERIFY2(c.ok(), qPrintable(c.ok() ? QString() : c.error().description));
    // The counts are reset after opening, so only this statement's traffic is measured.
    m_linked.link(dsn).resetCounts();
    auto run = m_runner.runQuery(c.value(), sql, 60);
    QVERIFY(run.ok());
    QCOMPARE(run->result.rows.size(), std::size_t(rows));
    // Two million rows are some 20 MB on the wire; a hundred fit in a few kB.
    const long long received = m_linked.link(dsn).counts().bytesToClient;
    // 64 kB is the bound: far above a hundred rows and far below the whole table.
    QVERIFY2(received < 64 * 1024, qPrintable(u"%1 bytes from the server"_s.arg(received)));
}

void TestStatementRunner::rowsAreShownBeforeTheCursorCloses() {
    for (const auto& c : {m_sqlite, m_postgres, m_mariadb}) {
        QList<QStringList> shown;
        bool runningWhenShown = false;
        // The fourth argument is a callback given the rows while the statement is still open, so
        // isRunning must still be true inside it.
        auto run =
            m_runner.runQuery(c, u"SELECT 1 AS a UNION ALL SELECT 2"_s, 60, [&](const RunOutcome& rows) {
                // The rows are copied into a QList so that QCOMPARE can compare them with the
                // expected list.
                shown = QList<QStringList>(rows.result.rows.begin(), rows.result.rows.end());
                runningWhenShown = m_runner.isRunning();
            });
        QVERIFY(run.ok());
        QCOMPARE(shown, (QList<QStringList>{{u"1"_s}, {u"2"_s}}));
        QVERIFY(runningWhenShown);
        QCOMPARE(firstColumn(run.value()), (QStringList{u"1"_s, u"2"_s}));
    }
}

void TestStatementRunner::emptyResultAndNulls_data() {
    // Reuses the driver column and rows of actionCounts_data, one row per data source.
    actionCounts_data();
}

void TestStatementRunner::emptyResultAndNulls() {
    QFETCH(QString, driver);
    const auto c = connection(driver);
    // The customers table is expected in each rig database. WHERE 1 = 0 makes the result empty
    // without an error.
    auto none = m_runner.runQuery(c, u"SELECT * FROM customers WHERE 1 = 0"_s, 60);
    QVERIFY(none.ok());
    QVERIFY(none->result.rows.empty());
    QVERIFY(!none->stopped);

    // NULL is expected back as a null QString, and the non-ASCII text must come back unchanged.
    auto nulls = m_runner.runQuery(c, u"SELECT NULL AS n, 'x' AS t, 'Zürich' AS u"_s, 60);
    QVERIFY(nulls.ok());
    QCOMPARE(nulls->result.rows.size(), std::size_t(1));
    QCOMPARE(nulls->result.rows.front(), (QStringList{QString(), u"x"_s, u"Zürich"_s}));
}

void TestStatementRunner::errorsCarryTheDriversNumberAndText_data() {
    QTest::addColumn<QString>("driver");
    QTest::addColumn<long>("number");
    QTest::addColumn<QString>("text");
    // The expected numbers are those each driver reports: 1 for SQLite and PostgreSQL, 1064 for
    // MariaDB. The text is matched as a substring of the whole description.
    QTest::newRow("sqlite") << u"sqlite"_s << 1L << u"syntax error"_s;
    QTest::newRow("postgres") << u"postgres"_s << 1L << u"syntax error at or near \"SELEC\""_s;
    QTest::newRow("mariadb") << u"mariadb"_s << 1064L << u"You have an error in your SQL syntax"_s;
}

void TestStatementRunner::errorsCarryTheDriversNumberAndText() {
    QFETCH(QString, driver);
    QFETCH(long, number);
    QFETCH(QString, text);
    auto run = m_runner.runQuery(connection(driver), u"SELEC 1"_s, 60);
    QVERIFY(!run.ok());
    QCOMPARE(run.error().number, number);
    QVERIFY2(run.error().description.contains(text), qPrintable(run.error().description));
    // A following valid statement must succeed, which shows that an error leaves the connection
    // usable.
    QVERIFY(m_runner.runQuery(connection(driver), u"SELECT 1"_s, 60).ok());
}

void TestStatementRunner::probeCountsColumns() {
    for (const auto& c : {m_sqlite, m_postgres, m_mariadb}) {
        // probeColumns is expected to report the column count without returning any rows.
        auto probe = m_runner.probeColumns(c, u"SELECT 1 AS a, 2 AS b, 3 AS c"_s, 60);
        QVERIFY(probe.ok());
        QCOMPARE(probe->columnCount, 3);
        QVERIFY(probe->result.rows.empty());
    }
}

void TestStatementRunner::stopEndsALongQueryWhileEventsRun_data() {
    QTest::addColumn<QString>("driver");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("action");
    QTest::newRow("sqlite query") << u"sqlite"_s << kLongSqlite << false;
    QTest::newRow("postgres query") << u"postgres"_s << kLongPostgres << false;
    QTest::newRow("postgres action") << u"postgres"_s
                                     << u"CREATE TEMP TABLE scratch AS SELECT 1 AS x FROM pg_sleep(300)"_s
                                     << true;
    QTest::newRow("mariadb query") << u"mariadb"_s << kLongMariaDb << false;
    QTest::newRow("mariadb action") << u"mariadb"_s
                                    << u"CREATE TEMPORARY TABLE scratch AS SELECT SLEEP(300) AS x"_s << true;
}

void TestStatementRunner::stopEndsALongQueryWhileEventsRun() {
    QFETCH(QString, driver);
    QFETCH(QString, sql);
    QFETCH(bool, action);
    // Window events keep coming while the statement runs: a ticking timer, and the press
    // on Stop, which comes only after the timer has ticked a few times.
    int ticks = 0;
    QTimer ticker;
    // On the fifth tick, about 100 ms in at a 20 ms interval, the lambda cancels. The tick count
    // proves the event loop ran while runQuery or runAction was blocking.
    connect(&ticker, &QTimer::timeout, this, [&] {
        if (++ticks == 5)
            m_runner.cancel();
    });
    ticker.start(20);
    QList<bool> running;
    // Every runningChanged signal is recorded; exactly one true and then one false are expected
    // for the run.
    connect(&m_runner, &StatementRunner::runningChanged, this, [&](bool r) { running << r; });
    // A timeout of 0 runs without the runner's timer, so only the cancel can end the statement.
    auto run = action ? m_runner.runAction(connection(driver), sql, 0)
                      : m_runner.runQuery(connection(driver), sql, 0);
    ticker.stop();
    // The lambda captures the local list by reference, so it is disconnected before the list goes
    // out of scope.
    disconnect(&m_runner, &StatementRunner::runningChanged, this, nullptr);
    QVERIFY2(run.ok(), qPrintable(run.ok() ? QString() : run.error().description));
    // A stopped run is an ok outcome with no rows, not an error, unlike a time-out.
    QVERIFY(run->stopped);
    QVERIFY(run->result.rows.empty());
    QVERIFY(ticks >= 5);
    QCOMPARE(running, (QList<bool>{true, false}));
    QVERIFY(!m_runner.isRunning());
    // A follow-up statement on the same connection shows that it is free again after the cancel.
    auto after = m_runner.runQuery(connection(driver), u"SELECT 42"_s, 60);
    QVERIFY(after.ok());
    QCOMPARE(firstColumn(after.value()), QStringList{u"42"_s});
}

void TestStatementRunner::timeoutGivesOneError_data() {
    QTest::addColumn<QString>("driver");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<int>("timeout");
    // The timeout is 1 in every row that uses the runner's timer. Sources that ignore the driver's
    // setting are cancelled by that timer, and every path must end in the single
    // StatementRunner::timeoutError().
    QTest::newRow("sqlite ignores the setting: the timer cancels") << u"sqlite"_s << kLongSqlite << 1;
    QTest::newRow("postgres") << u"postgres"_s << kLongPostgres << 1;
    QTest::newRow("mariadb ignores the setting: the timer cancels") << u"mariadb"_s << kLongMariaDb << 1;
    // The server's own time-out, without the timer: the driver's error is the same one.
    QTest::newRow("postgres statement_timeout")
        << u"postgres"_s << u"SET statement_timeout = 300; SELECT pg_sleep(300)"_s << 0;
}

void TestStatementRunner::timeoutGivesOneError() {
    QFETCH(QString, driver);
    QFETCH(QString, sql);
    QFETCH(int, timeout);
    auto run = m_runner.runQuery(connection(driver), sql, timeout);
    QVERIFY(!run.ok());
    QCOMPARE(run.error().number, StatementRunner::timeoutError().number);
    QCOMPARE(run.error().description, StatementRunner::timeoutError().description);
    // SET statement_timeout stays on the session, so it is reset to 0 before later rows and tests
    // reuse the PostgreSQL connection.
    if (driver == u"postgres"_s)
        QVERIFY(m_runner.runAction(m_postgres, u"SET statement_timeout = 0"_s, 0).ok());
    auto after = m_runner.runQuery(connection(driver), u"SELECT 5"_s, 60);
    QVERIFY(after.ok());
    QCOMPARE(firstColumn(after.value()), QStringList{u"5"_s});
}

void TestStatementRunner::stopWhileIdleDoesNotCarryOver() {
    // A cancel with nothing running must not make the next run come back stopped.
    m_runner.cancel();
    auto run = m_runner.runQuery(m_sqlite, u"SELECT 1"_s, 60);
    QVERIFY(run.ok());
    QVERIFY(!run->stopped);
    QCOMPARE(firstColumn(run.value()), QStringList{u"1"_s});
}

void TestStatementRunner::secondRunWhileOneWaitsIsRefused() {
    // inner is optional so the test can tell whether the timer's lambda ran at all.
    std::optional<platform::Result<RunOutcome>> inner;
    // 50 ms into the outer PostgreSQL sleep, the timer tries a second run on the SQLite
    // connection. That run must be refused even though it uses a different connection; the timer
    // then stops the outer run.
    QTimer::singleShot(50, this, [&] {
        inner.emplace(m_runner.runQuery(m_sqlite, u"SELECT 1"_s, 60));
        m_runner.cancel();
    });
    auto outer = m_runner.runQuery(m_postgres, kLongPostgres, 0);
    QVERIFY(outer.ok());
    QVERIFY(outer->stopped);
    QVERIFY(inner.has_value());
    QVERIFY(!inner->ok());
    QCOMPARE(inner->error().description, u"A statement is still running"_s);
}

void TestStatementRunner::statementOnAReplacedConnectionFinishes() {
    auto own = Connection::open(m_env, rig("QUORVEX_ODBC_SQLITE_DSN"), std::nullopt);
    QVERIFY(own.ok());
    // held is a second owner of the connection. The timer drops it mid-run, and the run must still
    // end as stopped.
    std::shared_ptr<Connection> held = own.value();
    // Get Tables may replace the connection while a statement runs on it.
    QTimer::singleShot(50, this, [&] {
        held.reset();
        m_runner.cancel();
    });
    auto run = m_runner.runQuery(own.value(), kLongSqlite, 0);
    // own's pointer is released only after the run has returned.
    own.value().reset();
    QVERIFY(run.ok());
    QVERIFY(run->stopped);
}

QTEST_GUILESS_MAIN(TestStatementRunner)
#include "tst_statementrunner.moc"
