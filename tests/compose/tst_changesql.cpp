/*
 * Qt Test cases for compose::changeSql, which inserts one picked item (a keyword, a table, an
 * operator or a field) at the caret of a SqlEdit, and for compose::undo and
 * compose::isAggregateItem. ComposeState carries over between calls. savedSql holds the text from
 * before the latest insertion and is what undo restores, while lastAField records whether the last
 * item was a field, which can put a comma before the next field. Rows check the text, the caret,
 * the selection and the state after one call. A brute-force slot compares the blank and empty-line
 * clean-up with a reference written out here, and the last slot runs on 1 MB, Unicode and
 * out-of-range input.
 */
#include "compose/changesql.h"

#include <QTest>

namespace {

// Test texts write a line break as the arrow, which keeps the rows readable.
QString sql(const char* text) {
    // The text is read as UTF-8 because the arrow lies outside Latin-1. Each arrow becomes CR LF,
    // which counts as two characters in every caret below.
    return QString::fromUtf8(text).replace(QChar(0x21B5), QStringLiteral("\r\n"));
}

// One press of an item: the item, whether it is a field, and the text with the caret position
// expected after it.
struct Press {
    const char* item;
    bool aField;
    const char* text;
    int caret;
};

// Presses that build a statement from an empty text, with the text and caret after each one.
const Press kStatement[] = {
    {"SELECT", false, "SELECT ", 7},
    {"Name", true, "SELECT Name ", 12},
    {"Age", true, "SELECT Name, Age ", 17},
    {"FROM", false, "SELECT Name, Age ↵FROM ", 24},
    {"Person", false, "SELECT Name, Age ↵FROM Person ", 31},
    {"WHERE", false, "SELECT Name, Age ↵FROM Person ↵WHERE ", 39},
    {"Age", true, "SELECT Name, Age ↵FROM Person ↵WHERE Age ", 43},
    {">", false, "SELECT Name, Age ↵FROM Person ↵WHERE Age > ", 45},
};

} // namespace

class TestChangeSql : public QObject {
    Q_OBJECT
private slots:
    void buildsAStatementPressByPress_data();
    void buildsAStatementPressByPress();
    void insertsOneItem_data();
    void insertsOneItem();
    void emptyTextRefusesWhatCannotStartAStatement_data();
    void emptyTextRefusesWhatCannotStartAStatement();
    void undoBringsBackTheTextBeforeTheLastInsertion();
    void aggregatesAreTheFiveExactItems_data();
    void aggregatesAreTheFiveExactItems();
    void cleanUpFoldsBlanksThenEmptyLinesAsWritten();
    void composesAnyText_data();
    void composesAnyText();
};

void TestChangeSql::buildsAStatementPressByPress_data() {
    QTest::addColumn<int>("presses");
    // Row n replays the first n presses, so a failure points at the first press that goes wrong.
    for (int i = 0; i < int(std::size(kStatement)); ++i)
        QTest::addRow("%d %s", i + 1, kStatement[i].item) << i + 1;
}

// The carets count CR LF as two characters. "SELECT Name, Age " is 17 characters, the break makes
// 19 and "FROM " makes 24.
void TestChangeSql::buildsAStatementPressByPress() {
    QFETCH(int, presses);
    compose::SqlEdit edit;
    compose::ComposeState state;
    QString before;
    for (int i = 0; i < presses; ++i) {
        // The text just before the last press must come back as savedSql.
        before = edit.text;
        QVERIFY(compose::changeSql(edit, state, QString::fromUtf8(kStatement[i].item), kStatement[i].aField));
    }
    const Press& last = kStatement[presses - 1];
    QCOMPARE(edit.text, sql(last.text));
    QCOMPARE(edit.caret, last.caret);
    QCOMPARE(edit.selLength, 0);
    QCOMPARE(state.savedSql, before);
    QCOMPARE(state.lastAField, last.aField);
}

