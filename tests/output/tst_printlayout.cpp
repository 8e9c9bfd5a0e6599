/*
 * Checks output::printQuery against a recording page device: the exact order of device calls for a
 * small print, the SQL lines between the two titles, how table rows fall on pages, where columns
 * are placed, which face texts are measured in, the column limit, and stopping at the first
 * failing call. Each test prints through print, which hands the device a fresh PageRecord and lets
 * the test set widths or a failure first. The lines helper turns the record's pieces into one
 * string per printed line, and tableLines, heading, dataLine and emptyLine cut or build expected
 * strings in that same form.
 */
#include "exec/gridmodel.h"
#include "output/printlayout.h"
#include "support/recordingpagedevice.h"

#include <QTest>

using testsupport::PageRecord;
using testsupport::RecordingPageDevice;

namespace {

// The fonts as PageRecord::Font::toString writes them: face, points, then b, i, u for bold, italic
// and underline; body text is plain 8, titles are 10 with all three flags.
const QString kPlain8 = QStringLiteral("Times New Roman 8");
const QString kTitle10 = QStringLiteral("Times New Roman 10 b i u");

// The record is shared, so it outlives the RecordingPageDevice that print creates and destroys; a
// new Printout starts with an empty record and a success status.
struct Printout {
    std::shared_ptr<PageRecord> record = std::make_shared<PageRecord>();
    platform::Status status = platform::success();
};

// prepare runs on the device before printing, which is where a test sets widthOf, failOn or
// failAfter.
Printout print(const QString& sql, const exec::GridModel& grid,
               const std::function<void(RecordingPageDevice&)>& prepare = {}) {
    Printout out;
    RecordingPageDevice device(out.record);
    if (prepare)
        prepare(device);
    out.status = output::printQuery(device, sql, grid);
    return out;
}

// The lines of the document, one string per line: "p<page> ", its texts each as "<x>:<text>"
// joined by "|", then " [font at the line's end]". An empty line reads "p1  [font]".
QStringList lines(const PageRecord& record) {
    QStringList result;
    QStringList texts;
    // A piece that only ends a line adds no text, so a blank line has nothing between "p1 " and "
    // [", while an empty cell text that does not end the line still shows as "<x>:".
    for (const PageRecord::Piece& piece : record.pieces) {
        if (!piece.text.isEmpty() || !piece.endsLine)
            texts << QStringLiteral("%1:%2").arg(piece.x).arg(piece.text);
        // The page and font come from the piece that ends the line, so they are the font left at
        // the line's end, not the one its texts were printed in.
        if (piece.endsLine) {
            result << QStringLiteral("p%1 %2 [%3]")
                          .arg(piece.page)
                          .arg(texts.join(u'|'))
                          .arg(piece.font.toString());
            texts.clear();
        }
    }
    return result;
}

// The lines after "Query Results" and the empty line below it.
QStringList tableLines(const PageRecord& record) {
    const QStringList all = lines(record);
    // The +2 skips the title and the blank line under it; a missing title gives a one-item list
    // that fails every comparison.
    const qsizetype title = all.indexOf(QStringLiteral("p1 400:Query Results [%1]").arg(kTitle10));
    return title < 0 ? QStringList{QStringLiteral("no results title")} : all.mid(title + 2);
}

// A grid of the given columns whose heading row reads h0, h1, ... and whose listed rows
// read r<row>c<col>.
std::unique_ptr<exec::GridModel> grid(int cols, const QList<int>& filledRows) {
    auto g = std::make_unique<exec::GridModel>();
    g->setCols(cols);
    // Heading texts go in row 0; each listed row is filled in every column, and rows not listed
    // stay empty.
    for (int c = 0; c < cols; ++c)
        g->setText(0, c, QStringLiteral("h%1").arg(c));
    for (int r : filledRows)
        for (int c = 0; c < cols; ++c)
            g->setText(r, c, QStringLiteral("r%1c%2").arg(r).arg(c));
    return g;
}

// Both ends are included, so range(1, 30) gives 30 rows; first above last gives an empty list.
QList<int> range(int first, int last) {
    QList<int> rows;
    for (int r = first; r <= last; ++r)
        rows << r;
    return rows;
}

// Column positions with the recording device's widths: 100 twips a character, so "h0" is
// 200 wide (column 300) and "r10c1" 500 (column 750).
QString heading(int page, const QList<double>& positions) {
    QStringList texts;
    for (int c = 0; c < positions.size(); ++c)
        texts << QStringLiteral("%1:h%2").arg(positions[c]).arg(c);
    // Heading texts are printed bold and underlined, but the line ends after both are switched
    // off, so the bracket shows plain 8.
    return QStringLiteral("p%1 %2 [%3]").arg(page).arg(texts.join(u'|')).arg(kPlain8);
}

// Same form as heading, with "r<row>c<col>" in each column, as the grid helper fills it.
QString dataLine(int page, int row, const QList<double>& positions) {
    QStringList texts;
    for (int c = 0; c < positions.size(); ++c)
        texts << QStringLiteral("%1:r%2c%3").arg(positions[c]).arg(row).arg(c);
    return QStringLiteral("p%1 %2 [%3]").arg(page).arg(texts.join(u'|')).arg(kPlain8);
}

// Two blanks: one after the page and one left by the empty join of no texts.
QString emptyLine(int page) {
    return QStringLiteral("p%1  [%2]").arg(page).arg(kPlain8);
}

} // namespace

