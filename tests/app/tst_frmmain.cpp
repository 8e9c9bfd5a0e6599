#include "app/frmmain.h"
#include "app/resultsgrid.h"
#include "exec/gridmodel.h"
#include "platform/listbox.h"
#include "platform/textbox.h"
#include "store/localstore.h"
#include "support/testservices.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

class TestFrmMain : public QObject {
    Q_OBJECT
private slots:
    void startsLockedWithPalettesAndEmptyGrid();
    void controlsHaveTheirNamesPlacesAndCaptions_data();
    void controlsHaveTheirNamesPlacesAndCaptions();
    void enableButtonsUnlocksExactlyTheLockedControls();
    void ctrlEIsTheExecuteActionEvenWhileLocked();
    void missingStoreFileEndsStartUpWithItsError();
    void closingTheWindowClosesTheStore();
};

void TestFrmMain::startsLockedWithPalettesAndEmptyGrid() {
    testsupport::TestServices services;
    app::FrmMain window(services);
    QVERIFY(window.startUp());
    auto& ui = window.ui();

    QCOMPARE(window.windowTitle(), QStringLiteral("Quorvex   ...by Harrowgate, Inc."));
    QCOMPARE(ui.lstCommands->count(), 18);
    QCOMPARE(ui.lstCommands->item(3)->text(), QStringLiteral("SELECT Top 100 * FROM"));
    QCOMPARE(ui.lstConnectors->count(), 18);
    QCOMPARE(ui.lstConnectors->item(13)->text(), QStringLiteral("LIKE '%%'"));
    QCOMPARE(ui.lstOperators->count(), 16);
    QCOMPARE(ui.lstOperators->item(15)->text(), QStringLiteral("= -1"));

    const exec::GridModel& grid = window.grid();
    QCOMPARE(grid.rows(), 101);
    QCOMPARE(grid.cols(), 9);
    for (int c = 0; c < 9; ++c)
        QCOMPARE(grid.columnWidth(c), 1248);
    QCOMPARE(ui.lblQueryNumber->text(), QStringLiteral("1"));
    QCOMPARE(ui.lblTimeDiff->text(), QStringLiteral("MM:SS"));
    QCOMPARE(ui.txtQueryTimeOut->text(), QStringLiteral("60"));
    QVERIFY(ui.mnuStringPrefixTxt->isChecked());
    QVERIFY(!ui.mnuStringPrefixStr->isChecked());
    QVERIFY(!ui.mnuNormalCase->isChecked() && !ui.mnuUpperCase->isChecked() && !ui.mnuLowerCase->isChecked());
    QVERIFY(ui.mnuPortrait->isChecked());

    // Locked: only the data source list, Get Tables, the two text boxes, the slider, the grid
    // and Help are usable.
    for (QObject* control : ui.lockableControls()) {
        const bool enabled = qobject_cast<QWidget*>(control) ? qobject_cast<QWidget*>(control)->isEnabled()
                                                             : qobject_cast<QAction*>(control)->isEnabled();
        QVERIFY2(!enabled, qPrintable(control->objectName()));
    }
    QVERIFY(ui.lstDataSources->isEnabled());
    QVERIFY(ui.cmdGetTables->isEnabled());
    QVERIFY(ui.txtSQL->isEnabled());
    QVERIFY(ui.mnuHelp->menuAction()->isEnabled());

    // Courier 12 offers only 10 and 12 point.
    QVERIFY(!ui.mnu8point->isEnabled() && !ui.mnu9point->isEnabled() && !ui.mnu11point->isEnabled());
    QVERIFY(ui.mnu10point->isEnabled() && ui.mnu12point->isEnabled());

    // The three name lists end where the statement palette ends.
    const int paletteBottom = ui.lstCommands->geometry().bottom();
    QCOMPARE(ui.lstDataSources->geometry().bottom(), paletteBottom);
    QCOMPARE(ui.lstTables->geometry().bottom(), paletteBottom);
    QCOMPARE(ui.lstFields->geometry().bottom(), paletteBottom);
}

