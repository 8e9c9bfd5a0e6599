/*
 * Tests the load-queries window against a real store file. Each test builds a Fixture that saves
 * named query sets one day apart, then opens the window with scripted dialogs and a callback that
 * records every set handed over. Simulated clicks and keys drive the window, and the assertions
 * check the list's order and selection, the dialog texts, what the callback received, whether the
 * window is still visible and, read straight from the file through RawStore, which rows remain.
 * Dialog answers must be queued with answer() before the action that asks. Some tests damage the
 * file first, with a trigger, a renamed table or a deleted file, to reach the error paths.
 */
#include "platform/listbox.h"
#include "platform/scripteddialogs.h"
#include "store/frmloadqueries.h"
#include "store/localstore.h"
#include "support/teststore.h"

#include "rawstore.h"

#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using store::QuerySlot;

namespace {

// Base save time. Set i is saved at kMoment plus i days, so later sets are newer and newest-first
// order reverses the save order: {beta, Alpha, gamma} lists as gamma, Alpha, beta.
const QDateTime kMoment(QDate(2026, 5, 6), QTime(7, 8, 9));

// Builds a two-slot set whose first slot carries the description in its SQL and heading, so each
// set's content differs and a loaded set can be compared with setFor(name). The second slot is
// left default-constructed.
std::vector<QuerySlot> setFor(const QString& description) {
    QuerySlot slot;
    slot.sqlText = u"SELECT '"_s + description + u"'"_s;
    slot.columnCount = 2;
    slot.clipText = u"a\tb"_s;
    slot.widths = {60, 1440};
    slot.headings = {description, u"x"_s};
    return {slot, QuerySlot{}};
}

// A store holding the given sets (saved one day apart, in the order given) and a load
// window on it that records what it hands over.
struct Fixture {
    // Members are initialised in declaration order, so file must come before store, which takes
    // its path.
    testsupport::TestStoreFile file;
    store::LocalStore store{file.path()};
    platform::ScriptedDialogs dialogs;
    // One entry per callback call, holding the vector the window handed over.
    std::vector<std::vector<QuerySlot>> handed;
    // Created only by open(), so a test can tamper with the store between construction and
    // opening.
    std::unique_ptr<store::FrmLoadQueries> window;

    // Throws on any open or save failure, so a broken fixture stops the test instead of producing
    // misleading comparisons later.
    explicit Fixture(const QStringList& sets) {
        if (!store.open())
            throw std::runtime_error("store did not open");
        for (int i = 0; i < sets.size(); ++i)
            if (!store.saveQuerySet(sets[i], kMoment.addDays(i), setFor(sets[i])))
                throw std::runtime_error("set not saved");
    }
    void open() {
        window = std::make_unique<store::FrmLoadQueries>(
            store, dialogs, [this](const std::vector<QuerySlot>& loaded) { handed.push_back(loaded); });
        window->show();
    }
    platform::ListBox* list() { return window->findChild<platform::ListBox*>(u"lstQueryDesc"_s); }
    QPushButton* button(const QString& name) { return window->findChild<QPushButton*>(name); }
    // The sort radio buttons are found by the object names Option1(0) and Option1(1).
    QRadioButton* option(int index) { return window->findChild<QRadioButton*>(u"Option1(%1)"_s.arg(index)); }
};

} // namespace

class TestFrmLoadQueries : public QObject {
    Q_OBJECT
private slots:
    void controlsHaveTheirNamesPlacesAndCaptions_data();
    void controlsHaveTheirNamesPlacesAndCaptions();
    void opensListingNewestFirstWithNothingSelected();
    void sortOptionsRefillTheList();
    void loadsTheSelectedSet_data();
    void loadsTheSelectedSet();
    void okWithNothingSelectedAsksBeforeClearing_data();
    void okWithNothingSelectedAsksBeforeClearing();
    void listKeysNeedASelection();
    void deleteKeyRemovesTheSetAndKeepsThePlace_data();
    void deleteKeyRemovesTheSetAndKeepsThePlace();
    void answeringNoKeepsTheSet();
    void failedDeleteShowsTheErrorAndKeepsTheWholeSet();
    void failedLoadShowsTheErrorAndHandsOverNothing();
    void storeThatCannotBeReopenedIsReported();
};

