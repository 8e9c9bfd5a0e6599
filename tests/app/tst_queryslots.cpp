/*
 * Exercises the query slots through the main window's buttons, spinner and menus, against test
 * services whose scripted message boxes record what would have been shown. One test walks through
 * New, Copy New, the spinner and Clear. Another saves a set through the save dialog, changes the
 * screen and loads the set back. The last presses OK in the load dialog with nothing chosen and
 * answers the clear question either way. Each test builds its own window, starts it and enables
 * the buttons before using it.
 */
#include "app/frmmain.h"
#include "app/queryslotcontroller.h"
#include "exec/gridmodel.h"
#include "platform/listbox.h"
#include "platform/spinbutton.h"
#include "platform/textbox.h"
#include "support/inmodal.h"
#include "support/testservices.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

using testsupport::inModal;

class TestQuerySlots : public QObject {
    Q_OBJECT
private slots:
    void buttonsAndSpinnerMoveThroughTheSlots();
    void setSavedAndLoadedThroughTheMenusComesBackWhole();
    void loadWithNothingSelectedClearsOnlyWhenTheUserSaysSo_data();
    void loadWithNothingSelectedClearsOnlyWhenTheUserSaysSo();
};

void TestQuerySlots::buttonsAndSpinnerMoveThroughTheSlots() {
    testsupport::TestServices services;
    app::FrmMain window(services);
    QVERIFY(window.startUp());
    window.enableButtons();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto& ui = window.ui();
    exec::GridModel& grid = window.grid();
    auto click = [](QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); };

    ui.txtSQL->setText(u"SELECT 1\r\nFROM t"_s);
    grid.setText(1, 0, u"r1"_s);
    ui.lblTimeDiff->setText(u"00:00:01"_s);
    // Focus is put elsewhere so the next check proves that New moves it into the SQL box.
    ui.Slider1->setFocus();
    click(ui.cmdNew);
    QCOMPARE(ui.lblQueryNumber->text(), u"2"_s);
    QCOMPARE(ui.txtSQL->text(), QString());
    QCOMPARE(ui.lblTimeDiff->text(), QString());
    QCOMPARE(grid.text(1, 0), QString());
    QCOMPARE(QApplication::focusWidget(), ui.txtSQL);

    ui.txtSQL->setText(u"SELECT 2"_s);
    click(ui.cmdCopyNew);
    QCOMPARE(ui.lblQueryNumber->text(), u"3"_s);
    QCOMPARE(ui.txtSQL->text(), u"SELECT 2"_s);

    // Slot 3 is the highest, so the up arrow does nothing.
    click(ui.SpinButton1->upButton());
    QCOMPARE(ui.lblQueryNumber->text(), u"3"_s);
    click(ui.SpinButton1->downButton());
    click(ui.SpinButton1->downButton());
    QCOMPARE(ui.lblQueryNumber->text(), u"1"_s);
    // Slot 1 comes back with its CR LF line break, time caption and grid cell as they were before
    // New.
    QCOMPARE(ui.txtSQL->text(), u"SELECT 1\r\nFROM t"_s);
    QCOMPARE(ui.lblTimeDiff->text(), u"00:00:01"_s);
    QCOMPARE(grid.text(1, 0), u"r1"_s);
    QCOMPARE(window.querySlots().querySet().highestNumber(), 3);

    // The first Clear empties only the SQL text and the second the grid; neither moves off slot 1.
    click(ui.cmdClear);
    QCOMPARE(ui.txtSQL->text(), QString());
    QCOMPARE(grid.text(1, 0), u"r1"_s);
    click(ui.cmdClear);
    QCOMPARE(grid.text(1, 0), QString());
    QCOMPARE(ui.lblQueryNumber->text(), u"1"_s);
}

