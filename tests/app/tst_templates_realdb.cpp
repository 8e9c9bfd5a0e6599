// The VB templates of the main window on tables listed from real data sources: the columns and
// type codes come from the drivers' catalogues, and Fill Grid's probe runs on the server.

#include "app/frmmain.h"
#include "codegen/templates.h"
#include "exec/gridmodel.h"
#include "platform/listbox.h"
#include "platform/odbc/connection.h"
#include "platform/odbc/environment.h"
#include "platform/odbc/statement.h"
#include "platform/textbox.h"
#include "support/odbcrig.h"
#include "support/testservices.h"
#include "support/unlockedwindow.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sql.h>
#include <sqlext.h>

#include <functional>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

using codegen::Column;
using Columns = std::vector<Column>;
// Registers the vector alias as a metatype, so addColumn<Columns> and QFETCH can carry it.
Q_DECLARE_METATYPE(Columns)

namespace {

using testsupport::rig;

// A data source of this test's own, on a copy of the shop database, so that it can drop a
// table and add a slow view without other tests listing them.
const QString kOwnDsn = QStringLiteral("QuorvexTemplatesShop");

// The data source a row names: a variable of the rig, or this test's own.
QString dataSource(const QString& name) {
    // kOwnDsn is returned as it is; any other name is a rig variable, read through rig. For
    // example, "QUORVEX_ODBC_PG_DSN" gives the rig's PostgreSQL data source name.
    return name == kOwnDsn ? name : rig(name.toLatin1().constData());
}

// A started main window, driven through its controls.
struct Window {
    testsupport::TestServices services;
    app::FrmMain window{services};
    app::MainWindowUi& ui = window.ui();

    Window() {
        if (!window.startUp())
            qFatal("start-up failed");
    }

    // The clipboard of the test services, where the templates write their code.
    QString clipboard() const { return services.systemClipboard.text(); }

    // A left click on the entry of the list with that text, as the user picks it.
    static bool clickEntry(platform::ListBox* list, const QString& text) {
        testsupport::pressEntry(*list, text);
        // The click only counts when that entry ends up selected.
        return list->selectedText() == text;
    }
    bool getTables(const QString& dsn) {
        if (!clickEntry(ui.lstDataSources, dsn))
            return false;
        QTest::mouseClick(ui.cmdGetTables, Qt::LeftButton);
        // Succeeds only when at least one table was listed.
        return ui.lstTables->count() > 0;
    }
    // Picks the table and lists its fields; the first field is then selected.
    bool getFields(const QString& table) {
        if (!clickEntry(ui.lstTables, table))
            return false;
        QTest::mouseClick(ui.cmdGetFields, Qt::LeftButton);
        // Success is the first field being selected after Get Fields.
        return ui.lstFields->selectedIndex() == 0;
    }
    bool execute(const QString& sql) {
        ui.txtSQL->setText(sql);
        QTest::mouseClick(ui.cmdExecuteSQL, Qt::LeftButton);
        // True when the scripted services hold no shown message.
        return services.scripted.shown().isEmpty();
    }
    // Widths of all current grid columns in column order, read just as a template would see them.
    std::vector<int> gridWidths() {
        std::vector<int> widths;
        for (int c = 0; c < window.grid().cols(); ++c)
            widths.push_back(window.grid().columnWidth(c));
        return widths;
    }
    // What the SQL text and clipboard hold before a template that should leave them alone.
    void markTextAndClipboard() {
        // Marker values that a template which writes nothing must leave in place.
        ui.txtSQL->setText(QStringLiteral("SELECT 'before'"));
        services.systemClipboard.setText(QStringLiteral("clip before"));
    }
    bool textAndClipboardUnchanged() const {
        return ui.txtSQL->text() == QStringLiteral("SELECT 'before'") &&
               clipboard() == QStringLiteral("clip before");
    }
};

// Holds an exclusive lock on a PostgreSQL table from a connection of its own, so that any
// query on the table waits until the lock goes.
class TableLock {
public:
    // Each step returns false on failure. Autocommit is turned off before the lock, because
    // PostgreSQL holds a LOCK TABLE only until its transaction ends; with autocommit on, the lock
    // would go as soon as the statement finished.
    bool take(const QString& dsn, const QString& table) {
        auto environment = platform::odbc::Environment::create();
        if (!environment)
            return false;
        auto connection = platform::odbc::Connection::open(environment.value(), dsn, std::nullopt);
        if (!connection)
            return false;
        // Kept before the later steps, so release can still end the transaction if one of them
        // fails.
        m_connection = connection.value();
        if (!SQL_SUCCEEDED(SQLSetConnectAttr(m_connection->handle(), SQL_ATTR_AUTOCOMMIT,
                                             reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0)))
            return false;
        auto statement = platform::odbc::Statement::create(m_connection);
        // The table name goes into the statement unquoted, so the caller passes it in the form the
        // server accepts.
        return statement && statement.value().execDirect(
                                QStringLiteral("LOCK TABLE %1 IN ACCESS EXCLUSIVE MODE").arg(table));
    }
    void release() {
        // A rollback ends the transaction and with it the lock. After the reset a second call does
        // nothing, so an explicit release followed by the destructor is harmless.
        if (m_connection)
            SQLEndTran(SQL_HANDLE_DBC, m_connection->handle(), SQL_ROLLBACK);
        m_connection.reset();
    }
    ~TableLock() { release(); }

private:
    // Null when nothing is held, either before take or after release.
    std::shared_ptr<platform::odbc::Connection> m_connection;
};

} // namespace

