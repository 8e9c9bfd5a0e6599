/*
 * Exercises LocalStore's query-set operations (save, load, list, exists and delete) on a fresh
 * store file for each test. Each test checks the results through the store's API and also by
 * reading the tables directly with RawStore. init opens a new store on a new file before every
 * test, so each one starts empty. slotWith builds deterministic slots, so two slots built with the
 * same arguments compare equal. The failure tests plant SQLite triggers that abort mid-statement,
 * to show that a save or delete failing part way leaves the store as it was.
 */
#include "store/localstore.h"
#include "support/teststore.h"

#include "rawstore.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using store::QuerySlot;

// Lets the QTest data table carry a whole set of slots as a single column value in
// setsComeBackWholeWhateverTheyHold.
Q_DECLARE_METATYPE(std::vector<QuerySlot>)

namespace {

// Builds a slot with 100 rows of tab-separated cells, with the rows joined by carriage returns.
// Each cell is tag, row and column, so slotWith(u"b"_s, 2) starts with the row "x1.0\tx1.1".
// Widths run 300, 307, 314, … and headings "x col 0", "x col 1", …; with zero columns there are no
// widths or headings.
QuerySlot slotWith(const QString& sql, int columns, const QString& tag = u"x"_s) {
    QuerySlot slot;
    slot.sqlText = sql;
    slot.columnCount = columns;
    slot.executionTime = u"00:00:01"_s;
    QStringList rows;
    for (int r = 1; r <= 100; ++r) {
        QStringList cells;
        for (int c = 0; c < columns; ++c)
            cells << u"%1%2.%3"_s.arg(tag).arg(r).arg(c);
        rows << cells.join(QChar(9));
    }
    // With no columns each row would be an empty string, and joining them would still give 99
    // carriage returns, so a columnless slot gets an empty clip text instead.
    slot.clipText = columns > 0 ? rows.join(QChar(13)) : QString();
    for (int c = 0; c < columns; ++c) {
        // Column index 3 gets 300 + 7 * 3 = 321, the width that
        // saveWritesOneRowPerSlotAndPerColumn reads back for ColumnNumber 4.
        slot.widths.push_back(300 + 7 * c);
        slot.headings << u"%1 col %2"_s.arg(tag).arg(c);
    }
    return slot;
}

// One fixed local moment for every save; tests add seconds or days to it to control the date order
// of sets.
const QDateTime kMoment(QDate(2026, 3, 4), QTime(10, 11, 12));

} // namespace

class TestQuerySets : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void saveWritesOneRowPerSlotAndPerColumn();
    void setsComeBackWholeWhateverTheyHold_data();
    void setsComeBackWholeWhateverTheyHold();
    void listsNewestFirstOrAlphabetically();
    void widthWrittenAsQuotedNumeralReadsAsNumber();
    void failingStatementMidSaveLeavesNoTrace();
    void failingStatementMidDeleteKeepsTheWholeSet();

private:
    std::unique_ptr<testsupport::TestStoreFile> m_file;
    std::unique_ptr<store::LocalStore> m_store;
};

void TestQuerySets::init() {
    m_file = std::make_unique<testsupport::TestStoreFile>();
    m_store = std::make_unique<store::LocalStore>(m_file->path());
    QVERIFY(m_store->open());
}

void TestQuerySets::cleanup() {
    // The store is released before the file it was opened on, the reverse of the order init
    // created them in.
    m_store.reset();
    m_file.reset();
}

// Three slots in one set must get QueryNumber 1, 2 and 3 under one description and a single
// QueryDate. Only slot 2 has columns, so ColumnInfo holds exactly its 4 rows, numbered from 1 even
// though slotWith counts columns from 0.
void TestQuerySets::saveWritesOneRowPerSlotAndPerColumn() {
    QVERIFY(m_store->saveQuerySet(u"three"_s, kMoment,
                                  {slotWith(u"a"_s, 0), slotWith(u"b"_s, 4), slotWith(u"c"_s, 0)}));
    testsupport::RawStore raw(m_file->path());
    QCOMPARE(
        raw.column(u"SELECT QueryNumber FROM Queries WHERE Description = 'three' ORDER BY QueryNumber"_s),
        (QVariantList{1, 2, 3}));
    QCOMPARE(raw.count(u"SELECT count(DISTINCT QueryDate) FROM Queries"_s), 1);
    QCOMPARE(raw.column(u"SELECT ColumnNumber FROM ColumnInfo WHERE QueryNumber = 2 ORDER BY ColumnNumber"_s),
             (QVariantList{1, 2, 3, 4}));
    QCOMPARE(raw.count(u"SELECT count(*) FROM ColumnInfo"_s), 4);
    // ColumnNumber 4 is column index 3, so its heading is "x col 3" and its width is 300 + 7 * 3 =
    // 321.
    QCOMPARE(raw.column(u"SELECT ColumnHeading FROM ColumnInfo WHERE ColumnNumber = 4"_s),
             (QVariantList{u"x col 3"_s}));
    QCOMPARE(raw.count(u"SELECT ColumnWidth FROM ColumnInfo WHERE ColumnNumber = 4"_s), 321);
    QCOMPARE(raw.count(u"SELECT NumberOfColumns FROM Queries WHERE QueryNumber = 2"_s), 4);
}

