/*
 * Checks the SQL highlighting in two layers. The first is `sqlTokens`, which splits one line into
 * typed ranges, given whether a block comment is open when the line starts, and reports whether
 * one is still open at its end. The second is `SqlHighlighter`, which carries that open-comment
 * state from block to block of a document and puts its formats into each block's layout. The
 * helpers turn token lists and layout ranges into strings such as "K:SELECT ¦ N:1" so that each
 * case compares as one string. Further tests check the keyword list, the colours of `sqlFormats`
 * on several palettes, and the highlighting in `FrmView`.
 */
#include "compose/palettes.h"
#include "output/frmview.h"
#include "output/sqlhighlighter.h"
#include "output/sqltokens.h"

#include <QApplication>
#include <QPalette>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <cmath>

using output::SqlTokenKind;

namespace {

// Maps each token kind to the letter used in expected strings. `Comment` breaks out of the switch
// and shares the final return, so any value the switch does not name also reads as "C".
QString kindLetter(SqlTokenKind kind) {
    switch (kind) {
    case SqlTokenKind::Keyword:
        return QStringLiteral("K");
    case SqlTokenKind::String:
        return QStringLiteral("S");
    case SqlTokenKind::QuotedName:
        return QStringLiteral("Q");
    case SqlTokenKind::Number:
        return QStringLiteral("N");
    case SqlTokenKind::Comment:
        break;
    }
    return QStringLiteral("C");
}

// The tokens as "K:SELECT ¦ N:100", each with its kind and its text.
QString describe(const QString& line, const std::vector<output::SqlToken>& tokens) {
    // Each token's `start` and `length` index `line` in UTF-16 units through `mid`. No tokens
    // gives an empty string, which compares equal to the `QString()` that some rows expect.
    QStringList parts;
    for (const auto& t : tokens)
        parts << kindLetter(t.kind) + QLatin1Char(':') + line.mid(t.start, t.length);
    return parts.join(QStringLiteral(" ¦ "));
}

// The styled ranges of a block as "K:FROM ¦ C:/* x", kinds told apart by their formats.
QString describeBlock(const QTextBlock& block, const std::array<QTextCharFormat, 5>& formats) {
    QStringList parts;
    // Reads the ranges the highlighter put into the block's layout, not the document's character
    // formats.
    for (const QTextLayout::FormatRange& range : block.layout()->formats()) {
        QString letter = QStringLiteral("?");
        // A range is matched against all five formats, and the last equal one wins. A range that
        // matches none keeps "?". Index `k` is cast to a kind, so the array must be ordered by
        // kind value, as the indexing in `stylesReadWellOnEveryPalette` also assumes.
        for (std::size_t k = 0; k < formats.size(); ++k)
            if (range.format == formats[k])
                letter = kindLetter(SqlTokenKind(k));
        parts << letter + QLatin1Char(':') + block.text().mid(range.start, range.length);
    }
    return parts.join(QStringLiteral(" ¦ "));
}

double luminance(const QColor& c) {
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// Contrast ratio, from 1 to 21. White on black is (1.0 + 0.05) / (0.0 + 0.05) = 21.
double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Sets only the five roles the highlighter tests touch; the rest keep their defaults. The
// placeholder is a `QColor`, so it can carry alpha.
QPalette palette(const char* base, const char* text, const char* link, const char* visited,
                 const QColor& placeholder) {
    QPalette p;
    p.setColor(QPalette::Base, QColor::fromString(QLatin1String(base)));
    p.setColor(QPalette::Text, QColor::fromString(QLatin1String(text)));
    p.setColor(QPalette::Link, QColor::fromString(QLatin1String(link)));
    p.setColor(QPalette::LinkVisited, QColor::fromString(QLatin1String(visited)));
    p.setColor(QPalette::PlaceholderText, placeholder);
    return p;
}

} // namespace

class TestSqlHighlighter : public QObject {
    Q_OBJECT
private slots:
    void tokensOfALine_data();
    void tokensOfALine();
    void keywordsAreThePalettesWordsInAnyCase();
    void onlyBlockCommentsRunAcrossLines();
    void stylesReadWellOnEveryPalette_data();
    void stylesReadWellOnEveryPalette();
    void viewWindowIsHighlightedWhenAsked();
};

// The columns are the line, whether a block comment is open as it starts, the expected tokens, and
// whether a block comment is still open at its end.
void TestSqlHighlighter::tokensOfALine_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("inComment");
    QTest::addColumn<QString>("tokens");
    QTest::addColumn<bool>("endsInComment");

