/*
 * Checks the ODBC layer against a rig of data sources that `rig()` names by key. Some checks are
 * pure: `connectString` quoting and `OdbcError::hide`. The rest use the driver manager: listing
 * data sources and their drivers, connecting, running statements, and reading tables and columns
 * through `readTables` and `readColumns`. `initTestCase` must run first, because it makes the
 * `Environment` that every `Connection` shares through `m_env`.
 */
#include "platform/odbc/catalogue.h"
#include "platform/odbc/connection.h"
#include "platform/odbc/datasources.h"
#include "platform/odbc/environment.h"
#include "platform/odbc/statement.h"
#include "support/odbcrig.h"

#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using namespace platform::odbc;
using namespace Qt::Literals::StringLiterals;
using testsupport::rig;

// Lets `std::optional<Credentials>` be a test data column.
Q_DECLARE_METATYPE(std::optional<Credentials>)

class TestOdbc : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    void connectStringQuotesWhatCouldAddAttributes_data();
    void connectStringQuotesWhatCouldAddAttributes();
    void hideMasksThePassword();

    void dataSourcesInDriverManagerOrder();
    void driverNameOfDataSource_data();
    void driverNameOfDataSource();

    void connects_data();
    void connects();
    void failedConnectReportsNumberAndMessage_data();
    void failedConnectReportsNumberAndMessage();
    void postgresCursorFetchesInPieces_data();
    void postgresCursorFetchesInPieces();

    void tablesInDriverOrder_data();
    void tablesInDriverOrder();
    void columnTypeCodesAsOdbc2_data();
    void columnTypeCodesAsOdbc2();
    void columnsOfANameWithWildcardsMatchOnlyIt();
    void tableNamesLongerThanTheReadBufferComeWhole();

private:
    // Returns null on failure after logging the driver's description, so a failing `QVERIFY(c)`
    // has the reason beside it in the log.
    std::shared_ptr<Connection> open(const QString& dsn, const std::optional<Credentials>& credentials = {});
    std::shared_ptr<Environment> m_env;
};

void TestOdbc::initTestCase() {
    QUORVEX_REQUIRE_RIG();
    // One environment for the whole run, shared by every connection.
    auto env = Environment::create();
    QVERIFY(env.ok());
    m_env = env.value();
}

std::shared_ptr<Connection> TestOdbc::open(const QString& dsn,
                                           const std::optional<Credentials>& credentials) {
    auto c = Connection::open(m_env, dsn, credentials);
    if (!c) {
        qWarning("%s", qPrintable(c.error().description));
        return nullptr;
    }
    return c.value();
}

void TestOdbc::connectStringQuotesWhatCouldAddAttributes_data() {
    QTest::addColumn<QString>("dsn");
    QTest::addColumn<std::optional<Credentials>>("credentials");
    QTest::addColumn<QString>("expected");
    using C = std::optional<Credentials>;
    // `C()` means no credentials at all, so only the DSN is written.
    QTest::newRow("by name") << "Shop" << C() << "DSN=Shop;";
    // Empty credentials still write "UID=" and "PWD=" with empty values.
    QTest::newRow("empty log-on") << "Shop" << C(Credentials{}) << "DSN=Shop;UID=;PWD=;";
    QTest::newRow("plain") << "Shop" << C(Credentials{u"anna"_s, u"secret"_s})
                           << "DSN=Shop;UID=anna;PWD=secret;";
    QTest::newRow("blanks inside a name stay bare")
        << "My Shop" << C(Credentials{u"Anna Bell"_s, u"pw"_s}) << "DSN=My Shop;UID=Anna Bell;PWD=pw;";
    // A value holding ";", "=", braces or a blank at either end is wrapped in braces, so it cannot
    // end its attribute or add another. Blanks inside a value and plain values stay bare.
    QTest::newRow("semicolon") << "Shop" << C(Credentials{u"anna"_s, u"a;DSN=Other"_s})
                               << "DSN=Shop;UID=anna;PWD={a;DSN=Other};";
    // Only the closing brace is doubled inside braces: "p;w}d{'x= y" becomes "{p;w}}d{'x= y}".
    QTest::newRow("closing brace doubled")
        << "Shop" << C(Credentials{u"anna"_s, u"p;w}d{'x= y"_s}) << "DSN=Shop;UID=anna;PWD={p;w}}d{'x= y};";
    QTest::newRow("equals and blank in password")
        << "Shop" << C(Credentials{u"anna"_s, u"a=b c"_s}) << "DSN=Shop;UID=anna;PWD={a=b c};";
    QTest::newRow("user with semicolon")
        << "Shop" << C(Credentials{u"a;PWD=x"_s, u"pw"_s}) << "DSN=Shop;UID={a;PWD=x};PWD=pw;";
    QTest::newRow("dsn with brace") << "Sh}op" << C() << "DSN={Sh}}op};";
    QTest::newRow("blank at an end") << "Shop" << C(Credentials{u" anna"_s, u"pw "_s})
                                     << "DSN=Shop;UID={ anna};PWD={pw };";
}

