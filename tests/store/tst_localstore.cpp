/*
 * Tests LocalStore on its own, without windows. One test runs each read and write the store offers
 * on awkward values, next to rows saved under another name. It checks that each operation keeps
 * the value unchanged and touches only that value's rows. The others cover how open() makes a
 * missing store file by copying a template, with permissions for the owner alone, and how open()
 * reports an error when that copy cannot be made. Results are returned as objects that test true
 * on success and give value() or error().
 */
#include "store/localstore.h"
#include "support/teststore.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace Qt::Literals::StringLiterals;
using store::DatasourceRow;
using store::QuerySlot;

namespace {

// The test's own set is saved one second after this moment, so setsByDate must list it before the
// bystander's set.
const QDateTime kMoment(QDate(2026, 3, 4), QTime(10, 11, 12));
const QString kBystander = u"bystander"_s;

// The value is placed inside quotes in the SQL text, and clipText joins three copies with
// character codes 9 and 13 (tab and carriage return), so each field holds the awkward text.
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

// The permission bits of a file or folder, as a user sees them in a listing.
mode_t modeOf(const QString& path) {
    struct stat status {};
    // A failed stat returns 0, which never equals an expected mode. Masking with 07777 drops the
    // file-type bits and keeps only the permission bits.
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 07777 : 0;
}

} // namespace

class TestLocalStore : public QObject {
    Q_OBJECT
private slots:
    void everyOperationKeepsTheValueAsItIs_data();
    void everyOperationKeepsTheValueAsItIs();
    void aMissingStoreIsMadeFromTheTemplateForTheUserAlone_data();
    void aMissingStoreIsMadeFromTheTemplateForTheUserAlone();
    void aStoreThatCannotBeMadeIsAnOpenError_data();
    void aStoreThatCannotBeMadeIsAnOpenError();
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
    // The bystander rows are written before any work on the value. The checks after each operation
    // prove that operation did not touch them.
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
    // After the delete only the bystander's log-on row is left.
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
    // Both lists are sorted before comparing, so only their contents are checked, not the order
    // setsByDescription returns.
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

void TestLocalStore::aMissingStoreIsMadeFromTheTemplateForTheUserAlone_data() {
    QTest::addColumn<bool>("folderExists");
    QTest::newRow("first start: no data folder yet") << false;
    QTest::newRow("a data folder open to others") << true;
}

// In the second row the folder already exists and is open to others (0755). Opening must tighten
// it to 0700 and create the file as 0600.
void TestLocalStore::aMissingStoreIsMadeFromTheTemplateForTheUserAlone() {
    QFETCH(bool, folderExists);
    testsupport::TestStoreFile installed;
    QTemporaryDir home;
    const QString folder = home.filePath(u"share/Quorvex"_s);
    const QString path = folder + u"/Quorvex.mdb"_s;
    if (folderExists) {
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0755) == 0);
    }

    {
        // The store is scoped so its connection closes before the same path is opened again.
        store::LocalStore store(path, installed.path());
        QVERIFY(store.open());
        QCOMPARE(modeOf(folder), mode_t(0700));
        QCOMPARE(modeOf(path), mode_t(0600));
        QVERIFY(store.insertTableFilter(kBystander, u"cust"_s));
    }
    // Later starts use the store as it is; the template stays empty.
    store::LocalStore again(path, installed.path());
    QVERIFY(again.open());
    QCOMPARE(again.tableFilters(kBystander).value(), QStringList{u"cust"_s});
    store::LocalStore templateFile(installed.path());
    QVERIFY(templateFile.open());
    QCOMPARE(templateFile.tableFilters(kBystander).value(), QStringList());
}

void TestLocalStore::aStoreThatCannotBeMadeIsAnOpenError_data() {
    QTest::addColumn<bool>("templateMissing");
    QTest::newRow("no template installed") << true;
    QTest::newRow("the data folder's place is a file") << false;
}

void TestLocalStore::aStoreThatCannotBeMadeIsAnOpenError() {
    QFETCH(bool, templateMissing);
    testsupport::TestStoreFile installed;
    QTemporaryDir home;
    // A plain file named "share" sits where the second row's data folder must go, so the folder
    // cannot be made. The first row avoids it but names a template that does not exist.
    QFile blocker(home.filePath(u"share"_s));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    const QString templatePath = templateMissing ? home.filePath(u"gone/Quorvex.mdb"_s) : installed.path();
    const QString path = templateMissing ? home.filePath(u"Quorvex/Quorvex.mdb"_s)
                                         : home.filePath(u"share/Quorvex/Quorvex.mdb"_s);

    store::LocalStore store(path, templatePath);
    const auto opened = store.open();
    QVERIFY(!opened);
    // The failure is reported as error number 14, with a description naming both the store path
    // and the template path. Nothing is left at the store path and the store is not open.
    QCOMPARE(opened.error().number, 14L);
    QVERIFY2(opened.error().description.startsWith(
                 u"Could not make the store '%1' from '%2': "_s.arg(path, templatePath)),
             qPrintable(opened.error().description));
    QVERIFY(!QFileInfo::exists(path));
    QVERIFY(!store.isOpen());
}

QTEST_GUILESS_MAIN(TestLocalStore)
#include "tst_localstore.moc"