    QTest::newRow("composed line") << QStringLiteral("SELECT Name, Age  ") << false
                                   << QStringLiteral("K:SELECT") << false;
    // "Persons_from" and "fromage" stay unstyled, so a keyword counts only as a whole word, and an
    // underscore joins a name.
    QTest::newRow("keywords in any case, never inside a name")
        << QStringLiteral("select Top 100 * from Persons_from WHERE fromage IS NOT NULL") << false
        << QStringLiteral("K:select ¦ K:Top ¦ N:100 ¦ K:from ¦ K:WHERE ¦ K:IS ¦ K:NOT ¦ K:NULL") << false;
    QTest::newRow("names with @ # $ are not keywords")
        << QStringLiteral("@top #from from$") << false << QString() << false;
    QTest::newRow("strings with doubled quotes")
        << QStringLiteral("WHERE a = 'it''s' AND b = '' OR c = 'x'") << false
        << QStringLiteral("K:WHERE ¦ S:'it''s' ¦ K:AND ¦ S:'' ¦ K:OR ¦ S:'x'") << false;
    QTest::newRow("quoted names of three kinds")
        << QStringLiteral("SELECT \"Unit \"\"Price\"\"\", [Order Details], `select`, [a]]b]") << false
        << QStringLiteral("K:SELECT ¦ Q:\"Unit \"\"Price\"\"\" ¦ Q:[Order Details] ¦ Q:`select` ¦ Q:[a]]b]")
        << false;
    // "t1" and "x2y" yield nothing. "3e" yields only "3", because an exponent without digits is
    // not taken. "7." keeps its dot.
    QTest::newRow("numbers, not digits inside names")
        << QStringLiteral("1.5e-3 .5 12 t1 x2y 3e 7.") << false
        << QStringLiteral("N:1.5e-3 ¦ N:.5 ¦ N:12 ¦ N:3 ¦ N:7.") << false;
    QTest::newRow("line comment hides quotes and comment starts")
        << QStringLiteral("SELECT 1 -- 'not a string' /* nor this") << false
        << QStringLiteral("K:SELECT ¦ N:1 ¦ C:-- 'not a string' /* nor this") << false;
    QTest::newRow("a minus is no comment")
        << QStringLiteral("a - 1") << false << QStringLiteral("N:1") << false;
    QTest::newRow("block comment within the line")
        << QStringLiteral("a /* b 'c' */ FROM") << false << QStringLiteral("C:/* b 'c' */ ¦ K:FROM") << false;
    QTest::newRow("comment signs inside strings")
        << QStringLiteral("'/*' '--' FROM") << false << QStringLiteral("S:'/*' ¦ S:'--' ¦ K:FROM") << false;
    QTest::newRow("block comment left open")
        << QStringLiteral("SELECT /* open") << false << QStringLiteral("K:SELECT ¦ C:/* open") << true;
    QTest::newRow("block comment closed on a later line")
        << QStringLiteral("still */ FROM t") << true << QStringLiteral("C:still */ ¦ K:FROM") << false;
    QTest::newRow("a line inside a block comment")
        << QStringLiteral("SELECT 'x'") << true << QStringLiteral("C:SELECT 'x'") << true;
    QTest::newRow("an empty line inside a block comment") << QString() << true << QString() << true;
    // An open string stops at the end of the line and returns `false`: only block comments carry
    // state to the next line.
    QTest::newRow("a string left open ends with its line")
        << QStringLiteral("WHERE a = 'first line") << false << QStringLiteral("K:WHERE ¦ S:'first line")
        << false;
    // The final "''" is an escaped quote, not a closing one, so the string stays open to the end
    // of the line.
    QTest::newRow("doubled quote at the end")
        << QStringLiteral("'it''") << false << QStringLiteral("S:'it''") << false;
    QTest::newRow("a quoted name left open ends with its line")
        << QStringLiteral("SELECT \"Unit") << false << QStringLiteral("K:SELECT ¦ Q:\"Unit") << false;
    QTest::newRow("Visual Basic comment")
        << QStringLiteral("' Open the set") << false << QStringLiteral("S:' Open the set") << false;
    // Non-ASCII letters belong to names, so "Größe" is no keyword. The surrogate pair of the emoji
    // stays whole inside the string.
    QTest::newRow("unicode") << QStringLiteral("SELECT Größe FROM 名前 WHERE x = 'ü😀'") << false
                             << QStringLiteral("K:SELECT ¦ K:FROM ¦ K:WHERE ¦ S:'ü😀'") << false;
    // Operators get no style, and the minus before 1 is not part of the number.
    QTest::newRow("operator palette")
        << QStringLiteral("=* <> >= '' = -1") << false << QStringLiteral("S:'' ¦ N:1") << false;
}

