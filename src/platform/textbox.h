#pragma once

#include <QPlainTextEdit>

namespace platform {

// A multi-line text box whose text, as the program reads and writes it, has CR LF line
// breaks, with caret and selection positions counted in that text. A CR or LF that is not
// part of a pair becomes a line break of its own when the text is set.
class TextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent = nullptr);

    QString text() const;
    // Replaces the whole text; the caret then stands at position 0 and there is nothing
    // left to undo. Only the part that differs from the text before is written into the
    // document, so a long text with a small change is laid out and highlighted again only
    // where it changed.
    void setText(const QString& text);

    int caret() const;
    int selStart() const;
    int selLength() const;
    void setCaret(int position);
    void setSelection(int start, int length);

    // Converting between the program's text and the widget's (which breaks lines with LF).
    static QString toWidgetText(const QString& text);
    static QString fromWidgetText(const QString& text);

private:
    int toWidgetPosition(int position) const;
    int toTextPosition(int widgetPosition) const;
};

} // namespace platform
