/*
 * Drives the main window through a RigWindow against the rig's ODBC data sources and checks what
 * its data source, table and field lists show. Each test builds its own RigWindow and acts through
 * clicks, menu actions or the window's helpers such as selectDataSource, getTables and
 * selectTable. It then reads back the lists, the messages the window raised (from takeMessages)
 * and the connection object held by frm. Some rows first write table filters or stored log-ons
 * into the window's store, because the lists and the opening of a data source depend on them. Each
 * _data method adds rows whose columns its test method fetches by the same names and types.
 */
#include "app/frmmain.h"
#include "catalog/connectionstate.h"
#include "exec/gridmodel.h"
#include "platform/listbox.h"
#include "platform/textbox.h"
#include "store/credentials.h"
#include "store/localstore.h"
#include "support/odbcrig.h"
#include "support/rigwindow.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using testsupport::rig;
using testsupport::RigWindow;

namespace {

// The data source names of the rig's driver manager files, in file order: the user file
// is empty, so these are all the driver manager knows.
QStringList dataSourcesOfTheRig() {
    QStringList names;
    // The driver manager's system file sits in the folder the rig gives as ODBCSYSINI.
    QFile file(rig("ODBCSYSINI") + u"/odbc.ini"_s);
    // An unreadable file gives an empty list, which the caller's check for at least eight names
    // then fails.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return names;
    // A section header is a whole trimmed line in square brackets, and the capture is the text
    // between them, so "[Shop]" gives "Shop" while key lines are skipped. Being static, the
    // expression is compiled once.
    static const QRegularExpression section(u"^\\[(.+)\\]$"_s);
    // Lines are split on '\n' only; trimmed() also drops a '\r' left at the end of a line.
    for (const QByteArray& line : file.readAll().split('\n'))
        if (const auto m = section.match(QString::fromUtf8(line).trimmed()); m.hasMatch())
            names << m.captured(1);
    return names;
}

// Entries are laid out in one size: it must hold the widest text, or a long name shows cut.
bool entriesShowWhole(const platform::ListBox& list) {
    // Stops at the first entry that is too narrow and logs its list name and text, so the failure
    // points to that entry.
    for (int i = 0; i < list.count(); ++i)
        if (list.entryRect(i).width() < list.fontMetrics().horizontalAdvance(list.text(i))) {
            qWarning("%s", qPrintable(u"%1 shows %2 cut"_s.arg(list.objectName(), list.text(i))));
            return false;
        }
    return true;
}

// Gives true only when the Execute SQL button, the table list and the SQL generation menu's action
// are all enabled; any one disabled gives false.
bool buttonsUnlocked(RigWindow& w) {
    return w.ui().cmdExecuteSQL->isEnabled() && w.ui().lstTables->isEnabled() &&
           w.ui().mnuSQLGen->menuAction()->isEnabled();
}

// Writes a log-on row for dsn into the window's own store, with the password handed to the
// services' secrets, so the window finds it when it next opens dsn.
void storeLogOn(RigWindow& w, const QString& dsn, const QString& user, const QString& password) {
    store::Credentials credentials(w.frm.store(), w.services.secrets);
    // QVERIFY in a helper returns only from this helper on failure, so the calling test goes on
    // and fails at its own later checks.
    QVERIFY(credentials.add({dsn, u"log-on of the test"_s, user}, password).ok());
}

// The SQLite shop's tables and views in creation order; a name with a blank is shown in square
// brackets. The first data row expects numbers 0 to 8, which are the positions in this list.
const QStringList kShopTables{u"Customers"_s, u"Products"_s, u"Orders"_s, u"[Order Details]"_s, u"Types"_s,
                              u"Rows250"_s,   u"t_1"_s,      u"tx1"_s,    u"CustomerCities"_s};

} // namespace

