/*
 * Tests the save-queries window against a real store file on disk. Each test builds a Fixture that
 * opens a fresh LocalStore and wires a FrmSaveQueries window to scripted dialogs and to a callback
 * that hands over a two-slot query set. The test then drives the window with key and mouse events.
 * Results are read from three places: the window's visibility and dialog result, the messages the
 * scripted dialogs recorded, and what the store, or a RawStore on the same file, holds afterwards.
 * The taken counter shows whether the window asked for the set at all, so a refused or cancelled
 * save can be proved never to fetch it.
 */
#include "platform/scripteddialogs.h"
#include "store/frmsavequeries.h"
#include "store/localstore.h"
#include "support/teststore.h"

#include "rawstore.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using store::QuerySlot;

namespace {

// The first slot fills every field, with a tab inside clipText and an apostrophe in a heading, so
// a round trip through the store must keep them. The second slot leaves everything but sqlText at
// its default, so empty fields must survive as well.
std::vector<QuerySlot> twoSlots() {
    QuerySlot first;
    first.sqlText = u"SELECT 1"_s;
    first.columnCount = 2;
    first.clipText = u"a\tb"_s;
    first.widths = {900, 60};
    first.headings = {u"it's"_s, u"b"_s};
    first.executionTime = u"MM:SS"_s;
    QuerySlot second;
    second.sqlText = u"SELECT 2"_s;
    return {first, second};
}

// A save window on a fresh store, with a query set that counts how often it was taken.
struct Fixture {
    // Members are initialised in declaration order, so the file exists before store opens its
    // path, and set and taken exist before window can call the lambda.
    testsupport::TestStoreFile file;
    store::LocalStore store{file.path()};
    platform::ScriptedDialogs dialogs;
    std::vector<QuerySlot> set = twoSlots();
    int taken = 0;
    // The lambda captures this, so it counts on this Fixture and returns set as it stands when the
    // window asks, not as it was when the window was built.
    store::FrmSaveQueries window{store, dialogs, [this] {
                                     ++taken;
                                     return set;
                                 }};

    // A store that fails to open throws, which stops the test before any check runs against a
    // closed store. The window is shown so that the later isVisible checks tell a closed window
    // from one still open.
    Fixture() {
        if (!store.open())
            throw std::runtime_error("store did not open");
        window.show();
    }
    QLineEdit* description() { return window.findChild<QLineEdit*>(u"txtQueryDesc"_s); }
    QPushButton* button(const QString& name) { return window.findChild<QPushButton*>(name); }
    void type(const QString& text) { description()->setText(text); }
};

} // namespace

class TestFrmSaveQueries : public QObject {
    Q_OBJECT
private slots:
    void controlsHaveTheirNamesPlacesAndCaptions_data();
    void controlsHaveTheirNamesPlacesAndCaptions();
    void windowTakesFiftyCharactersAndTabsInOrder();
    void okAndEnterSaveTheSetAndClose_data();
    void okAndEnterSaveTheSetAndClose();
    void emptyDescriptionOrCancelClosesAndWritesNothing_data();
    void emptyDescriptionOrCancelClosesAndWritesNothing();
    void descriptionOnFileIsRefused();
    void failedSaveShowsTheErrorAndWritesNothing_data();
    void failedSaveShowsTheErrorAndWritesNothing();
};

// Each row's numbers are divided by 15 with integer division. For example, Label1 at 960,540 sized
// 1635x255 becomes QRect(64, 36, 109, 17).
void TestFrmSaveQueries::controlsHaveTheirNamesPlacesAndCaptions_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");
    auto row = [](const char* name, int l, int t, int w, int h, const QString& caption) {
        QTest::newRow(name) << QString::fromLatin1(name) << QRect(l / 15, t / 15, w / 15, h / 15) << caption;
    };
    row("Label1", 960, 540, 1635, 255, u"Description of Queries:"_s);
    row("txtQueryDesc", 960, 900, 6015, 315, QString());
    row("cmdOK", 2820, 1680, 1035, 375, u"&OK"_s);
    row("cmdCancel", 4080, 1680, 1035, 375, u"&Cancel"_s);
    row("Label2", 180, 1980, 2235, 255, QString());
}

