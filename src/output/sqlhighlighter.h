#pragma once

#include "output/sqltokens.h"

#include <QSyntaxHighlighter>
#include <QTextCharFormat>

#include <array>
#include <vector>

class QPalette;

namespace output {

// The look of each kind of token, taken from a palette: keywords in its link colour and
// bold, strings in its visited-link colour, comments in its placeholder colour and italic,
// numbers and quoted names in the link colour turned to other hues. Each colour is made
// lighter or darker where needed to stand out from the palette's base colour (a contrast
// of 4.5 to 1), so light and dark palettes both read well.
std::array<QTextCharFormat, 5> sqlFormats(const QPalette& palette);

// Draws the SQL text of a document in the styles of sqlFormats. The text, the caret, the
// selection and the undo history stay untouched: the styles live in the layout only. When
// the text changes, the changed lines are styled again, and the lines after them only as
// far as a block comment that was opened or closed reaches.
class SqlHighlighter : public QSyntaxHighlighter {
    Q_OBJECT
public:
    // Styles the document's text at once.
    SqlHighlighter(QTextDocument* document, const QPalette& palette);

protected:
    void highlightBlock(const QString& text) override;

private:
    std::array<QTextCharFormat, 5> m_formats;
    std::vector<SqlToken> m_tokens;
};

} // namespace output
