/*
 * Tests for PrinterPageDevice that print through a PDF printer and then read the file back with
 * the pdftotext and pdfinfo command-line tools to check where the text landed, how pages break,
 * the page orientation and which face a fresh device uses. run starts a tool and returns its
 * standard output, words turns the -bbox output into positioned words with page numbers, and find
 * picks one of those words by its text. PdfDevice sets up an A4 PDF printer in a temporary folder
 * and hands it to the device. Each test prints, then calls endDoc or destroys the device, and only
 * then reads the file.
 */
#include "platform/printerpagedevice.h"

#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// One word from the pdftotext box output; page counts from 1, and a default Word with empty text
// and page 0 is what find returns for a word that is not there.
struct Word {
    QString text;
    double xMin = 0, yMin = 0, xMax = 0;
    int page = 0;
};

// Returns an empty string when the program cannot be started, does not finish within 60 seconds or
// exits non-zero, so callers see no words or a page count of -1 instead of an error.
QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

int pageCount(const QString& pdf) {
    // Returns -1 when pdfinfo fails or prints no Pages line.
    const auto match =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(run(QStringLiteral("pdfinfo"), {pdf}));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// The words of the document with their boxes in points, from the top left of the page.
QList<Word> words(const QString& pdf) {
    const QString html =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    QList<Word> result;
    int page = 0;
    // Page tags and word elements are matched by one pattern in a single pass in document order,
    // so each word gets the number of page tags seen before it; a word after the second page tag
    // gets page 2. Only xMin, yMin and xMax are captured, and [^>]* skips the rest of the word
    // tag's attributes.
    static const QRegularExpression token(QStringLiteral(
        "<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\"[^>]*>([^<]*)</word>"));
    for (auto it = token.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QStringLiteral("<page"))) {
            ++page;
            continue;
        }
        result << Word{m.captured(4), m.captured(1).toDouble(), m.captured(2).toDouble(),
                       m.captured(3).toDouble(), page};
    }
    return result;
}

// Returns the first word with exactly this text, or a default Word if there is none.
Word find(const QList<Word>& all, const QString& text) {
    for (const Word& w : all)
        if (w.text == text)
            return w;
    return {};
}

// A device printing into a PDF file on A4 paper.
struct PdfDevice {
    QTemporaryDir dir;
    // Declared after dir so that dir already exists when the path is built from it; members are
    // initialised in declaration order.
    QString path = dir.filePath(QStringLiteral("out.pdf"));
    // Declared after dir, so the device is destroyed first and can finish the file while the
    // temporary folder still exists.
    std::unique_ptr<platform::PrinterPageDevice> device;
    PdfDevice() {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(path);
        printer->setPageSize(QPageSize(QPageSize::A4));
        device = std::make_unique<platform::PrinterPageDevice>(std::move(printer));
    }
};

} // namespace

class TestPrinterPageDevice : public QObject {
    Q_OBJECT
private slots:
    void placesTextWhereItIsTold();
    void newPagesAndFullPages();
    void landscapeAppliesToTheNextDocument();
    void releasedDeviceSendsWhatWasPrinted();
    void freshDeviceUsesThePrintFace();
};

void TestPrinterPageDevice::placesTextWhereItIsTold() {
    PdfDevice pdf;
    auto& d = *pdf.device;
    QVERIFY(d.setFontSize(12).ok());
    QVERIFY(d.setCurrentX(0).ok());
    QVERIFY(d.printText(QStringLiteral("Alpha")).ok());
    QVERIFY(d.setCurrentX(1440).ok());
    QVERIFY(d.printLine(QStringLiteral("Bravo")).ok());
    QVERIFY(d.printText(QStringLiteral("Charlie")).ok());
    QVERIFY(d.printText(QStringLiteral(" Delta")).ok());
    QVERIFY(d.printLine(QString()).ok());
    QVERIFY(d.printLine(QString()).ok());
    QVERIFY(d.printLine(QStringLiteral("Echo")).ok());
    // Widths come from the device in twips and are read before endDoc; dividing by 20 turns them
    // into points, as 1440 twips are 72 points.
    const double charlieWidth = *d.textWidth(QStringLiteral("Charlie"));
    const double blankWidth = *d.textWidth(QStringLiteral(" "));
    QVERIFY(d.endDoc().ok());

    const QList<Word> all = words(pdf.path);
    const Word alpha = find(all, QStringLiteral("Alpha")), bravo = find(all, QStringLiteral("Bravo")),
               charlie = find(all, QStringLiteral("Charlie")), delta = find(all, QStringLiteral("Delta")),
               echo = find(all, QStringLiteral("Echo"));
    QCOMPARE(all.size(), 5);
    // 1440 twips are 72 points; a text that stays on the line moves the position to its end.
    QVERIFY(qAbs(bravo.xMin - alpha.xMin - 72) < 0.5);
    QVERIFY(qAbs(bravo.yMin - alpha.yMin) < 0.5);
    QVERIFY(qAbs(charlie.xMin - alpha.xMin) < 0.5);
    // pdftotext splits " Delta" off as its own word, so Delta starts after Charlie's width plus
    // one blank's width, in points.
    QVERIFY(qAbs(delta.xMin - charlie.xMin - (charlieWidth + blankWidth) / 20) < 1);
    QVERIFY(qAbs(charlieWidth / 20 - (charlie.xMax - charlie.xMin)) < 1);
    // Lines go down by one line height each, empty ones included.
    const double lineHeight = charlie.yMin - alpha.yMin;
    // For 12 point text, the line step is expected to be more than 12 and less than 18 points.
    QVERIFY(lineHeight > 12 && lineHeight < 18);
    // The first empty printLine ends the Charlie Delta line and the second prints a blank line, so
    // Echo sits two line heights below Charlie.
    QVERIFY(qAbs(echo.yMin - charlie.yMin - 2 * lineHeight) < 0.5);
}

