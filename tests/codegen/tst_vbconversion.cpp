/*
 * Qt Test cases for turning SQL text into VB statements that build it up in a variable named
 * strSQL, for turning such statements back into SQL, and for a case-insensitive find-and-replace.
 * Each `_data` slot adds rows that QTest feeds one at a time, through QFETCH, into the slot of the
 * same name, which makes one call and compares the exact result. The last pair of slots runs every
 * codegen entry point, plus grid text export, over awkward inputs up to 1 MB and checks only the
 * shape of each result.
 */
#include "codegen/gridexport.h"
#include "codegen/sqltovb.h"
#include "codegen/stringreplace.h"
#include "codegen/templates.h"
#include "codegen/vbtosql.h"
#include "exec/gridmodel.h"

#include <QTest>

// QTest runs each private slot as a test function, and each `_data` slot supplies the rows for its
// namesake.
class TestVbConversion : public QObject {
    Q_OBJECT
private slots:
    void sqlToVb_data();
    void sqlToVb();
    void stringReplace_data();
    void stringReplace();
    void pasteFromVbCode_data();
    void pasteFromVbCode();
    void anyTextConvertsWithoutHarm_data();
    void anyTextConvertsWithoutHarm();
};

void TestVbConversion::sqlToVb_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("code");
    QTest::newRow("empty") << QString() << QString();
    // The first line becomes an assignment and each later line becomes an append through "strSQL =
    // strSQL &". Every statement is tab-indented and closed with CR LF.
    QTest::newRow("one line") << QStringLiteral("SELECT *") << QStringLiteral("\tstrSQL = \"SELECT *\"\r\n");
    QTest::newRow("second line adds to the first")
        << QStringLiteral("SELECT *\r\nFrom Queries")
        << QStringLiteral("\tstrSQL = \"SELECT *\"\r\n\tstrSQL = strSQL & \"From Queries\"\r\n");
    // The empty line after a closing CR LF gives no statement, so only an empty last line is
    // dropped.
    QTest::newRow("closing line break adds nothing")
        << QStringLiteral("SELECT *\r\nFrom Queries\r\n")
        << QStringLiteral("\tstrSQL = \"SELECT *\"\r\n\tstrSQL = strSQL & \"From Queries\"\r\n");
    QTest::newRow("empty line inside")
        << QStringLiteral("A\r\n\r\nB")
        << QStringLiteral("\tstrSQL = \"A\"\r\n\tstrSQL = strSQL & \"\"\r\n\tstrSQL = strSQL & \"B\"\r\n");
    // A CR that is not followed by LF does not split the line. It is removed, so "A\rB" becomes
    // the single literal "AB".
    QTest::newRow("lone CR joins its sides")
        << QStringLiteral("A\rB") << QStringLiteral("\tstrSQL = \"AB\"\r\n");
    QTest::newRow("lone LF ends a line")
        << QStringLiteral("A\nB") << QStringLiteral("\tstrSQL = \"A\"\r\n\tstrSQL = strSQL & \"B\"\r\n");
    // The empty line before the LF still gives one statement, while the empty line after it is
    // dropped. A lone CR in the next row leaves only one empty last line, so the output is empty.
    QTest::newRow("only LF") << QStringLiteral("\n") << QStringLiteral("\tstrSQL = \"\"\r\n");
    QTest::newRow("only CR") << QStringLiteral("\r") << QString();
    QTest::newRow("blanks and tabs kept")
        << QStringLiteral("  A\t \r\n\tB ")
        << QStringLiteral("\tstrSQL = \"  A\t \"\r\n\tstrSQL = strSQL & \"\tB \"\r\n");
    // Double quotes inside the SQL are copied into the literal as they are.
    QTest::newRow("quotes copied undoubled")
        << QStringLiteral("WHERE a = \"x\"") << QStringLiteral("\tstrSQL = \"WHERE a = \"x\"\"\r\n");
    QTest::newRow("empty first line")
        << QStringLiteral("\r\nA") << QStringLiteral("\tstrSQL = \"\"\r\n\tstrSQL = strSQL & \"A\"\r\n");
}

void TestVbConversion::sqlToVb() {
    QFETCH(QString, sql);
    QFETCH(QString, code);
    QCOMPARE(codegen::sqlToVb(sql), code);
}

