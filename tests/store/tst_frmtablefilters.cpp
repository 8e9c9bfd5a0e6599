/*
 * Tests the table-filters window, which lists the filters stored for one data source, adds the
 * text typed in its box on Enter and deletes the selected entry on Delete. Each test opens a
 * LocalStore on the path from TestServices and seeds rows through that store. It then builds a
 * FrmTableFilters on the store and the scripted dialogs. Afterwards it compares the list box, the
 * add box, the rows the store returns and any recorded messages. The fault cases break the store
 * file underneath the window with failing changes, a dropped table, a read-only file or a lock
 * held by a second connection. They check that the failure shows an "Error No: " message and
 * leaves list and store as they were.
 */
#include "platform/listbox.h"
#include "store/frmtablefilters.h"
#include "store/localstore.h"
#include "support/testservices.h"

#include "rawstore.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {
// The data source most tests use. The row that adds "shop" in lower case relies on it differing
// only by case.
const QString kSource = QStringLiteral("Shop");

struct Fixture {
    testsupport::TestServices services;
    store::LocalStore store{services.storePath};
    Fixture() {
        if (!store.open())
            throw std::runtime_error("cannot open the test store");
    }
    // Reads go through LocalStore and call value() directly, so a failed read ends the test rather
    // than returning an empty list.
    QStringList stored(const QString& source = kSource) { return store.tableFilters(source).value(); }
};

// Both helpers look controls up by object name. Callers dereference the result without a null
// check, so a renamed control crashes the test.
platform::ListBox* filterList(QWidget& window) {
    return window.findChild<platform::ListBox*>(QStringLiteral("lstTableFilters"));
}
QLineEdit* addBox(QWidget& window) {
    return window.findChild<QLineEdit*>(QStringLiteral("txtAddFilter"));
}

// The text is set directly and only the Return key adds it, so what is checked is the Enter
// handler, not the typing.
void typeFilter(QWidget& window, const QString& text) {
    addBox(window)->setText(text);
    QTest::keyClick(addBox(window), Qt::Key_Return);
}
} // namespace

class TestFrmTableFilters : public QObject {
    Q_OBJECT
private slots:
    void controlsHaveTheirNamesPlacesAndCaptions_data();
    void controlsHaveTheirNamesPlacesAndCaptions();
    void opensWithTheFiltersOfItsDataSourceOnly();
    void enterAddsTheTypedFilterAsItStands_data();
    void enterAddsTheTypedFilterAsItStands();
    void enterInAnEmptyBoxDoesNothing();
    void deleteRemovesTheSelectedFilterAndSelectsTheNext_data();
    void deleteRemovesTheSelectedFilterAndSelectsTheNext();
    void deleteWithNothingSelectedAsksForAFilter();
    void aFilterAddedTwiceIsDeletedOnceFromListAndStore();
    void failedChangesShowTheErrorAndLeaveTheList();
    void addingToAStoreFileThatCannotBeWrittenShowsTheError_data();
    void addingToAStoreFileThatCannotBeWrittenShowsTheError();
};

void TestFrmTableFilters::controlsHaveTheirNamesPlacesAndCaptions_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");
    auto row = [](const char* name, int l, int t, int w, int h, const QString& caption) {
        QTest::newRow(name) << QString::fromLatin1(name) << QRect(l / 15, t / 15, w / 15, h / 15) << caption;
    };
    // For example, lblDatabaseName at 2100,480 sized 2535x315 becomes QRect(140, 32, 169, 21)
    // after the integer division by 15.
    row("Label1(0)", 960, 540, 915, 195, QStringLiteral("Database:"));
    // This caption is the name the test passes to the constructor, so the label must show the data
    // source exactly as given, quotes and apostrophe included.
    row("lblDatabaseName", 2100, 480, 2535, 315, QStringLiteral("Bob's \"DB\""));
    row("Label1(1)", 840, 1200, 1095, 195, QStringLiteral("Table Filters:"));
    row("Label1(2)", 840, 1680, 1095, 195, QStringLiteral("Add Filter:"));
    row("txtAddFilter", 2100, 1620, 2475, 315, QString());
    row("lstTableFilters", 2100, 2040, 2475, 2985, QString());
}

