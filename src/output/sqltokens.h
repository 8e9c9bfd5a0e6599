#pragma once

#include <QStringView>

#include <vector>

namespace output {

enum class SqlTokenKind { Keyword, String, QuotedName, Number, Comment };

// A piece of a line that is drawn in its own style. Plain names, operators and blanks are
// not tokens.
struct SqlToken {
    qsizetype start = 0;
    qsizetype length = 0;
    SqlTokenKind kind = SqlTokenKind::Keyword;
    bool operator==(const SqlToken&) const = default;
};

// What a line leaves open for the next one: a block comment, a string or a quoted name
// goes on across line breaks until it is closed.
enum class SqlOpen { Nothing, BlockComment, String, DoubleQuotedName, BracketedName, BacktickName };

// Appends the tokens of one line of SQL text to tokens, the line beginning inside what the
// line before left open, and tells what this line leaves open. Strings are '...', quoted
// names "...", [...] and `...`, each with its closing character doubled inside; comments
// run from -- to the end of the line or from /* to */.
SqlOpen sqlTokens(QStringView line, SqlOpen open, std::vector<SqlToken>& tokens);

// The palettes' words and the usual reserved words of SQL, in any letter case.
bool isSqlKeyword(QStringView word);

} // namespace output