void TestOdbc::connectStringQuotesWhatCouldAddAttributes() {
    QFETCH(QString, dsn);
    QFETCH(std::optional<Credentials>, credentials);
    QFETCH(QString, expected);
    QCOMPARE(connectString(dsn, credentials), expected);
}

void TestOdbc::hideMasksThePassword() {
    OdbcError e;
    e.description = QStringLiteral("bad attribute PWD=hunter2; and hunter2 again");
    e.records.push_back({QStringLiteral("HY000"), 5, e.description});
    // Every occurrence is masked with eight asterisks, whatever the secret's length ("hunter2" has
    // seven letters), in the description and in each record.
    e.hide(QStringLiteral("hunter2"));
    QCOMPARE(e.description, QStringLiteral("bad attribute PWD=********; and ******** again"));
    QCOMPARE(e.records.front().message, e.description);
}

void TestOdbc::dataSourcesInDriverManagerOrder() {
    const QStringList expected{rig("QUORVEX_ODBC_SQLITE_DSN"),       rig("QUORVEX_ODBC_ACCESS_DSN"),
                               rig("QUORVEX_ODBC_ORACLE_DSN"),       rig("QUORVEX_ODBC_ORACLE_FIRST_DSN"),
                               rig("QUORVEX_ODBC_PG_DSN"),           rig("QUORVEX_ODBC_PG_LOGIN_DSN"),
                               rig("QUORVEX_ODBC_PG_LINKED_DSN"),    rig("QUORVEX_ODBC_PG_MANY_DSN"),
                               rig("QUORVEX_ODBC_PG_DOWN_DSN"),      rig("QUORVEX_ODBC_LONG_DSN"),
                               rig("QUORVEX_ODBC_MARIADB_DSN"),      rig("QUORVEX_ODBC_MARIADB_LOGIN_DSN"),
                               rig("QUORVEX_ODBC_MARIADB_MANY_DSN"), rig("QUORVEX_ODBC_MARIADB_DOWN_DSN")};
    // A data source name longer than 32 characters must still be listed whole.
    QVERIFY(rig("QUORVEX_ODBC_LONG_DSN").size() > 32);
    QCOMPARE(listDataSources(), expected);
}

void TestOdbc::driverNameOfDataSource_data() {
    QTest::addColumn<QString>("dsn");
    QTest::addColumn<QString>("driver");
    // The driver is given as the data source names it: a section name or a path to the driver
    // library.
    QTest::newRow("plain") << rig("QUORVEX_ODBC_SQLITE_DSN") << "Quorvex SQLite";
    QTest::newRow("access") << rig("QUORVEX_ODBC_ACCESS_DSN") << "Test Access Driver";
    QTest::newRow("oracle") << rig("QUORVEX_ODBC_ORACLE_DSN") << "SQLite for Oracle tests";
    QTest::newRow("driver path") << rig("QUORVEX_ODBC_PG_LOGIN_DSN")
                                 << "/usr/lib/x86_64-linux-gnu/odbc/psqlodbcw.so";
    // An unknown name and an empty name both give an empty driver.
    QTest::newRow("unknown data source") << "NoSuchSource"
                                         << "";
    QTest::newRow("no data source") << ""
                                    << "";
}