// Positions are given in twips and divided by 15 to get pixels with integer division. For example,
// lstQueryDesc at 360, 240 with size 7695 by 4545 becomes QRect(24, 16, 513, 303).
void TestFrmLoadQueries::controlsHaveTheirNamesPlacesAndCaptions_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");
    auto row = [](const char* name, int l, int t, int w, int h, const QString& caption) {
        QTest::newRow(name) << QString::fromLatin1(name) << QRect(l / 15, t / 15, w / 15, h / 15) << caption;
    };
    row("lstQueryDesc", 360, 240, 7695, 4545, QString());
    row("fraSort", 420, 5040, 4575, 735, u"Sort"_s);
    row("Option1(0)", 540, 360, 1815, 195, u"Query Description"_s);
    row("Option1(1)", 2400, 360, 1695, 195, u"Date Descending"_s);
    row("cmdOK", 5520, 5280, 1035, 375, u"&OK"_s);
    row("cmdCancel", 6780, 5280, 1035, 375, u"&Cancel"_s);
}

void TestFrmLoadQueries::controlsHaveTheirNamesPlacesAndCaptions() {
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);
    Fixture f({});
    f.open();
    QVERIFY(f.window->started());
    QCOMPARE(f.window->objectName(), u"frmLoadQueries"_s);
    QCOMPARE(f.window->windowTitle(), u"Load Queries"_s);
    // 8325 by 6000 twips gives 555 by 400 pixels.
    QCOMPARE(f.window->size(), QSize(8325 / 15, 6000 / 15));
    auto* control = f.window->findChild<QWidget*>(name);
    QVERIFY(control);
    QCOMPARE(control->geometry(), geometry);
    // Captions are compared only for buttons and group boxes, so the list's empty caption is never
    // checked.
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        QCOMPARE(button->text(), caption);
    if (auto* frame = qobject_cast<QGroupBox*>(control))
        QCOMPARE(frame->title(), caption);
    // The option rectangles above are relative to the fraSort frame, which is why their parent is
    // checked.
    if (name.startsWith(u"Option1"_s))
        QCOMPARE(control->parentWidget()->objectName(), u"fraSort"_s);
}

void TestFrmLoadQueries::opensListingNewestFirstWithNothingSelected() {
    Fixture f({u"beta"_s, u"Alpha"_s, u"gamma"_s});
    f.open();
    QVERIFY(f.window->started());
    QVERIFY(f.option(1)->isChecked());
    QVERIFY(!f.option(0)->isChecked());
    QCOMPARE(f.list()->texts(), (QStringList{u"gamma"_s, u"Alpha"_s, u"beta"_s}));
    // Opening must select nothing and show no dialog.
    QCOMPARE(f.list()->selectedIndex(), -1);
    QCOMPARE(f.dialogs.shown().size(), 0);
}

void TestFrmLoadQueries::sortOptionsRefillTheList() {
    Fixture f({u"beta"_s, u"Alpha"_s, u"gamma"_s});
    f.open();
    // Clicking the description option sorts by name, and clicking the date option restores newest
    // first.
    QTest::mouseClick(f.option(0), Qt::LeftButton);
    QCOMPARE(f.list()->texts(), (QStringList{u"Alpha"_s, u"beta"_s, u"gamma"_s}));
    QTest::mouseClick(f.option(1), Qt::LeftButton);
    QCOMPARE(f.list()->texts(), (QStringList{u"gamma"_s, u"Alpha"_s, u"beta"_s}));
}

void TestFrmLoadQueries::loadsTheSelectedSet_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("OK") << u"ok"_s;
    QTest::newRow("double click") << u"double"_s;
    QTest::newRow("Enter") << u"enter"_s;
}