// Each row pairs a description with slots holding text that trips naive quoting or splitting. The
// rows cover apostrophes and double quotes, a description shaped like an injected statement, and
// non-Latin characters. They also cover tab and carriage-return separators inside cells and
// headings, and very long SQL.
void TestQuerySets::setsComeBackWholeWhateverTheyHold_data() {
    QTest::addColumn<QString>("description");
    QTest::addColumn<std::vector<QuerySlot>>("querySlots");
    // The tag puts an apostrophe into every cell and heading; heading 1 is then replaced with one
    // holding both kinds of quote.
    QuerySlot apostrophes = slotWith(u"SELECT 'it''s' FROM [Bob's table]"_s, 3, u"Bob's "_s);
    apostrophes.headings[1] = u"O'Brien's \"total\""_s;
    QuerySlot separators = slotWith(u"SELECT 1"_s, 2);
    // Clip text that no longer matches the 100 generated rows; it must come back exactly as given,
    // separators included.
    separators.clipText = u"a\tb\rc\rd\te"_s;
    separators.headings[0] = u"tab\there"_s;
    // "SELECT 'x'\r\n" is 12 characters, so 250 repeats give 3000 and left(2500) cuts the text to
    // 2500, ending partway through a repeat.
    const QString text2500 = QString(u"SELECT 'x'\r\n"_s).repeated(250).left(2500);
    // 16 characters repeated 65536 times gives 1,048,576 characters.
    const QString text1MB = QString(u"0123456789abcdef"_s).repeated(65536);

    // The set also holds a slot with empty SQL and no columns.
    QTest::newRow("apostrophes") << u"Bob's queries"_s << std::vector{apostrophes, slotWith(u""_s, 0)};
    QTest::newRow("quotes") << u"say \"hi\""_s << std::vector{slotWith(u"\"q\""_s, 1)};
    QTest::newRow("semicolons") << u"x'; DELETE FROM Queries; --"_s << std::vector{slotWith(u"a;b"_s, 1)};
    QTest::newRow("unicode") << u"Größe ∑ 日本語 🙂"_s
                             << std::vector{slotWith(u"SELECT 'ñ'"_s, 2, u"é"_s)};
    QTest::newRow("50 characters") << u"Ω"_s.repeated(50) << std::vector{slotWith(u"s"_s, 1)};
    QTest::newRow("separators inside cells") << u"seps"_s << std::vector{separators};
    QTest::newRow("2500 characters") << u"long"_s << std::vector{slotWith(text2500, 20)};
    // The second slot has 101 columns, so its headings and widths run past any two-digit column
    // number.
    QTest::newRow("1 MB of SQL") << u"huge"_s << std::vector{slotWith(text1MB, 1), slotWith(u"two"_s, 101)};
}

// An unrelated set is saved first and the tested set one second later, so setsByDate must list the
// tested set first. After the tested set is deleted, the other set must still load equal to what
// was saved, showing the delete removed only its own rows.
void TestQuerySets::setsComeBackWholeWhateverTheyHold() {
    QFETCH(QString, description);
    QFETCH(std::vector<QuerySlot>, querySlots);
    const std::vector<QuerySlot> other{slotWith(u"other"_s, 2, u"o"_s)};
    QVERIFY(m_store->saveQuerySet(u"other"_s, kMoment, other));
    QVERIFY(m_store->saveQuerySet(description, kMoment.addSecs(1), querySlots));

    QCOMPARE(m_store->descriptionExists(description).value(), true);
    QCOMPARE(m_store->setsByDate().value(), (QStringList{description, u"other"_s}));
    QVERIFY(m_store->setsByDescription()->contains(description));
    auto loaded = m_store->loadQuerySet(description);
    QVERIFY(loaded);
    QCOMPARE(loaded->size(), querySlots.size());
    for (std::size_t i = 0; i < querySlots.size(); ++i)
        QVERIFY2((*loaded)[i] == querySlots[i], qPrintable(u"slot %1"_s.arg(i + 1)));

    QVERIFY(m_store->deleteQuerySet(description));
    QCOMPARE(m_store->descriptionExists(description).value(), false);
    testsupport::RawStore raw(m_file->path());
    QCOMPARE(raw.rowsOf(description), 0);
    QCOMPARE(m_store->loadQuerySet(u"other"_s).value(), other);
}