void TestChangeSql::insertsOneItem_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<bool>("lastAField");
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("aField");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("caret");
    QTest::addColumn<bool>("lastAFieldAfter");

    // Texts given with arrows are turned into CR LF here, so rows can be written on one line.
    auto row = [](const char* name, const char* text, int selStart, int selLength, bool lastAField,
                  const char* item, bool aField, const char* expected, int caret, bool lastAfter) {
        QTest::newRow(name) << sql(text) << selStart << selLength << lastAField << QString::fromUtf8(item)
                            << aField << sql(expected) << caret << lastAfter;
    };
    // Statements on an empty text.
    row("rowcount ends its line", "", 0, 0, false, "SET ROWCOUNT 100", false, "SET ROWCOUNT 100↵ ", 19,
        false);
    // Top is upper-cased and a break goes in before FROM. The caret, 24, is 17 for "SELECT TOP 100
    // * ", 2 for the break and 5 for "FROM ".
    row("top 100 upper-cased and split", "", 0, 0, false, "SELECT Top 100 * FROM", false,
        "SELECT TOP 100 * ↵FROM ", 24, false);
    row("count split before FROM", "", 0, 0, false, "SELECT COUNT(*) FROM", false, "SELECT COUNT(*) ↵FROM ",
        23, false);
    // The starter is found regardless of case, but the item is inserted exactly as given.
    row("starter found in any case, item keeps its case", "", 0, 0, false, "insert into", false,
        "insert into ", 12, false);

    // Commas between fields.
    row("field after field", "SELECT Name ", 12, 0, true, "Age", true, "SELECT Name, Age ", 17, true);
    // Although lastAField is true, no comma follows the aggregate MAX().
    row("field after an aggregate", "SELECT MAX() ", 13, 0, true, "Age", true, "SELECT MAX() Age ", 17, true);
    row("field after a non-field", "SELECT Name ", 12, 0, false, "Age", true, "SELECT Name Age ", 16, true);
    // Caret 37 sits right after "ORDER BY ", so no comma goes in. The caret ends at 40, just after
    // Age.
    row("caret moved behind ORDER BY", "SELECT Name ↵FROM Person ↵ORDER BY Name ", 37, 0, true, "Age", true,
        "SELECT Name ↵FROM Person ↵ORDER BY Age Name", 40, true);
    // At the end (42) the word before the caret is Name and lastAField is true, so a comma goes
    // before Age.
    row("caret left at the end after ORDER BY field", "SELECT Name ↵FROM Person ↵ORDER BY Name ", 42, 0, true,
        "Age", true, "SELECT Name ↵FROM Person ↵ORDER BY Name, Age ", 47, true);
    // Caret 12 sits between "Name " and the break. The caret ends at 17, right after Age.
    row("field inserted between field and FROM", "SELECT Name ↵FROM Person ", 12, 0, true, "Age", true,
        "SELECT Name , Age ↵FROM Person", 17, true);
    // Caret 0 is taken as the end of the text, so the item is appended.
    row("caret at the start appends with a comma", "SELECT Name ", 0, 0, true, "Age", true,
        "SELECT Name, Age ", 17, true);

    // Appending after a whole-text replacement (caret at 0).
    row("caret at the start appends", "SELECT TOP 100 * ↵FROM Person", 0, 0, false, "WHERE", false,
        "SELECT TOP 100 * ↵FROM Person↵WHERE ", 38, false);

    // Clause words anywhere in a name start a new line; one break each, empty lines folded.
    row("field containing VALUES", "SELECT ", 7, 0, false, "TotalValues", true, "SELECT ↵TotalValues ", 21,
        true);
    // Caret 16 is 9 for "SELECT * ", 2 for the break and 5 for "FROM ". Though the name holds both
    // WHERE and ORDER BY, only one break goes in, and the caret ends at 35.
    row("table containing WHERE and ORDER BY", "SELECT * ↵FROM ", 16, 0, false, "[Where Order By]", false,
        "SELECT * ↵FROM ↵[Where Order By] ", 35, false);

    // Clean-up covers the whole text; the caret cannot leave the text.
    row("blank runs and empty lines anywhere", "SELECT   Name ↵↵FROM T ", 25, 0, false, "WHERE", false,
        "SELECT Name ↵FROM T ↵WHERE ", 29, false);
    // The expected caret here is 0, inside the text that shrank to five characters.
    row("caret kept inside a text that shrank", "A↵↵↵↵↵B", 1, 0, false, "X", false, "AX ↵B", 0, false);
    // The blank added for the empty item folds into the closing blank already there, so text and
    // caret stay the same.
    row("empty item adds only a blank", "SELECT ", 7, 0, false, "", false, "SELECT ", 7, false);
    // All twelve breaks fold to one. The caret ends at 24, the end: 8 + 2 + 6 + 2 + 6.
    row("many empty lines in a row fold to one break", "SELECT x↵↵↵↵↵↵↵↵↵↵↵↵FROM T", 0, 0, false, "WHERE",
        false, "SELECT x↵FROM T↵WHERE ", 24, false);
    // Blanks fold first, leaving "↵ ↵ ↵". Lines holding one blank are not empty, so no double CR
    // LF is left to remove.
    row("blanks between breaks fold before empty lines do", "SELECT x ↵ ↵  ↵FROM T", 0, 0, false, "WHERE",
        false, "SELECT x ↵ ↵ ↵FROM T↵WHERE ", 31, false);

    // The word in front of the caret: BY reaches back over one word break, in any case.
    row("field after a lower-case group by", "SELECT a ↵group by ", 20, 0, true, "Age", true,
        "SELECT a ↵group by Age ", 24, true);
    // The comma still goes in, although the clean-up folds the text to "GROUP BY".
    row("blanks between GROUP and BY make no keyword", "SELECT a ↵GROUP   BY ", 22, 0, true, "Age", true,
        "SELECT a ↵GROUP BY, Age ", 25, true);
    // Because the word before the caret reaches back over the break, it is not BY, and the comma
    // goes in.
    row("BY alone on its line takes the line break into the word", "SELECT a ↵BY ", 14, 0, true, "Age", true,
        "SELECT a ↵BY, Age ", 19, true);

    // A selection is replaced by the item alone.
    row("field replaces a selected word", "SELECT  Name  ↵FROM Person ", 8, 4, false, "Age", true,
        "SELECT  Age  ↵FROM Person ", 11, false);
    // Caret 23 is the end of "SELECT * ↵FROM Person ". The item replaces "xx" without a closing
    // blank, and the caret ends at 30. As in the row above, a replaced selection leaves lastAField
    // as it was.
    row("WHERE replaces a selection with its break", "SELECT * ↵FROM Person xx", 23, 2, true, "WHERE", false,
        "SELECT * ↵FROM Person ↵WHERE", 30, true);
}