class TestPrintLayout : public QObject {
    Q_OBJECT
private slots:
    void wholeDocumentInOrder();
    void sqlTextLines_data();
    void sqlTextLines();
    void tableRowsAndPages_data();
    void tableRowsAndPages();
    void columnPositions_data();
    void columnPositions();
    void measuresInTheDevicesFaceBeforeNamingItsOwn();
    void printsColumnsUpTo50Only();
    void stopsAtTheFirstFailure_data();
    void stopsAtTheFirstFailure();
};

// One column, one data row and the default widths of 100 twips a character give the full call list
// of a print, from first measurement to endDoc.
void TestPrintLayout::wholeDocumentInOrder() {
    exec::GridModel g;
    g.setCols(1);
    g.setText(0, 0, QStringLiteral("H"));
    g.setText(1, 0, QStringLiteral("v"));
    const Printout out = print(QStringLiteral("SELECT 1"), g);
    QVERIFY(out.status.ok());
    const QStringList expected{
        QStringLiteral("size 8"), QStringLiteral("measure H"), QStringLiteral("measure v"),
        // Title.
        QStringLiteral("fontName Times New Roman"), QStringLiteral("size 10"), QStringLiteral("bold on"),
        QStringLiteral("underline on"), QStringLiteral("italic on"), QStringLiteral("x 400"),
        QStringLiteral("line SQL Query"), QStringLiteral("line"),
        // SQL text.
        QStringLiteral("italic off"), QStringLiteral("bold off"), QStringLiteral("underline off"),
        QStringLiteral("size 8"), QStringLiteral("x 800"), QStringLiteral("line SELECT 1"),
        QStringLiteral("line"),
        // Results title.
        QStringLiteral("size 10"), QStringLiteral("italic on"), QStringLiteral("underline on"),
        QStringLiteral("bold on"), QStringLiteral("x 400"), QStringLiteral("line Query Results"),
        QStringLiteral("italic off"), QStringLiteral("line"),
        // Heading line: "H" measures 100, so the column is 300 wide.
        QStringLiteral("size 8"), QStringLiteral("bold on"), QStringLiteral("underline on"),
        QStringLiteral("x 800"), QStringLiteral("text H"), QStringLiteral("bold off"),
        QStringLiteral("underline off"), QStringLiteral("line"),
        // Data line.
        QStringLiteral("x 800"), QStringLiteral("text v"), QStringLiteral("line"), QStringLiteral("endDoc")};
    QCOMPARE(out.record->calls, expected);
    QVERIFY(out.record->ended);

    // The heading is bold and underlined while it is printed, plain once the line ends.
    const PageRecord::Piece& headingText = out.record->pieces[6];
    QCOMPARE(headingText.text, QStringLiteral("H"));
    // Italic was switched off before the blank line under the results title, so the heading keeps
    // only bold and underline.
    QCOMPARE(headingText.font.toString(), QStringLiteral("Times New Roman 8 b u"));
}