// The six names mix upper and lower case, and the expected alphabetical order ignores case: Alpha,
// beta, delta, Epsilon, gamma, zeta.
void TestQuerySets::listsNewestFirstOrAlphabetically() {
    const std::vector<QuerySlot> one{slotWith(u"s"_s, 1)};
    QVERIFY(m_store->saveQuerySet(u"beta"_s, kMoment, one));
    QVERIFY(m_store->saveQuerySet(u"Alpha"_s, kMoment.addDays(1), one));
    QVERIFY(m_store->saveQuerySet(u"gamma"_s, kMoment.addDays(2), one));
    // Two saves within one second: the later one is the newer.
    const QDateTime sameSecond = kMoment.addDays(3);
    // delta and Epsilon share one moment, yet the expected date order puts Epsilon, saved second,
    // ahead of delta, so a tie goes to the later save.
    QVERIFY(m_store->saveQuerySet(u"delta"_s, sameSecond, one));
    QVERIFY(m_store->saveQuerySet(u"Epsilon"_s, sameSecond, one));
    // A moment given in another time zone still sorts by when it was.
    QVERIFY(m_store->saveQuerySet(u"zeta"_s, kMoment.addDays(4).toUTC(), one));

    QCOMPARE(m_store->setsByDate().value(),
             (QStringList{u"zeta"_s, u"Epsilon"_s, u"delta"_s, u"gamma"_s, u"Alpha"_s, u"beta"_s}));
    QCOMPARE(m_store->setsByDescription().value(),
             (QStringList{u"Alpha"_s, u"beta"_s, u"delta"_s, u"Epsilon"_s, u"gamma"_s, u"zeta"_s}));
}

// Writes a set straight into the tables with the widths stored as quoted text and the column rows
// inserted out of order. The load must turn the widths into numbers in ColumnNumber order: widths
// 1440 then 60, headings A then B.
void TestQuerySets::widthWrittenAsQuotedNumeralReadsAsNumber() {
    testsupport::RawStore raw(m_file->path());
    QCOMPARE(
        raw.exec(u"INSERT INTO Queries (QueryDate, Description, QueryNumber, SQLQueryText, QueryResultGrid, "
                 "NumberOfColumns, QueryExecutionTime) VALUES ('2026-01-01', 'old', 1, 's', 'g', 2, 't')"_s),
        QString());
    QCOMPARE(
        raw.exec(
            u"INSERT INTO ColumnInfo (Description, QueryNumber, ColumnNumber, ColumnHeading, ColumnWidth) "
            "VALUES ('old', 1, 2, 'B', '60'), ('old', 1, 1, 'A',  '1440')"_s),
        QString());
    auto loaded = m_store->loadQuerySet(u"old"_s);
    QVERIFY(loaded);
    QCOMPARE(loaded->size(), std::size_t(1));
    QCOMPARE(loaded->front().widths, (std::vector<int>{1440, 60}));
    QCOMPARE(loaded->front().headings, (QStringList{u"A"_s, u"B"_s}));
}

// The trigger aborts the first ColumnInfo insert for slot 3, after slots 1 and 2 and their columns
// have been written. The save must fail with the trigger's message, and nothing of the set may
// remain or be listed. Once the trigger is dropped, the same save succeeds with 4 slot rows plus 4
// × 3 = 12 column rows.
void TestQuerySets::failingStatementMidSaveLeavesNoTrace() {
    testsupport::RawStore raw(m_file->path());
    QCOMPARE(raw.exec(u"CREATE TRIGGER failing BEFORE INSERT ON ColumnInfo WHEN NEW.QueryNumber = 3 "
                      "BEGIN SELECT RAISE(ABORT, 'the disk is full'); END"_s),
             QString());
    const std::vector<QuerySlot> set{slotWith(u"1"_s, 3), slotWith(u"2"_s, 3), slotWith(u"3"_s, 3),
                                     slotWith(u"4"_s, 3)};
    const auto saved = m_store->saveQuerySet(u"half"_s, kMoment, set);
    QVERIFY(!saved);
    QVERIFY(saved.error().description.contains(u"the disk is full"_s));
    QCOMPARE(raw.rowsOf(u"half"_s), 0);
    QCOMPARE(m_store->descriptionExists(u"half"_s).value(), false);
    QCOMPARE(m_store->setsByDate().value(), QStringList());

    QCOMPARE(raw.exec(u"DROP TRIGGER failing"_s), QString());
    QVERIFY(m_store->saveQuerySet(u"half"_s, kMoment, set));
    QCOMPARE(raw.rowsOf(u"half"_s), 4 + 12);
}

// The trigger aborts every ColumnInfo delete, so the delete must fail. The set's 2 slot rows and 2
// + 3 column rows must all remain and load as saved.
void TestQuerySets::failingStatementMidDeleteKeepsTheWholeSet() {
    const std::vector<QuerySlot> set{slotWith(u"1"_s, 2), slotWith(u"2"_s, 3)};
    QVERIFY(m_store->saveQuerySet(u"kept"_s, kMoment, set));
    testsupport::RawStore raw(m_file->path());
    QCOMPARE(raw.exec(u"CREATE TRIGGER failing BEFORE DELETE ON ColumnInfo "
                      "BEGIN SELECT RAISE(ABORT, 'locked'); END"_s),
             QString());
    QVERIFY(!m_store->deleteQuerySet(u"kept"_s));
    QCOMPARE(raw.rowsOf(u"kept"_s), 2 + 5);
    QCOMPARE(m_store->loadQuerySet(u"kept"_s).value(), set);
}

QTEST_GUILESS_MAIN(TestQuerySets)
#include "tst_querysets.moc"
