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
QString previousWord(const QString& text, qsizetype p) {
    qsizetype last = std::min(p, text.size());
    while (last > 0 && text[last - 1] == kBlank)
        --last;
    QString word;
    for (qsizetype i = last; i >= 1; --i) {
        const QChar c = text[i - 1];
        if (!word.isEmpty() && isWordBreak(c) && trimBlanks(word).toUpper() != QStringLiteral("BY"))
            break;
        word.prepend(c);
    }
    return trimBlanks(word);
}

QString separatorAt(const QString& text, qsizetype p) {
    if (p == 0)
        return QStringLiteral(",");
    return keywordVocabulary().contains(previousWord(text, p).toUpper()) ? QString() : QStringLiteral(",");
}

// Folds every run of blanks into one blank and removes every empty line.
QString cleanUp(const QString& text) {
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i)
        if (!(text[i] == kBlank && i > 0 && text[i - 1] == kBlank))
            result.append(text[i]);
    const QString emptyLine = kCrLf + kCrLf;
    qsizetype at = result.indexOf(emptyLine);
    while (at >= 0) {
        result.remove(at, kCrLf.size());
        // The text in front of the removed break holds no empty line, nor does removing it
        // make one there.
        at = result.indexOf(emptyLine, at);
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