void TestVbConversion::stringReplace_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("result");
    QTest::newRow("none found") << QStringLiteral("abc") << QStringLiteral("x") << QStringLiteral("y")
                                << QStringLiteral("abc");
    // The match ignores case and replaces every occurrence. An empty replacement removes the
    // match.
    QTest::newRow("every one, any case")
        << QStringLiteral("STRSQL = x strSql = y strsql = ") << QStringLiteral("strSQL = ") << QString()
        << QStringLiteral("x y ");
    // The scan goes on after each match. Removing "ab" at index 1 of "aabb" leaves "ab", and that
    // new match is not removed in a second pass.
    QTest::newRow("removal does not join a new one")
        << QStringLiteral("aabb") << QStringLiteral("ab") << QString() << QStringLiteral("ab");
    QTest::newRow("replacement is not searched again")
        << QStringLiteral("aXa") << QStringLiteral("a") << QStringLiteral("aa") << QStringLiteral("aaXaa");
    QTest::newRow("longer replacement") << QStringLiteral("'', x, '')") << QStringLiteral("'',")
                                        << QStringLiteral("Null,") << QStringLiteral("Null, x, '')");
    QTest::newRow("at both ends") << QStringLiteral("\"a\"") << QStringLiteral("\"") << QString()
                                  << QStringLiteral("a");
    // An empty find string returns the text unchanged rather than matching everywhere.
    QTest::newRow("empty find") << QStringLiteral("abc") << QString() << QStringLiteral("y")
                                << QStringLiteral("abc");
    QTest::newRow("find longer than text")
        << QStringLiteral("ab") << QStringLiteral("abc") << QString() << QStringLiteral("ab");
}

void TestVbConversion::stringReplace() {
    QFETCH(QString, text);
    QFETCH(QString, find);
    QFETCH(QString, replacement);
    QFETCH(QString, result);
    QCOMPARE(codegen::stringReplace(text, find, replacement), result);
}

// converted tells whether the clip was taken for VB code. As these rows expect, that only happens
// when it contains "strSQL" in exactly that case. Unconverted text longer than four characters
// gets a closing CR LF if it lacks one.
void TestVbConversion::pasteFromVbCode_data() {
    QTest::addColumn<QString>("clip");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("converted");
    QTest::newRow("empty") << QString() << QString() << false;
    QTest::newRow("four characters stay") << QStringLiteral("abcd") << QStringLiteral("abcd") << false;
    QTest::newRow("five characters get a line break")
        << QStringLiteral("abcde") << QStringLiteral("abcde\r\n") << false;
    QTest::newRow("line break already there")
        << QStringLiteral("abcde\r\n") << QStringLiteral("abcde\r\n") << false;
    QTest::newRow("name in capitals only")
        << QStringLiteral("SELECT STRSQL FROM t") << QStringLiteral("SELECT STRSQL FROM t\r\n") << false;
    // In each complete line, any "strSQL = strSQL & \"" or "strSQL = \"" wrapper is removed in any
    // case. The line then loses its last character, is trimmed, and gets one closing blank.
    QTest::newRow("statements of the copy")
        << QStringLiteral("\tstrSQL = \"SELECT *\"\r\n\tstrSQL = strSQL & \"From Queries\"\r\n")
        << QStringLiteral("SELECT * \r\nFrom Queries \r\n") << true;
    QTest::newRow("last character dropped though not a quote")
        << QStringLiteral("gRS.Open strSQL, gDb\r\n") << QStringLiteral("gRS.Open strSQL, gD \r\n") << true;
    QTest::newRow("blank before the closing quote")
        << QStringLiteral("\tstrSQL = \"SELECT * \"\r\n") << QStringLiteral("SELECT * \r\n") << true;
    QTest::newRow("empty line between statements")
        << QStringLiteral("\tstrSQL = \"A\"\r\n\r\n\tstrSQL = strSQL & \"B\"\r\n")
        << QStringLiteral("A \r\n \r\nB \r\n") << true;
    // The piece after the last CR LF also loses its last character, but it is neither trimmed nor
    // given a blank. When anything is left, two line breaks follow it. A single leftover character
    // therefore adds nothing, as the next row shows.
    QTest::newRow("last statement without a line break")
        << QStringLiteral("\tstrSQL = \"A\"\r\n\tstrSQL = strSQL & \"B\"")
        << QStringLiteral("A \r\nB\r\n\r\n") << true;
    QTest::newRow("one character after the last line break")
        << QStringLiteral("\tstrSQL = \"A\"\r\nX") << QStringLiteral("A \r\n") << true;
    QTest::newRow("last piece is not trimmed")
        << QStringLiteral("strSQL = \"  A \"") << QStringLiteral("  A \r\n\r\n") << true;
    QTest::newRow("wrappers in any case")
        << QStringLiteral("\tSTRSQL = STRSQL & \"A\"\r\n\tstrSQL = \"B\"\r\n")
        << QStringLiteral("A \r\nB \r\n") << true;
    QTest::newRow("lone LF stays in the line")
        << QStringLiteral("\tstrSQL = \"A\nB\"\r\n") << QStringLiteral("A\nB \r\n") << true;
    // A one-character line loses that character and keeps only the closing blank.
    QTest::newRow("one-character line")
        << QStringLiteral("x\r\nstrSQL\r\n") << QStringLiteral(" \r\nstrSQ \r\n") << true;
    QTest::newRow("the name alone") << QStringLiteral("strSQL") << QStringLiteral("strSQ\r\n\r\n") << true;
}

