#include "store/localstore.h"
#include "support/teststore.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using store::DatasourceRow;
using store::QuerySlot;

namespace {

const QDateTime kMoment(QDate(2026, 3, 4), QTime(10, 11, 12));
const QString kBystander = u"bystander"_s;

QuerySlot slotOf(const QString& value) {
    QuerySlot slot;
    slot.sqlText = u"SELECT '"_s + value + u"'"_s;
    slot.clipText = value + QChar(9) + value + QChar(13) + value;
    slot.columnCount = 2;
    slot.executionTime = value;
    slot.widths = {1440, 60};
    slot.headings = {value, value + value};
    return slot;
}

} // namespace

class TestLocalStore : public QObject {
    Q_OBJECT
private slots:
    void everyOperationKeepsTheValueAsItIs_data();
    void everyOperationKeepsTheValueAsItIs();
};

void TestLocalStore::everyOperationKeepsTheValueAsItIs_data() {
    QTest::addColumn<QString>("value");
    QTest::newRow("apostrophes") << u"O'Brien's"_s;
    QTest::newRow("one apostrophe") << u"'"_s;
    QTest::newRow("double quotes") << u"say \"hi\""_s;
    QTest::newRow("a statement after a semicolon") << u"x'; DELETE FROM TableFilters; --"_s;
    QTest::newRow("wildcards") << u"100%_off"_s;
    QTest::newRow("a lone percent") << u"%"_s;
    QTest::newRow("double dash") << u"-- not a comment"_s;
    QTest::newRow("non-Latin") << u"Größe 名前 Ελληνικά кириллица 😀"_s;
    QTest::newRow("brackets, backslash, blanks at the ends") << u"  [a]\\b #1# "_s;
}

// Each store operation on a value, beside rows of another name that must stay as they are.
void TestLocalStore::everyOperationKeepsTheValueAsItIs() {
    QFETCH(QString, value);
    testsupport::TestStoreFile file;
    store::LocalStore store(file.path());
    QVERIFY(store.open());
    const DatasourceRow bystanderRow{kBystander, u"kept"_s, u"sa"_s};
    const std::vector<QuerySlot> bystanderSet{slotOf(kBystander)};
    QVERIFY(store.insertDatasource(bystanderRow));
    QVERIFY(store.insertTableFilter(kBystander, u"cust"_s));
    QVERIFY(store.saveQuerySet(kBystander, kMoment, bystanderSet));

    // Log-on details.
    const DatasourceRow row{value, value + u" desc"_s, value};
    QVERIFY(store.insertDatasource(row));
    QCOMPARE(store.findDatasource(value).value(), std::optional(row));
    auto rows = store.datasources().value();
    QCOMPARE(rows.size(), std::size_t(2));
    QVERIFY(std::find(rows.begin(), rows.end(), row) != rows.end());
    const DatasourceRow changed{value, value, value + value};
    QVERIFY(store.updateDatasource(changed));
    QCOMPARE(store.findDatasource(value).value(), std::optional(changed));
    QCOMPARE(store.findDatasource(kBystander).value(), std::optional(bystanderRow));
    QVERIFY(store.deleteDatasource(value));
    QCOMPARE(store.findDatasource(value).value(), std::nullopt);
    QCOMPARE(store.datasources().value(), std::vector{bystanderRow});

    // Table filters.
    QVERIFY(store.insertTableFilter(value, value));
    QCOMPARE(store.tableFilters(value).value(), QStringList{value});
    QCOMPARE(store.tableFilters(kBystander).value(), QStringList{u"cust"_s});
    QVERIFY(store.deleteTableFilter(value, value));
    QCOMPARE(store.tableFilters(value).value(), QStringList());
    QCOMPARE(store.tableFilters(kBystander).value(), QStringList{u"cust"_s});

    // Query sets.
    QCOMPARE(store.descriptionExists(value).value(), false);
    const std::vector<QuerySlot> set{slotOf(value), slotOf(value + value)};
    QVERIFY(store.saveQuerySet(value, kMoment.addSecs(1), set));
    QCOMPARE(store.descriptionExists(value).value(), true);
    QCOMPARE(store.setsByDate().value(), (QStringList{value, kBystander}));
    auto byDescription = store.setsByDescription().value();
    byDescription.sort();
    QStringList expected{value, kBystander};
    expected.sort();
    QCOMPARE(byDescription, expected);
    QCOMPARE(store.loadQuerySet(value).value(), set);
    QVERIFY(store.deleteQuerySet(value));
    QCOMPARE(store.descriptionExists(value).value(), false);
    QCOMPARE(store.setsByDate().value(), QStringList{kBystander});
    QCOMPARE(store.loadQuerySet(kBystander).value(), bystanderSet);
}

QTEST_GUILESS_MAIN(TestLocalStore)
#include "tst_localstore.moc"
