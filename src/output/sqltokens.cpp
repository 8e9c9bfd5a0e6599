/*
 * Splits one line of SQL into highlight tokens for comments, strings, quoted names, numbers and
 * keywords. Only one bit of state is carried between lines: whether the line ends inside an open
 * block comment. sqlTokens walks the line left to right and tries, in turn, a line comment, a span
 * opened at the current character, a number and a word. Each token records a start and a length;
 * text between tokens, including words that are not keywords, gets no token. isSqlKeyword checks a
 * word against the sorted upper-case table with a binary search.
 */
#include "output/sqltokens.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

namespace output {

namespace {

using namespace std::string_view_literals;

// Upper case, in byte order, so a binary search finds them.
constexpr std::array kKeywords = {
    "ADD"sv,      "ALL"sv,         "ALTER"sv,     "AND"sv,        "ANY"sv,        "AS"sv,      "ASC"sv,
    "AVG"sv,      "BEGIN"sv,       "BETWEEN"sv,   "BY"sv,         "CASCADE"sv,    "CASE"sv,    "CAST"sv,
    "CHECK"sv,    "COALESCE"sv,    "COLUMN"sv,    "COMMIT"sv,     "CONSTRAINT"sv, "COUNT"sv,   "CREATE"sv,
    "CROSS"sv,    "DATABASE"sv,    "DECLARE"sv,   "DEFAULT"sv,    "DELETE"sv,     "DESC"sv,    "DISTINCT"sv,
    "DROP"sv,     "ELSE"sv,        "END"sv,       "ESCAPE"sv,     "EXCEPT"sv,     "EXEC"sv,    "EXECUTE"sv,
    "EXISTS"sv,   "FALSE"sv,       "FETCH"sv,     "FIRST"sv,      "FOR"sv,        "FOREIGN"sv, "FROM"sv,
    "FULL"sv,     "FUNCTION"sv,    "GRANT"sv,     "GROUP"sv,      "HAVING"sv,     "IF"sv,      "IN"sv,
    "INDEX"sv,    "INNER"sv,       "INSERT"sv,    "INTERSECT"sv,  "INTO"sv,       "IS"sv,      "JOIN"sv,
    "KEY"sv,      "LEFT"sv,        "LIKE"sv,      "LIMIT"sv,      "MAX"sv,        "MIN"sv,     "MINUS"sv,
    "NATURAL"sv,  "NEXT"sv,        "NOT"sv,       "NULL"sv,       "NULLIF"sv,     "OF"sv,      "OFFSET"sv,
    "ON"sv,       "ONLY"sv,        "OR"sv,        "ORDER"sv,      "OUTER"sv,      "OVER"sv,    "PARTITION"sv,
    "PERCENT"sv,  "PRIMARY"sv,     "PROCEDURE"sv, "REFERENCES"sv, "RETURN"sv,     "REVOKE"sv,  "RIGHT"sv,
    "ROLLBACK"sv, "ROLLUP"sv,      "ROW"sv,       "ROWCOUNT"sv,   "ROWNUM"sv,     "ROWS"sv,    "SCHEMA"sv,
    "SELECT"sv,   "SET"sv,         "SOME"sv,      "SUM"sv,        "TABLE"sv,      "THEN"sv,    "TO"sv,
    "TOP"sv,      "TRANSACTION"sv, "TRUE"sv,      "TRUNCATE"sv,   "UNION"sv,      "UNIQUE"sv,  "UPDATE"sv,
    "USING"sv,    "VALUES"sv,      "VIEW"sv,      "WHEN"sv,       "WHERE"sv,      "WITH"sv,
};
// Compilation fails if an entry is out of order, which would otherwise make the binary search miss
// words.
static_assert(std::is_sorted(kKeywords.begin(), kKeywords.end()));

// The length of TRANSACTION, the longest entry. Longer words are rejected before any copying, and
// the copy buffer is sized by it.
constexpr std::size_t kLongestKeyword = 11;

bool isWordCharacter(QChar c) {
    // $, @ and # join a word, so "@ROWCOUNT" is one word and fails the lookup instead of
    // highlighting ROWCOUNT.
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'@' || c == u'#';
}

// Only 0 to 9 start or continue a number, while letters and digits of any script count as word
// characters.
bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// A comment, string or quoted name: what opens it, what closes it, and its kind.
struct Span {
    qsizetype openLength;
    QStringView close;
    SqlTokenKind kind;
};

std::optional<Span> spanOpenedAt(QStringView line, qsizetype i) {
    const QChar c = line[i];
    if (c == u'/' && i + 1 < line.size() && line[i + 1] == u'*')
        return Span{2, u"*/", SqlTokenKind::Comment};
    if (c == u'\'')
        return Span{1, u"'", SqlTokenKind::String};
    if (c == u'"')
        return Span{1, u"\"", SqlTokenKind::QuotedName};
    if (c == u'[')
        return Span{1, u"]", SqlTokenKind::QuotedName};
    if (c == u'`')
        return Span{1, u"`", SqlTokenKind::QuotedName};
    return std::nullopt;
}

// Where the span whose text begins at from ends (just after its closing; a closing quote
// doubled is part of the text), or -1 when the line ends first.
qsizetype spanEnd(QStringView line, qsizetype from, QStringView close) {
    if (close.size() > 1) {
        const qsizetype end = line.indexOf(close, from);
        return end < 0 ? -1 : end + close.size();
    }
    const QChar quote = close[0];
    // A doubled quote skips two places. For 'it''s' searching from 1, the quote at 3 is followed
    // by another quote, so the search resumes at 5, finds 6, and returns 7.
    for (qsizetype i = line.indexOf(quote, from); i >= 0; i = line.indexOf(quote, i + 2))
        if (i + 1 >= line.size() || line[i + 1] != quote)
            return i + 1;
    return -1;
}

// The end of the number that begins at i: digits, a decimal point, more digits and an
// exponent.
qsizetype numberEnd(QStringView line, qsizetype i) {
    const qsizetype n = line.size();
    while (i < n && isDigit(line[i]))
        ++i;
    if (i < n && line[i] == u'.')
        for (++i; i < n && isDigit(line[i]);)
            ++i;
    // An exponent is taken only when a digit follows the e, or a sign and then a digit. So
    // "1.5e+3" is read whole, while "2ex" ends before the e.
    if (i + 1 < n && (line[i] == u'e' || line[i] == u'E')) {
        qsizetype exponent = i + 1;
        if (exponent + 1 < n && (line[exponent] == u'+' || line[exponent] == u'-'))
            ++exponent;
        if (exponent < n && isDigit(line[exponent])) {
            i = exponent;
            while (i < n && isDigit(line[i]))
                ++i;
        }
    }
    return i;
}

} // namespace

bool isSqlKeyword(QStringView word) {
    if (word.size() > qsizetype(kLongestKeyword))
        return false;
    // Only ASCII survives the copy; any character above 0x7f rejects the word, since no keyword
    // contains one.
    std::array<char, kLongestKeyword> upper{};
    for (qsizetype i = 0; i < word.size(); ++i) {
        char16_t c = word[i].unicode();
        if (c >= u'a' && c <= u'z')
            c = char16_t(c - u'a' + u'A');
        else if (c > 0x7f)
            return false;
        upper[std::size_t(i)] = char(c);
    }
    return std::binary_search(kKeywords.begin(), kKeywords.end(),
                              std::string_view(upper.data(), std::size_t(word.size())));
}

bool sqlTokens(QStringView line, bool inComment, std::vector<SqlToken>& tokens) {
    const qsizetype n = line.size();
    qsizetype i = 0;
    if (inComment) {
        const qsizetype end = spanEnd(line, 0, u"*/");
        i = end < 0 ? n : end;
        if (i > 0)
            tokens.push_back({0, i, SqlTokenKind::Comment});
        if (end < 0)
            return true;
    }
    while (i < n) {
        const QChar c = line[i];
        // "--" takes the rest of the line and returns false, because a line comment does not reach
        // into the next line.
        if (c == u'-' && i + 1 < n && line[i + 1] == u'-') {
            tokens.push_back({i, n - i, SqlTokenKind::Comment});
            return false;
        }
        if (const auto span = spanOpenedAt(line, i)) {
            const qsizetype end = spanEnd(line, i + span->openLength, span->close);
            tokens.push_back({i, (end < 0 ? n : end) - i, span->kind});
            if (end < 0)
                return span->kind == SqlTokenKind::Comment;
            i = end;
            continue;
        }
        // ".5" starts a number. "1abc" gives the number "1" and then the word "abc", because a
        // word that begins with a digit is never tried.
        if (isDigit(c) || (c == u'.' && i + 1 < n && isDigit(line[i + 1]))) {
            const qsizetype end = numberEnd(line, i);
            tokens.push_back({i, end - i, SqlTokenKind::Number});
            i = end;
            continue;
        }
        if (isWordCharacter(c)) {
            qsizetype end = i + 1;
            while (end < n && isWordCharacter(line[end]))
                ++end;
            // The whole word is checked, so "xSELECT" is one non-keyword word and gets no token.
            if (isSqlKeyword(line.sliced(i, end - i)))
                tokens.push_back({i, end - i, SqlTokenKind::Keyword});
            i = end;
            continue;
        }
        // Any other character, such as a blank or an operator, is passed over without a token.
        ++i;
    }
    return false;
}

} // namespace output
