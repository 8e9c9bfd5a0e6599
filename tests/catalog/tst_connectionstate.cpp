/*
 * Checks ConnectionState against ODBC data sources whose names come from rig() lookups, after
 * initTestCase runs QUORVEX_REQUIRE_RIG. A state reads its dialect from the current data source
 * and connects with optional credentials. readTables then builds a table list that columnsOfTable
 * indexes into, so on each connection readTables must run before columnsOfTable. Field lists
 * become grid rows through describeTable or, for Oracle, through a catalogue query run by
 * StatementRunner and read back with oracleFieldNames.
 */
#include "catalog/connectionstate.h"
#include "catalog/datasources.h"
#include "catalog/fieldlist.h"
#include "exec/gridmodel.h"
#include "exec/resultdisplay.h"
#include "exec/statementrunner.h"
#include "exec/statementtext.h"
#include "support/odbcrig.h"

#include <QTest>

using namespace catalog;
using namespace Qt::Literals::StringLiterals;
using platform::odbc::Credentials;
using testsupport::rig;

// Dialect travels as a QFETCH column in the data-driven dialect test, which needs it registered as
// a metatype.
Q_DECLARE_METATYPE(catalog::Dialect)

// The connection state against the rig's data sources.
class TestConnectionState : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QUORVEX_REQUIRE_RIG(); }
    void dataSourcesAreListed();
    void dialectFromTheDriverName_data();
    void dialectFromTheDriverName();
    void nothingOpenIsAnError();
    void failedOpenKeepsThePreviousConnection();
    void newConnectionReplacesTheOldAndItsTables();
    void tablesAndFieldsOfADataSource();
    void oracleFieldsThroughTheCatalogueQuery();
};

// Both rig data sources must appear in what listDataSources returns; any other entries are
// ignored.
void TestConnectionState::dataSourcesAreListed() {
    const QStringList names = listDataSources();
    QVERIFY(names.contains(rig("QUORVEX_ODBC_SQLITE_DSN")));
    QVERIFY(names.contains(rig("QUORVEX_ODBC_LONG_DSN")));
}

// Each row pairs a data source with the dialect readDialect must find from its driver. The
// expectations rest on the drivers the rig gives these names, and a source that does not exist
// falls back to Other.
void TestConnectionState::dialectFromTheDriverName_data() {
    QTest::addColumn<QString>("dsn");
    QTest::addColumn<Dialect>("dialect");
    QTest::newRow("plain driver") << rig("QUORVEX_ODBC_SQLITE_DSN") << Dialect::Other;
    QTest::newRow("Access inside") << rig("QUORVEX_ODBC_ACCESS_DSN") << Dialect::Access;
    QTest::newRow("Oracle inside") << rig("QUORVEX_ODBC_ORACLE_DSN") << Dialect::Oracle;
    QTest::newRow("Oracle first") << rig("QUORVEX_ODBC_ORACLE_FIRST_DSN") << Dialect::Other;
    QTest::newRow("unknown") << u"NoSuchSource"_s << Dialect::Other;
}

void TestConnectionState::dialectFromTheDriverName() {
    QFETCH(QString, dsn);
    QFETCH(Dialect, dialect);
    ConnectionState state;
    // A dialect left from the data source before must not stick.
    state.setDialect(Dialect::Oracle == dialect ? Dialect::Access : Dialect::Oracle);
    state.setCurrentDataSource(dsn);
    state.readDialect();
    QCOMPARE(state.dialect(), dialect);
}

// With no connection, readTables and columnsOfTable both fail rather than return empty lists, and
// the table error carries the same description as noConnectionError.
void TestConnectionState::nothingOpenIsAnError() {
    ConnectionState state;
    QVERIFY(!state.isOpen());
    auto tables = state.readTables();
    QVERIFY(!tables.ok());
    QCOMPARE(tables.error().description, ConnectionState::noConnectionError().description);
    QVERIFY(!state.columnsOfTable(0).ok());
}

// A failed connect must leave the open connection and its table list as they were: the same
// connection handle, and table 0 of the earlier list still gives its columns.
void TestConnectionState::failedOpenKeepsThePreviousConnection() {
    ConnectionState state;
    QVERIFY(state.connectToDataSource(rig("QUORVEX_ODBC_SQLITE_DSN"), std::nullopt).ok());
    const auto before = state.connection();
    QVERIFY(state.readTables().ok());

    // Semicolons and closing braces have meaning in ODBC connection strings, so this password puts
    // such characters through the attempt and lets the test check that the error text never shows
    // it.
    const QString password = u"not;the}password"_s;
    auto failed = state.connectToDataSource(rig("QUORVEX_ODBC_PG_LOGIN_DSN"),
                                            Credentials{rig("QUORVEX_PG_NASTY_USER"), password});
    QVERIFY(!failed.ok());
    QCOMPARE(failed.error().number, 101L);
    QVERIFY(!failed.error().description.contains(password));
    // Equal to the handle taken before the failed attempt, so the old connection was neither
    // closed nor replaced.
    QCOMPARE(state.connection(), before);
    auto columns = state.columnsOfTable(0);
    QVERIFY(columns.ok());
    QCOMPARE(columns->front().name, u"CustomerID"_s);
}

