#include "output/sqlhighlighter.h"

#include <QPalette>

#include <algorithm>
#include <cmath>

namespace output {

namespace {

constexpr double kReadableContrast = 4.5;

double channelLuminance(double value) {
    return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& c) {
    return 0.2126 * channelLuminance(c.redF()) + 0.7152 * channelLuminance(c.greenF()) +
           0.0722 * channelLuminance(c.blueF());
}

double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour drawn over the base, without transparency.
QColor over(const QColor& colour, const QColor& base) {
    const double a = colour.alphaF();
    return QColor::fromRgbF(float(colour.redF() * a + base.redF() * (1 - a)),
                            float(colour.greenF() * a + base.greenF() * (1 - a)),
                            float(colour.blueF() * a + base.blueF() * (1 - a)));
}

// The colour with its hue and saturation, made darker on a light base or lighter on a dark
// one until it reads well, as far as that goes.
QColor readable(QColor colour, const QColor& base) {
    const bool lightBase = luminance(base) > 0.18;
    int h = 0, s = 0, l = 0;
    colour.getHsl(&h, &s, &l);
    while (contrast(colour, base) < kReadableContrast && (lightBase ? l > 0 : l < 255)) {
        l += lightBase ? -1 : 1;
        colour.setHsl(h, s, l);
    }
    return colour;
}

QColor turned(const QColor& colour, int degrees) {
    int h = 0, s = 0, l = 0;
    colour.getHsl(&h, &s, &l);
    // A grey link colour has no hue to turn: give it one.
    if (h < 0) {
        h = 240;
        s = 200;
    }
    return QColor::fromHsl((h + degrees) % 360, s, l);
}

QTextCharFormat format(const QColor& colour, bool bold = false, bool italic = false) {
    QTextCharFormat f;
    f.setForeground(colour);
    if (bold)
        f.setFontWeight(QFont::Bold);
    f.setFontItalic(italic);
    return f;
}

} // namespace

std::array<QTextCharFormat, 5> sqlFormats(const QPalette& palette) {
    const QColor base = palette.color(QPalette::Base);
    const QColor link = palette.color(QPalette::Link);
    std::array<QTextCharFormat, 5> formats;
    formats[std::size_t(SqlTokenKind::Keyword)] = format(readable(link, base), true);
    formats[std::size_t(SqlTokenKind::String)] = format(readable(palette.color(QPalette::LinkVisited), base));
    formats[std::size_t(SqlTokenKind::QuotedName)] = format(readable(turned(link, 270), base));
    formats[std::size_t(SqlTokenKind::Number)] = format(readable(turned(link, 150), base));
    formats[std::size_t(SqlTokenKind::Comment)] =
        format(readable(over(palette.color(QPalette::PlaceholderText), base), base), false, true);
    return formats;
}

SqlHighlighter::SqlHighlighter(QTextDocument* document, const QPalette& palette)
    : QSyntaxHighlighter(document), m_formats(sqlFormats(palette)) {
    // At once rather than when the event loop next runs: the text is never shown unstyled.
    rehighlight();
}

void SqlHighlighter::highlightBlock(const QString& text) {
    // The state of a line: 1 when it ends inside a block comment (-1 before the first pass).
    m_tokens.clear();
    setCurrentBlockState(sqlTokens(text, previousBlockState() == 1, m_tokens) ? 1 : 0);
    for (const SqlToken& token : m_tokens)
        setFormat(int(token.start), int(token.length), m_formats[std::size_t(token.kind)]);
}

} // namespace output
