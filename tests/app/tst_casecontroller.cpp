/*
 * Tests the main window's name-case entries. Choosing Normal, Upper or Lower checks that entry
 * alone and sets nameCase. Upper and Lower convert the data source, table and field list texts,
 * while table numbers, the SQL text and the command palette stay as they were. Each data row
 * starts a fresh window, triggers a sequence of entries by object name, and compares the lists,
 * the checks and the case. A second test checks that the field list changes in one step while the
 * wait cursor is set.
 */
#include "app/frmmain.h"
#include "platform/listbox.h"
#include "platform/textbox.h"
#include "support/unlockedwindow.h"

#include <QAction>
#include <QApplication>
#include <QTest>

Q_DECLARE_METATYPE(compose::NameCase)

namespace {

struct Window : testsupport::UnlockedWindow {
    // Tables are given with numbers 7 and 3, and the data source list is replaced by one entry, so
    // listed() holds exactly five texts in the order of kListed.
    bool start() {
        if (!UnlockedWindow::start({{QStringLiteral("Person"), 7}, {QStringLiteral("[Order Details]"), 3}},
                                   {QStringLiteral("[Unit Price]"), QStringLiteral("Qty2")}))
            return false;
        ui().lstDataSources->clear();
        ui().lstDataSources->addEntry(QStringLiteral("Shop Demo"));
        return true;
    }
    QStringList listed() {
        return ui().lstDataSources->texts() + ui().lstTables->texts() + ui().lstFields->texts();
    }
    // Order is Normal, Upper, Lower, matching the "checks" column of every data row.
    QList<bool> checks() {
        return {ui().mnuNormalCase->isChecked(), ui().mnuUpperCase->isChecked(),
                ui().mnuLowerCase->isChecked()};
    }
};

// The names as start lists them; rows whose entries convert nothing expect exactly these.
const QStringList kListed{QStringLiteral("Shop Demo"), QStringLiteral("Person"),
                          QStringLiteral("[Order Details]"), QStringLiteral("[Unit Price]"),
                          QStringLiteral("Qty2")};

} // namespace

class TestCaseController : public QObject {
    Q_OBJECT
private slots:
    void caseEntriesCheckAndConvert_data();
    void caseEntriesCheckAndConvert();
    void convertsUnderTheBusyPointer();
};

void TestCaseController::caseEntriesCheckAndConvert_data() {
    // Entries chosen one after the other, separated by "|".
    QTest::addColumn<QString>("entries");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QList<bool>>("checks");
    QTest::addColumn<compose::NameCase>("nameCase");

    const QStringList upper{QStringLiteral("SHOP DEMO"), QStringLiteral("PERSON"),
                            QStringLiteral("[ORDER DETAILS]"), QStringLiteral("[UNIT PRICE]"),
                            QStringLiteral("QTY2")};
    const QStringList lower{QStringLiteral("shop demo"), QStringLiteral("person"),
                            QStringLiteral("[order details]"), QStringLiteral("[unit price]"),
                            QStringLiteral("qty2")};
    const QList<bool> normalChecked{true, false, false};
    const QList<bool> upperChecked{false, true, false};
    const QList<bool> lowerChecked{false, false, true};

    // With no entry chosen, none is checked, yet nameCase already reports Normal.
    QTest::newRow("none chosen") << QString() << kListed << QList<bool>{false, false, false}
                                 << compose::NameCase::Normal;
    QTest::newRow("upper") << QStringLiteral("mnuUpperCase") << upper << upperChecked
                           << compose::NameCase::Upper;
    QTest::newRow("lower") << QStringLiteral("mnuLowerCase") << lower << lowerChecked
                           << compose::NameCase::Lower;
    QTest::newRow("upper twice") << QStringLiteral("mnuUpperCase|mnuUpperCase") << upper << upperChecked
                                 << compose::NameCase::Upper;
    QTest::newRow("normal converts nothing")
        << QStringLiteral("mnuNormalCase") << kListed << normalChecked << compose::NameCase::Normal;
    // Normal does not undo a conversion: after Upper the names stay upper-case and only the check
    // moves.
    QTest::newRow("normal keeps converted names") << QStringLiteral("mnuUpperCase|mnuNormalCase") << upper
                                                  << normalChecked << compose::NameCase::Normal;
    QTest::newRow("normal twice") << QStringLiteral("mnuLowerCase|mnuNormalCase|mnuNormalCase") << lower
                                  << normalChecked << compose::NameCase::Normal;
    // Lower turns the already upper-cased names into lower case, so each entry converts whatever
    // text the lists hold.
    QTest::newRow("lower after upper")
        << QStringLiteral("mnuUpperCase|mnuLowerCase") << lower << lowerChecked << compose::NameCase::Lower;
}

void TestCaseController::caseEntriesCheckAndConvert() {
    QFETCH(QString, entries);
    QFETCH(QStringList, listed);
    QFETCH(QList<bool>, checks);
    QFETCH(compose::NameCase, nameCase);
    Window window;
    QVERIFY(window.start());
    window.ui().txtSQL->setText(QStringLiteral("select Person"));
    // SkipEmptyParts makes the empty "none chosen" string trigger nothing at all.
    for (const QString& entry : entries.split(QLatin1Char('|'), Qt::SkipEmptyParts))
        window.frm.findChild<QAction*>(entry)->trigger();

    QCOMPARE(window.listed(), listed);
    QCOMPARE(window.checks(), checks);
    QCOMPARE(window.frm.nameCase(), nameCase);
    // Entries keep their table numbers; the SQL text and the palettes stay as they were.
    QCOMPARE(window.ui().lstTables->itemData(0), 7);
    QCOMPARE(window.ui().lstTables->itemData(1), 3);
    QCOMPARE(window.ui().txtSQL->text(), QStringLiteral("select Person"));
    // Palette row 3 keeps its mixed case, showing that only the three name lists are converted.
    QCOMPARE(window.ui().lstCommands->text(3), QStringLiteral("SELECT Top 100 * FROM"));
}

void TestCaseController::convertsUnderTheBusyPointer() {
    Window window;
    QVERIFY(window.start());
    QList<Qt::CursorShape> shapes;
    // Records the override cursor at every change of the field list's model, Arrow when none is
    // set.
    QObject::connect(window.ui().lstFields->model(), &QAbstractItemModel::dataChanged, &window.frm,
                     [&shapes] {
                         shapes << (QApplication::overrideCursor() ? QApplication::overrideCursor()->shape()
                                                                   : Qt::ArrowCursor);
                     });
    window.ui().mnuLowerCase->trigger();
    // The field list's texts change in one step, under the busy pointer.
    QCOMPARE(shapes, (QList<Qt::CursorShape>{Qt::WaitCursor}));
    QVERIFY(!QApplication::overrideCursor());
}

QTEST_MAIN(TestCaseController)
#include "tst_casecontroller.moc"