void TestOdbc::driverNameOfDataSource() {
    QFETCH(QString, dsn);
    QFETCH(QString, driver);
    QCOMPARE(platform::odbc::driverNameOfDataSource(dsn), driver);
}

void TestOdbc::connects_data() {
    QTest::addColumn<QString>("dsn");
    QTest::addColumn<std::optional<Credentials>>("credentials");
    QTest::addColumn<bool>("postgres");
    // A query for the name of the user logged on; empty: not asked.
    QTest::addColumn<QString>("userQuery");
    using C = std::optional<Credentials>;
    QTest::newRow("sqlite by name") << rig("QUORVEX_ODBC_SQLITE_DSN") << C() << false << QString();
    QTest::newRow("sqlite, empty log-on")
        << rig("QUORVEX_ODBC_SQLITE_DSN") << C(Credentials{}) << false << QString();
    QTest::newRow("postgres, log-on in the profile")
        << rig("QUORVEX_ODBC_PG_DSN") << C() << true << QString();
    // Log-on values full of quoting characters must get through `connectString` and be accepted by
    // the server.
    QTest::newRow("postgres, password with ; } { ' = and blank")
        << rig("QUORVEX_ODBC_PG_LOGIN_DSN")
        << C(Credentials{rig("QUORVEX_PG_NASTY_USER"), rig("QUORVEX_PG_NASTY_PASSWORD")}) << true
        << u"SELECT current_user"_s;
    QTest::newRow("mariadb, log-on in the profile")
        << rig("QUORVEX_ODBC_MARIADB_DSN") << C() << false << QString();
    QTest::newRow("mariadb, password with ; } { ' = and blank")
        << rig("QUORVEX_ODBC_MARIADB_LOGIN_DSN")
        << C(Credentials{rig("QUORVEX_MARIADB_NASTY_USER"), rig("QUORVEX_MARIADB_NASTY_PASSWORD")}) << false
        << u"SELECT SUBSTRING_INDEX(CURRENT_USER(), '@', 1)"_s;
}

void TestOdbc::connects() {
    QFETCH(QString, dsn);
    QFETCH(std::optional<Credentials>, credentials);
    QFETCH(bool, postgres);
    QFETCH(QString, userQuery);
    auto c = open(dsn, credentials);
    QVERIFY(c);
    QCOMPARE(c->isPostgres(), postgres);
    auto s = Statement::create(c);
    QVERIFY(s.ok());
    // A non-ASCII literal checks that text returns as Unicode.
    QVERIFY(s->execDirect(QStringLiteral("SELECT 'Zürich'")).ok());
    auto more = s->fetch();
    QVERIFY(more.ok() && more.value());
    auto text = s->text(0);
    // `text` gives an optional inside the result, and here it must hold a value.
    QVERIFY(text.ok() && text.value());
    QCOMPARE(*text.value(), QStringLiteral("Zürich"));
    if (!userQuery.isEmpty()) {
        // The cursor is closed before the same statement runs a second query.
        QVERIFY(s->closeCursor().ok());
        QVERIFY(s->execDirect(userQuery).ok());
        QVERIFY(s->fetch().value());
        // The server's user name must equal the one sent, so the quoted UID arrived unchanged.
        QCOMPARE(*s->text(0).value(), credentials->userId);
    }
}

void TestOdbc::failedConnectReportsNumberAndMessage_data() {
    QTest::addColumn<QString>("dsn");
    QTest::addColumn<QString>("password");
    QTest::addColumn<long>("number");
    QTest::addColumn<QString>("sqlState");
    QTest::addColumn<QString>("messagePart");
    // `number` is the driver's native error number and `sqlState` the five-character state.
    QTest::newRow("wrong password") << rig("QUORVEX_ODBC_PG_LOGIN_DSN") << "wrong;}'pass" << 101L << "08001"
                                    << "password authentication failed";
    QTest::newRow("wrong password, mariadb")
        << rig("QUORVEX_ODBC_MARIADB_LOGIN_DSN") << "wrong;}'pass" << 1045L << "28000"
        << "Access denied for user";
    // No driver is reached: the error has number 0 and state IM002.
    QTest::newRow("unknown data source") << "NoSuchSource"
                                         << "wrong;}'pass" << 0L << "IM002"
                                         << "Data source name not found";
    // Read up to the NUL, the password would end there and take the attributes after it along.
    QTest::newRow("password holding a NUL") << rig("QUORVEX_ODBC_PG_LOGIN_DSN") << u"wro\0ng;}x"_s << 0L << ""
                                            << "cannot hold a NUL character";
}