void TestChangeSql::insertsOneItem() {
    QFETCH(QString, text);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(bool, lastAField);
    QFETCH(QString, item);
    QFETCH(bool, aField);
    QFETCH(QString, expected);
    QFETCH(int, caret);
    QFETCH(bool, lastAFieldAfter);

    // The order is text, caret, selStart, selLength. With a selection the caret sits at its end,
    // as a drag to the right leaves it.
    compose::SqlEdit edit{text, selLength > 0 ? selStart + selLength : selStart, selStart, selLength};
    // savedSql starts as "earlier", so the check below proves it is overwritten with the text
    // before the call.
    compose::ComposeState state{QStringLiteral("earlier"), lastAField};
    QVERIFY(compose::changeSql(edit, state, item, aField));
    QCOMPARE(edit.text, expected);
    QCOMPARE(edit.caret, caret);
    // After the call the selection is empty and starts at the caret.
    QCOMPARE(edit.selStart, caret);
    QCOMPARE(edit.selLength, 0);
    QCOMPARE(state.savedSql, text);
    QCOMPARE(state.lastAField, lastAFieldAfter);
}

void TestChangeSql::emptyTextRefusesWhatCannotStartAStatement_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("aField");
    // On an empty text, only an item that can start a statement is accepted. SET alone is refused,
    // although "SET ROWCOUNT 100" is accepted above.
    QTest::newRow("WHERE") << QStringLiteral("WHERE") << false;
    QTest::newRow("FROM") << QStringLiteral("FROM") << false;
    QTest::newRow("SET") << QStringLiteral("SET") << false;
    QTest::newRow("field") << QStringLiteral("Name") << true;
    QTest::newRow("aggregate") << QStringLiteral("COUNT(*)") << true;
    QTest::newRow("operator") << QStringLiteral(">") << false;
    QTest::newRow("empty item") << QString() << false;
}

void TestChangeSql::emptyTextRefusesWhatCannotStartAStatement() {
    QFETCH(QString, item);
    QFETCH(bool, aField);
    compose::SqlEdit edit;
    compose::ComposeState state{QStringLiteral("kept"), true};
    // A refusal returns false and leaves both the edit and the state untouched.
    QVERIFY(!compose::changeSql(edit, state, item, aField));
    QCOMPARE(edit.text, QString());
    QCOMPARE(edit.caret, 0);
    QCOMPARE(state.savedSql, QStringLiteral("kept"));
    QVERIFY(state.lastAField);
}