class TestTemplatesRealDb : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void templatesWriteTheListedColumns_data();
    void templatesWriteTheListedColumns();
    void fillGridWidthsFollowTheGrid_data();
    void fillGridWidthsFollowTheGrid();
    void failedProbeShowsOnlyTheError_data();
    void failedProbeShowsOnlyTheError();
    void stopEndsTheProbe_data();
    void stopEndsTheProbe();
    void templatesLeaveARunningStatementAlone();

private:
    // Holds the shop copy and odbc.ini for every test function; QTemporaryDir removes it when the
    // test object goes.
    QTemporaryDir m_dir;
};

void TestTemplatesRealDb::initTestCase() {
    QUORVEX_REQUIRE_RIG();
    QVERIFY(m_dir.isValid());
    const QString database = m_dir.filePath(QStringLiteral("shop.db"));
    // A copy, so the dropped table and the slow view never reach the rig's own shop database.
    QVERIFY(QFile::copy(rig("QUORVEX_ODBC_SHOP_DB"), database));
    {
        // A named connection rather than the default one, so it can be removed on its own below.
        QSqlDatabase setup = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("setup"));
        setup.setDatabaseName(database);
        QVERIFY(setup.open());
        QSqlQuery q(setup);
        QVERIFY2(q.exec(QStringLiteral("CREATE TABLE Scratch (id INTEGER, note TEXT)")),
                 qPrintable(q.lastError().text()));
        // Counting to two thousand million takes minutes: long enough for Stop to end it.
        QVERIFY2(q.exec(QStringLiteral("CREATE VIEW SlowCount AS WITH RECURSIVE n(x) AS "
                                       "(SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 2000000000) "
                                       "SELECT count(*) AS c, max(x) AS m FROM n")),
                 qPrintable(q.lastError().text()));
        // The inner block ends before removeDatabase, so the QSqlDatabase and QSqlQuery objects
        // are gone when it is removed.
        setup.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("setup"));

    // A user data source file of this process's own, read beside the rig's system file.
    QFile userIni(m_dir.filePath(QStringLiteral("odbc.ini")));
    QVERIFY(userIni.open(QIODevice::WriteOnly));
    userIni.write(
        QStringLiteral("[%1]\nDriver=Quorvex SQLite\nDatabase=%2\n").arg(kOwnDsn, database).toUtf8());
    userIni.close();
    // ODBCINI points the driver manager at this file, so kOwnDsn can be found. It is set in
    // initTestCase, before any test function opens a window.
    qputenv("ODBCINI", userIni.fileName().toLocal8Bit());
}