void TestPrintLayout::sqlTextLines_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("expected"); // the lines between the two titles
    // The blank line under the first title still ends in the title font, since the font changes
    // only after it; the blank line closing the SQL text ends in plain 8.
    const QString titleBlank = QStringLiteral("p1  [%1]").arg(kTitle10);
    const QString blank = QStringLiteral("p1  [%1]").arg(kPlain8);
    const auto text = [](const QString& t) { return QStringLiteral("p1 800:%1 [%2]").arg(t, kPlain8); };
    QTest::newRow("three lines") << QStringLiteral("SELECT *\r\nFROM T\r\nWHERE a = 1")
                                 << QStringList{titleBlank, text(QStringLiteral("SELECT *")),
                                                text(QStringLiteral("FROM T")),
                                                text(QStringLiteral("WHERE a = 1")), blank};
    QTest::newRow("ends with a line break")
        << QStringLiteral("SELECT *\r\nFROM T\r\n")
        << QStringList{titleBlank, text(QStringLiteral("SELECT *")), text(QStringLiteral("FROM T")), blank};
    QTest::newRow("empty") << QString() << QStringList{titleBlank, blank};
    QTest::newRow("blank line inside")
        << QStringLiteral("a\r\n\r\nb")
        << QStringList{titleBlank, text(QStringLiteral("a")), blank, text(QStringLiteral("b")), blank};
    // A lone LF splits the line and a lone CR is dropped: "a\nb\rc" prints "a" and "bc".
    QTest::newRow("lone line feed breaks, lone return vanishes")
        << QStringLiteral("a\nb\rc")
        << QStringList{titleBlank, text(QStringLiteral("a")), text(QStringLiteral("bc")), blank};
    QTest::newRow("long line is not wrapped")
        << QString(300, u'x') << QStringList{titleBlank, text(QString(300, u'x')), blank};
}

void TestPrintLayout::sqlTextLines() {
    QFETCH(QString, sql);
    QFETCH(QStringList, expected);
    exec::GridModel g;
    const Printout out = print(sql, g);
    QVERIFY(out.status.ok());
    const QStringList all = lines(*out.record);
    QCOMPARE(all.first(), QStringLiteral("p1 400:SQL Query [%1]").arg(kTitle10));
    const qsizetype results = all.indexOf(QStringLiteral("p1 400:Query Results [%1]").arg(kTitle10));
    QVERIFY(results > 0);
    // Everything between the first title at index 0 and the results title.
    QCOMPARE(all.mid(1, results - 1), expected);
}

