/*
 * Records each box shown and, for questions, hands out the scripted answers first in first out,
 * falling back to defaultAnswer once they run out.
 */
#include "platform/scripteddialogs.h"

namespace platform {

void ScriptedDialogs::message(const QString& text, const QString& title, MessageIcon icon) {
    m_shown.append({text, title, icon, false});
    // The hook runs after recording, so shown() already includes this box.
    if (onShown)
        onShown(m_shown.last());
}

bool ScriptedDialogs::askYesNo(const QString& text, const QString& title) {
    m_shown.append({text, title, MessageIcon::Question, true});
    if (onShown)
        onShown(m_shown.last());
    return m_answers.isEmpty() ? defaultAnswer : m_answers.takeFirst();
}

QStringList ScriptedDialogs::texts() const {
    QStringList result;
    for (const auto& s : m_shown)
        result << s.text;
    return result;
}

} // namespace platform