void TestTemplatesRealDb::templatesWriteTheListedColumns_data() {
    QTest::addColumn<QString>("dsn");
    QTest::addColumn<QString>("caseEntry");
    QTest::addColumn<QString>("prefixEntry");
    QTest::addColumn<QString>("table");
    QTest::addColumn<Columns>("columns");
    QTest::addColumn<QStringList>("lines"); // literal lines of the Select, Insert and Update code
    // Type codes as the drivers report them to the program.
    QTest::newRow("sqlite, normal case, txt")
        << "QUORVEX_ODBC_SQLITE_DSN"
        << "mnuNormalCase"
        << "mnuStringPrefixTxt"
        << "Customers"
        << Columns{{u"CustomerID"_s, 4}, {u"CompanyName"_s, 12}, {u"City"_s, -1}, {u"Since"_s, 11}}
        << QStringList{QStringLiteral("\t\ttxtCompanyName = gRS(\"CompanyName\")\r\n"),
                       QStringLiteral("\tstrSQL = \"INSERT INTO Customers(CompanyName, City, Since) \"\r\n"),
                       QStringLiteral("\tstrSQL = strSQL & \"CompanyName = '\" & Pad(txtCompanyName) & \"', "
                                      "City = '\" & Pad(txtCity) & \"', \"\r\n")};
    // Upper case brackets the blank name in the INSERT list as "[UNIT PRICE]". The generated
    // variable "strUnit Price" and the Update text keep the listed spelling.
    QTest::newRow("sqlite, upper case, str")
        << "QUORVEX_ODBC_SQLITE_DSN"
        << "mnuUpperCase"
        << "mnuStringPrefixStr"
        << "[ORDER DETAILS]"
        << Columns{{u"OrderID"_s, 4}, {u"ProductID"_s, 4}, {u"Unit Price"_s, 8}, {u"Quantity"_s, 5}}
        << QStringList{QStringLiteral("\t\tstrUnit Price = gRS(\"Unit Price\")\r\n"),
                       QStringLiteral("\tstrSQL = \"INSERT INTO [ORDER DETAILS](PRODUCTID, [UNIT PRICE], "
                                      "QUANTITY) \"\r\n"),
                       QStringLiteral("\tstrSQL = strSQL & \"ProductID =  strProductID, Unit Price = "
                                      "'strUnit Price', Quantity = strQuantity \"\r\n")};
    // Lower case with the txt prefix; the Update ends with a WHERE on the first column, id.
    QTest::newRow("postgres, lower case, txt")
        << "QUORVEX_ODBC_PG_DSN"
        << "mnuLowerCase"
        << "mnuStringPrefixTxt"
        << "customers"
        << Columns{{u"id"_s, 4}, {u"name"_s, 12}, {u"city"_s, -1}, {u"since"_s, 9}, {u"balance"_s, 2}}
        << QStringList{
               QStringLiteral("\t\ttxtbalance = gRS(\"balance\")\r\n"),
               QStringLiteral("\tstrSQL = \"INSERT INTO customers(name, city, since, balance) \"\r\n"),
               QStringLiteral("\tstrSQL = strSQL & \"WHERE id = \" & gid\r\n")};
    // A table with one column of each PostgreSQL type, whose type codes come straight from the
    // driver.
    QTest::newRow("postgres, every type, str")
        << "QUORVEX_ODBC_PG_DSN"
        << "mnuNormalCase"
        << "mnuStringPrefixStr"
        << "types" << Columns{{u"i4"_s, 4}, {u"t"_s, -1},  {u"f4"_s, 7},  {u"f8"_s, 6},  {u"ts"_s, 11},
                              {u"d"_s, 9},  {u"v"_s, 12},  {u"n"_s, 2},   {u"i8"_s, -5}, {u"b"_s, 12},
                              {u"c"_s, 1},  {u"by"_s, -4}, {u"u"_s, -11}, {u"i2"_s, 5}}
        << QStringList{
               QStringLiteral("\t\tstrts = gRS(\"ts\")\r\n"),
               QStringLiteral("\tstrSQL = \"INSERT INTO types(t, f4, f8, ts, d, v, n, i8, b, c, by, u, "
                              "i2) \"\r\n"),
               QStringLiteral("\tstrSQL = strSQL & \"u = '\" & Pad(stru) & \"', i2 = stri2 \"\r\n")};
}

