/*
 * Tests the catalog helpers as functions of plain values, with no data source involved. Table
 * names are filtered, cased and numbered. Type codes map to names for each dialect. Column
 * descriptions fill an exec::GridModel and a field list. Oracle catalog queries and their result
 * grids are read back into names. FieldCache lookups and evictions are checked, and so is the
 * choice of whether a server takes "Top". Each data-driven slot reads the rows of its _data
 * partner through QFETCH, and any grid is built fresh inside its own test.
 */
#include "catalog/dialect.h"
#include "catalog/fieldcache.h"
#include "catalog/fieldlist.h"
#include "catalog/tablelist.h"
#include "exec/gridmodel.h"

#include <QTest>

using namespace catalog;
using namespace Qt::Literals::StringLiterals;

// Registered so the enums can be QTest column types.
Q_DECLARE_METATYPE(catalog::NameCase)
Q_DECLARE_METATYPE(catalog::Dialect)

// The table list, the field list and the field cache, as functions of plain values.
class TestCatalog : public QObject {
    Q_OBJECT
private slots:
    void tableList_data();
    void tableList();
    void typeNames_data();
    void typeNames();
    void fieldListText_data();
    void fieldListText();
    void describeTableFillsGridAndList();
    void oracleCatalogQuery();
    void oracleFieldNamesStopAtEmptyOrMarker_data();
    void oracleFieldNamesStopAtEmptyOrMarker();
    void fieldCacheFindsOldestExactEntry();
    void fieldCacheDropsOldestWhenFull();
    void topOnlyForServersThatTakeIt_data();
    void topOnlyForServersThatTakeIt();
};

void TestCatalog::tableList_data() {
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("filters");
    QTest::addColumn<NameCase>("nameCase");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<int>>("numbers");
    const QStringList shop{u"Customers"_s, u"Order Details"_s, u"Orders"_s, u"Products"_s};
    // tableNumber is the entry's index in the input names; names with a blank come out bracketed.
    QTest::newRow("no filter: every table, in order")
        << shop << QStringList() << NameCase::Normal
        << QStringList{u"Customers"_s, u"[Order Details]"_s, u"Orders"_s, u"Products"_s}
        << QList<int>{0, 1, 2, 3};
    // "ORD" matches regardless of case. The kept entries keep their input indices 1 and 2, so
    // numbering has gaps.
    QTest::newRow("filter keeps gaps in the numbers")
        << shop << QStringList{u"ORD"_s} << NameCase::Normal << QStringList{u"[Order Details]"_s, u"Orders"_s}
        << QList<int>{1, 2};
    // An entry is kept when any filter matches. The output follows the order of names, not of
    // filters: Customers (0) comes before Products (3).
    QTest::newRow("lower-case filter, several filters")
        << shop << QStringList{u"prod"_s, u"cust"_s} << NameCase::Normal
        << QStringList{u"Customers"_s, u"Products"_s} << QList<int>{0, 3};
    // The empty filter keeps everything; lower case applies inside the brackets too.
    QTest::newRow("empty filter matches all")
        << shop << QStringList{u""_s} << NameCase::Lower
        << QStringList{u"customers"_s, u"[order details]"_s, u"orders"_s, u"products"_s}
        << QList<int>{0, 1, 2, 3};
    QTest::newRow("upper case brackets too")
        << QStringList{u"Order Details"_s} << QStringList() << NameCase::Upper
        << QStringList{u"[ORDER DETAILS]"_s} << QList<int>{0};
    // "a_" is matched literally, so "axb" is dropped and the underscore is no wildcard.
    QTest::newRow("filter is no pattern") << QStringList{u"a_b"_s, u"axb"_s} << QStringList{u"a_"_s}
                                          << NameCase::Normal << QStringList{u"a_b"_s} << QList<int>{0};
    QTest::newRow("no match") << shop << QStringList{u"zz"_s} << NameCase::Normal << QStringList()
                              << QList<int>();
}

void TestCatalog::tableList() {
    QFETCH(QStringList, names);
    QFETCH(QStringList, filters);
    QFETCH(NameCase, nameCase);
    QFETCH(QStringList, texts);
    QFETCH(QList<int>, numbers);
    QStringList gotTexts;
    QList<int> gotNumbers;
    for (const TableListEntry& e : catalog::tableList(names, filters, nameCase)) {
        gotTexts << e.text;
        gotNumbers << e.tableNumber;
    }
    QCOMPARE(gotTexts, texts);
    QCOMPARE(gotNumbers, numbers);
}