void TestSqlHighlighter::tokensOfALine() {
    QFETCH(QString, line);
    QFETCH(bool, inComment);
    QFETCH(QString, tokens);
    QFETCH(bool, endsInComment);
    std::vector<output::SqlToken> found;
    // `sqlTokens` fills `found` and returns whether the line ended inside a block comment.
    const bool endedInComment = output::sqlTokens(line, inComment, found);
    QCOMPARE(describe(line, found), tokens);
    QCOMPARE(endedInComment, endsInComment);
}

// Every palette item is split at runs of non-letters, and each part must be a keyword in its own
// case and in lower case. An item such as "ORDER BY" gives two words, and an item of symbols alone
// gives none, because empty parts are skipped.
void TestSqlHighlighter::keywordsAreThePalettesWordsInAnyCase() {
    QStringList words;
    for (const QStringList* palette :
         {&compose::commandPalette(), &compose::connectorPalette(), &compose::operatorPalette()})
        for (const QString& item : *palette)
            words << item.split(QRegularExpression(QStringLiteral("[^A-Za-z]+")), Qt::SkipEmptyParts);
    // Guards against empty palettes, which would let the loop pass without checking anything.
    QVERIFY(words.size() > 30);
    for (const QString& word : words) {
        QVERIFY2(output::isSqlKeyword(word), qPrintable(word));
        QVERIFY2(output::isSqlKeyword(word.toLower()), qPrintable(word));
    }
    for (const char* other : {"JOIN", "union", "Between", "CASE", "TRANSACTION"})
        QVERIFY2(output::isSqlKeyword(QString::fromLatin1(other)), other);
    // Near-misses must fail: prefixes, extensions, the empty string and non-ASCII words. "ſelect"
    // starts with a long s, which uppercases to S, so a comparison that folds case through full
    // Unicode would accept it.
    for (const char* name : {"Person", "SELECTED", "SELEC", "TRANSACTIONS", "", "Größe", "ſelect"})
        QVERIFY2(!output::isSqlKeyword(QString::fromUtf8(name)), name);
}

void TestSqlHighlighter::onlyBlockCommentsRunAcrossLines() {
    QTextDocument doc;
    // Plain-text layout, as a `QPlainTextEdit` uses.
    doc.setDocumentLayout(new QPlainTextDocumentLayout(&doc));
    doc.setPlainText(QStringLiteral("SELECT a\nFROM t\nWHERE b = 'x'"));
    // The highlighter is attached after the text is set, and the first comparison shows the
    // existing blocks are already styled.
    output::SqlHighlighter highlighter(&doc, QApplication::palette());

    // The same palette as the highlighter's, so `describeBlock` can match its formats exactly.
    const auto formats = output::sqlFormats(QApplication::palette());
    auto lines = [&] {
        QStringList texts;
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
            texts << describeBlock(b, formats);
        return texts;
    };
    QCOMPARE(lines(), (QStringList{QStringLiteral("K:SELECT"), QStringLiteral("K:FROM"),
                                   QStringLiteral("K:WHERE ¦ S:'x'")}));

    // Opening a comment on the first line reaches every line after it; closing it on the
    // second gives the third line back.
    QTextCursor cursor(&doc);
    cursor.insertText(QStringLiteral("/* "));
    QCOMPARE(lines(), (QStringList{QStringLiteral("C:/* SELECT a"), QStringLiteral("C:FROM t"),
                                   QStringLiteral("C:WHERE b = 'x'")}));
    cursor.setPosition(doc.findBlockByNumber(1).position() + 4);
    cursor.insertText(QStringLiteral(" */"));
    QCOMPARE(lines(), (QStringList{QStringLiteral("C:/* SELECT a"), QStringLiteral("C:FROM */"),
                                   QStringLiteral("K:WHERE ¦ S:'x'")}));

    // A quote left open ends with its line; the highlighting is in the layout only.
    cursor.setPosition(doc.findBlockByNumber(1).position());
    cursor.movePosition(QTextCursor::EndOfBlock);
    // The string opened at the end of the second line is only "'", and the third line's styles do
    // not change.
    cursor.insertText(QStringLiteral(" '"));
    QCOMPARE(lines().mid(1),
             (QStringList{QStringLiteral("C:FROM */ ¦ S:'"), QStringLiteral("K:WHERE ¦ S:'x'")}));
    // The document holds exactly the inserted characters and nothing more.
    QCOMPARE(doc.toPlainText(), QStringLiteral("/* SELECT a\nFROM */ t '\nWHERE b = 'x'"));
}