void TestOdbc::failedConnectReportsNumberAndMessage() {
    QFETCH(QString, dsn);
    QFETCH(QString, password);
    QFETCH(long, number);
    QFETCH(QString, sqlState);
    QFETCH(QString, messagePart);
    auto c = Connection::open(m_env, dsn, Credentials{rig("QUORVEX_PG_NASTY_USER"), password});
    QVERIFY(!c.ok());
    const OdbcError& e = c.error();
    QCOMPARE(e.number, number);
    QCOMPARE(e.sqlState, sqlState);
    QVERIFY2(e.description.contains(messagePart), qPrintable(e.description));
    // Every password here begins with "wrong", and that word must not appear in the message.
    QVERIFY(!e.description.contains(QStringLiteral("wrong")));
    QVERIFY(!e.description.endsWith(QLatin1Char('\n')));
    // Converting to `platform::Error` keeps the number and the description.
    const platform::Error shown = e;
    QCOMPARE(shown.number, number);
    QCOMPARE(shown.description, e.description);
}

void TestOdbc::postgresCursorFetchesInPieces_data() {
    QTest::addColumn<QString>("dsn");
    QTest::addColumn<std::optional<Credentials>>("credentials");
    QTest::newRow("driver by section name") << rig("QUORVEX_ODBC_PG_DSN") << std::optional<Credentials>();
    QTest::newRow("driver by path") << rig("QUORVEX_ODBC_PG_LOGIN_DSN")
                                    << std::optional<Credentials>(
                                           Credentials{rig("QUORVEX_PG_USER"), rig("QUORVEX_PG_PASSWORD")});
    // Only the driver's own name, once connected, shows that this is psqlODBC.
    QTest::newRow("driver under another file name")
        << rig("QUORVEX_ODBC_PG_LINKED_DSN") << std::optional<Credentials>();
}

// With the whole result read at once the server would hold no cursor while the rows are
// read; with UseDeclareFetch it holds one until the cursor is closed.
void TestOdbc::postgresCursorFetchesInPieces() {
    QFETCH(QString, dsn);
    QFETCH(std::optional<Credentials>, credentials);
    auto c = open(dsn, credentials);
    QVERIFY(c);
    auto big = Statement::create(c);
    QVERIFY(big.ok());
    QVERIFY(big->execDirect(QStringLiteral("SELECT * FROM big")).ok());
    // One row is fetched so the cursor is open while the count is taken.
    QVERIFY(big->fetch().value());
    auto cursors = [&c]() -> long long {
        auto s = Statement::create(c);
        // Split, so that this statement's own cursor does not count.
        const QString sql = QStringLiteral("SELECT count(*) FROM pg_cursors "
                                           "WHERE position('SELECT * FROM ' || 'big' IN statement) > 0");
        // Any failure gives -1, which no expected count can equal.
        if (!s || !s->execDirect(sql) || !s->fetch().value())
            return -1;
        return s->integer(0).value();
    };
    // One server cursor while rows remain, and none once the cursor is closed.
    QCOMPARE(cursors(), 1LL);
    QVERIFY(big->closeCursor().ok());
    QCOMPARE(cursors(), 0LL);
}