// The data source, table and field lists of the main window against the rig's drivers.
class TestCatalogWindow : public QObject {
    Q_OBJECT
private slots:
    // Runs once before any test function; every test here needs the rig's drivers and data
    // sources.
    void initTestCase() { QUORVEX_REQUIRE_RIG(); }
    void dataSourceListShowsEveryDataSource();
    void getTablesListsFilteredBracketedAndCased_data();
    void getTablesListsFilteredBracketedAndCased();
    void getTablesNeedsASelectedDataSource();
    void storedLogOnOpensTheDataSource_data();
    void storedLogOnOpensTheDataSource();
    void failedOpenStopsGetTables_data();
    void failedOpenStopsGetTables();
    void getFieldsDescribesTheTable_data();
    void getFieldsDescribesTheTable();
    void pressOnATableRefillsItsFieldsFromTheCache();
};

void TestCatalogWindow::dataSourceListShowsEveryDataSource() {
    RigWindow w;
    QVERIFY(w.start());
    const QStringList expected = dataSourcesOfTheRig();
    // With at least eight names expected, an empty or unreadable odbc.ini fails here instead of
    // two empty lists comparing equal.
    QVERIFY(expected.size() >= 8);
    // The list must show the names in the file's order, not sorted.
    QCOMPARE(w.ui().lstDataSources->texts(), expected);
    QVERIFY(entriesShowWhole(*w.ui().lstDataSources));
    // Filling the list at start-up must raise no message.
    QCOMPARE(w.takeMessages(), QStringList());
}

void TestCatalogWindow::getTablesListsFilteredBracketedAndCased_data() {
    // The data source to open, chosen by its text in the list.
    QTest::addColumn<QString>("dsn");
    // Filters stored for the data source before Get Tables; an empty list stores none.
    QTest::addColumn<QStringList>("filters");
    // Object name of a case menu action to trigger; an empty name keeps the case as listed.
    QTest::addColumn<QString>("caseEntry");
    // True opens the tables by double-clicking the data source, false by the Get Tables button.
    QTest::addColumn<bool>("doubleClick");
    QTest::addColumn<QStringList>("texts");
    // Item data expected for each table entry; an empty list means each number is checked against
    // the connection's table collection instead.
    QTest::addColumn<QList<int>>("numbers");

    const QString shop = rig("QUORVEX_ODBC_SQLITE_DSN");
    QTest::newRow("sqlite, every table and view in creation order")
        << shop << QStringList() << QString() << false << kShopTables
        << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8};
    // The filter "zz" matches no table and "ord" matches "Orders" and "Order Details" whatever
    // their case, so two tables remain; under upper case they read "ORDERS" and "[ORDER DETAILS]",
    // and their numbers stay 2 and 3, their places in the unfiltered list.
    QTest::newRow("double click, filters in any case, upper case")
        << shop << QStringList{u"zz"_s, u"ord"_s} << u"mnuUpperCase"_s << true
        << QStringList{u"ORDERS"_s, u"[ORDER DETAILS]"_s} << QList<int>{2, 3};
    // Only the last of 120 filters matches a table.
    QStringList many;
    for (int i = 0; i < 119; ++i)
        many << u"nothing%1"_s.arg(i);
    // "rows" matches "Rows250", which lower case lists as "rows250" with its number 5, its place
    // in kShopTables.
    many << u"rows"_s;
    // The filters outnumber 100, so the whole list of 120 must reach the table listing.
    QTest::newRow("more than 100 filters")
        << shop << many << u"mnuLowerCase"_s << false << QStringList{u"rows250"_s} << QList<int>{5};
    // The server's database may hold more tables than these; the filters pick the rig's own.
    // No numbers given: each entry's number must lead to its table in the collection.
    QTest::newRow("postgresql, sorted by name, views among tables")
        << rig("QUORVEX_ODBC_PG_DSN") << QStringList{u"CUSTOMERS"_s, u"order"_s, u"city_n"_s} << QString()
        << false << QStringList{u"[Order Details]"_s, u"city_names"_s, u"customers"_s} << QList<int>();
    // Same filters as the PostgreSQL row: "CUSTOMERS" and "order" match regardless of case. There
    // "[Order Details]" comes ahead of the lower-case names, while here letter case is set aside
    // and it sorts after "customers".
    QTest::newRow("mariadb, by name letter case aside, views among tables")
        << rig("QUORVEX_ODBC_MARIADB_DSN") << QStringList{u"CUSTOMERS"_s, u"order"_s, u"city_n"_s}
        << QString() << false << QStringList{u"city_names"_s, u"customers"_s, u"[Order Details]"_s}
        << QList<int>();
}

