#pragma once

#include "platform/dialogs.h"

#include <QList>
#include <QStringList>

#include <functional>

namespace platform {

// Dialogs for tests: records every box shown and answers Yes/No from a script.
class ScriptedDialogs final : public Dialogs {
public:
    struct Shown {
        QString text;
        QString title;
        MessageIcon icon = MessageIcon::None;
        bool question = false;
    };

    void message(const QString& text, const QString& title, MessageIcon icon) override;
    bool askYesNo(const QString& text, const QString& title) override;

    // Answers for the next questions, in order; when they run out, defaultAnswer is given.
    void answer(std::initializer_list<bool> answers) { m_answers.append(QList<bool>(answers)); }
    bool defaultAnswer = true;
    // Runs whenever a box is shown, for tests that act while a box would be open.
    std::function<void(const Shown&)> onShown;

    const QList<Shown>& shown() const { return m_shown; }
    QStringList texts() const;
    void clear() { m_shown.clear(); }

private:
    QList<Shown> m_shown;
    QList<bool> m_answers;
};

} // namespace platform