void TestPrintLayout::tableRowsAndPages_data() {
    QTest::addColumn<QList<int>>("filledRows");
    QTest::addColumn<QStringList>("expected");
    // At 100 twips a character "r10c0" measures 500 and the column is 750 wide, so the second
    // column starts at 800 + 750 = 1550; with the heading only, "h0" measures 200 and gives 800 +
    // 300 = 1100.
    const QList<double> cols{800, 1550}; // "r10c0" and wider measure 500 or more: 750 wide

    QTest::newRow("heading only") << QList<int>{} << QStringList{heading(1, {800, 1100})};

    QStringList thirty{heading(1, cols)};
    for (int r = 1; r <= 30; ++r)
        thirty << dataLine(1, r, cols);
    QTest::newRow("30 rows, one page") << range(1, 30) << thirty;

    QStringList hundred{heading(1, cols)};
    for (int r = 1; r <= 80; ++r)
        hundred << dataLine(1, r, cols);
    // The page breaks after row 80: page 2 opens with two blank lines, the heading again and a
    // blank line before row 81.
    hundred << emptyLine(2) << emptyLine(2) << heading(2, cols) << emptyLine(2);
    for (int r = 81; r <= 100; ++r)
        hundred << dataLine(2, r, cols);
    QTest::newRow("100 rows break after row 80") << range(1, 100) << hundred;

    QStringList eighty{heading(1, cols)};
    for (int r = 1; r <= 80; ++r)
        eighty << dataLine(1, r, cols);
    eighty << emptyLine(2) << emptyLine(2) << heading(2, cols) << emptyLine(2);
    // Exactly 80 rows still leave the page-2 blank lines and heading behind.
    QTest::newRow("80 rows still break") << range(1, 80) << eighty;

    const QList<double> gapCols{800, 1550};
    QStringList gaps{heading(1, gapCols)};
    for (int r : {1, 2, 3})
        gaps << dataLine(1, r, gapCols);
    // Empty rows between filled ones print an empty text at each column's position; rows after the
    // last filled one print nothing, as the 30-row case shows.
    for (int r = 4; r <= 9; ++r)
        gaps << QStringLiteral("p1 800:|1550: [%1]").arg(kPlain8);
    gaps << dataLine(1, 10, gapCols);
    QTest::newRow("empty rows between filled ones") << QList<int>{1, 2, 3, 10} << gaps;
}

void TestPrintLayout::tableRowsAndPages() {
    QFETCH(QList<int>, filledRows);
    QFETCH(QStringList, expected);
    const auto g = grid(2, filledRows);
    const Printout out = print(QStringLiteral("SELECT *"), *g);
    QVERIFY(out.status.ok());
    QCOMPARE(tableLines(*out.record), expected);
    QCOMPARE(out.record->calls.last(), QStringLiteral("endDoc"));
}

void TestPrintLayout::columnPositions_data() {
    QTest::addColumn<QList<double>>("widest"); // the widest text of each column, in twips
    QTest::addColumn<QList<double>>("positions");
    QTest::newRow("100, 1000, 2000, 9000")
        << QList<double>{100, 1000, 2000, 9000} << QList<double>{800, 1100, 2350, 4350};
    QTest::newRow("edges of the rules")
        << QList<double>{0, 199, 799, 800, 1499, 1500, 6000, 6001}
        << QList<double>{800, 1100, 1400, 2598.5, 3598.5, 5472.25, 6972.25, 12972.25};
}

void TestPrintLayout::columnPositions() {
    QFETCH(QList<double>, widest);
    QFETCH(QList<double>, positions);
    exec::GridModel g;
    g.setCols(int(widest.size()));
    QHash<QString, double> widths;
    for (int c = 0; c < widest.size(); ++c) {
        // The widest text sits in a data row; a wider one in row 81 is not measured.
        g.setText(0, c, QStringLiteral("h%1").arg(c));
        // The heading measures half the widest, so the text in row 80, the last measured row, sets
        // the width.
        widths[QStringLiteral("h%1").arg(c)] = widest[c] / 2;
        if (widest[c] > 0) {
            g.setText(80, c, QStringLiteral("wide%1").arg(c));
            widths[QStringLiteral("wide%1").arg(c)] = widest[c];
        } else {
            // With a widest of 0 the heading is cleared, so nothing in the column measures above
            // 0.
            g.setText(0, c, QString());
        }
        g.setText(81, c, QStringLiteral("wider%1").arg(c));
        widths[QStringLiteral("wider%1").arg(c)] = 50000;
    }
    const Printout out = print({}, g, [&](RecordingPageDevice& d) {
        // Texts missing from the table measure 0.
        d.widthOf = [&](const QString& t) { return widths.value(t, 0); };
    });
    QVERIFY(out.status.ok());
    QList<double> headingX;
    for (const PageRecord::Piece& piece : out.record->pieces)
        if (piece.page == 1 && piece.font.bold && piece.font.points == 8)
            headingX << piece.x;
    QCOMPARE(headingX, positions);
    // Row 81 is not measured, so its 50000-wide text never widens a column.
    QVERIFY(!out.record->calls.contains(QStringLiteral("measure wider0")));
}