void TestChangeSql::undoBringsBackTheTextBeforeTheLastInsertion() {
    compose::SqlEdit edit{QStringLiteral("typed by hand"), 5, 5, 0};
    compose::ComposeState state;
    // A fresh state has an empty savedSql, so undo replaces even hand-typed text with an empty one
    // and puts the caret at 0.
    compose::undo(edit, state);
    QCOMPARE(edit.text, QString());
    QCOMPARE(edit.caret, 0);

    QVERIFY(compose::changeSql(edit, state, QStringLiteral("SELECT"), false));
    QVERIFY(compose::changeSql(edit, state, QStringLiteral("Name"), true));
    // The caret is moved so the check can show that undo resets it to 0.
    edit.caret = 3;
    // undo also sets savedSql to the restored text. A second undo therefore changes nothing, so
    // there is only one level.
    for (int i = 0; i < 2; ++i) {
        compose::undo(edit, state);
        QCOMPARE(edit.text, QStringLiteral("SELECT "));
        QCOMPARE(edit.caret, 0);
        QCOMPARE(state.savedSql, QStringLiteral("SELECT "));
    }
}

void TestChangeSql::aggregatesAreTheFiveExactItems_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("aggregate");
    for (const char* item : {"COUNT(*)", "SUM()", "AVG()", "MAX()", "MIN()"})
        QTest::newRow(item) << QString::fromLatin1(item) << true;
    // The match is case-sensitive, so "max()" is not an aggregate.
    QTest::newRow("lower case") << QStringLiteral("max()") << false;
    QTest::newRow("DISTINCT") << QStringLiteral("DISTINCT") << false;
}

void TestChangeSql::aggregatesAreTheFiveExactItems() {
    QFETCH(QString, item);
    QFETCH(bool, aggregate);
    QCOMPARE(compose::isAggregateItem(item), aggregate);
}

namespace {

// The clean-up as the rule is written: fold blank runs, then remove the first CR LF of the
// first CR LF CR LF until none is left.
QString cleanedAsWritten(const QString& text) {
    QString folded;
    // Every blank that directly follows another blank is dropped, so each run of blanks becomes
    // one.
    for (qsizetype i = 0; i < text.size(); ++i)
        if (!(text[i] == QLatin1Char(' ') && i > 0 && text[i - 1] == QLatin1Char(' ')))
            folded.append(text[i]);
    // Each pass removes the first CR LF of the first double break, so n empty lines shrink to a
    // single break.
    for (qsizetype at; (at = folded.indexOf(QStringLiteral("\r\n\r\n"))) >= 0;)
        folded.remove(at, 2);
    return folded;
}

} // namespace

void TestChangeSql::cleanUpFoldsBlanksThenEmptyLinesAsWritten() {
    // Every text of up to eight blanks, CRs, LFs and letters: an empty item with the caret at
    // the start appends one blank and cleans the whole text up.
    const QChar letters[] = {QLatin1Char(' '), QLatin1Char('\r'), QLatin1Char('\n'), QLatin1Char('x')};
    // Counts the texts tried, so the total below proves that every combination was reached.
    int checked = 0;
    for (int length = 1; length <= 8; ++length) {
        int combinations = 1;
        for (int i = 0; i < length; ++i)
            combinations *= 4;
        for (int code = 0; code < combinations; ++code) {
            QString text;
            // code is read as a base-4 number, one digit per character, so each text of this
            // length over the four characters appears exactly once.
            for (int i = 0, rest = code; i < length; ++i, rest /= 4)
                text.append(letters[rest % 4]);
            compose::SqlEdit edit{text, 0, 0, 0};
            compose::ComposeState state;
            QVERIFY(compose::changeSql(edit, state, QString(), false));
            // The reference is applied to the text plus the blank that the empty item adds.
            const QString expected = cleanedAsWritten(text + QLatin1Char(' '));
            if (edit.text != expected)
                QFAIL(qPrintable(QStringLiteral("text %1 gave %2, not %3")
                                     .arg(QString::fromLatin1(text.toUtf8().toPercentEncoding()),
                                          QString::fromLatin1(edit.text.toUtf8().toPercentEncoding()),
                                          QString::fromLatin1(expected.toUtf8().toPercentEncoding()))));
            // The caret lands at the end of the cleaned text.
            QCOMPARE(edit.caret, int(expected.size()));
            ++checked;
        }
    }
    // 4 + 16 + ... + 4^8 = (4^9 - 4) / 3 = 87380.
    QCOMPARE(checked, 87380);
}