void TestOdbc::tablesInDriverOrder_data() {
    QTest::addColumn<QString>("dsn");
    QTest::addColumn<QStringList>("names");
    // Where every table is found again for its columns: catalogue and schema, "null" for
    // none.
    QTest::addColumn<QStringList>("place");
    // The places are shown as "null" where the driver gives a null catalogue or schema. This
    // SQLite data source lists its view as well as its tables.
    QTest::newRow("sqlite: creation order, views too")
        << rig("QUORVEX_ODBC_SQLITE_DSN")
        << QStringList{u"Customers"_s, u"Products"_s, u"Orders"_s, u"Order Details"_s, u"Types"_s,
                       u"Rows250"_s,   u"t_1"_s,      u"tx1"_s,    u"CustomerCities"_s}
        << QStringList{u"null"_s, u"null"_s};
    QTest::newRow("postgres: by name")
        << rig("QUORVEX_ODBC_PG_DSN") << QStringList{u"Order Details"_s, u"big"_s,     u"city_names"_s,
                                                     u"customers"_s,     u"rows250"_s, u"types"_s}
        << QStringList{u"quorvex_test"_s, u"public"_s};
    // The data source's own database, not every database of the server.
    QTest::newRow("mariadb: by name, letter case aside")
        << rig("QUORVEX_ODBC_MARIADB_DSN") << QStringList{u"big"_s,           u"city_names"_s, u"customers"_s,
                                                          u"Order Details"_s, u"rows250"_s,    u"types"_s}
        << QStringList{u"quorvex_test"_s, u"null"_s};
}

void TestOdbc::tablesInDriverOrder() {
    QFETCH(QString, dsn);
    QFETCH(QStringList, names);
    QFETCH(QStringList, place);
    auto c = open(dsn);
    QVERIFY(c);
    auto tables = readTables(c);
    QVERIFY(tables.ok());
    QStringList gotNames;
    for (const auto& t : tables.value()) {
        gotNames << t.name;
        const QStringList gotPlace{t.catalog.isNull() ? u"null"_s : t.catalog,
                                   t.schema.isNull() ? u"null"_s : t.schema};
        // Every table reports the same catalogue and schema as the row expects.
        QCOMPARE(gotPlace, place);
    }
    QCOMPARE(gotNames, names);
}

void TestOdbc::columnTypeCodesAsOdbc2_data() {
    QTest::addColumn<QString>("dsn");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<int>>("codes");
    QTest::addColumn<QList<int>>("nullable");
    QTest::addColumn<int>("varcharColumn");
    // The codes are ODBC 2 type numbers. For example, 11 is the ODBC 2 timestamp and 9 and 10 are
    // date and time, where ODBC 3 would report 93, 91 and 92. Only the key column in the first
    // position is not nullable. `varcharColumn` indexes the column whose size must be 20.
    QTest::newRow("sqlite") << rig("QUORVEX_ODBC_SQLITE_DSN") << "Types"
                            << QStringList{u"i"_s, u"t"_s, u"r"_s, u"v"_s, u"dt"_s, u"s"_s}
                            << QList<int>{4, -1, 8, 12, 11, 5} << QList<int>{0, 1, 1, 1, 1, 1} << 3;
    QTest::newRow("postgres") << rig("QUORVEX_ODBC_PG_DSN") << "types"
                              << QStringList{u"i4"_s, u"t"_s,  u"f4"_s, u"f8"_s, u"ts"_s, u"d"_s, u"v"_s,
                                             u"n"_s,  u"i8"_s, u"b"_s,  u"c"_s,  u"by"_s, u"u"_s, u"i2"_s}
                              << QList<int>{4, -1, 7, 6, 11, 9, 12, 2, -5, 12, 1, -4, -11, 5}
                              << QList<int>{0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1} << 6;
    // The driver reports the text columns of a utf8mb4 table as Unicode types (-8, -9,
    // -10), which ODBC 2 does not know; they come as 1, 12 and -1.
    QList<int> mariaNullable(24, 1);
    // Every MariaDB column is nullable except the first.
    mariaNullable[0] = 0;
    QTest::newRow("mariadb") << rig("QUORVEX_ODBC_MARIADB_DSN") << "types"
                             << QStringList{u"i4"_s, u"t"_s,  u"f4"_s, u"f8"_s, u"dt"_s, u"d"_s,
                                            u"v"_s,  u"n"_s,  u"i8"_s, u"b"_s,  u"c"_s,  u"bl"_s,
                                            u"i1"_s, u"i2"_s, u"i3"_s, u"tm"_s, u"ts"_s, u"y"_s,
                                            u"e"_s,  u"bt"_s, u"vb"_s, u"lt"_s, u"j"_s,  u"u"_s}
                             << QList<int>{4,  -1, 7, 8,  11, 9, 12, 3,  -5, -6, 1,  -4,
                                           -6, 5,  4, 10, 11, 5, 1,  -2, -3, -1, -1, -4}
                             << mariaNullable << 6;
}