void TestCatalogWindow::getTablesListsFilteredBracketedAndCased() {
    QFETCH(QString, dsn);
    QFETCH(QStringList, filters);
    QFETCH(QString, caseEntry);
    QFETCH(bool, doubleClick);
    QFETCH(QStringList, texts);
    QFETCH(QList<int>, numbers);
    RigWindow w;
    QVERIFY(w.start());
    // Whatever a list held before is replaced.
    w.ui().lstFields->addEntry(u"left over"_s);
    // Selecting the data source comes before the case change, because the case action rewrites the
    // list's texts.
    QVERIFY(w.selectDataSource(dsn));
    // The case setting rewrites the data source names too; filters are kept under the name
    // as the list shows it.
    if (!caseEntry.isEmpty())
        w.frm.findChild<QAction*>(caseEntry)->trigger();
    // The data source text after any case change; the filters and the connection's current data
    // source both go by this text.
    const QString shown = w.ui().lstDataSources->selectedText();
    for (const QString& filter : filters)
        QVERIFY(w.frm.store().insertTableFilter(shown, filter).ok());

    if (doubleClick) {
        platform::ListBox* list = w.ui().lstDataSources;
        // The rectangle of the selected row gives the point to click, so the double click lands on
        // that data source.
        const QRect entry = list->entryRect(list->currentRow());
        // A single click at the centre comes before the double click at the same point.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, entry.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, entry.center());
    } else {
        QTest::mouseClick(w.ui().cmdGetTables, Qt::LeftButton);
    }

    QCOMPARE(w.takeMessages(), QStringList());
    QCOMPARE(w.ui().lstTables->texts(), texts);
    // Each table entry's item data is read in list order, to check it against numbers or the
    // collection.
    QList<int> gotNumbers;
    for (int i = 0; i < w.ui().lstTables->count(); ++i)
        gotNumbers << w.ui().lstTables->itemData(i);
    if (numbers.isEmpty()) {
        // Without expected numbers, the open connection's table collection is read, and each
        // entry's number must index its table in it.
        const auto collection = w.frm.connection().readTables();
        QVERIFY(collection.ok());
        for (int i = 0; i < gotNumbers.size(); ++i) {
            QString name = texts[i];
            // A bracketed text is stripped of its brackets, so "[Order Details]" (15 characters)
            // becomes mid(1, 13), "Order Details", the name held in the collection.
            if (name.startsWith(u'['))
                name = name.mid(1, name.size() - 2);
            QCOMPARE(collection->value(gotNumbers[i]), name);
        }
    } else {
        QCOMPARE(gotNumbers, numbers);
    }
    // The "left over" field entry added before Get Tables is gone.
    QCOMPARE(w.ui().lstFields->count(), 0);
    QVERIFY(buttonsUnlocked(w));
    // The connection records the data source under the text the list shows, after any case change.
    QCOMPARE(w.frm.connection().currentDataSource(), shown);
    // Names rewritten in another case are as wide as their new texts.
    QVERIFY(entriesShowWhole(*w.ui().lstDataSources));
    // Table names with brackets or in another case must also fit their entries.
    QVERIFY(entriesShowWhole(*w.ui().lstTables));
}

void TestCatalogWindow::getTablesNeedsASelectedDataSource() {
    RigWindow w;
    QVERIFY(w.start());
    // Nothing is selected in the data source list when the button is clicked.
    QTest::mouseClick(w.ui().cmdGetTables, Qt::LeftButton);
    // One message, and nothing opened or unlocked.
    QCOMPARE(w.takeMessages(), QStringList{u"Select Data Source Name (Database) first"_s});
    QVERIFY(!w.frm.connection().isOpen());
    QVERIFY(!buttonsUnlocked(w));
}