// The window-level checks repeat for every row. Only the cast that matches the control's type
// compares the caption, so an empty caption is checked against a label's text or an edit's text as
// the control requires.
void TestFrmSaveQueries::controlsHaveTheirNamesPlacesAndCaptions() {
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);
    Fixture f;
    QCOMPARE(f.window.objectName(), u"frmSaveQueries"_s);
    QCOMPARE(f.window.windowTitle(), u"Save Queries"_s);
    QCOMPARE(f.window.size(), QSize(7725 / 15, 2340 / 15));
    auto* control = f.window.findChild<QWidget*>(name);
    QVERIFY(control);
    QCOMPARE(control->geometry(), geometry);
    if (auto* label = qobject_cast<QLabel*>(control))
        QCOMPARE(label->text(), caption);
    if (auto* button = qobject_cast<QPushButton*>(control))
        QCOMPARE(button->text(), caption);
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        QCOMPARE(edit->text(), caption);
    QVERIFY(f.window.findChild<QLabel*>(u"Label1"_s)->alignment() & Qt::AlignRight);
}

void TestFrmSaveQueries::windowTakesFiftyCharactersAndTabsInOrder() {
    Fixture f;
    // Fifty-one characters are typed: five copies of ten digits, then an X. The edit keeps only
    // the first 50, so the X must be dropped.
    QTest::keyClicks(f.description(), u"0123456789"_s.repeated(5) + u"X"_s);
    QCOMPARE(f.description()->text(), u"0123456789"_s.repeated(5));
    // Tab order: the description, OK, Cancel.
    QWidget* next = f.description()->nextInFocusChain();
    // Widgets that take no focus, such as the labels, sit in the focus chain but are skipped when
    // tabbing, so they are passed over before comparing with OK.
    while (next->focusPolicy() == Qt::NoFocus)
        next = next->nextInFocusChain();
    QCOMPARE(next, f.button(u"cmdOK"_s));
    QCOMPARE(next->nextInFocusChain(), f.button(u"cmdCancel"_s));
}

void TestFrmSaveQueries::okAndEnterSaveTheSetAndClose_data() {
    QTest::addColumn<bool>("enter");
    QTest::addColumn<QString>("description");
    QTest::newRow("OK") << false << u"Bob's queries"_s;
    // The text is 18 UTF-16 units long, so three copies make 54. Cutting to 50 ends on an
    // ideograph, which gives a full-length description with quotes, a semicolon and characters
    // outside Latin-1.
    QTest::newRow("Enter") << true << u"Größe; \"50\" 日本 🙂 "_s.repeated(3).left(50);
}

void TestFrmSaveQueries::okAndEnterSaveTheSetAndClose() {
    QFETCH(bool, enter);
    QFETCH(QString, description);
    Fixture f;
    f.type(description);
    QCOMPARE(f.description()->text(), description);
    if (enter)
        QTest::keyClick(f.description(), Qt::Key_Return);
    else
        QTest::mouseClick(f.button(u"cmdOK"_s), Qt::LeftButton);
    // A successful save takes the set exactly once, shows no message and closes with Accepted. The
    // store must then return an equal set under the exact typed text.
    QCOMPARE(f.taken, 1);
    QCOMPARE(f.dialogs.shown().size(), 0);
    QVERIFY(!f.window.isVisible());
    QCOMPARE(f.window.result(), int(QDialog::Accepted));
    QCOMPARE(f.store.loadQuerySet(description).value(), f.set);
}

void TestFrmSaveQueries::emptyDescriptionOrCancelClosesAndWritesNothing_data() {
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("button");
    // An empty description with OK behaves like Cancel: the window closes without fetching the set
    // or writing a row.
    QTest::newRow("empty description, OK") << QString() << u"cmdOK"_s;
    QTest::newRow("Cancel") << u"typed"_s << u"cmdCancel"_s;
}

void TestFrmSaveQueries::emptyDescriptionOrCancelClosesAndWritesNothing() {
    QFETCH(QString, description);
    QFETCH(QString, button);
    Fixture f;
    f.type(description);
    QTest::mouseClick(f.button(button), Qt::LeftButton);
    QVERIFY(!f.window.isVisible());
    QCOMPARE(f.taken, 0);
    QCOMPARE(f.dialogs.shown().size(), 0);
    testsupport::RawStore raw(f.file.path());
    // The count goes through a separate raw connection, so it does not rely on LocalStore's own
    // reads.
    QCOMPARE(raw.count(u"SELECT count(*) FROM Queries"_s), 0);
}

