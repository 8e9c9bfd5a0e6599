#pragma once

#include <QPlainTextEdit>

#include <functional>

namespace platform {

// A multi-line text box whose text, as the program reads and writes it, has CR LF line
// breaks, with caret and selection positions counted in that text. A CR or LF that is not
// part of a pair becomes a line break of its own when the text is set.
//
// What the program writes is undone and redone like typing (Ctrl+Z; Ctrl+Shift+Z and Ctrl+Y
// redo), so no text the user wrote is lost to a click.
class TextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    // Everything the program writes into the box while an UndoStep lives is one step of
    // Undo, however often it writes: one per user action. A write made with no UndoStep
    // alive is a step of its own. Writes join only within the event loop the step was made
    // in: another action that writes while this one waits (for a statement, say) makes
    // steps of its own, and so does the user's typing in between.
    class UndoStep {
    public:
        explicit UndoStep(TextBox& box);
        ~UndoStep();
        UndoStep(const UndoStep&) = delete;
        UndoStep& operator=(const UndoStep&) = delete;

    private:
        friend class TextBox;
        TextBox& m_box;
        UndoStep* m_outer;
        int m_loopLevel;
        // The document's revision right after this step's last write; -1 before its first.
        int m_revision = -1;
    };

    explicit TextBox(QWidget* parent = nullptr);

    QString text() const;
    // Replaces the whole text as a change Undo takes back: a step of its own, or part of the
    // living UndoStep's. The caret then stands at position 0. Only the part that differs from the text before
    // is written into the document (and kept for Undo), so a long text with a small change is laid out and
    // highlighted again only where it changed.
    void setText(const QString& text);
    // Forgets every step Undo and Redo could take: the box now shows another text of its
    // own (another query), which Undo must never turn back into this one.
    void clearHistory();

    int caret() const;
    int selStart() const;
    int selLength() const;
    void setCaret(int position);
    void setSelection(int start, int length);

    // Converting between the program's text and the widget's (which breaks lines with LF).
    static QString toWidgetText(const QString& text);
    static QString fromWidgetText(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    int toWidgetPosition(int position) const;
    int toTextPosition(int widgetPosition) const;
    // Runs the typing of a key so that it never joins the step of a change other than typing.
    void typeApart(const std::function<void()>& type);

    UndoStep* m_step = nullptr;
    // The document's revision right after the last key typed.
    int m_typed = -1;
};

} // namespace platform
