/*
 * Tests the main window's printing and help-menu behaviour against recording fake services.
 * Printing sends the SQL text and grid to a recording printer, orientation entries choose the
 * layout, print failures are reported through a scripted error box, and help entries start a
 * browser after a sample page is written beside the executable and later removed. Each test builds
 * a TestServices bundle, hands it to FrmMain, starts the window and triggers menu actions. It then
 * inspects what the recording printers, browser and scripted dialogs captured. Print tests unlock
 * the window with enableButtons after startUp, while help tests leave it locked on purpose.
 */
#include "app/frmmain.h"
#include "exec/gridmodel.h"
#include "output/webpage.h"
#include "platform/textbox.h"
#include "support/testservices.h"

#include <QAction>
#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTest>

namespace {

// Joins the executable's directory with the UTF-16 name output::kSamplePageName, so the tests
// check the same path the browser lookup reports and can confirm the file is gone afterwards.
QString samplePath() {
    return QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromUtf16(output::kSamplePageName));
}

// A started main window, unlocked as after Get Tables.
struct Window {
    // services must be declared before frm, because members initialise in declaration order and
    // frm takes services in its initialiser.
    testsupport::TestServices services;
    app::FrmMain frm{services};
    // enableButtons runs only when startUp succeeds, so a failed start leaves the window locked
    // for the test's own checks to catch.
    Window() {
        if (frm.startUp())
            frm.enableButtons();
    }
};

} // namespace

class TestOutputController : public QObject {
    Q_OBJECT
private slots:
    void printPrintsTheQueryOnScreen();
    void orientationEntriesSetTheNextPrints_data();
    void orientationEntriesSetTheNextPrints();
    void printFailuresShowTheErrorBox_data();
    void printFailuresShowTheErrorBox();
    void helpEntriesOpenTheirPages_data();
    void helpEntriesOpenTheirPages();
    void browserFailuresWarnAndCleanUp_data();
    void browserFailuresWarnAndCleanUp();
};

// The query uses a CRLF break and the grid has a header and one data row, so one print shows both
// kinds of output: each query line becomes its own "line" call under the headings, and each grid
// cell becomes a "text" call.
void TestOutputController::printPrintsTheQueryOnScreen() {
    Window w;
    auto& ui = w.frm.ui();
    ui.txtSQL->setText(QStringLiteral("SELECT *\r\nFROM Customers"));
    w.frm.grid().setText(0, 0, QStringLiteral("Name"));
    w.frm.grid().setText(1, 0, QStringLiteral("Alfreds"));
    ui.mnuPrint->trigger();

    QCOMPARE(w.services.recordingPrinters.records.size(), 1);
    const auto& record = *w.services.recordingPrinters.records.first();
    for (const QString& call : {QStringLiteral("line SQL Query"), QStringLiteral("line SELECT *"),
                                QStringLiteral("line FROM Customers"), QStringLiteral("line Query Results"),
                                QStringLiteral("text Name"), QStringLiteral("text Alfreds")})
        QVERIFY2(record.calls.contains(call), qPrintable(call));
    // A successful job must both end the document and release the device.
    QVERIFY(record.ended && record.released);
    // The printer's own orientation: none was chosen.
    QVERIFY(record.calls.filter(QStringLiteral("orientation")).isEmpty());
    // On success no box is shown and no override cursor is left set.
    QVERIFY(w.services.scripted.shown().isEmpty());
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    // Printing reads the window; it changes neither the text nor the grid.
    QCOMPARE(ui.txtSQL->text(), QStringLiteral("SELECT *\r\nFROM Customers"));
    QCOMPARE(w.frm.grid().text(1, 0), QStringLiteral("Alfreds"));
}

// Each row gives the entries to trigger in order, whether Portrait ends up checked, and the
// orientation expected as the first call of every print. The "then" and "twice" rows show that the
// last choice wins and that repeating a choice keeps it.
void TestOutputController::orientationEntriesSetTheNextPrints_data() {
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<bool>("portraitChecked");
    QTest::addColumn<QString>("orientation");
    QTest::newRow("landscape") << QStringList{QStringLiteral("mnuLandscape")} << false
                               << QStringLiteral("landscape");
    QTest::newRow("portrait") << QStringList{QStringLiteral("mnuPortrait")} << true
                              << QStringLiteral("portrait");
    QTest::newRow("landscape then portrait")
        << QStringList{QStringLiteral("mnuLandscape"), QStringLiteral("mnuPortrait")} << true
        << QStringLiteral("portrait");
    QTest::newRow("landscape twice") << QStringList{QStringLiteral("mnuLandscape"),
                                                    QStringLiteral("mnuLandscape")}
                                     << false << QStringLiteral("landscape");
}