void TestCatalogWindow::storedLogOnOpensTheDataSource_data() {
    QTest::addColumn<QString>("dsn");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    // A pattern the single message must match; an empty pattern means the open must succeed with
    // no message.
    QTest::addColumn<QString>("error");
    // The data sources hold no log-on details of their own: they come from the store only.
    for (const char* server : {"PG", "MARIADB"}) {
        const QString dsn = rig(qPrintable(u"QUORVEX_ODBC_%1_LOGIN_DSN"_s.arg(QLatin1StringView(server))));
        const QString user = rig(qPrintable(u"QUORVEX_%1_USER"_s.arg(QLatin1StringView(server))));
        const QString password = rig(qPrintable(u"QUORVEX_%1_PASSWORD"_s.arg(QLatin1StringView(server))));
        // The pattern expected when the stored password is refused, by server.
        const QString denied = qstrcmp(server, "PG") == 0
                                   ? u"Error No: 101 .*password authentication failed"_s
                                   : u"Error No: 1045 .*Access denied for user"_s;
        // A user and password from the rig that hold the characters named in the row, which must
        // reach the driver unchanged for the open to succeed.
        QTest::addRow("%s, password with ; } { ' = and a blank", server)
            << dsn << rig(qPrintable(u"QUORVEX_%1_NASTY_USER"_s.arg(QLatin1StringView(server))))
            << rig(qPrintable(u"QUORVEX_%1_NASTY_PASSWORD"_s.arg(QLatin1StringView(server)))) << QString();
        QTest::addRow("%s, plain password", server) << dsn << user << password << QString();
        // The wrong password also holds ';' and '}', and must still be refused by the server with
        // the expected message.
        QTest::addRow("%s, wrong password", server) << dsn << user << u"wrong;pass}word"_s << denied;
        // An empty user stores no row, so the open goes ahead with no log-on details; MariaDB's
        // error number is left open as \d+.
        QTest::addRow("%s, no stored row", server)
            << dsn << QString() << QString()
            << (qstrcmp(server, "PG") == 0 ? u"Error No: 101 .*password"_s
                                           : u"Error No: \\d+ .*Access denied"_s);
    }
}

void TestCatalogWindow::storedLogOnOpensTheDataSource() {
    QFETCH(QString, dsn);
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, error);
    RigWindow w;
    QVERIFY(w.start());
    // Rows with no user store nothing, which leaves the data source without any log-on details.
    if (!user.isEmpty())
        storeLogOn(w, dsn, user, password);
    w.getTables(dsn);
    const QStringList messages = w.takeMessages();
    if (error.isEmpty()) {
        QCOMPARE(messages, QStringList());
        // A listed "customers" table shows the connection opened with the stored log-on.
        QVERIFY(w.ui().lstTables->texts().contains(u"customers"_s));
        QVERIFY(buttonsUnlocked(w));
        return;
    }
    QCOMPARE(messages.size(), 1);
    // The pattern is searched within the message, and '.' also matches line breaks, so a driver
    // message that spans lines still matches.
    QVERIFY2(QRegularExpression(error, QRegularExpression::DotMatchesEverythingOption)
                 .match(messages[0])
                 .hasMatch(),
             qPrintable(messages[0]));
    // The password given must not appear in the message; an empty password is skipped, since every
    // string contains the empty string.
    if (!password.isEmpty())
        QVERIFY(!messages[0].contains(password));
    // A failed open lists no tables and leaves the controls locked.
    QCOMPARE(w.ui().lstTables->count(), 0);
    QVERIFY(!buttonsUnlocked(w));
}