void TestOdbc::columnTypeCodesAsOdbc2() {
    QFETCH(QString, dsn);
    QFETCH(QString, table);
    QFETCH(QStringList, names);
    QFETCH(QList<int>, codes);
    QFETCH(QList<int>, nullable);
    QFETCH(int, varcharColumn);
    auto c = open(dsn);
    QVERIFY(c);
    auto tables = readTables(c);
    QVERIFY(tables.ok());
    // The table is found by exact name among those `readTables` returns. Its `TableInfo`, with
    // catalogue and schema, is then passed to `readColumns`.
    auto it =
        std::find_if(tables->begin(), tables->end(), [&](const TableInfo& t) { return t.name == table; });
    QVERIFY(it != tables->end());
    auto columns = readColumns(c, *it);
    QVERIFY(columns.ok());
    QStringList gotNames;
    QList<int> gotCodes, gotNullable;
    for (const auto& col : columns.value()) {
        gotNames << col.name;
        gotCodes << col.typeCode;
        gotNullable << col.nullable;
    }
    QCOMPARE(gotNames, names);
    QCOMPARE(gotCodes, codes);
    QCOMPARE(gotNullable, nullable);
    QCOMPARE(columns->at(std::size_t(varcharColumn)).size, 20LL);
}

void TestOdbc::columnsOfANameWithWildcardsMatchOnlyIt() {
    auto c = open(rig("QUORVEX_ODBC_SQLITE_DSN"));
    QVERIFY(c);
    // In a catalogue pattern "_" matches any one character, so "t_1" taken as a pattern would also
    // match table "tx1". Only t_1's single column "a1" may come back.
    auto columns = readColumns(c, TableInfo{{}, {}, QStringLiteral("t_1")});
    QVERIFY(columns.ok());
    QCOMPARE(columns->size(), std::size_t(1));
    QCOMPARE(columns->front().name, QStringLiteral("a1"));
}

void TestOdbc::tableNamesLongerThanTheReadBufferComeWhole() {
    // A data source of this test's own, in a user file read beside the rig's system file.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile ini(dir.filePath(u"odbc.ini"_s));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write(u"[QuorvexLongNames]\nDriver=Quorvex SQLite\nDatabase=%1\n"_s.arg(dir.filePath(u"long.db"_s))
                  .toUtf8());
    ini.close();
    const QByteArray previousIni = qgetenv("ODBCINI");
    // The earlier `ODBCINI` is restored even when a check returns early.
    const auto restore = qScopeGuard([&] { qputenv("ODBCINI", previousIni); });
    qputenv("ODBCINI", ini.fileName().toLocal8Bit());

    auto c = open(u"QuorvexLongNames"_s);
    QVERIFY(c);
    // The name is 1500 "n" characters plus "é", 1501 in all, and the accented letter makes it
    // non-ASCII.
    const QString longName = QString(1500, u'n') + u"\u00e9"_s;
    {
        // Inside a block, so the statement is destroyed before `readTables` runs.
        auto s = Statement::create(c);
        QVERIFY(s.ok());
        // The long name is quoted, because it is not a plain identifier.
        for (const QString& sql : {u"CREATE TABLE first (a)"_s, u"CREATE TABLE \"%1\" (b)"_s.arg(longName),
                                   u"CREATE TABLE last (c)"_s})
            QVERIFY2(s->execDirect(sql).ok(), qPrintable(sql.left(40)));
    }
    auto tables = readTables(c);
    QVERIFY(tables.ok());
    QStringList names;
    for (const auto& t : tables.value())
        names << t.name;
    // The tables come back in creation order, with the long name whole.
    QCOMPARE(names, (QStringList{u"first"_s, longName, u"last"_s}));
}

// Tests that need no widgets run with a core application only.
QTEST_GUILESS_MAIN(TestOdbc)
#include "tst_odbc.moc"