void TestQuerySlots::setSavedAndLoadedThroughTheMenusComesBackWhole() {
    testsupport::TestServices services;
    app::FrmMain window(services);
    QVERIFY(window.startUp());
    window.enableButtons();
    auto& ui = window.ui();
    exec::GridModel& grid = window.grid();

    // 12 characters repeated 250 times make 3000, and left keeps 2500, so the statement is long
    // and ends part way through a line.
    const QString longSql = QString(u"SELECT 'x'\r\n"_s).repeated(250).left(2500);
    ui.txtSQL->setText(longSql);
    grid.setCols(2);
    grid.setColumnWidth(0, 60);
    grid.setColumnWidth(1, 1440);
    // A cell with an apostrophe and a cell in row 100 check that quotes and the last row survive
    // the save and load.
    grid.setText(0, 0, u"it's"_s);
    grid.setText(100, 1, u"last"_s);
    QTest::mouseClick(ui.cmdNew, Qt::LeftButton);
    ui.txtSQL->setText(u"SELECT 2"_s);
    ui.lblTimeDiff->setText(u"00:00:02"_s);

    QVERIFY(inModal(ui.mnuSaveQueries, [](QWidget& modal) {
        QCOMPARE(modal.objectName(), u"frmSaveQueries"_s);
        modal.findChild<QLineEdit*>(u"txtQueryDesc"_s)->setText(u"Bob's queries"_s);
        QTest::mouseClick(modal.findChild<QPushButton*>(u"cmdOK"_s), Qt::LeftButton);
        QVERIFY(!modal.isVisible());
    }));
    // No message box appeared during the save.
    QCOMPARE(services.scripted.shown().size(), 0);

    // Work goes on after the save; the load brings back the set as it was saved.
    ui.txtSQL->setText(u"something else"_s);
    grid.setCols(5);
    grid.setText(1, 4, u"stale"_s);
    QVERIFY(inModal(ui.mnuLoadQueries, [](QWidget& modal) {
        QCOMPARE(modal.objectName(), u"frmLoadQueries"_s);
        auto* list = modal.findChild<platform::ListBox*>(u"lstQueryDesc"_s);
        QCOMPARE(list->texts(), QStringList{u"Bob's queries"_s});
        list->selectIndex(0);
        QTest::mouseClick(modal.findChild<QPushButton*>(u"cmdOK"_s), Qt::LeftButton);
        QVERIFY(!modal.isVisible());
    }));
    QCOMPARE(services.scripted.shown().size(), 0);
    QCOMPARE(ui.lblQueryNumber->text(), u"1"_s);
    QCOMPARE(ui.txtSQL->text(), longSql);
    // Slot 1 was stored with the caption the window started with, since nothing set a time before
    // New.
    QCOMPARE(ui.lblTimeDiff->text(), u"MM:SS"_s);
    QCOMPARE(grid.cols(), 2);
    // Width 60 shows as 100 on screen, while 1440 is kept.
    QCOMPARE(grid.columnWidth(0), 100);
    QCOMPARE(grid.columnWidth(1), 1440);
    QCOMPARE(grid.text(0, 0), u"it's"_s);
    QCOMPARE(grid.text(100, 1), u"last"_s);
    QTest::mouseClick(ui.SpinButton1->upButton(), Qt::LeftButton);
    QCOMPARE(ui.lblQueryNumber->text(), u"2"_s);
    QCOMPARE(ui.txtSQL->text(), u"SELECT 2"_s);
    QCOMPARE(ui.lblTimeDiff->text(), u"00:00:02"_s);
}

void TestQuerySlots::loadWithNothingSelectedClearsOnlyWhenTheUserSaysSo_data() {
    QTest::addColumn<bool>("yes");
    QTest::newRow("no keeps every slot") << false;
    QTest::newRow("yes clears them") << true;
}

void TestQuerySlots::loadWithNothingSelectedClearsOnlyWhenTheUserSaysSo() {
    QFETCH(bool, yes);
    testsupport::TestServices services;
    app::FrmMain window(services);
    QVERIFY(window.startUp());
    window.enableButtons();
    auto& ui = window.ui();
    ui.txtSQL->setText(u"SELECT 1"_s);
    QTest::mouseClick(ui.cmdNew, Qt::LeftButton);
    ui.txtSQL->setText(u"SELECT 2"_s);
    window.grid().setText(1, 0, u"r2"_s);

    // Queues the answer to the question that the load dialog asks when OK is pressed with nothing
    // selected.
    services.scripted.answer({yes});
    QVERIFY(inModal(ui.mnuLoadQueries, [yes](QWidget& modal) {
        QTest::mouseClick(modal.findChild<QPushButton*>(u"cmdOK"_s), Qt::LeftButton);
        // Yes closes the dialog; no leaves it open.
        QCOMPARE(modal.isVisible(), !yes);
    }));
    // Exactly one question was asked, with this text.
    QCOMPARE(services.scripted.texts(), QStringList{u"Clear all queries?"_s});
    const app::QuerySet& set = window.querySlots().querySet();
    if (yes) {
        QCOMPARE(ui.txtSQL->text(), QString());
        QCOMPARE(window.grid().text(1, 0), QString());
        QCOMPARE(set.highestNumber(), 1);
        QCOMPARE(set.slot(1).sqlText, QString());
        QCOMPARE(ui.lblQueryNumber->text(), u"1"_s);
    } else {
        QCOMPARE(ui.txtSQL->text(), u"SELECT 2"_s);
        QCOMPARE(window.grid().text(1, 0), u"r2"_s);
        QCOMPARE(set.highestNumber(), 2);
        QCOMPARE(set.slot(1).sqlText, u"SELECT 1"_s);
        QCOMPARE(ui.lblQueryNumber->text(), u"2"_s);
    }
}

QTEST_MAIN(TestQuerySlots)
#include "tst_queryslots.moc"