void TestCatalogWindow::failedOpenStopsGetTables_data() {
    QTest::addColumn<QString>("dsn");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("openBefore");
    // Each failure gives a row name, the data source and a pattern anchored at the start of the
    // one message expected.
    const QList<std::tuple<const char*, QString, QString>> failures{
        {"unknown data source", u"NoSuchSource"_s, u"^Error No: 0 .*Data source name not found"_s},
        {"wrong password", rig("QUORVEX_ODBC_PG_LOGIN_DSN"), u"^Error No: 101 .*password"_s},
        {"server not running", rig("QUORVEX_ODBC_PG_DOWN_DSN"), u"^Error No: 101 .*(refused|connect)"_s},
        {"wrong password, mariadb", rig("QUORVEX_ODBC_MARIADB_LOGIN_DSN"),
         u"^Error No: 1045 .*Access denied"_s},
        {"server not running, mariadb", rig("QUORVEX_ODBC_MARIADB_DOWN_DSN"),
         u"^Error No: 2002 .*connect"_s}};
    // Every failure gets two rows: one with nothing open before it and one after SQLite was
    // opened.
    for (const auto& [name, dsn, error] : failures) {
        QTest::addRow("%s, nothing open before", name) << dsn << error << false;
        QTest::addRow("%s, after another data source", name) << dsn << error << true;
    }
}

void TestCatalogWindow::failedOpenStopsGetTables() {
    QFETCH(QString, dsn);
    QFETCH(QString, error);
    QFETCH(bool, openBefore);
    RigWindow w;
    QVERIFY(w.start());
    // A data source that was removed from the driver manager after the list was filled.
    w.ui().lstDataSources->addEntry(u"NoSuchSource"_s);
    // Both log-on data sources get a stored row with the wrong password, so their open is refused;
    // the other data sources get no stored row.
    if (dsn == rig("QUORVEX_ODBC_PG_LOGIN_DSN"))
        storeLogOn(w, dsn, rig("QUORVEX_PG_USER"), u"not-the-password"_s);
    if (dsn == rig("QUORVEX_ODBC_MARIADB_LOGIN_DSN"))
        storeLogOn(w, dsn, rig("QUORVEX_MARIADB_USER"), u"not-the-password"_s);
    // Stays empty unless a data source was opened first; the failed open must leave the connection
    // equal to it either way.
    std::shared_ptr<platform::odbc::Connection> before;
    if (openBefore) {
        // SQLite is opened first, and its connection is kept for comparison.
        w.getTables(rig("QUORVEX_ODBC_SQLITE_DSN"));
        QCOMPARE(w.takeMessages(), QStringList());
        before = w.frm.connection().connection();
        QVERIFY(before);
    }

    w.getTables(dsn);
    const QStringList messages = w.takeMessages();
    // One message: Get Tables stops after it instead of listing some other connection.
    QCOMPARE(messages.size(), 1);
    QVERIFY2(QRegularExpression(error).match(messages[0]).hasMatch(), qPrintable(messages[0]));
    QCOMPARE(w.ui().lstTables->count(), 0);
    // The failed open neither replaces nor drops the connection that was open before it.
    QCOMPARE(w.frm.connection().connection(), before);
    // The controls stay unlocked only if something was open before.
    QCOMPARE(buttonsUnlocked(w), openBefore);
    if (!openBefore)
        return;
    // The connection opened before still serves statements.
    w.execute(u"SELECT CompanyName FROM Customers ORDER BY CustomerID"_s);
    QCOMPARE(w.takeMessages(), QStringList());
    // The three company names come back in CustomerID order, so the kept connection still answers
    // queries.
    QCOMPARE(w.gridColumn0(), (QStringList{u"Alpha Foods"_s, u"Beta Drinks"_s, u"Gamma Café"_s}));
}