// Some palettes have link colours that read badly. #c0d0ff on white is about 1.5:1, and #808080 on
// white is about 3.9:1. The formats must still reach 4.5:1, so they cannot be those link colours
// taken as they are.
void TestSqlHighlighter::stylesReadWellOnEveryPalette_data() {
    QTest::addColumn<QPalette>("palette");
    QTest::newRow("the application's") << QApplication::palette();
    QTest::newRow("dark") << palette("#1e1e1e", "#dcdcdc", "#3d8ee6", "#b07cd8", QColor(220, 220, 220, 128));
    QTest::newRow("pale links on white")
        << palette("#ffffff", "#000000", "#c0d0ff", "#ffc0ff", QColor(0, 0, 0, 40));
    QTest::newRow("dark links on black")
        << palette("#000000", "#ffffff", "#000060", "#300030", QColor(255, 255, 255, 60));
    // Both link roles share one grey here, so the kinds cannot be told apart by taking one colour
    // from each role.
    QTest::newRow("grey links") << palette("#ffffff", "#000000", "#808080", "#808080", QColor(128, 128, 128));
}

void TestSqlHighlighter::stylesReadWellOnEveryPalette() {
    QFETCH(QPalette, palette);
    const auto formats = output::sqlFormats(palette);
    const QColor base = palette.color(QPalette::Base);
    // Every kind's foreground must reach 4.5:1 against Base.
    for (std::size_t i = 0; i < formats.size(); ++i) {
        const QColor colour = formats[i].foreground().color();
        QVERIFY2(contrast(colour, base) >= 4.5,
                 qPrintable(QStringLiteral("%1 on %2").arg(colour.name(), base.name())));
        // Each pair of kinds is checked once, with `j` below `i`. A pair passes if it differs in
        // colour, weight or italics.
        for (std::size_t j = 0; j < i; ++j)
            QVERIFY2(formats[j].foreground().color() != colour ||
                         formats[j].fontWeight() != formats[i].fontWeight() ||
                         formats[j].fontItalic() != formats[i].fontItalic(),
                     qPrintable(QStringLiteral("kinds %1 and %2 look alike").arg(i).arg(j)));
    }
    // Whatever the palette, keywords are bold and comments are italic.
    QCOMPARE(formats[std::size_t(SqlTokenKind::Keyword)].fontWeight(), int(QFont::Bold));
    QVERIFY(formats[std::size_t(SqlTokenKind::Comment)].fontItalic());
}

void TestSqlHighlighter::viewWindowIsHighlightedWhenAsked() {
    const QString sql = QStringLiteral("SELECT *\r\nFROM t -- all");
    for (bool highlighted : {false, true}) {
        // The same SQL is shown once without highlighting and once with it.
        output::FrmView view(sql, nullptr, highlighted);
        auto* text = view.findChild<QPlainTextEdit*>(QStringLiteral("txtView"));
        QVERIFY(text);
        // The view shows the CRLF of the source as a single line break.
        QCOMPARE(text->toPlainText(), QStringLiteral("SELECT *\nFROM t -- all"));
        // Formats come from the text edit's own palette, because `describeBlock` matches formats
        // exactly.
        const auto formats = output::sqlFormats(text->palette());
        // Block 1 is "FROM t -- all". Without highlighting its layout has no ranges, so the result
        // is empty.
        QCOMPARE(describeBlock(text->document()->findBlockByNumber(1), formats),
                 highlighted ? QStringLiteral("K:FROM ¦ C:-- all") : QString());
    }
}

// Needs a full `QApplication`, because `FrmView` and the palettes are widgets.
QTEST_MAIN(TestSqlHighlighter)
#include "tst_sqlhighlighter.moc"