void TestConnectionState::newConnectionReplacesTheOldAndItsTables() {
    ConnectionState state;
    QVERIFY(state.connectToDataSource(rig("QUORVEX_ODBC_SQLITE_DSN"), std::nullopt).ok());
    QVERIFY(state.readTables().ok());
    const auto first = state.connection();
    QVERIFY(
        state
            .connectToDataSource(rig("QUORVEX_ODBC_PG_LOGIN_DSN"),
                                 Credentials{rig("QUORVEX_PG_NASTY_USER"), rig("QUORVEX_PG_NASTY_PASSWORD")})
            .ok());
    QVERIFY(state.connection() != first);
    QVERIFY(state.connection()->isPostgres());
    // Reconnecting drops the old table list, so columnsOfTable fails until readTables runs against
    // the new connection.
    QVERIFY(!state.columnsOfTable(0).ok());
    auto tables = state.readTables();
    QVERIFY(tables.ok());
    QCOMPARE(tables->front(), u"Order Details"_s);
}

void TestConnectionState::tablesAndFieldsOfADataSource() {
    ConnectionState state;
    QVERIFY(state.connectToDataSource(rig("QUORVEX_ODBC_ACCESS_DSN"), Credentials{}).ok());
    auto tables = state.readTables();
    QVERIFY(tables.ok());
    // columnsOfTable takes a position in the list readTables returned, so the index must come from
    // that same list.
    const int orderDetails = int(tables->indexOf(u"Order Details"_s));
    QCOMPARE(orderDetails, 3);
    auto columns = state.columnsOfTable(orderDetails);
    QVERIFY(columns.ok());
    exec::GridModel grid;
    // describeTable fills one grid row per field below a heading row and returns the names as SQL
    // needs them. The Access dialect brackets Unit Price because of its blank, while the grid
    // keeps the bare name in row 3 (field 2 plus the heading row).
    const QStringList list = describeTable(grid, columns.value(), Dialect::Access, NameCase::Normal);
    QCOMPARE(list, (QStringList{u"OrderID"_s, u"ProductID"_s, u"[Unit Price]"_s, u"Quantity"_s}));
    QCOMPARE(grid.text(3, 0), u"Unit Price"_s);
    // Column 1 holds each field's type and column 3 its nullability; row 1 is OrderID.
    QCOMPARE(grid.text(1, 1), u"Long"_s);
    QCOMPARE(grid.text(1, 3), u"Not Null"_s);
    QCOMPARE(grid.text(3, 3), u"Null"_s);
}

void TestConnectionState::oracleFieldsThroughTheCatalogueQuery() {
    ConnectionState state;
    state.setCurrentDataSource(rig("QUORVEX_ODBC_ORACLE_DSN"));
    state.readDialect();
    QCOMPARE(state.dialect(), Dialect::Oracle);
    // The dialect is read before connecting, and the connection goes to whatever the state reports
    // as its current data source.
    QVERIFY(state.connectToDataSource(state.currentDataSource(), std::nullopt).ok());
    exec::StatementRunner runner;
    // Gives 100 per character; showQueryRows takes it as the measure of each text.
    const auto measure = [](const QString& text) { return int(text.size()) * 100; };
    const QList<std::pair<QString, QStringList>> cases{
        {u"Emp"_s, {u"EMPNO"_s, u"ENAME"_s, u"SAL"_s, u"HIREDATE"_s}}, {u"NoSuchTable"_s, {}}};
    for (const auto& [table, fields] : cases) {
        // Each catalogue query is normalised and run like any statement. A table that does not
        // exist still runs and yields an empty field list, not an error.
        const QString sql = exec::normaliseStatement(oracleCatalogQuery(table));
        auto run = runner.runQuery(state.connection(), sql, 60);
        QVERIFY(run.ok());
        exec::GridModel grid;
        exec::showQueryRows(grid, run->result, sql, measure);
        QCOMPARE(oracleFieldNames(grid, NameCase::Normal), fields);
    }
}

QTEST_GUILESS_MAIN(TestConnectionState)
#include "tst_connectionstate.moc"