void TestTemplatesRealDb::templatesWriteTheListedColumns() {
    QFETCH(QString, dsn);
    QFETCH(QString, caseEntry);
    QFETCH(QString, prefixEntry);
    QFETCH(QString, table);
    QFETCH(Columns, columns);
    QFETCH(QStringList, lines);
    Window w;
    QVERIFY(w.getTables(dataSource(dsn)));
    // The case is chosen after listing: it rewrites the listed names.
    w.window.findChild<QAction*>(caseEntry)->trigger();
    w.window.findChild<QAction*>(prefixEntry)->trigger();
    QVERIFY(w.getFields(table));
    const QString field = w.ui.lstFields->selectedText();
    // Get Fields selects the first field, which the templates then use.
    QCOMPARE(field, w.ui.lstFields->text(0));

    // The expected code is built from the row's columns, while the window builds it from what the
    // driver listed. Equal texts therefore prove the driver reported exactly these names and type
    // codes.
    const codegen::TemplateInput input{
        table,   field,    w.window.findChild<QAction*>(prefixEntry)->text(), w.window.nameCase(),
        columns, QString()};
    const struct {
        const char* entry;
        // A std::function, so the four plain codegen functions can fit one array.
        std::function<QString(const codegen::TemplateInput&)> write;
    } templates[] = {{"mnuSelect", codegen::selectCode},
                     {"mnuInsert", codegen::insertCode},
                     {"mnuUpdate", codegen::updateCode},
                     {"mnuAddUpdate", codegen::addUpdateCode}};
    QString written;
    for (const auto& t : templates) {
        // Marked afresh before each template, so each comparison only passes if that template
        // wrote its own text.
        w.markTextAndClipboard();
        w.window.findChild<QAction*>(QString::fromLatin1(t.entry))->trigger();
        const QString expected = t.write(input);
        QCOMPARE(w.ui.txtSQL->text(), expected);
        QCOMPARE(w.clipboard(), expected);
        // Collected from all four templates, so each expected line may come from any of them.
        written += expected;
    }
    for (const QString& line : lines)
        QVERIFY2(written.contains(line), qPrintable(line));
    QVERIFY(w.services.scripted.shown().isEmpty());
}

void TestTemplatesRealDb::fillGridWidthsFollowTheGrid_data() {
    QTest::addColumn<QString>("dsn");
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("columns");
    // Both servers reject "Top": the probe must do without it.
    QTest::newRow("sqlite") << "QUORVEX_ODBC_SQLITE_DSN"
                            << "Customers" << 4;
    // PostgreSQL customers has five columns and SQLite Customers four; these counts are checked
    // against the grid below.
    QTest::newRow("postgres") << "QUORVEX_ODBC_PG_DSN"
                              << "customers" << 5;
}

void TestTemplatesRealDb::fillGridWidthsFollowTheGrid() {
    QFETCH(QString, dsn);
    QFETCH(QString, table);
    QFETCH(int, columns);
    Window w;
    QVERIFY(w.getTables(dataSource(dsn)));
    QVERIFY(w.getFields(table));
    const QString field = w.ui.lstFields->selectedText();

    // Right after List Records on the table the grid has its columns, fitted to their texts.
    QTest::mouseClick(w.ui.cmdListRecords, Qt::LeftButton);
    QVERIFY(w.services.scripted.shown().isEmpty());
    QCOMPARE(w.window.grid().cols(), columns);
    // Captured right after List Records, while the grid still has one column per table column.
    const std::vector<int> fitted = w.gridWidths();
    w.ui.mnuFillGrid->trigger();
    // With a grid whose column count matches the table, Fill Grid writes the fitted widths.
    const QString same = codegen::fillGridCode(table, field, columns, fitted);
    QCOMPARE(w.ui.txtSQL->text(), same);
    QCOMPARE(w.clipboard(), same);
    // For example, with 4 columns the last width line is "Grid1.ColWidth(3) = " followed by the
    // fitted width of column 3.
    QVERIFY(
        same.contains(QStringLiteral("\tGrid1.ColWidth(%1) = %2\r\n").arg(columns - 1).arg(fitted.back())));

    // After a query with another number of columns: the standard widths.
    QVERIFY(w.execute(QStringLiteral("SELECT 1 AS one, 2 AS two")));
    QCOMPARE(w.window.grid().cols(), 2);
    w.ui.mnuFillGrid->trigger();
    // Empty widths give the standard ones: 800 for column 0 and 4000 for each other column. With 5
    // columns, that means lines for columns 0 to 4, followed by a blank tab line.
    const QString standard = codegen::fillGridCode(table, field, columns, {});
    QCOMPARE(w.ui.txtSQL->text(), standard);
    QCOMPARE(w.clipboard(), standard);
    QVERIFY(standard.contains(QStringLiteral("\tGrid1.ColWidth(0) = 800\r\n\tGrid1.ColWidth(1) = 4000\r\n")));
    QVERIFY(standard.contains(QStringLiteral("\tGrid1.ColWidth(%1) = 4000\r\n\t\r\n").arg(columns - 1)));
    // The grid itself is only read.
    QCOMPARE(w.window.grid().text(1, 0), QStringLiteral("1"));
    QVERIFY(w.services.scripted.shown().isEmpty());
}

