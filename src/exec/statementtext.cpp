/*
 * Turns SQL statement text into what is run and into the decisions made around running it.
 * normaliseStatement cleans the text. confirmationQuestions and isActionStatement classify it by
 * keyword substrings of its upper-cased form. rowsAffectedMessage words the count an action
 * statement returns, and boundRowsSent prefixes a row limit for MariaDB servers. The functions
 * share no state and may be called in any order.
 */
#include "exec/statementtext.h"

#include <algorithm>
#include <array>

namespace exec {

QString normaliseStatement(const QString& text) {
    QString out;
    // Reserves an eighth more than the input for the blanks that commas add: 80 characters reserve
    // 90. Text with more commas still works, because the string grows as needed.
    out.reserve(text.size() + text.size() / 8);
    for (QChar c : text) {
        switch (c.unicode()) {
        // Tab (9), line feed (10) and carriage return (13) fall through to a bare break, so
        // "a\r\nb" becomes "ab": the words on either side of a line break join with no blank
        // between them.
        case 9:
        case 10:
        case 13:
            break;
        // There is no quote tracking, so commas inside string literals get a blank after them too.
        case ',':
            out += QStringLiteral(", ");
            break;
        default:
            out += c;
        }
    }
    return out;
}

QStringList confirmationQuestions(const QString& statement) {
    const QString upper = statement.toUpper();
    QStringList questions;
    // Each test is independent, so a statement holding both DELETE and UPDATE gets two questions,
    // always in this order. A statement with none of the keywords gets an empty list.
    if (upper.contains(QLatin1StringView("DELETE ")))
        questions << QStringLiteral("Confirm DELETE?");
    if (upper.contains(QLatin1StringView("DROP TABLE ")))
        questions << QStringLiteral("Confirm DROP TABLE?");
    if (upper.contains(QLatin1StringView("UPDATE ")))
        questions << QStringLiteral("Confirm UPDATE?");
    return questions;
}

bool isActionStatement(const QString& statement) {
    static constexpr std::array kActionWords{"CREATE ",        "DROP TABLE ",  "UPDATE ",
                                             "SELECT * INTO ", "INSERT INTO ", "DELETE "};
    const QString upper = statement.toUpper();
    for (const char* word : kActionWords)
        if (upper.contains(QLatin1StringView(word)))
            return true;
    // Catches a SELECT ... INTO that the fixed "SELECT * INTO " entry misses. The two words may
    // sit anywhere in the text and in either order.
    return upper.contains(QLatin1StringView("SELECT ")) && upper.contains(QLatin1StringView("INTO "));
}

QString rowsAffectedMessage(long long rowsAffected) {
    // Zero and negative counts both give the failure text: 3 gives "3 Rows Affected", and 0 gives
    // "Unable to update database".
    if (rowsAffected >= 1)
        return QString::number(rowsAffected) + QStringLiteral(" Rows Affected");
    return QStringLiteral("Unable to update database");
}

namespace {

// The first word of a statement, after blanks and /* */ comments.
QStringView firstWord(QStringView text) {
    qsizetype i = 0;
    for (;;) {
        while (i < text.size() && text[i].isSpace())
            ++i;
        if (!text.sliced(i).startsWith(QLatin1StringView("/*")))
            break;
        const qsizetype end = text.indexOf(QLatin1StringView("*/"), i + 2);
        if (end < 0)
            return {};
        i = end + 2;
    }
    // A leading "(" is returned on its own, to match the "(" entry of kBounded. Otherwise only
    // letters are taken, so "SELECT*" gives "SELECT" and a leading digit gives an empty word.
    if (i < text.size() && text[i] == QLatin1Char('('))
        return text.sliced(i, 1);
    qsizetype end = i;
    while (end < text.size() && text[end].isLetter())
        ++end;
    return text.sliced(i, end - i);
}

} // namespace

QString boundRowsSent(const QString& query, int maxRows, const QString& dbmsName) {
    if (!dbmsName.contains(QLatin1StringView("MariaDB"), Qt::CaseInsensitive))
        return query;
    const QStringView word = firstWord(query);
    static const std::array<QLatin1StringView, 4> kBounded{
        QLatin1StringView("SELECT"), QLatin1StringView("WITH"), QLatin1StringView("VALUES"),
        QLatin1StringView("(")};
    // The whole word is compared, ignoring case: "select" matches, while "SELECTED" is taken whole
    // by firstWord and matches nothing.
    if (std::none_of(kBounded.begin(), kBounded.end(),
                     [&](QLatin1StringView k) { return word.compare(k, Qt::CaseInsensitive) == 0; }))
        return query;
    // /*M!100102 ... */ runs on MariaDB 10.1.2 and later, where SET STATEMENT came; every
    // other server, and the driver's own look at the statement, see a comment.
    return QStringLiteral("/*M!100102 SET STATEMENT sql_select_limit=%1 FOR */ ").arg(maxRows) + query;
}

} // namespace exec
