#include "platform/textbox.h"

#include <QTextBlock>

#include <algorithm>

namespace platform {

TextBox::TextBox(QWidget* parent) : QPlainTextEdit(parent) {
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

QString TextBox::toWidgetText(const QString& text) {
    QString result = text;
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    result.replace(QChar(13), QChar(10));
    return result;
}

QString TextBox::fromWidgetText(const QString& text) {
    QString result = text;
    result.replace(QChar(10), QStringLiteral("\r\n"));
    return result;
}

QString TextBox::text() const {
    return fromWidgetText(toPlainText());
}

void TextBox::setText(const QString& text) {
    const QString wanted = toWidgetText(text);
    const QString current = toPlainText();
    const qsizetype shorter = std::min(current.size(), wanted.size());
    qsizetype prefix = 0;
    while (prefix < shorter && current[prefix] == wanted[prefix])
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < shorter - prefix &&
           current[current.size() - 1 - suffix] == wanted[wanted.size() - 1 - suffix])
        ++suffix;
    // Never split a character that takes two code units.
    if (prefix > 0 && current[prefix - 1].isHighSurrogate())
        --prefix;
    if (suffix > 0 && current[current.size() - suffix].isLowSurrogate())
        --suffix;

    // As when the whole text is set: the change cannot be undone, nor what came before it.
    QTextDocument* doc = document();
    const bool undoable = doc->isUndoRedoEnabled();
    doc->setUndoRedoEnabled(false);
    QTextCursor cursor(doc);
    cursor.setPosition(int(prefix));
    cursor.setPosition(int(current.size() - suffix), QTextCursor::KeepAnchor);
    cursor.insertText(wanted.sliced(prefix, wanted.size() - prefix - suffix));
    doc->setUndoRedoEnabled(undoable);
    setCaret(0);
}

int TextBox::toTextPosition(int widgetPosition) const {
    // Each line break before the position is one character here and two in the text.
    return widgetPosition + document()->findBlock(widgetPosition).blockNumber();
}

int TextBox::toWidgetPosition(int position) const {
    // The first widget position whose text position reaches the given one (a position
    // between the CR and the LF of a line break gives the start of the next line), found by
    // halving: text positions grow with widget positions.
    int low = 0;
    int high = document()->characterCount() - 1;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (toTextPosition(middle) < position)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

int TextBox::caret() const {
    return toTextPosition(textCursor().position());
}

int TextBox::selStart() const {
    return toTextPosition(textCursor().selectionStart());
}

int TextBox::selLength() const {
    const QTextCursor cursor = textCursor();
    return toTextPosition(cursor.selectionEnd()) - toTextPosition(cursor.selectionStart());
}

void TextBox::setCaret(int position) {
    setSelection(position, 0);
}

void TextBox::setSelection(int start, int length) {
    QTextCursor cursor = textCursor();
    cursor.setPosition(toWidgetPosition(start));
    if (length > 0)
        cursor.setPosition(toWidgetPosition(start + length), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

} // namespace platform
