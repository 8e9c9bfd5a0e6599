#include "compose/changesql.h"

#include "compose/palettes.h"

#include <QSet>
#include <QStringList>

#include <algorithm>

namespace compose {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
constexpr QChar kBlank = QLatin1Char(' ');

// Only these may begin an empty text.
const QStringList& statementStarters() {
    static const QStringList starters{QStringLiteral("SELECT"),
                                      QStringLiteral("SELECT * FROM"),
                                      QStringLiteral("SELECT COUNT(*) FROM"),
                                      QStringLiteral("SELECT DISTINCT"),
                                      QStringLiteral("CREATE TABLE"),
                                      QStringLiteral("DROP TABLE"),
                                      QStringLiteral("SELECT * INTO"),
                                      QStringLiteral("INSERT INTO"),
                                      QStringLiteral("UPDATE"),
                                      QStringLiteral("DELETE"),
                                      QStringLiteral("SET ROWCOUNT")};
    return starters;
}

// The palette items, upper-cased: a word that is one of them needs no comma after it.
const QSet<QString>& keywordVocabulary() {
    static const QSet<QString> words = [] {
        QSet<QString> set;
        for (const QStringList* palette : {&commandPalette(), &connectorPalette(), &operatorPalette()})
            for (const QString& item : *palette)
                set.insert(item.toUpper());
        return set;
    }();
    return words;
}

// Removes blanks (spaces only; tabs and line breaks stay) at both ends.
QString trimBlanks(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == kBlank)
        ++begin;
    while (end > begin && text[end - 1] == kBlank)
        --end;
    return text.mid(begin, end - begin);
}

bool isWordBreak(QChar c) {
    return c == kBlank || c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

// Clause keywords start a new line; the one-item statements break before their FROM.
QString withLineBreaks(QString item) {
    if (item.toUpper() == QStringLiteral("FROM"))
        item = kCrLf + item;
    if (item.toUpper() == QStringLiteral("SELECT * FROM"))
        item = QStringLiteral("SELECT * ") + kCrLf + QStringLiteral("FROM");
    if (item.toUpper() == QStringLiteral("SELECT TOP 100 * FROM"))
        item = QStringLiteral("SELECT TOP 100 * ") + kCrLf + QStringLiteral("FROM");
    if (item.toUpper() == QStringLiteral("SELECT COUNT(*) FROM"))
        item = QStringLiteral("SELECT COUNT(*) ") + kCrLf + QStringLiteral("FROM");
    if (item.toUpper().contains(QStringLiteral("SET ROWCOUNT")))
        item += kCrLf;
    for (const QString& clause :
         {QStringLiteral("WHERE"), QStringLiteral("GROUP BY"), QStringLiteral("HAVING"),
          QStringLiteral("ORDER BY"), QStringLiteral("VALUES")})
        if (item.toUpper().contains(clause))
            item = kCrLf + item;
    return item;
}

// The word in front of position p. A word ends at a blank or a line break, except that a
// "BY" reaches back to the word before it, so that GROUP BY and ORDER BY count as one word.
// The word grows leftwards from the last non-blank in front of p; it is kept as a range of
// the text, so a long line costs one walk and one copy.
QString previousWord(const QString& text, qsizetype p) {
    const qsizetype last = [&] {
        qsizetype q = std::min(p, text.size());
        while (q > 0 && text[q - 1] == kBlank)
            --q;
        return q;
    }();
    // The word is text[begin, last); its blank-trimmed form starts at firstNonBlank (the
    // word never ends in a blank).
    qsizetype begin = last;
    qsizetype firstNonBlank = last;
    auto trimmedIsBy = [&] {
        // Upper-casing never shortens a text, so only a trimmed word of at most two
        // characters can read "BY".
        const qsizetype length = last - firstNonBlank;
        return length <= 2 && text.mid(firstNonBlank, length).toUpper() == QStringLiteral("BY");
    };
    for (; begin >= 1; --begin) {
        const QChar c = text[begin - 1];
        if (begin < last && isWordBreak(c) && !trimmedIsBy())
            break;
        if (c != kBlank)
            firstNonBlank = begin - 1;
    }
    return trimBlanks(text.mid(begin, last - begin));
}

QString separatorAt(const QString& text, qsizetype p) {
    if (p == 0)
        return QStringLiteral(",");
    return keywordVocabulary().contains(previousWord(text, p).toUpper()) ? QString() : QStringLiteral(",");
}

// Folds every run of blanks into one blank and removes every empty line, in one pass.
// Removing the first CR LF of the first CR LF CR LF, again and again until none is left,
// leaves one CR LF of every run of them; the runs are only known once the blanks between
// them are folded, so the pass looks at the text as folding leaves it: a character is kept
// when it is not a blank behind a blank, and a CR LF is kept when the kept text does not
// already end in CR LF.
QString cleanUp(const QString& text) {
    QString result;
    result.reserve(text.size());
    const QChar cr = QLatin1Char('\r');
    const QChar lf = QLatin1Char('\n');
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == kBlank && i > 0 && text[i - 1] == kBlank)
            continue;
        if (c == cr && i + 1 < n && text[i + 1] == lf && result.endsWith(kCrLf)) {
            ++i;
            continue;
        }
        result.append(c);
    }
    return result;
}