void TestCatalog::typeNames_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("access");
    QTest::addColumn<QString>("other");
    // An empty name means the dialect has none for that code; codes 10, 9, 93 and -5 have none in
    // either dialect.
    const std::initializer_list<std::tuple<int, const char16_t*, const char16_t*>> rows{
        {-6, u"", u"tinyint"},
        {-4, u"", u"image"},
        {-1, u"", u"text"},
        {1, u"Boolean", u"char"},
        {2, u"Byte", u"Byte"},
        {3, u"Int", u"smallmoney"},
        {4, u"Long", u"int"},
        {5, u"Currency", u"smallint"},
        {6, u"Single", u"single"},
        {7, u"Double", u"double"},
        {8, u"datetime", u"datetime"},
        {11, u"LongBinary", u"smalldatetime"},
        {12, u"Text", u"varchar"},
        {10, u"", u""},
        {9, u"", u""},
        {93, u"", u""},
        {-5, u"", u""}};
    for (const auto& [code, access, other] : rows)
        QTest::addRow("%d", code) << code << QString::fromUtf16(access) << QString::fromUtf16(other);
}

void TestCatalog::typeNames() {
    QFETCH(int, code);
    QFETCH(QString, access);
    QFETCH(QString, other);
    QCOMPARE(typeName(Dialect::Access, code), access);
    QCOMPARE(typeName(Dialect::Other, code), other);
}

void TestCatalog::fieldListText_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<NameCase>("nameCase");
    QTest::addColumn<QString>("text");
    QTest::newRow("plain") << u"City"_s << NameCase::Normal << u"City"_s;
    QTest::newRow("blank inside") << u"Unit Price"_s << NameCase::Normal << u"[Unit Price]"_s;
    QTest::newRow("upper") << u"Unit Price"_s << NameCase::Upper << u"[UNIT PRICE]"_s;
    QTest::newRow("lower") << u"City"_s << NameCase::Lower << u"city"_s;
    QTest::newRow("blanks at the ends trimmed, no brackets")
        << u"  Note  "_s << NameCase::Normal << u"Note"_s;
    QTest::newRow("trimmed, then bracketed") << u" Unit Price "_s << NameCase::Normal << u"[Unit Price]"_s;
    QTest::newRow("only blanks are trimmed") << u"\tNote"_s << NameCase::Normal << u"\tNote"_s;
}

void TestCatalog::fieldListText() {
    QFETCH(QString, name);
    QFETCH(NameCase, nameCase);
    QFETCH(QString, text);
    QCOMPARE(catalog::fieldListText(name, nameCase), text);
}

void TestCatalog::describeTableFillsGridAndList() {
    exec::GridModel grid;
    grid.setText(5, 8, u"left over"_s);
    const std::vector<platform::odbc::ColumnInfo> columns{
        {u"OrderID"_s, 4, 10, 0}, {u"Unit Price "_s, 12, 20, 1}, {u"When"_s, 10, 8, 2}};
    const QStringList list = describeTable(grid, columns, Dialect::Access, NameCase::Upper);
    // The list texts are trimmed, cased and bracketed as in fieldListText, while the grid keeps
    // the raw name "Unit Price " with its trailing blank.
    QCOMPARE(list, (QStringList{u"ORDERID"_s, u"[UNIT PRICE]"_s, u"WHEN"_s}));
    // The old cell at (5, 8) is gone: the grid is rebuilt with four columns, and row 4 below the
    // three fields is empty.
    QCOMPARE(grid.cols(), 4);
    const QList<std::tuple<int, QStringList>> rows{
        {0, {u"Field Name"_s, u"Type"_s, u"Length"_s, u"Null Status"_s}},
        {1, {u"OrderID"_s, u"Long"_s, u"10"_s, u"Not Null"_s}},
        {2, {u"Unit Price "_s, u"Text"_s, u"20"_s, u"Null"_s}},
        {3, {u"When"_s, u""_s, u"8"_s, u"Null"_s}},
        {4, {u""_s, u""_s, u""_s, u""_s}}};
    for (const auto& [row, texts] : rows)
        for (int c = 0; c < 4; ++c)
            QCOMPARE(grid.text(row, c), texts[c]);
    QCOMPARE((QList<int>{grid.columnWidth(0), grid.columnWidth(1), grid.columnWidth(2), grid.columnWidth(3)}),
             (QList<int>{3000, 1500, 1500, 1500}));
    // A second call on the same grid with the Other dialect: type 12 reads "varchar", matching the
    // typeNames table.
    describeTable(grid, {{u"v"_s, 12, 20, 1}}, Dialect::Other, NameCase::Normal);
    QCOMPARE(grid.text(1, 1), u"varchar"_s);
}

