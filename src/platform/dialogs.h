#pragma once

#include "platform/result.h"

#include <QString>

class QWidget;

namespace platform {

enum class MessageIcon { None, Information, Exclamation, Critical, Question };

// Every message box of the program goes through this, so tests can script the answers.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // A message box with an OK button.
    virtual void message(const QString& text, const QString& title = {},
                         MessageIcon icon = MessageIcon::None) = 0;
    // A message box with Yes and No; true for Yes.
    virtual bool askYesNo(const QString& text, const QString& title = {}) = 0;

    // The error box of every operation that talks to a database or the store.
    void error(const Error& e) { message(errorText(e)); }
    // The error box of printing.
    void printError(const Error& e) { message(printErrorText(e)); }

    static QString errorText(const Error& e);
    static QString printErrorText(const Error& e);
};

// Real message boxes, owned by the given parent window.
class MessageBoxDialogs final : public Dialogs {
public:
    explicit MessageBoxDialogs(QWidget* parent = nullptr) : m_parent(parent) {}
    void setParent(QWidget* parent) { m_parent = parent; }
    void message(const QString& text, const QString& title, MessageIcon icon) override;
    bool askYesNo(const QString& text, const QString& title) override;

private:
    QWidget* m_parent;
};

} // namespace platform