void TestTemplatesRealDb::failedProbeShowsOnlyTheError_data() {
    QTest::addColumn<QString>("dsn");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("afterListing");
    // The table is dropped in this test's own copy, so the rig's shop database keeps its
    // Scratch-free listing; the PostgreSQL row instead ends the server session.
    QTest::newRow("table dropped after listing") << kOwnDsn << "Scratch"
                                                 << "DROP TABLE Scratch";
    QTest::newRow("connection gone") << "QUORVEX_ODBC_PG_DSN"
                                     << "customers"
                                     << "SELECT pg_terminate_backend(pg_backend_pid())";
}

void TestTemplatesRealDb::failedProbeShowsOnlyTheError() {
    QFETCH(QString, dsn);
    QFETCH(QString, table);
    QFETCH(QString, afterListing);
    Window w;
    QVERIFY(w.getTables(dataSource(dsn)));
    QVERIFY(w.getFields(table));
    // Run through Execute SQL, so it acts on the window's own connection: in the PostgreSQL row it
    // ends that very session.
    w.ui.txtSQL->setText(afterListing);
    QTest::mouseClick(w.ui.cmdExecuteSQL, Qt::LeftButton);
    // Cleared so the check below counts only what Fill Grid shows.
    w.services.scripted.clear();

    w.markTextAndClipboard();
    w.ui.mnuFillGrid->trigger();
    const QStringList shown = w.services.scripted.texts();
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown.front().startsWith(QStringLiteral("Error No: ")), qPrintable(shown.front()));
    QVERIFY(w.textAndClipboardUnchanged());
    // After the failure Stop is disabled and Execute SQL is enabled again.
    QVERIFY(!w.ui.cmdStop->isEnabled());
    QVERIFY(w.ui.cmdExecuteSQL->isEnabled());
}

void TestTemplatesRealDb::stopEndsTheProbe_data() {
    QTest::addColumn<QString>("dsn");
    QTest::addColumn<QString>("table");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<QString>("otherTable");
    // The SQLite row is slow because of the long view itself; the PostgreSQL row is slow because
    // the probe waits on a held lock.
    QTest::newRow("sqlite, slow view") << kOwnDsn << "SlowCount" << false << "Customers";
    QTest::newRow("postgres, locked table") << "QUORVEX_ODBC_PG_DSN"
                                            << "types" << true << "customers";
}