int clampToText(qsizetype position, const QString& text) {
    return static_cast<int>(std::clamp<qsizetype>(position, 0, text.size()));
}

} // namespace

bool changeSql(SqlEdit& edit, ComposeState& state, const QString& item, bool aField) {
    if (edit.text.isEmpty()) {
        const QString upper = item.toUpper();
        const bool starts = std::any_of(statementStarters().begin(), statementStarters().end(),
                                        [&upper](const QString& starter) { return upper.contains(starter); });
        if (!starts)
            return false;
    }

    state.savedSql = edit.text;
    const qsizetype oldLength = edit.text.size();
    const bool hasSelection = edit.selLength > 0;
    const qsizetype p = clampToText(hasSelection ? edit.selStart : edit.caret, edit.text);
    const QString insert = withLineBreaks(item);

    if (hasSelection) {
        const qsizetype length = std::min<qsizetype>(edit.selLength, edit.text.size() - p);
        edit.text.replace(p, length, insert);
        edit.caret = clampToText(p + insert.size(), edit.text);
        edit.selStart = edit.caret;
        edit.selLength = 0;
        return true;
    }

    const QString separator = separatorAt(edit.text, p);
    QString text = edit.text;
    const bool fieldAfterField = aField && state.lastAField;
    if (fieldAfterField && text.endsWith(kBlank))
        text.chop(1);

    QString middle;
    if (fieldAfterField)
        middle = separator + kBlank;
    middle += insert + kBlank;
    QString built = p == 0 ? text + middle : text.left(p) + middle + text.mid(p);
    state.lastAField = aField;

    edit.text = cleanUp(built);
    // Clean-up also folds blanks and empty lines that were already in the text, so the
    // computed place can fall outside it.
    edit.caret =
        p > 0 ? clampToText(p + edit.text.size() - oldLength, edit.text) : static_cast<int>(edit.text.size());
    edit.selStart = edit.caret;
    edit.selLength = 0;
    return true;
}

void undo(SqlEdit& edit, const ComposeState& state) {
    edit.text = state.savedSql;
    edit.caret = 0;
    edit.selStart = 0;
    edit.selLength = 0;
}

bool isAggregateItem(const QString& item) {
    static const QStringList aggregates{QStringLiteral("COUNT(*)"), QStringLiteral("SUM()"),
                                        QStringLiteral("AVG()"), QStringLiteral("MAX()"),
                                        QStringLiteral("MIN()")};
    return aggregates.contains(item);
}

} // namespace compose