void TestCatalogWindow::getFieldsDescribesTheTable_data() {
    QTest::addColumn<QString>("dsn");
    // Object name of a case menu entry, or empty to keep the listed case.
    QTest::addColumn<QString>("caseEntry");
    // Table text as the list shows it after the case change.
    QTest::addColumn<QString>("table");
    // Expected grid rows, starting with the heading row.
    QTest::addColumn<QList<QStringList>>("grid");
    // Expected field list texts, with names holding a blank bracketed and the case setting
    // applied.
    QTest::addColumn<QStringList>("fields");
    // Expected SQL text after Get Fields; empty means the text box keeps what was typed.
    QTest::addColumn<QString>("sql");

    // The fixed heading of the field description, used in every row but the Oracle one.
    const QStringList heading{u"Field Name"_s, u"Type"_s, u"Length"_s, u"Null Status"_s};
    QTest::newRow("other dialect, names with a blank")
        << rig("QUORVEX_ODBC_SQLITE_DSN") << QString() << u"[Order Details]"_s
        << QList<QStringList>{heading,
                              {u"OrderID"_s, u"int"_s, u"9"_s, u"Not Null"_s},
                              {u"ProductID"_s, u"int"_s, u"9"_s, u"Not Null"_s},
                              {u"Unit Price"_s, u"datetime"_s, u"53"_s, u"Null"_s},
                              {u"Quantity"_s, u"smallint"_s, u"5"_s, u"Null"_s}}
        << QStringList{u"OrderID"_s, u"ProductID"_s, u"[Unit Price]"_s, u"Quantity"_s} << QString();
    // Upper case rewrites the table and field list texts, while the grid keeps the field names as
    // the driver gives them.
    QTest::newRow("access dialect, upper case")
        << rig("QUORVEX_ODBC_ACCESS_DSN") << u"mnuUpperCase"_s << u"TYPES"_s
        << QList<QStringList>{heading,
                              {u"i"_s, u"Long"_s, u"9"_s, u"Not Null"_s},
                              {u"t"_s, QString(), u"0"_s, u"Null"_s},
                              {u"r"_s, u"datetime"_s, u"53"_s, u"Null"_s},
                              {u"v"_s, u"Text"_s, u"20"_s, u"Null"_s},
                              {u"dt"_s, u"LongBinary"_s, u"3"_s, u"Null"_s},
                              {u"s"_s, u"Currency"_s, u"5"_s, u"Null"_s}}
        << QStringList{u"I"_s, u"T"_s, u"R"_s, u"V"_s, u"DT"_s, u"S"_s} << QString();
    // Here "Unit Price" is named "double" with length 9, while SQLite's and MariaDB's columns are
    // named "datetime".
    QTest::newRow("other dialect, postgresql")
        << rig("QUORVEX_ODBC_PG_DSN") << QString() << u"[Order Details]"_s
        << QList<QStringList>{heading,
                              {u"id"_s, u"int"_s, u"10"_s, u"Null"_s},
                              {u"Unit Price"_s, u"double"_s, u"9"_s, u"Null"_s},
                              {u"quantity"_s, u"smallint"_s, u"5"_s, u"Null"_s}}
        << QStringList{u"id"_s, u"[Unit Price]"_s, u"quantity"_s} << QString();
    // MariaDB's REAL is a double (code 8): the other dialect's table names that "datetime".
    QTest::newRow("other dialect, mariadb")
        << rig("QUORVEX_ODBC_MARIADB_DSN") << QString() << u"[Order Details]"_s
        << QList<QStringList>{heading,
                              {u"id"_s, u"int"_s, u"10"_s, u"Null"_s},
                              {u"Unit Price"_s, u"datetime"_s, u"15"_s, u"Null"_s},
                              {u"quantity"_s, u"smallint"_s, u"5"_s, u"Null"_s}}
        << QStringList{u"id"_s, u"[Unit Price]"_s, u"quantity"_s} << QString();
    // Every kind of column: the Unicode text types come as their ODBC 2 kin, so text
    // columns are named as such; several MariaDB types fall on names of the table that fit
    // them oddly (DECIMAL "smallmoney", DOUBLE "datetime", DATETIME "smalldatetime") or on
    // codes the table leaves unnamed (BIGINT, DATE, TIME, BIT, VARBINARY).
    QTest::newRow("other dialect, mariadb, every kind of column")
        << rig("QUORVEX_ODBC_MARIADB_DSN") << u"mnuLowerCase"_s << u"types"_s
        << QList<QStringList>{heading,
                              {u"i4"_s, u"int"_s, u"10"_s, u"Not Null"_s},
                              {u"t"_s, u"text"_s, u"65535"_s, u"Null"_s},
                              {u"f4"_s, u"double"_s, u"7"_s, u"Null"_s},
                              {u"f8"_s, u"datetime"_s, u"15"_s, u"Null"_s},
                              {u"dt"_s, u"smalldatetime"_s, u"19"_s, u"Null"_s},
                              {u"d"_s, QString(), u"10"_s, u"Null"_s},
                              {u"v"_s, u"varchar"_s, u"20"_s, u"Null"_s},
                              {u"n"_s, u"smallmoney"_s, u"8"_s, u"Null"_s},
                              {u"i8"_s, QString(), u"19"_s, u"Null"_s},
                              {u"b"_s, u"tinyint"_s, u"3"_s, u"Null"_s},
                              {u"c"_s, u"char"_s, u"3"_s, u"Null"_s},
                              {u"bl"_s, u"image"_s, u"65535"_s, u"Null"_s},
                              {u"i1"_s, u"tinyint"_s, u"3"_s, u"Null"_s},
                              {u"i2"_s, u"smallint"_s, u"5"_s, u"Null"_s},
                              {u"i3"_s, u"int"_s, u"7"_s, u"Null"_s},
                              {u"tm"_s, QString(), u"8"_s, u"Null"_s},
                              {u"ts"_s, u"smalldatetime"_s, u"19"_s, u"Null"_s},
                              {u"y"_s, u"smallint"_s, u"4"_s, u"Null"_s},
                              {u"e"_s, u"char"_s, u"1"_s, u"Null"_s},
                              {u"bt"_s, QString(), u"2"_s, u"Null"_s},
                              {u"vb"_s, QString(), u"16"_s, u"Null"_s},
                              {u"lt"_s, u"text"_s, u"4294967295"_s, u"Null"_s},
                              {u"j"_s, u"text"_s, u"4294967295"_s, u"Null"_s},
                              {u"u"_s, u"image"_s, u"0"_s, u"Null"_s}}
        << QStringList{u"i4"_s, u"t"_s, u"f4"_s, u"f8"_s, u"dt"_s, u"d"_s,  u"v"_s,  u"n"_s,
                       u"i8"_s, u"b"_s, u"c"_s,  u"bl"_s, u"i1"_s, u"i2"_s, u"i3"_s, u"tm"_s,
                       u"ts"_s, u"y"_s, u"e"_s,  u"bt"_s, u"vb"_s, u"lt"_s, u"j"_s,  u"u"_s}
        << QString();
    // The catalogue query is written into the text box with " \r\n" line ends, and its own result
    // columns form the grid heading. The query uses the upper-case 'EMP' while the list shows
    // "emp".
    QTest::newRow("oracle dialect, through the catalogue query")
        << rig("QUORVEX_ODBC_ORACLE_DSN") << u"mnuLowerCase"_s << u"emp"_s
        << QList<QStringList>{{u"column_name"_s, u"data_type"_s, u"data_length"_s, u"nullable"_s},
                              {u"EMPNO"_s, u"INTEGER"_s, u"0"_s, u"N"_s},
                              {u"ENAME"_s, u"VARCHAR(10)"_s, u"0"_s, u"Y"_s},
                              {u"SAL"_s, u"REAL"_s, u"0"_s, u"Y"_s},
                              {u"HIREDATE"_s, u"DATETIME"_s, u"0"_s, u"Y"_s}}
        << QStringList{u"empno"_s, u"ename"_s, u"sal"_s, u"hiredate"_s}
        << u"SELECT column_name, data_type, data_length, nullable \r\nFROM all_tab_columns \r\n"
           "WHERE table_name = 'EMP'"_s;
}

