/*
 * Prints through a real default printer that writes PDF files into a folder named by an
 * environment variable, then checks the pages with command line tools. run starts a program and
 * returns its standard output only on a clean exit within 60 seconds. newPdf waits until the print
 * queue is empty and picks the single new file, and textLines counts the lines of text on a
 * rendered page. The second test expects the opposite setup, with no default printer, and checks
 * the error box.
 */
#include "app/frmmain.h"
#include "exec/gridmodel.h"
#include "platform/printerpagedevice.h"
#include "platform/textbox.h"
#include "support/testservices.h"

#include <QAction>
#include <QDir>
#include <QImage>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // A timeout, crash or non-zero exit gives an empty string, which callers treat as no result.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

QSet<QString> pdfsIn(const QString& folder) {
    QSet<QString> files;
    for (const QFileInfo& info : QDir(folder).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files))
        files.insert(info.absoluteFilePath());
    return files;
}

// A PDF that was not there before, once the scheduler has no job left to run.
QString newPdf(const QString& folder, const QSet<QString>& before) {
    // lpstat -o lists pending jobs; any output means printing is still going on, so no file is
    // picked yet.
    if (!run(QStringLiteral("lpstat"), {QStringLiteral("-o")}).trimmed().isEmpty())
        return {};
    const QSet<QString> added = pdfsIn(folder) - before;
    // Either no new PDF or more than one counts as not found.
    return added.size() == 1 ? *added.begin() : QString();
}

// The lines of text on a rendered page: bands of rows with ink, white rows between them.
int textLines(const QString& png) {
    const QImage image = QImage(png).convertToFormat(QImage::Format_Grayscale8);
    int bands = 0;
    bool previousInked = false;
    for (int y = 0; y < image.height(); ++y) {
        const uchar* row = image.constScanLine(y);
        bool inked = false;
        // A row counts as inked if any pixel is darker than mid grey, below 128 of 255.
        for (int x = 0; x < image.width() && !inked; ++x)
            inked = row[x] < 128;
        // A band starts where an inked row follows a white one, so each line of text counts once
        // however tall it is.
        if (inked && !previousInked)
            ++bands;
        previousInked = inked;
    }
    return bands;
}

} // namespace

class TestRealPrinter : public QObject {
    Q_OBJECT
private slots:
    void printsTheQueryOnTwoPages();
    void noDefaultPrinterShowsTheErrorBox();
};

void TestRealPrinter::printsTheQueryOnTwoPages() {
    const QString pdfFolder = qEnvironmentVariable("QUORVEX_PDF_DIR");
    QVERIFY2(!pdfFolder.isEmpty() && !QPrinterInfo::defaultPrinter().isNull(),
             "needs the PDF printer that scripts/test sets up");
    const QSet<QString> before = pdfsIn(pdfFolder);

    testsupport::TestServices services;
    platform::DefaultPrinterSource defaultPrinter;
    services.printers = &defaultPrinter;
    app::FrmMain frm(services);
    QVERIFY(frm.startUp());
    frm.enableButtons();
    frm.ui().txtSQL->setText(QStringLiteral("SELECT Name, City, Id\r\nFROM Customers"));
    exec::GridModel& grid = frm.grid();
    grid.setCols(3);
    grid.setText(0, 0, QStringLiteral("Name"));
    grid.setText(0, 1, QStringLiteral("City"));
    grid.setText(0, 2, QStringLiteral("Id"));
    for (int r = 1; r <= 100; ++r) {
        grid.setText(r, 0, QStringLiteral("Customer%1").arg(r));
        grid.setText(r, 1, QStringLiteral("Town%1").arg(r));
        grid.setText(r, 2, QString::number(r));
    }
    frm.ui().mnuPrint->trigger();
    QCOMPARE(services.scripted.texts(), QStringList{});

    QString pdf;
    // Polls for up to 120 seconds until the print job has produced its file.
    QTRY_VERIFY_WITH_TIMEOUT(!(pdf = newPdf(pdfFolder, before)).isEmpty(), 120000);
    const auto pages =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(run(QStringLiteral("pdfinfo"), {pdf}));
    QVERIFY2(pages.hasMatch(), qPrintable(pdf));
    // The heading row plus 100 data rows need two pages.
    QCOMPARE(pages.captured(1).toInt(), 2);

    // The text of the PDF printer's files cannot be read back (its fonts come out without a
    // text mapping), so the pages are rendered and their lines counted. Page one: the two
    // titles, the two SQL lines, the heading and rows 1 to 80; page two: the heading again
    // and rows 81 to 100.
    QTemporaryDir renders;
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-gray"),
                                     QStringLiteral("-png"), pdf, renders.filePath(QStringLiteral("page"))});
    const QStringList pngs =
        QDir(renders.path()).entryList({QStringLiteral("page*.png")}, QDir::Files, QDir::Name);
    QCOMPARE(pngs.size(), 2);
    // Page one: 2 titles + 2 SQL lines + heading + 80 rows = 85. Page two: heading + 20 rows = 21.
    QCOMPARE(textLines(renders.filePath(pngs[0])), 85);
    QCOMPARE(textLines(renders.filePath(pngs[1])), 21);

    QFile::remove(pdf);
}

void TestRealPrinter::noDefaultPrinterShowsTheErrorBox() {
    QVERIFY2(QPrinterInfo::defaultPrinter().isNull(), "runs where CUPS has no default printer");
    testsupport::TestServices services;
    platform::DefaultPrinterSource defaultPrinter;
    services.printers = &defaultPrinter;
    app::FrmMain frm(services);
    QVERIFY(frm.startUp());
    frm.enableButtons();
    frm.ui().mnuPrint->trigger();
    QCOMPARE(services.scripted.texts(), QStringList{QStringLiteral("Error: 1 There is no default printer.")});
    // The error leaves the window open.
    QVERIFY(frm.isVisible());
}

QTEST_MAIN(TestRealPrinter)
#include "tst_realprinter.moc"
