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

// Appends the tokens of one line of SQL text to tokens, the line beginning inside a block
// comment when inComment, and tells whether it ends inside one. Strings are '...', quoted
// names "...", [...] and `...`, each with its closing character doubled inside; comments
// run from -- to the end of the line or from /* to */. Only a block comment goes on across
// a line break: a string or quoted name left open ends with its line, because the SQL text
// box holds Visual Basic code too, whose quotes and comments must not colour the lines
// after them.
bool sqlTokens(QStringView line, bool inComment, std::vector<SqlToken>& tokens);

// The palettes' words and the usual reserved words of SQL, in any letter case.
bool isSqlKeyword(QStringView word);

} // namespace output