void TestCatalogWindow::getFieldsDescribesTheTable() {
    QFETCH(QString, dsn);
    QFETCH(QString, caseEntry);
    QFETCH(QString, table);
    QFETCH(QList<QStringList>, grid);
    QFETCH(QStringList, fields);
    QFETCH(QString, sql);
    RigWindow w;
    QVERIFY(w.start());
    QVERIFY(w.selectDataSource(dsn));
    if (!caseEntry.isEmpty())
        w.frm.findChild<QAction*>(caseEntry)->trigger();
    QTest::mouseClick(w.ui().cmdGetTables, Qt::LeftButton);
    // On failure, the listed tables are printed so the missing name can be seen.
    QVERIFY2(w.selectTable(table), qPrintable(w.ui().lstTables->texts().join(u", "_s)));
    // Text typed before Get Fields shows whether Get Fields replaces the SQL text.
    w.ui().txtSQL->setText(u"typed before"_s);
    w.choose(u"cmdGetFields"_s);

    QCOMPARE(w.takeMessages(), QStringList());
    // The grid is as wide as the heading row, four columns for the fixed heading.
    QCOMPARE(w.frm.grid().cols(), grid.first().size());
    for (int r = 0; r < grid.size(); ++r)
        QCOMPARE(w.gridRow(r), grid[r]);
    // The row after the last described field must be blank in every column, so no rows are left
    // from before.
    QCOMPARE(w.gridRow(int(grid.size())), QStringList(grid.first().size(), QString()));
    QCOMPARE(w.ui().lstFields->texts(), fields);
    // Get Fields selects the first field.
    QCOMPARE(w.ui().lstFields->selectedIndex(), 0);
    QCOMPARE(w.ui().txtSQL->text(), sql.isEmpty() ? u"typed before"_s : sql);
    if (!sql.isEmpty()) {
        // The catalogue query written and run is one step Undo takes back.
        w.ui().txtSQL->setFocus();
        // Ctrl+Z undoes the written catalogue query, and Ctrl+Shift+Z redoes it.
        QTest::keyClick(w.ui().txtSQL, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(w.ui().txtSQL->text(), u"typed before"_s);
        QTest::keyClick(w.ui().txtSQL, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(w.ui().txtSQL->text(), sql);
    }
    if (sql.isEmpty()) {
        // Without a catalogue query, the first grid column is 3000 wide and the other three are
        // 1500.
        for (int c = 0; c < 4; ++c)
            QCOMPARE(w.frm.grid().columnWidth(c), c == 0 ? 3000 : 1500);
    }
}

void TestCatalogWindow::pressOnATableRefillsItsFieldsFromTheCache() {
    RigWindow w;
    QVERIFY(w.start());
    w.getTables(rig("QUORVEX_ODBC_SQLITE_DSN"));
    platform::ListBox* tables = w.ui().lstTables;
    // A press and release at the entry's centre, with no click or double click, must be enough to
    // refill the field list.
    auto pressTable = [&](const QString& text) {
        const int index = tables->texts().indexOf(text);
        QTest::mousePress(tables->viewport(), Qt::LeftButton, {}, tables->entryRect(index).center());
        QTest::mouseRelease(tables->viewport(), Qt::LeftButton, {}, tables->entryRect(index).center());
    };
    // Products and then t_1 are described, so both have cached field lists and t_1's is shown
    // last.
    QVERIFY(w.selectTable(u"Products"_s));
    w.choose(u"cmdGetFields"_s);
    QVERIFY(w.selectTable(u"t_1"_s));
    w.choose(u"cmdGetFields"_s);
    const QStringList products{u"ProductID"_s, u"ProductName"_s, u"Price"_s};

    pressTable(u"Products"_s);
    QCOMPARE(w.ui().lstFields->texts(), products);
    // A table never described leaves the list as it was.
    pressTable(u"Orders"_s);
    QCOMPARE(w.ui().lstFields->texts(), products);
    // Pressing t_1 shows its cached field list again.
    pressTable(u"t_1"_s);
    QCOMPARE(w.ui().lstFields->texts(), QStringList{u"a1"_s});
    // After Upper Case the list text no longer matches the cached one.
    w.choose(u"mnuUpperCase"_s);
    pressTable(u"PRODUCTS"_s);
    // "PRODUCTS" finds no cached list under that text, so the field list keeps t_1's rewritten
    // "A1" instead of the Products fields.
    QCOMPARE(w.ui().lstFields->texts(), QStringList{u"A1"_s});
    QCOMPARE(w.takeMessages(), QStringList());
}

QTEST_MAIN(TestCatalogWindow)
#include "tst_catalogwindow.moc"