void TestFrmLoadQueries::loadsTheSelectedSet() {
    QFETCH(QString, how);
    const QString bobs = u"Bob's queries"_s;
    Fixture f({bobs, u"other"_s});
    f.open();
    // bobs is saved first, so newest first it sits at index 1. Its apostrophe also tests quoting
    // of the description.
    QCOMPARE(f.list()->texts().at(1), bobs);
    // For a double click the click itself selects the entry, so no selectIndex is done beforehand.
    if (how != u"double"_s)
        f.list()->selectIndex(1);
    if (how == u"ok"_s) {
        QTest::mouseClick(f.button(u"cmdOK"_s), Qt::LeftButton);
    } else if (how == u"enter"_s) {
        QTest::keyClick(f.list(), Qt::Key_Return);
    } else {
        // entryRect is in viewport coordinates, so both clicks go to the viewport at the entry's
        // centre.
        const QRect item = f.list()->entryRect(1);
        // A double click is a press and release followed by the double-click event.
        QTest::mouseClick(f.list()->viewport(), Qt::LeftButton, {}, item.center());
        QTest::mouseDClick(f.list()->viewport(), Qt::LeftButton, {}, item.center());
    }
    QCOMPARE(f.dialogs.shown().size(), 0);
    QCOMPARE(f.handed.size(), std::size_t(1));
    QCOMPARE(f.handed.front(), setFor(bobs));
    // A successful load hands over exactly one set, the stored one unchanged, and hides the
    // window.
    QVERIFY(!f.window->isVisible());
}

void TestFrmLoadQueries::okWithNothingSelectedAsksBeforeClearing_data() {
    QTest::addColumn<bool>("yes");
    QTest::newRow("yes: an empty set is handed over") << true;
    QTest::newRow("no: the window stays, nothing handed over") << false;
}

void TestFrmLoadQueries::okWithNothingSelectedAsksBeforeClearing() {
    QFETCH(bool, yes);
    Fixture f({u"one"_s});
    f.open();
    // Queue the answer to the clear question before clicking OK.
    f.dialogs.answer({yes});
    QTest::mouseClick(f.button(u"cmdOK"_s), Qt::LeftButton);
    QCOMPARE(f.dialogs.shown().size(), 1);
    QCOMPARE(f.dialogs.shown().front().text, u"Clear all queries?"_s);
    QVERIFY(f.dialogs.shown().front().question);
    QCOMPARE(f.handed.size(), std::size_t(yes ? 1 : 0));
    if (yes)
        QVERIFY(f.handed.front().empty());
    QCOMPARE(f.window->isVisible(), !yes);
    // The list is unchanged on either answer: clearing only hands over an empty set and deletes
    // nothing from the store.
    QCOMPARE(f.list()->texts(), QStringList{u"one"_s});
}

void TestFrmLoadQueries::listKeysNeedASelection() {
    Fixture f({u"one"_s});
    f.open();
    // With no selection, Return and Delete must do nothing, with no dialog and no hand-over.
    QTest::keyClick(f.list(), Qt::Key_Return);
    QTest::keyClick(f.list(), Qt::Key_Delete);
    QCOMPARE(f.handed.size(), std::size_t(0));
    QCOMPARE(f.dialogs.shown().size(), 0);
    QVERIFY(f.window->isVisible());
    QCOMPARE(f.list()->count(), 1);
}

void TestFrmLoadQueries::deleteKeyRemovesTheSetAndKeepsThePlace_data() {
    QTest::addColumn<QStringList>("sets");
    QTest::addColumn<bool>("byDescription");
    QTest::addColumn<int>("deleted");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<int>("selected");
    // Saved in this order, so newest first they list as alpha, Bob's queries, beta.
    const QStringList three{u"beta"_s, u"Bob's queries"_s, u"alpha"_s};
    // Newest first lists alpha, Bob's queries, beta. Deleting the last (beta) moves the selection
    // to the new last entry, index 1. By description the list reads alpha, beta, Bob's queries, so
    // deleting index 2 removes the apostrophe name. Deleting the only set leaves the list empty
    // with selection -1.
    QTest::newRow("last, newest first")
        << three << false << 2 << QStringList{u"alpha"_s, u"Bob's queries"_s} << 1;
    QTest::newRow("first, newest first")
        << three << false << 0 << QStringList{u"Bob's queries"_s, u"beta"_s} << 0;
    QTest::newRow("apostrophe, by description")
        << three << true << 2 << QStringList{u"alpha"_s, u"beta"_s} << 1;
    QTest::newRow("middle, by description")
        << three << true << 1 << QStringList{u"alpha"_s, u"Bob's queries"_s} << 1;
    QTest::newRow("the only one") << QStringList{u"beta"_s} << false << 0 << QStringList{} << -1;
}