void TestOutputController::orientationEntriesSetTheNextPrints() {
    QFETCH(QStringList, entries);
    QFETCH(bool, portraitChecked);
    QFETCH(QString, orientation);
    Window w;
    // findChild returns null when no action has that object name, so each entry must match an
    // action in the window.
    for (const QString& name : entries)
        w.frm.findChild<QAction*>(name)->trigger();
    QCOMPARE(w.frm.ui().mnuPortrait->isChecked(), portraitChecked);
    QCOMPARE(w.frm.ui().mnuLandscape->isChecked(), !portraitChecked);
    // Choosing an orientation does not print anything by itself.
    QVERIFY(w.services.recordingPrinters.records.isEmpty());

    // It holds for every print after it, set before anything is printed.
    for (int print = 0; print < 2; ++print) {
        w.frm.ui().mnuPrint->trigger();
        QCOMPARE(w.services.recordingPrinters.records.size(), print + 1);
        // The orientation must be the very first call of each job, ahead of any drawing.
        QCOMPARE(w.services.recordingPrinters.records.last()->calls.first(),
                 QStringLiteral("orientation ") + orientation);
    }
}

// noPrinter makes opening the printer fail with the error given below, and failOn names the device
// call that fails. printedSomething says whether pieces were recorded before the failure, which is
// true only when the failure comes at newPage, after a page has already been drawn.
void TestOutputController::printFailuresShowTheErrorBox_data() {
    QTest::addColumn<bool>("noPrinter");
    QTest::addColumn<QString>("failOn");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("printedSomething");
    QTest::newRow("no default printer")
        << true << QString() << QStringLiteral("Error: 1 There is no default printer.") << false;
    QTest::newRow("measuring") << false << QStringLiteral("measure")
                               << QStringLiteral("Error: 77 measure failed") << false;
    QTest::newRow("new page") << false << QStringLiteral("newPage")
                              << QStringLiteral("Error: 77 newPage failed") << true;
    QTest::newRow("orientation") << false << QStringLiteral("orientation")
                                 << QStringLiteral("Error: 77 orientation failed") << false;
}

void TestOutputController::printFailuresShowTheErrorBox() {
    QFETCH(bool, noPrinter);
    QFETCH(QString, failOn);
    QFETCH(QString, message);
    QFETCH(bool, printedSomething);
    Window w;
    // The 101 rows give the job enough content to need newPage, so the "new page" row has a call
    // to fail on.
    for (int r = 0; r <= 100; ++r)
        w.frm.grid().setText(r, 0, QStringLiteral("row %1").arg(r));
    if (noPrinter)
        w.services.recordingPrinters.openError =
            platform::Error{1, QStringLiteral("There is no default printer.")};
    // prepare is applied to the device that the print opens. In the no-printer row, failOn is
    // empty and opening fails before it could matter.
    w.services.recordingPrinters.prepare = [&](testsupport::RecordingPageDevice& d) { d.failOn = failOn; };
    // Landscape is chosen so that every print issues an orientation call. Without a chosen
    // orientation there is no such call, as printPrintsTheQueryOnScreen shows, and the
    // "orientation" row would have nothing to fail.
    w.frm.ui().mnuLandscape->trigger();
    bool busyWhileShown = false;
    // The callback records whether the wait cursor was still set when the error box appeared. The
    // box must show while busy, and the cursor must be cleared once it closes.
    w.services.scripted.onShown = [&](const platform::ScriptedDialogs::Shown&) {
        busyWhileShown =
            QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor;
    };

    w.frm.ui().mnuPrint->trigger();
    QCOMPARE(w.services.scripted.texts(), QStringList{message});
    QVERIFY(busyWhileShown);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    // Device checks apply only when opening succeeded. A failed job is released but not ended, and
    // its last call is the one that failed, so nothing else ran after the error.
    if (!noPrinter) {
        const auto& record = *w.services.recordingPrinters.records.first();
        QVERIFY(!record.ended);
        QVERIFY(record.released);
        QCOMPARE(!record.pieces.isEmpty(), printedSomething);
        QVERIFY(record.calls.last().startsWith(failOn));
    }
    // The window goes on: a later print works.
    w.services.recordingPrinters.openError.reset();
    w.services.recordingPrinters.prepare = {};
    w.frm.ui().mnuPrint->trigger();
    QVERIFY(w.services.recordingPrinters.records.last()->ended);
}