void TestPrintLayout::measuresInTheDevicesFaceBeforeNamingItsOwn() {
    const auto g = grid(3, {1, 2});
    const Printout out = print(QStringLiteral("SELECT *"), *g);
    // Three headings and six cells make nine measurements, all in the device's fresh face at 8
    // points, before the print names its own face.
    QCOMPARE(out.record->measuredIn.size(), 9);
    for (const PageRecord::Font& font : out.record->measuredIn)
        QCOMPARE(font.toString(), QStringLiteral("%1 8").arg(QLatin1String(RecordingPageDevice::kFreshFace)));
    const qsizetype lastMeasure = out.record->calls.lastIndexOf(QStringLiteral("measure r2c2"));
    // The face is named right after the last measurement, the last cell of the last row.
    QCOMPARE(out.record->calls.indexOf(QStringLiteral("fontName Times New Roman")), lastMeasure + 1);
}

void TestPrintLayout::printsColumnsUpTo50Only() {
    const auto g = grid(60, {1});
    const Printout out = print({}, *g);
    QVERIFY(out.status.ok());
    const QStringList table = tableLines(*out.record);
    // Row 1 is the last filled row, so the table is the heading and one data line.
    QCOMPARE(table.size(), 2);
    QVERIFY(table[0].contains(QStringLiteral(":h50 [")));
    // Fifty separators join 51 texts, columns 0 to 50; "r1c50" is still measured and nothing of
    // column 51 or beyond appears in any call.
    QCOMPARE(table[0].count(u'|'), 50);
    QCOMPARE(table[1].count(u'|'), 50);
    QVERIFY(out.record->calls.contains(QStringLiteral("measure r1c50")));
    for (const QString& call : out.record->calls)
        QVERIFY2(!call.contains(QStringLiteral("c51")) && !call.contains(QStringLiteral("h59")),
                 qPrintable(call));
}

void TestPrintLayout::stopsAtTheFirstFailure_data() {
    QTest::addColumn<QString>("operation");
    // after counts the calls of that kind that succeed before one fails; "fifth line" with 4 fails
    // the fifth line printed.
    QTest::addColumn<int>("after");
    QTest::newRow("first measurement") << QStringLiteral("measure") << 0;
    QTest::newRow("naming the face") << QStringLiteral("fontName") << 0;
    QTest::newRow("fifth line") << QStringLiteral("line") << 4;
    QTest::newRow("a cell text") << QStringLiteral("text") << 30;
    QTest::newRow("new page") << QStringLiteral("newPage") << 0;
    QTest::newRow("ending the document") << QStringLiteral("endDoc") << 0;
}

void TestPrintLayout::stopsAtTheFirstFailure() {
    QFETCH(QString, operation);
    QFETCH(int, after);
    const auto g = grid(2, range(1, 100));
    const Printout out = print(QStringLiteral("SELECT *"), *g, [&](RecordingPageDevice& d) {
        d.failOn = operation;
        d.failAfter = after;
    });
    QVERIFY(!out.status.ok());
    // The device's error number and description reach the caller unchanged.
    QCOMPARE(out.status.error().number, RecordingPageDevice::failure(operation).number);
    QCOMPARE(out.status.error().description, RecordingPageDevice::failure(operation).description);
    // Nothing is done after the failing call, and the document is not ended by the print.
    QVERIFY(out.record->calls.last().startsWith(operation));
    // The failing call is the last one, and there are after + 1 calls of its kind, the failing one
    // included.
    QCOMPARE(out.record->calls.filter(QRegularExpression(QStringLiteral("^%1").arg(operation))).size(),
             after + 1);
    // Even when endDoc itself fails, the record must not count the document as ended.
    QVERIFY(!out.record->ended);
}

QTEST_MAIN(TestPrintLayout)
#include "tst_printlayout.moc"