void TestTemplatesRealDb::stopEndsTheProbe() {
    QFETCH(QString, dsn);
    QFETCH(QString, table);
    QFETCH(bool, locked);
    QFETCH(QString, otherTable);
    Window w;
    QVERIFY(w.getTables(dataSource(dsn)));
    QVERIFY(w.getFields(table));
    // Built in both rows but taken only when locked. Its destructor releases the lock even when a
    // QVERIFY returns early.
    TableLock lock;
    if (locked)
        QVERIFY(lock.take(dataSource(dsn), table));
    // Should Stop not reach the statement, the time-out ends it with an error of its own.
    w.ui.txtQueryTimeOut->setText(QStringLiteral("30"));
    w.markTextAndClipboard();
    bool stopWasLive = false;
    // Fires 300 ms later, while the Fill Grid call below is still running. The test relies on the
    // window processing events during the probe; it records whether Stop was enabled at that
    // moment and then clicks it.
    QTimer::singleShot(300, w.ui.cmdStop, [&] {
        stopWasLive = w.ui.cmdStop->isEnabled();
        QTest::mouseClick(w.ui.cmdStop, Qt::LeftButton);
    });
    w.ui.mnuFillGrid->trigger();
    // Released once the probe has returned, so the lock does not hold up the checks that the
    // connection is still usable. In the SQLite row this does nothing.
    lock.release();
    QVERIFY(stopWasLive);
    // Exactly one message, with this exact text.
    QCOMPARE(w.services.scripted.texts(), QStringList{QStringLiteral("Error No: 0 The query was stopped.")});
    QVERIFY(w.textAndClipboardUnchanged());
    QVERIFY(!w.ui.cmdStop->isEnabled());
    QVERIFY(w.ui.cmdExecuteSQL->isEnabled());

    // The connection is still usable: another table lists its records and gets its code.
    w.services.scripted.clear();
    QVERIFY(w.getFields(otherTable));
    QTest::mouseClick(w.ui.cmdListRecords, Qt::LeftButton);
    QVERIFY(w.services.scripted.shown().isEmpty());
    // A non-empty first data cell shows that List Records read rows on the same connection.
    QVERIFY(!w.window.grid().text(1, 0).isEmpty());
    w.ui.mnuFillGrid->trigger();
    QVERIFY(w.services.scripted.shown().isEmpty());
    QVERIFY(w.ui.txtSQL->text().startsWith(QStringLiteral("\tOn Error GoTo ErrorFillGrid\r\n")));
}

void TestTemplatesRealDb::templatesLeaveARunningStatementAlone() {
    Window w;
    const QString dsn = rig("QUORVEX_ODBC_PG_DSN");
    QVERIFY(w.getTables(dsn));
    QVERIFY(w.getFields(u"types"_s));
    TableLock lock;
    // Taken after Get Fields, so the SELECT below waits on the lock instead of returning.
    QVERIFY(lock.take(dsn, u"types"_s));
    // Should the window wait for the statement, the server's time-out ends it.
    w.ui.txtQueryTimeOut->setText(u"3"_s);
    w.services.systemClipboard.setText(u"clip before"_s);
    QStringList duringRun;
    // Fires while the SELECT is waiting. It triggers all five template entries, takes a snapshot
    // of the messages, and then clicks Stop.
    QTimer::singleShot(200, w.ui.cmdStop, [&] {
        for (QAction* entry :
             {w.ui.mnuSelect, w.ui.mnuInsert, w.ui.mnuUpdate, w.ui.mnuAddUpdate, w.ui.mnuFillGrid})
            entry->trigger();
        duringRun = w.services.scripted.texts();
        QTest::mouseClick(w.ui.cmdStop, Qt::LeftButton);
    });
    w.ui.txtSQL->setText(u"SELECT * FROM types"_s);
    // Returns only once Stop or the time-out has ended the statement.
    QTest::mouseClick(w.ui.cmdExecuteSQL, Qt::LeftButton);
    lock.release();
    // Each template says why it wrote nothing; Stop then ends the statement.
    QCOMPARE(duringRun.join(u'|'), QStringList(5, u"Error No: 0 A statement is still running."_s).join(u'|'));
    // Nothing further is shown after the snapshot taken in the timer.
    QCOMPARE(w.services.scripted.texts().join(u'|'), duringRun.join(u'|'));
    QCOMPARE(w.ui.txtSQL->text(), u"SELECT * FROM types"_s);
    // No template touched the SQL text or the clipboard while the statement ran.
    QCOMPARE(w.clipboard(), u"clip before"_s);
}

QTEST_MAIN(TestTemplatesRealDb)
#include "tst_templates_realdb.moc"
