/*
 * Key handling for dialogs: KeyFilter passes each key press of the watched object to its handler
 * and swallows presses the handler takes, while pressFocusedButton lets Enter click only the
 * focused push button.
 */
#include "store/windowkeys.h"

#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>

namespace store {

KeyFilter::KeyFilter(Handler handler, QObject* parent) : QObject(parent), m_handler(std::move(handler)) {}

bool KeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && m_handler(static_cast<QKeyEvent*>(event)->key()))
        return true;
    return QObject::eventFilter(watched, event);
}

bool isEnterKey(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool pressFocusedButton(QDialog& window, const QKeyEvent& event) {
    if (!isEnterKey(event.key()))
        return false;
    // A disabled or non-button focus still returns true, so Enter is consumed without a click.
    if (auto* button = qobject_cast<QPushButton*>(window.focusWidget()); button && button->isEnabled())
        button->click();
    return true;
}

} // namespace store