// A description already on file makes OK show one message and keep the window open with the text
// in place. The single row saved beforehand is still the only one, so nothing was added or
// replaced.
void TestFrmSaveQueries::descriptionOnFileIsRefused() {
    Fixture f;
    QVERIFY(f.store.saveQuerySet(u"Bob's"_s, QDateTime::currentDateTime(), {QuerySlot{}}));
    f.type(u"Bob's"_s);
    QTest::mouseClick(f.button(u"cmdOK"_s), Qt::LeftButton);
    QCOMPARE(f.dialogs.texts(), QStringList{u"Description Already On File"_s});
    QVERIFY(f.window.isVisible());
    QCOMPARE(f.description()->text(), u"Bob's"_s);
    testsupport::RawStore raw(f.file.path());
    QCOMPARE(raw.rowsOf(u"Bob's"_s), 1);
}

void TestFrmSaveQueries::failedSaveShowsTheErrorAndWritesNothing_data() {
    QTest::addColumn<QString>("fault");
    QTest::newRow("a statement fails mid-save") << u"statement"_s;
    QTest::newRow("store file read-only") << u"read-only"_s;
    QTest::newRow("store file locked by another program") << u"locked"_s;
}

void TestFrmSaveQueries::failedSaveShowsTheErrorAndWritesNothing() {
    QFETCH(QString, fault);
    Fixture f;
    // The short busy timeout makes the locked case give up after 100 ms instead of waiting on the
    // other connection.
    f.store.setBusyTimeout(std::chrono::milliseconds(100));
    const std::vector<QuerySlot> before = f.set;
    std::unique_ptr<testsupport::ReadOnlyFile> locked;
    std::unique_ptr<testsupport::RawStore> otherProgram;
    {
        testsupport::RawStore raw(f.file.path());
        if (fault == u"locked"_s) {
            otherProgram = std::make_unique<testsupport::RawStore>(f.file.path());
            QCOMPARE(otherProgram->exec(u"BEGIN EXCLUSIVE"_s), QString());
        } else if (fault == u"read-only"_s) {
            locked = std::make_unique<testsupport::ReadOnlyFile>(f.file.path());
            if (!locked->ok())
                QSKIP("this machine cannot make a file read-only for root");
        } else {
            // The trigger aborts only the insert whose QueryNumber is 2, so the save fails
            // part-way through. The later check of zero rows shows that no row from the failed
            // save remains.
            QCOMPARE(raw.exec(u"CREATE TRIGGER failing BEFORE INSERT ON Queries WHEN NEW.QueryNumber = 2 "
                              "BEGIN SELECT RAISE(ABORT, 'no room'); END"_s),
                     QString());
        }
    }
    f.type(u"Bob's queries"_s);
    QTest::mouseClick(f.button(u"cmdOK"_s), Qt::LeftButton);
    // One message starting with "Error No: " is shown, the window stays open for a retry, and the
    // fixture's set is the same as before.
    QCOMPARE(f.dialogs.shown().size(), 1);
    QVERIFY2(f.dialogs.texts().first().startsWith(u"Error No: "_s), qPrintable(f.dialogs.texts().first()));
    QVERIFY(f.window.isVisible());
    QCOMPARE(f.set, before);
    // The exclusive lock is released first, otherwise the raw connection opened below would be
    // blocked by it.
    otherProgram.reset();
    {
        testsupport::RawStore raw(f.file.path());
        QCOMPARE(raw.rowsOf(u"Bob's queries"_s), 0);
        // Once the fault is gone the description is free: nothing of the failed save holds it.
        locked.reset();
        raw.exec(u"DROP TRIGGER IF EXISTS failing"_s);
    }
    // Clearing the recorded messages lets the retry be checked on its own. The description is
    // still typed because the window stayed open.
    f.dialogs.clear();
    QTest::mouseClick(f.button(u"cmdOK"_s), Qt::LeftButton);
    QCOMPARE(f.dialogs.texts(), QStringList());
    QVERIFY(!f.window.isVisible());
    QCOMPARE(f.store.loadQuerySet(u"Bob's queries"_s).value(), f.set);
}

QTEST_MAIN(TestFrmSaveQueries)
#include "tst_frmsavequeries.moc"