void TestVbConversion::pasteFromVbCode() {
    QFETCH(QString, clip);
    QFETCH(QString, sql);
    QFETCH(bool, converted);
    const codegen::VbPaste paste = codegen::pasteFromVbCode(clip);
    QCOMPARE(paste.sqlText, sql);
    QCOMPARE(paste.converted, converted);
}

void TestVbConversion::anyTextConvertsWithoutHarm_data() {
    QTest::addColumn<QString>("text");
    QString big;
    // The piece mixes wrappers, doubled quotes, tabs, non-Latin characters, a surrogate pair, a
    // lone LF and a lone CR. It is repeated until the text reaches at least 1024 * 1024
    // characters.
    const QString piece = QStringLiteral("strSQL = strSQL & \"SELECT \t\"\"x\" FROM [a b]\"\r\n\tÄ😀\r\n\n\r");
    while (big.size() < 1024 * 1024)
        big += piece;
    QTest::newRow("empty") << QString();
    QTest::newRow("one character") << QStringLiteral("x");
    QTest::newRow("only CR") << QStringLiteral("\r");
    QTest::newRow("only LF") << QStringLiteral("\n");
    QTest::newRow("unicode") << QStringLiteral("Ünïcødé 😀 表 strSQL = \"ß\"");
    QTest::newRow("quotes and tabs") << QStringLiteral("\"\t\"\t\"\"\t\"strSQL\"\t");
    QTest::newRow("1 MB") << big;
}

void TestVbConversion::anyTextConvertsWithoutHarm() {
    QFETCH(QString, text);

    const QString code = codegen::sqlToVb(text);
    // The last line is the text after the final LF, with its CRs removed. For "A\nB" that line is
    // "B", so two statements are expected: one LF plus one non-empty last line.
    const QString lastLine = text.mid(text.lastIndexOf(QChar(10)) + 1).remove(QChar(13));
    QCOMPARE(code.count(QStringLiteral("\tstrSQL = ")), text.count(QChar(10)) + (lastLine.isEmpty() ? 0 : 1));
    // Any non-empty output ends with the closing quote of a literal and CR LF.
    QVERIFY(code.isEmpty() || code.endsWith(QStringLiteral("\"\r\n")));

    const codegen::VbPaste paste = codegen::pasteFromVbCode(text);
    // Converted text always ends with CR LF. Unconverted text begins with the input, because at
    // most a line break is appended.
    if (paste.converted)
        QVERIFY(paste.sqlText.endsWith(QStringLiteral("\r\n")));
    else
        QVERIFY(paste.sqlText.startsWith(text));
    // Whatever sqlToVb produces, as long as it is not empty, must be recognised again as VB code.
    QCOMPARE(codegen::pasteFromVbCode(code).converted, !code.isEmpty());

    const QString unquoted = codegen::stringReplace(text, QStringLiteral("\""), QString());
    // Removing every double quote shortens the text by exactly the number of quotes, so no other
    // character is touched.
    QCOMPARE(unquoted.size(), text.size() - text.count(QChar(34)));

    // The same text fills every string slot of the input, and the four pairs include a -1. For
    // that reason the template functions are checked only for their fixed starts and ends.
    const codegen::TemplateInput input{text,
                                       text,
                                       QStringLiteral("txt"),
                                       codegen::NameCase::Upper,
                                       {{text, 4}, {text, 8}, {text, 12}, {text, -1}},
                                       text};
    QVERIFY(codegen::selectCode(input).startsWith(QStringLiteral("\tstrSQL = \"SELECT * FROM ") + text));
    QVERIFY(codegen::insertCode(input).endsWith(QStringLiteral("\tgDb.Execute strSQL")));
    QVERIFY(codegen::updateCode(input).endsWith(QStringLiteral("\tgDb.Execute strSQL")));
    QVERIFY(codegen::addUpdateCode(input).endsWith(QStringLiteral("\tResume 0\r\n")));
    // The generated code must hold this exact width statement whatever text is passed.
    QVERIFY(
        codegen::fillGridCode(text, text, 2, {1, 2}).contains(QStringLiteral("\tGrid1.ColWidth(1) = 2\r\n")));

    exec::GridModel grid;
    grid.setText(1, 1, text);
    grid.setCurrentCell(1, 1);
    // With one cell set and current, the export is that cell's text followed by two blanks and CR
    // LF.
    QCOMPARE(codegen::gridText(grid), text + QStringLiteral("  \r\n"));
}

// GUILESS_MAIN creates a QCoreApplication and no GUI application.
QTEST_GUILESS_MAIN(TestVbConversion)
#include "tst_vbconversion.moc"