void TestCatalog::oracleCatalogQuery() {
    // The table name is upper-cased and the clauses are joined by " \r\n".
    QCOMPARE(catalog::oracleCatalogQuery(u"Emp"_s),
             u"SELECT column_name, data_type, data_length, nullable \r\nFROM all_tab_columns \r\n"
             "WHERE table_name = 'EMP'"_s);
    // The single quote is doubled after upper-casing, so "o'brien" becomes 'O''BRIEN'.
    QVERIFY(catalog::oracleCatalogQuery(u"o'brien"_s).endsWith(u"WHERE table_name = 'O''BRIEN'"_s));
}

void TestCatalog::oracleFieldNamesStopAtEmptyOrMarker_data() {
    QTest::addColumn<QStringList>("column0");
    QTest::addColumn<QStringList>("names");
    // Reading stops at the first empty cell, so "SAL" after the gap is dropped; names come out
    // lower-cased.
    QTest::newRow("up to the first empty cell")
        << QStringList{u"EMPNO"_s, u"EName"_s, u""_s, u"SAL"_s} << QStringList{u"empno"_s, u"ename"_s};
    // "0 Records" as the only cell yields no names.
    QTest::newRow("no rows marker") << QStringList{u"0 Records"_s} << QStringList();
}

void TestCatalog::oracleFieldNamesStopAtEmptyOrMarker() {
    QFETCH(QStringList, column0);
    QFETCH(QStringList, names);
    exec::GridModel grid;
    // Row 0 is the header, so the names start at row 1.
    grid.setText(0, 0, u"COLUMN_NAME"_s);
    for (int r = 0; r < column0.size(); ++r)
        grid.setText(r + 1, 0, column0[r]);
    QCOMPARE(oracleFieldNames(grid, NameCase::Lower), names);
}

void TestCatalog::fieldCacheFindsOldestExactEntry() {
    FieldCache cache;
    QVERIFY(!cache.find(u"Orders"_s));
    cache.add(u"Orders"_s, {u"OrderID"_s, u"OrderDate"_s});
    // A second entry under the same key is kept as well: the count reaches 4 and find returns the
    // older list.
    cache.add(u"Orders"_s, {u"OrderID"_s, u"OrderDate"_s, u"Added"_s});
    cache.add(u"Oracle failed"_s, {});
    cache.add(u"Gap"_s, {u"a"_s, u""_s, u"b"_s});
    QCOMPARE(cache.count(), 4);
    QCOMPARE(cache.find(u"Orders"_s), std::optional<QStringList>(QStringList{u"OrderID"_s, u"OrderDate"_s}));
    // Lookup is case-sensitive.
    QVERIFY(!cache.find(u"ORDERS"_s));
    // An empty stored list is found as an empty list, which differs from nullopt.
    QCOMPARE(cache.find(u"Oracle failed"_s), std::optional<QStringList>(QStringList()));
    // A stored list is read only up to its first empty name: {"a", "", "b"} comes back as {"a"}.
    QCOMPARE(cache.find(u"Gap"_s), std::optional<QStringList>(QStringList{u"a"_s}));
}

void TestCatalog::fieldCacheDropsOldestWhenFull() {
    FieldCache cache;
    for (int i = 0; i < FieldCache::kCapacity; ++i)
        cache.add(QString::number(i), {u"f"_s});
    QVERIFY(cache.find(u"0"_s));
    // One entry past capacity drops the oldest key, "0"; the count stays at kCapacity and "1"
    // survives.
    cache.add(u"new"_s, {u"g"_s});
    QCOMPARE(cache.count(), FieldCache::kCapacity);
    QVERIFY(!cache.find(u"0"_s));
    QVERIFY(cache.find(u"1"_s));
    QCOMPARE(cache.find(u"new"_s), std::optional<QStringList>(QStringList{u"g"_s}));
}

void TestCatalog::topOnlyForServersThatTakeIt_data() {
    QTest::addColumn<QString>("dbmsName");
    QTest::addColumn<bool>("acceptsTop");
    // Names as drivers report them for SQL_DBMS_NAME.
    for (const char* name : {"SQLite", "PostgreSQL", "MySQL", "MariaDB", "Oracle", "DB2/LINUXX8664",
                             "Firebird", "Informix Dynamic Server"})
        QTest::newRow(name) << QString::fromLatin1(name) << false;
    for (const char* name : {"Microsoft SQL Server", "ACCESS", "Sybase SQL Server", "Some Other Server"})
        QTest::newRow(name) << QString::fromLatin1(name) << true;
    QTest::newRow("no name reported") << QString() << true;
}

void TestCatalog::topOnlyForServersThatTakeIt() {
    QFETCH(QString, dbmsName);
    QFETCH(bool, acceptsTop);
    QCOMPARE(serverAcceptsTop(dbmsName), acceptsTop);
}

// A main with no GUI application, since nothing here opens a window.
QTEST_GUILESS_MAIN(TestCatalog)
#include "tst_catalog.moc"
