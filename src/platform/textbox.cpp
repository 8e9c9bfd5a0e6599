#include "platform/textbox.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTextBlock>
#include <QThread>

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
    if (current == wanted) {
        setCaret(0);
        return;
    }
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

    QTextDocument* doc = document();
    QTextCursor cursor(doc);
    cursor.setPosition(int(prefix));
    cursor.setPosition(int(current.size() - suffix), QTextCursor::KeepAnchor);
    // A write from an event loop the step's action waits in is another action's. The step's
    // earlier write is still the last change when the document has not changed since:
    // nobody typed, undid or wrote in between.
    UndoStep* step =
        m_step && m_step->m_loopLevel == QThread::currentThread()->loopLevel() ? m_step : nullptr;
    if (step && step->m_revision == doc->revision())
        cursor.joinPreviousEditBlock();
    else
        cursor.beginEditBlock();
    cursor.insertText(wanted.sliced(prefix, wanted.size() - prefix - suffix));
    cursor.endEditBlock();
    if (step)
        step->m_revision = doc->revision();
    setCaret(0);
}

void TextBox::clearHistory() {
    document()->clearUndoRedoStacks();
    for (UndoStep* step = m_step; step; step = step->m_outer)
        step->m_revision = -1;
}

TextBox::UndoStep::UndoStep(TextBox& box)
    : m_box(box), m_outer(box.m_step), m_loopLevel(QThread::currentThread()->loopLevel()) {
    box.m_step = this;
}

TextBox::UndoStep::~UndoStep() {
    m_box.m_step = m_outer;
}

void TextBox::typeApart(const std::function<void()>& type) {
    // The document would add what is typed right behind a write of the program (or a paste)
    // to that write's step, and one Undo would take back both. The first key typed after any
    // other change goes in an edit block of its own, so it starts a step of its own; the keys
    // typed after it join it as typing does.
    if (document()->revision() == m_typed) {
        type();
    } else {
        QTextCursor apart(document());
        apart.beginEditBlock();
        type();
        apart.endEditBlock();
    }
    m_typed = document()->revision();
}

void TextBox::keyPressEvent(QKeyEvent* event) {
    // Both redo keys, whichever the desktop's key scheme knows.
    const QKeyCombination key = event->keyCombination();
    if (!isReadOnly() && (key == QKeyCombination(Qt::ControlModifier, Qt::Key_Y) ||
                          key == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z))) {
        redo();
        event->accept();
        return;
    }
    const QString typed = event->text();
    if (typed.isEmpty() || !(typed.front().isPrint() || typed.front() == u'\t')) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    typeApart([this, event] { QPlainTextEdit::keyPressEvent(event); });
}

void TextBox::inputMethodEvent(QInputMethodEvent* event) {
    if (event->commitString().isEmpty()) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    typeApart([this, event] { QPlainTextEdit::inputMethodEvent(event); });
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