// Each row gives the menu entry, the address the browser should receive, and whether a stale
// sample file exists beforehand.
void TestOutputController::helpEntriesOpenTheirPages_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("sampleExists");
    QTest::newRow("Help Contents") << QStringLiteral("menHelpContents")
                                   << QStringLiteral(
                                          "http://www.harrowgate.com/software/quorvex/support?or=help")
                                   << false;
    QTest::newRow("About") << QStringLiteral("mnuAbout")
                           << QStringLiteral("http://www.harrowgate.com/software/quorvex?or=about") << false;
    QTest::newRow("Contact Us") << QStringLiteral("mnuContactUs")
                                << QStringLiteral("http://www.harrowgate.com/mail.html?sc=app") << true;
}

void TestOutputController::helpEntriesOpenTheirPages() {
    QFETCH(QString, entry);
    QFETCH(QString, address);
    QFETCH(bool, sampleExists);
    // The stale file is longer than the new page. Because the recorded content equals only the new
    // page, the lookup replaced the file rather than writing over part of it.
    if (sampleExists) {
        QFile old(samplePath());
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("an older file of the same name, longer than the page the lookup writes\n");
    }
    testsupport::TestServices services;
    app::FrmMain frm(services);
    QVERIFY(frm.startUp());
    // Help works while the window is still locked.
    frm.findChild<QAction*>(entry)->trigger();

    // The browser is started exactly once, with the recorded browser path, a space and the entry's
    // address.
    QCOMPARE(services.recordingBrowser.starts, QStringList{QStringLiteral("/recorded/browser ") + address});
    QCOMPARE(services.recordingBrowser.lookups.size(), 1);
    const auto& lookup = services.recordingBrowser.lookups.first();
    QCOMPARE(lookup.pageFile, samplePath());
    // The page existed while the browser was looked up and is deleted once the lookup is done.
    QVERIFY(lookup.existed);
    QCOMPARE(lookup.content, QByteArray("<html><body>Quorvex</body></html>\r\n"));
    QVERIFY(!QFile::exists(samplePath()));
    QVERIFY(services.scripted.shown().isEmpty());
}

// With found false no browser is associated, so nothing starts. With found true but startSucceeds
// false, one start is attempted, and a different title and text are shown.
void TestOutputController::browserFailuresWarnAndCleanUp_data() {
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("starts");
    QTest::newRow("no browser") << false << QStringLiteral("Could not find associated Browser")
                                << QStringLiteral("Browser Not Found") << 0;
    QTest::newRow("browser does not start")
        << true << QStringLiteral("Web Page not Opened") << QStringLiteral("URL Failed") << 1;
}

void TestOutputController::browserFailuresWarnAndCleanUp() {
    QFETCH(bool, found);
    QFETCH(QString, text);
    QFETCH(QString, title);
    QFETCH(int, starts);
    testsupport::TestServices services;
    services.recordingBrowser.found = found;
    // In the "no browser" row startSucceeds is never reached, because no start is attempted.
    services.recordingBrowser.startSucceeds = false;
    app::FrmMain frm(services);
    QVERIFY(frm.startUp());
    frm.ui().mnuAbout->trigger();

    QCOMPARE(services.scripted.shown().size(), 1);
    const auto& box = services.scripted.shown().first();
    QCOMPARE(box.text, text);
    QCOMPARE(box.title, title);
    // Both failures use the exclamation icon.
    QCOMPARE(box.icon, platform::MessageIcon::Exclamation);
    QCOMPARE(services.recordingBrowser.starts.size(), starts);
    // Even when the browser fails, the page was written before the lookup and removed afterwards.
    QVERIFY(services.recordingBrowser.lookups.first().existed);
    QVERIFY(!QFile::exists(samplePath()));
}

QTEST_MAIN(TestOutputController)
#include "tst_outputcontroller.moc"