void TestFrmTableFilters::controlsHaveTheirNamesPlacesAndCaptions() {
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);
    Fixture f;
    store::FrmTableFilters window(QStringLiteral("Bob's \"DB\""), f.store, f.services.scripted);
    QCOMPARE(window.objectName(), QStringLiteral("frmTableFilters"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Table Filters"));
    QCOMPARE(window.size(), QSize(6420 / 15, 5520 / 15));
    auto* control = window.findChild<QWidget*>(name);
    QVERIFY(control);
    QCOMPARE(control->geometry(), geometry);
    if (auto* label = qobject_cast<QLabel*>(control)) {
        QCOMPARE(label->text(), caption);
        // Only the three Label1 controls must be right-aligned; lblDatabaseName must not be.
        QCOMPARE(bool(label->alignment() & Qt::AlignRight), name.startsWith(QStringLiteral("Label1")));
    }
    if (name == QStringLiteral("lblDatabaseName")) {
        auto* label = qobject_cast<QLabel*>(control);
        QCOMPARE(label->frameShape(), QFrame::Box);
        QCOMPARE(label->font().family(), QStringLiteral("MS Sans Serif"));
        // The point size is compared exactly with 8.25, so a rounded whole size fails.
        QCOMPARE(label->font().pointSizeF(), 8.25);
        QVERIFY(label->font().bold());
    }
    if (name == QStringLiteral("txtAddFilter")) {
        QCOMPARE(control->toolTip(), QStringLiteral("Type in Filter string and Press <Enter>"));
        QVERIFY(qobject_cast<QLineEdit*>(control)->text().isEmpty());
    }
    // Building the window must record no message.
    QVERIFY(f.services.scripted.shown().isEmpty());
}

// The seeded rows are Shop with a duplicate, one row under "shop" in lower case and one under
// another source. The window must list only the exact source's rows, in insertion order with the
// duplicate kept, and start with nothing selected (-1).
void TestFrmTableFilters::opensWithTheFiltersOfItsDataSourceOnly() {
    Fixture f;
    for (const QString& filter : {QStringLiteral("ord"), QStringLiteral("cust"), QStringLiteral("ord")})
        QVERIFY(f.store.insertTableFilter(kSource, filter).ok());
    QVERIFY(f.store.insertTableFilter(QStringLiteral("shop"), QStringLiteral("other case")).ok());
    QVERIFY(f.store.insertTableFilter(QStringLiteral("Stock"), QStringLiteral("item")).ok());
    store::FrmTableFilters window(kSource, f.store, f.services.scripted);
    QCOMPARE(filterList(window)->texts(),
             QStringList({QStringLiteral("ord"), QStringLiteral("cust"), QStringLiteral("ord")}));
    QCOMPARE(filterList(window)->selectedIndex(), -1);
}

void TestFrmTableFilters::enterAddsTheTypedFilterAsItStands_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("filter");
    // The rows hold text that would break a statement built by pasting values into SQL, blanks at
    // both ends and characters outside ASCII. Each must come back exactly as typed. The last row
    // puts such characters in the source name instead.
    QTest::newRow("plain") << kSource << QStringLiteral("cust");
    QTest::newRow("apostrophe") << kSource << QStringLiteral("O'Brien");
    QTest::newRow("quotes and semicolon") << kSource << QStringLiteral("a\"b\";DROP TABLE TableFilters;--");
    QTest::newRow("braces and equals") << kSource << QStringLiteral("{x}=y");
    QTest::newRow("spaces") << kSource << QStringLiteral("  two  words ");
    QTest::newRow("unicode") << kSource << QStringLiteral("Bestellübersicht_日本_😀");
    QTest::newRow("source with apostrophe") << QStringLiteral("Bob's \"DB\"; x") << QStringLiteral("ord");
}

void TestFrmTableFilters::enterAddsTheTypedFilterAsItStands() {
    QFETCH(QString, source);
    QFETCH(QString, filter);
    Fixture f;
    // Seeding "first" makes the new filter append after an existing entry rather than fill an
    // empty list.
    QVERIFY(f.store.insertTableFilter(source, QStringLiteral("first")).ok());
    {
        store::FrmTableFilters window(source, f.store, f.services.scripted);
        typeFilter(window, filter);
        QCOMPARE(filterList(window)->texts(), QStringList({QStringLiteral("first"), filter}));
        // A successful add clears the box.
        QVERIFY(addBox(window)->text().isEmpty());
    }
    QCOMPARE(f.stored(source), QStringList({QStringLiteral("first"), filter}));
    store::FrmTableFilters reopened(source, f.store, f.services.scripted);
    QCOMPARE(filterList(reopened)->texts(), QStringList({QStringLiteral("first"), filter}));
    QVERIFY(f.services.scripted.shown().isEmpty());
}

void TestFrmTableFilters::enterInAnEmptyBoxDoesNothing() {
    Fixture f;
    store::FrmTableFilters window(kSource, f.store, f.services.scripted);
    // Both the main Return key and the keypad Enter are tried on an empty box. Neither may add an
    // empty filter or show a message.
    QTest::keyClick(addBox(window), Qt::Key_Return);
    QTest::keyClick(addBox(window), Qt::Key_Enter);
    QCOMPARE(filterList(window)->count(), 0);
    QVERIFY(f.stored().isEmpty());
    QVERIFY(f.services.scripted.shown().isEmpty());
}