void TestFrmLoadQueries::deleteKeyRemovesTheSetAndKeepsThePlace() {
    QFETCH(QStringList, sets);
    QFETCH(bool, byDescription);
    QFETCH(int, deleted);
    QFETCH(QStringList, after);
    QFETCH(int, selected);
    Fixture f(sets);
    f.open();
    if (byDescription)
        QTest::mouseClick(f.option(0), Qt::LeftButton);
    f.list()->selectIndex(deleted);
    const QString description = f.list()->selectedText();
    f.dialogs.answer({true});
    QTest::keyClick(f.list(), Qt::Key_Delete);
    QCOMPARE(f.dialogs.texts(), QStringList{u"Delete Queries For: "_s + description + u"?"_s});
    QCOMPARE(f.list()->texts(), after);
    QCOMPARE(f.list()->selectedIndex(), selected);
    // Read the file directly to prove the rows are gone from storage, not just from the list.
    testsupport::RawStore raw(f.file.path());
    QCOMPARE(raw.rowsOf(description), 0);
    for (const QString& kept : after)
        QCOMPARE(raw.rowsOf(kept), 2 + 2);
    QVERIFY(f.window->isVisible());
    QCOMPARE(f.handed.size(), std::size_t(0));
}

void TestFrmLoadQueries::answeringNoKeepsTheSet() {
    Fixture f({u"one"_s, u"two"_s});
    f.open();
    // Saved one then two, so index 0 is two.
    f.list()->selectIndex(0);
    f.dialogs.answer({false});
    QTest::keyClick(f.list(), Qt::Key_Delete);
    QCOMPARE(f.dialogs.shown().size(), 1);
    QCOMPARE(f.list()->texts(), (QStringList{u"two"_s, u"one"_s}));
    testsupport::RawStore raw(f.file.path());
    QCOMPARE(raw.rowsOf(u"two"_s), 4);
}

void TestFrmLoadQueries::failedDeleteShowsTheErrorAndKeepsTheWholeSet() {
    Fixture f({u"one"_s, u"two"_s});
    f.open();
    testsupport::RawStore raw(f.file.path());
    // Every delete on ColumnInfo now aborts with the message busy. The second dialog, after the
    // confirmation, must be the error.
    QCOMPARE(
        raw.exec(
            u"CREATE TRIGGER failing BEFORE DELETE ON ColumnInfo BEGIN SELECT RAISE(ABORT, 'busy'); END"_s),
        QString());
    f.list()->selectIndex(0);
    f.dialogs.answer({true});
    QTest::keyClick(f.list(), Qt::Key_Delete);
    QCOMPARE(f.dialogs.shown().size(), 2);
    QVERIFY2(f.dialogs.texts().at(1).startsWith(u"Error No: "_s), qPrintable(f.dialogs.texts().at(1)));
    QVERIFY(f.dialogs.texts().at(1).endsWith(u" busy"_s));
    // two, the selected set, still has all four rows, so the failed delete left none of the set
    // removed, and the list is unchanged.
    QCOMPARE(raw.rowsOf(u"two"_s), 4);
    QCOMPARE(f.list()->texts(), (QStringList{u"two"_s, u"one"_s}));
}

void TestFrmLoadQueries::failedLoadShowsTheErrorAndHandsOverNothing() {
    Fixture f({u"one"_s});
    f.open();
    // The slots read, their columns cannot be.
    testsupport::RawStore raw(f.file.path());
    // The listing still reads, but reading the selected set's columns fails, so OK must show the
    // error and hand over nothing.
    QCOMPARE(raw.exec(u"ALTER TABLE ColumnInfo RENAME TO Gone"_s), QString());
    f.list()->selectIndex(0);
    QTest::mouseClick(f.button(u"cmdOK"_s), Qt::LeftButton);
    QCOMPARE(f.dialogs.shown().size(), 1);
    QVERIFY2(f.dialogs.texts().first().startsWith(u"Error No: "_s), qPrintable(f.dialogs.texts().first()));
    QCOMPARE(f.handed.size(), std::size_t(0));
    QVERIFY(f.window->isVisible());
}

void TestFrmLoadQueries::storeThatCannotBeReopenedIsReported() {
    Fixture f({u"one"_s});
    // Close the store and delete its file so that the window's own reopening fails when it starts.
    f.store.close();
    QVERIFY(QFile::remove(f.file.path()));
    f.open();
    QVERIFY(!f.window->started());
    QCOMPARE(f.dialogs.shown().size(), 1);
    QVERIFY(f.dialogs.texts().first().startsWith(u"Error No: 14 "_s));
}

QTEST_MAIN(TestFrmLoadQueries)
#include "tst_frmloadqueries.moc"