void TestFrmMain::controlsHaveTheirNamesPlacesAndCaptions_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("tooltip");
    auto row = [](const char* name, int l, int t, int w, int h, const QString& caption, const QString& tip) {
        QTest::newRow(name) << QString::fromLatin1(name) << QRect(l / 15, t / 15, w / 15, h / 15) << caption << tip;
    };
    row("cmdGetTables", 120, 120, 975, 315, QStringLiteral("Get &Tables"),
        QStringLiteral("Retrieve the tables out of the selected database and puts them in the table list."));
    row("cmdListRecords", 3840, 120, 1035, 315, QStringLiteral("List Records"),
        QStringLiteral("List the first 100 records of the current table.  Creates the SQL and automatically "
                       "executes it."));
    row("cmdGetCountDesc", 6720, 120, 1215, 315, QStringLiteral("Count By Desc"),
        QStringLiteral("Creates and SQL Query for getting the count for a \"group by\" clause on the selected "
                       "field, sorted in the order of the count descending. "));
    row("cmdView", 11220, 2520, 495, 315, QStringLiteral("View"), QStringLiteral("View SQL text on a larger screen"));
    row("cmdExecuteSQL", 660, 3000, 1095, 315, QStringLiteral("&Execute SQL"),
        QStringLiteral("Executes the SQL Query in the text box"));
    row("cmdClear", 4320, 3000, 615, 315, QStringLiteral("C&lear"),
        QStringLiteral("Clears the SQL text box. A second click on clear will clear grid."));
    row("cmdCopy", 7800, 3000, 555, 315, QStringLiteral("Copy"),
        QStringLiteral("Copies whatever is in the text box to the clipboard for pasting into another program."));
    row("lblTimeDiff", 9000, 3120, 675, 195, QStringLiteral("MM:SS"), QString());
    row("Label1(2)", 5820, 3180, 435, 195, QStringLiteral("secs"), QString());
    row("txtSQL", 60, 3420, 11655, 1755, QString(), QString());
    row("Grid1", 120, 5280, 11595, 2775, QString(), QString());
    row("SpinButton1", 11340, 2880, 315, 495, QString(),
        QStringLiteral("Advance Query Number to Scroll through Queries"));
}

void TestFrmMain::controlsHaveTheirNamesPlacesAndCaptions() {
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);
    QFETCH(QString, tooltip);
    testsupport::TestServices services;
    app::FrmMain window(services);
    auto* control = window.findChild<QWidget*>(name);
    QVERIFY(control);
    QCOMPARE(control->geometry(), geometry);
    QCOMPARE(control->toolTip(), tooltip);
    if (auto* button = qobject_cast<QPushButton*>(control))
        QCOMPARE(button->text(), caption);
    if (auto* label = qobject_cast<QLabel*>(control))
        QCOMPARE(label->text(), caption);
}

void TestFrmMain::enableButtonsUnlocksExactlyTheLockedControls() {
    testsupport::TestServices services;
    app::FrmMain window(services);
    QVERIFY(window.startUp());
    const auto controls = window.ui().lockableControls();
    QCOMPARE(controls.size(), 24);
    window.enableButtons();
    for (QObject* control : controls) {
        const bool enabled = qobject_cast<QWidget*>(control) ? qobject_cast<QWidget*>(control)->isEnabled()
                                                             : qobject_cast<QAction*>(control)->isEnabled();
        QVERIFY2(enabled, qPrintable(control->objectName()));
    }
}

void TestFrmMain::ctrlEIsTheExecuteActionEvenWhileLocked() {
    testsupport::TestServices services;
    app::FrmMain window(services);
    QVERIFY(window.startUp());
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    QSignalSpy spy(window.executeSqlAction(), &QAction::triggered);
    window.ui().txtSQL->setFocus();
    QTest::keyClick(window.ui().txtSQL, Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(spy.count(), 1);
    QTest::keyClick(window.ui().txtSQL, Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(spy.count(), 1);
    window.ui().txtQueryTimeOut->setFocus();
    QTest::keyClick(window.ui().txtQueryTimeOut, Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(spy.count(), 2);
}

void TestFrmMain::missingStoreFileEndsStartUpWithItsError() {
    testsupport::TestServices services;
    QFile::remove(services.storePath);
    app::FrmMain window(services);
    QVERIFY(!window.startUp());
    QCOMPARE(services.scripted.shown().size(), 1);
    QVERIFY(services.scripted.shown().first().text.startsWith(QStringLiteral("Error No: 14 ")));
}

void TestFrmMain::closingTheWindowClosesTheStore() {
    testsupport::TestServices services;
    app::FrmMain window(services);
    QVERIFY(window.startUp());
    QVERIFY(window.store().isOpen());
    window.close();
    QVERIFY(!window.store().isOpen());
}

QTEST_MAIN(TestFrmMain)
#include "tst_frmmain.moc"