void TestFrmTableFilters::deleteRemovesTheSelectedFilterAndSelectsTheNext_data() {
    QTest::addColumn<QStringList>("filters");
    QTest::addColumn<int>("deleted");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<int>("selected");
    const QStringList three{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    // After a delete the selection stays at the same index, or moves to the new last entry.
    // Deleting index 2 of three leaves index 1 selected, deleting index 0 or 1 keeps that index
    // (now b or c), and deleting the only entry leaves -1.
    QTest::newRow("last of three") << three << 2 << QStringList({QStringLiteral("a"), QStringLiteral("b")})
                                   << 1;
    QTest::newRow("first of three") << three << 0 << QStringList({QStringLiteral("b"), QStringLiteral("c")})
                                    << 0;
    QTest::newRow("middle of three") << three << 1 << QStringList({QStringLiteral("a"), QStringLiteral("c")})
                                     << 1;
    QTest::newRow("only") << QStringList({QStringLiteral("O'Brien")}) << 0 << QStringList() << -1;
}

void TestFrmTableFilters::deleteRemovesTheSelectedFilterAndSelectsTheNext() {
    QFETCH(QStringList, filters);
    QFETCH(int, deleted);
    QFETCH(QStringList, left);
    QFETCH(int, selected);
    Fixture f;
    for (const QString& filter : filters)
        QVERIFY(f.store.insertTableFilter(kSource, filter).ok());
    store::FrmTableFilters window(kSource, f.store, f.services.scripted);
    platform::ListBox* list = filterList(window);
    list->selectIndex(deleted);
    // The Delete key goes to the list widget itself, so the key handler on the list is what gets
    // tested.
    QTest::keyClick(list, Qt::Key_Delete);
    QCOMPARE(list->texts(), left);
    QCOMPARE(list->selectedIndex(), selected);
    QCOMPARE(f.stored(), left);
    QVERIFY(f.services.scripted.shown().isEmpty());
}

// Delete with nothing selected shows "Select a Filter" and changes neither the list nor the store.
void TestFrmTableFilters::deleteWithNothingSelectedAsksForAFilter() {
    Fixture f;
    QVERIFY(f.store.insertTableFilter(kSource, QStringLiteral("cust")).ok());
    store::FrmTableFilters window(kSource, f.store, f.services.scripted);
    QTest::keyClick(filterList(window), Qt::Key_Delete);
    QCOMPARE(f.services.scripted.texts(), QStringList({QStringLiteral("Select a Filter")}));
    QCOMPARE(filterList(window)->texts(), QStringList({QStringLiteral("cust")}));
    QCOMPARE(f.stored(), QStringList({QStringLiteral("cust")}));
}

// Two equal filters become two rows. Deleting the second must remove one row from the store, not
// every row with that text, and the selection falls back to index 0.
void TestFrmTableFilters::aFilterAddedTwiceIsDeletedOnceFromListAndStore() {
    Fixture f;
    {
        store::FrmTableFilters window(kSource, f.store, f.services.scripted);
        typeFilter(window, QStringLiteral("cust"));
        typeFilter(window, QStringLiteral("cust"));
        QCOMPARE(f.stored(), QStringList({QStringLiteral("cust"), QStringLiteral("cust")}));
        filterList(window)->selectIndex(1);
        QTest::keyClick(filterList(window), Qt::Key_Delete);
        QCOMPARE(filterList(window)->texts(), QStringList({QStringLiteral("cust")}));
        QCOMPARE(filterList(window)->selectedIndex(), 0);
    }
    QCOMPARE(f.stored(), QStringList({QStringLiteral("cust")}));
    store::FrmTableFilters reopened(kSource, f.store, f.services.scripted);
    QCOMPARE(filterList(reopened)->texts(), QStringList({QStringLiteral("cust")}));
}

void TestFrmTableFilters::failedChangesShowTheErrorAndLeaveTheList() {
    Fixture f;
    QVERIFY(f.store.insertTableFilter(kSource, QStringLiteral("cust")).ok());
    // Inserts and deletes on TableFilters are made to fail with "store is full", a text the checks
    // below expect at the end of each message.
    testsupport::failChanges(f.services.storePath, QStringLiteral("TableFilters"),
                             {QStringLiteral("INSERT"), QStringLiteral("DELETE")},
                             QStringLiteral("store is full"));
    store::FrmTableFilters window(kSource, f.store, f.services.scripted);

    typeFilter(window, QStringLiteral("ord"));
    QCOMPARE(f.services.scripted.texts().size(), 1);
    QVERIFY(f.services.scripted.texts().first().startsWith(QStringLiteral("Error No: ")));
    QVERIFY(f.services.scripted.texts().first().endsWith(QStringLiteral(" store is full")));
    // A failed add keeps the typed text so the user can retry, and the list still shows only the
    // seeded entry.
    QCOMPARE(addBox(window)->text(), QStringLiteral("ord"));
    QCOMPARE(filterList(window)->texts(), QStringList({QStringLiteral("cust")}));

    filterList(window)->selectIndex(0);
    QTest::keyClick(filterList(window), Qt::Key_Delete);
    QCOMPARE(f.services.scripted.texts().size(), 2);
    QVERIFY(f.services.scripted.texts().last().startsWith(QStringLiteral("Error No: ")));
    QCOMPARE(filterList(window)->texts(), QStringList({QStringLiteral("cust")}));
    QCOMPARE(f.stored(), QStringList({QStringLiteral("cust")}));

    // A store without the table fails when the window opens: the message, and an empty list.
    testsupport::runOnStoreFile(f.services.storePath, {QStringLiteral("DROP TABLE TableFilters")});
    f.services.scripted.clear();
    // Opening still succeeds with the table gone: it shows one message and starts with an empty
    // list.
    store::FrmTableFilters broken(kSource, f.store, f.services.scripted);
    QCOMPARE(f.services.scripted.texts().size(), 1);
    QVERIFY(f.services.scripted.texts().first().startsWith(QStringLiteral("Error No: ")));
    QCOMPARE(filterList(broken)->count(), 0);
}

void TestFrmTableFilters::addingToAStoreFileThatCannotBeWrittenShowsTheError_data() {
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("message");
    // Each expected message is "Error No: ", then a number, then the store's description of the
    // failure. Only the start of the recorded text is compared.
    QTest::newRow("read-only") << true << QStringLiteral("Error No: 8 attempt to write a readonly database");
    QTest::newRow("locked by another program") << false << QStringLiteral("Error No: 5 database is locked");
}

void TestFrmTableFilters::addingToAStoreFileThatCannotBeWrittenShowsTheError() {
    QFETCH(bool, readOnly);
    QFETCH(QString, message);
    Fixture f;
    // The short busy timeout makes the locked case fail after 100 ms instead of waiting for the
    // other connection.
    f.store.setBusyTimeout(std::chrono::milliseconds(100));
    QVERIFY(f.store.insertTableFilter(kSource, QStringLiteral("cust")).ok());
    store::FrmTableFilters window(kSource, f.store, f.services.scripted);
    {
        std::unique_ptr<testsupport::ReadOnlyFile> unwritable;
        std::unique_ptr<testsupport::RawStore> otherProgram;
        if (readOnly) {
            // The store sees the file read-only once it opens it again.
            unwritable = std::make_unique<testsupport::ReadOnlyFile>(f.services.storePath);
            if (!unwritable->ok())
                QSKIP("this machine cannot make a file read-only for root");
            // The store is reopened so that its connection picks up the file's read-only state.
            QVERIFY(f.store.reopen());
        } else {
            otherProgram = std::make_unique<testsupport::RawStore>(f.services.storePath);
            // A second connection holds an exclusive transaction, so the store's insert waits out
            // the busy timeout and then fails.
            QCOMPARE(otherProgram->exec(QStringLiteral("BEGIN EXCLUSIVE")), QString());
        }
        typeFilter(window, QStringLiteral("ord"));
        QCOMPARE(f.services.scripted.texts().size(), 1);
        QVERIFY2(f.services.scripted.texts().first().startsWith(message),
                 qPrintable(f.services.scripted.texts().first()));
        QCOMPARE(addBox(window)->text(), QStringLiteral("ord"));
        QCOMPARE(filterList(window)->texts(), QStringList({QStringLiteral("cust")}));
    }
    // With the file free again the same Enter adds the filter.
    QVERIFY(f.store.reopen());
    // Return is pressed again without retyping, because the failed add left "ord" in the box. The
    // message count staying at 1 shows the retry raised no new error.
    QTest::keyClick(addBox(window), Qt::Key_Return);
    QCOMPARE(f.services.scripted.texts().size(), 1);
    QCOMPARE(filterList(window)->texts(), QStringList({QStringLiteral("cust"), QStringLiteral("ord")}));
    QCOMPARE(f.stored(), QStringList({QStringLiteral("cust"), QStringLiteral("ord")}));
}

QTEST_MAIN(TestFrmTableFilters)
#include "tst_frmtablefilters.moc"