void TestPrinterPageDevice::newPagesAndFullPages() {
    PdfDevice pdf;
    auto& d = *pdf.device;
    QVERIFY(d.printLine(QStringLiteral("first")).ok());
    QVERIFY(d.newPage().ok());
    // More lines than a page holds run on to further pages; none is lost.
    for (int i = 1; i <= 200; ++i)
        QVERIFY(d.printLine(QStringLiteral("line%1").arg(i)).ok());
    QVERIFY(d.endDoc().ok());

    const QList<Word> all = words(pdf.path);
    // 1 word for "first" plus 200 for the numbered lines.
    QCOMPARE(all.size(), 201);
    QCOMPARE(find(all, QStringLiteral("first")).page, 1);
    QCOMPARE(find(all, QStringLiteral("line1")).page, 2);
    // The page with "first" plus at least three pages for the 200 lines.
    QVERIFY(pageCount(pdf.path) >= 4);
    QCOMPARE(find(all, QStringLiteral("line200")).page, pageCount(pdf.path));
    for (int i = 1; i < 200; ++i) {
        const Word a = find(all, QStringLiteral("line%1").arg(i)),
                   b = find(all, QStringLiteral("line%1").arg(i + 1));
        // Each line lands either lower on the same page or on the very next page, so no line is
        // lost or printed out of order.
        QVERIFY(b.page == a.page + 1 || (b.page == a.page && b.yMin > a.yMin));
    }
}

void TestPrinterPageDevice::landscapeAppliesToTheNextDocument() {
    PdfDevice pdf;
    // Orientation is set before anything is printed, so it applies to the document that is then
    // produced.
    QVERIFY(pdf.device->setOrientation(platform::PageOrientation::Landscape).ok());
    QVERIFY(pdf.device->printLine(QStringLiteral("wide")).ok());
    QVERIFY(pdf.device->endDoc().ok());
    const auto size = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)"))
                          .match(run(QStringLiteral("pdfinfo"), {pdf.path}));
    QVERIFY(size.hasMatch());
    // In landscape the page's width is larger than its height.
    QVERIFY(size.captured(1).toDouble() > size.captured(2).toDouble());
}

void TestPrinterPageDevice::releasedDeviceSendsWhatWasPrinted() {
    PdfDevice pdf;
    QVERIFY(pdf.device->printLine(QStringLiteral("one")).ok());
    QVERIFY(pdf.device->newPage().ok());
    QVERIFY(pdf.device->printLine(QStringLiteral("two")).ok());
    // Destroying the device without endDoc is expected to finish the file with both pages.
    pdf.device.reset();
    QCOMPARE(pageCount(pdf.path), 2);
    QCOMPARE(find(words(pdf.path), QStringLiteral("two")).page, 2);
}

void TestPrinterPageDevice::freshDeviceUsesThePrintFace() {
    // Three separate devices, so a face set on one cannot affect the others.
    PdfDevice fresh, named, other;
    const QString sample = QStringLiteral("Quorvex 1234567890 Results");
    QVERIFY(named.device->setFontName(QStringLiteral("Times New Roman")).ok());
    QVERIFY(other.device->setFontName(QStringLiteral("DejaVu Sans Mono")).ok());
    for (auto* d : {fresh.device.get(), named.device.get(), other.device.get()})
        QVERIFY(d->setFontSize(8).ok());
    // A fresh device measures the sample exactly as the device with the face set on named does,
    // while other's face gives a different width.
    QCOMPARE(*fresh.device->textWidth(sample), *named.device->textWidth(sample));
    QVERIFY(*other.device->textWidth(sample) != *named.device->textWidth(sample));
}

QTEST_MAIN(TestPrinterPageDevice)
#include "tst_printerpagedevice.moc"