void TestChangeSql::composesAnyText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("aField");
    QTest::addColumn<QString>("expected");

    const int megabyte = 1 << 20;
    // Half a million CR LF pairs make 1 MB of characters.
    const QString emptyLines = QStringLiteral("\r\n").repeated(megabyte / 2);
    QTest::newRow("empty") << QString() << 0 << QStringLiteral("SELECT") << false
                           << QStringLiteral("SELECT ");
    QTest::newRow("1 MB of empty lines") << QStringLiteral("SELECT") + emptyLines + QStringLiteral("x") << 0
                                         << QStringLiteral("FROM") << false << sql("SELECT↵x↵FROM ");
    // Caret 1000 falls on the boundary between two CR LF pairs. The field lands on its own line
    // with a comma before it, and all the breaks around it fold.
    QTest::newRow("1 MB of empty lines, caret inside them")
        << QStringLiteral("SELECT") + emptyLines + QStringLiteral("x") << 1000 << QStringLiteral("Name")
        << true << sql("SELECT↵, Name ↵x");
    // The caret lies inside the blanks, which fold to one. No comma goes in after SELECT, although
    // lastAField is true here.
    QTest::newRow("1 MB of blanks") << QStringLiteral("SELECT") + QString(megabyte, QLatin1Char(' '))
                                    << megabyte << QStringLiteral("Name") << true
                                    << QStringLiteral("SELECT Name ");
    // The word before the caret is the whole 1 MB run of letters, so the field comes after a
    // comma.
    QTest::newRow("1 MB word, caret at its end")
        << QString(megabyte, QLatin1Char('a')) << megabyte << QStringLiteral("Name") << true
        << QString(megabyte, QLatin1Char('a')) + QStringLiteral(", Name ");
    QTest::newRow("1 MB of words on one line")
        << QStringLiteral("SELECT ") + QStringLiteral("ab ").repeated(megabyte / 3) << 0
        << QStringLiteral("FROM") << false
        << QStringLiteral("SELECT ") + QStringLiteral("ab ").repeated(megabyte / 3) + sql("↵FROM ");
    // The caret counts UTF-16 units. 17 is the end of "SELECT Größe, 名前 ", and the emoji in the
    // item takes two units.
    QTest::newRow("unicode") << QStringLiteral("SELECT Größe, 名前 ") << 17 << QStringLiteral("Ünïcødé😀")
                             << true << QStringLiteral("SELECT Größe, 名前, Ünïcødé😀 ");
    // Caret 8 falls between the two halves of the emoji's surrogate pair, and the item is inserted
    // between them.
    QTest::newRow("caret inside a surrogate pair")
        << QStringLiteral("SELECT 😀 ") << 8 << QStringLiteral("x") << false
        << QStringLiteral("SELECT ") + QChar(0xD83D) + QStringLiteral("x ") + QChar(0xDE00) +
               QStringLiteral(" ");
    // A tab is neither folded nor treated as a blank, so "Name\t" is the word before the caret.
    QTest::newRow("tabs are ordinary characters")
        << QStringLiteral("SELECT\tName\t ") << 13 << QStringLiteral("Age") << true
        << QStringLiteral("SELECT\tName\t, Age ");
    // A lone CR is not a line break, so the two CRs stay and FROM still gets its CR LF.
    QTest::newRow("lone CR") << QStringLiteral("SELECT a\r\rb ") << 0 << QStringLiteral("FROM") << false
                             << sql("SELECT a\r\rb ↵FROM ");
    // A lone LF ends a word, so Name is the word before the caret and the comma goes in.
    QTest::newRow("lone LF ends a word") << QStringLiteral("SELECT\nName ") << 12 << QStringLiteral("Age")
                                         << true << QStringLiteral("SELECT\nName, Age ");
    // A caret past the end is treated as the end of the text.
    QTest::newRow("caret far behind the end")
        << QStringLiteral("SELECT ") << 999 << QStringLiteral("Age") << true << QStringLiteral("SELECT Age ");
}

void TestChangeSql::composesAnyText() {
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(QString, item);
    QFETCH(bool, aField);
    QFETCH(QString, expected);
    compose::SqlEdit edit{text, caret, caret, 0};
    // lastAField is set to aField, so a field row gets a comma wherever the word before the caret
    // allows one.
    compose::ComposeState state{QString(), aField};
    QVERIFY(compose::changeSql(edit, state, item, aField));
    QCOMPARE(edit.text, expected);
    // Whatever the input caret, the caret afterwards lies within the new text.
    QVERIFY(edit.caret >= 0 && edit.caret <= edit.text.size());
    QCOMPARE(state.savedSql, text);
}

// APPLESS_MAIN creates no application object, because changeSql works on plain strings.
QTEST_APPLESS_MAIN(TestChangeSql)
#include "tst_changesql.moc"
