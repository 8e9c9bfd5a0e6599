/*
 * Watches events application-wide for the Show event of a modal QDialog. On the first one it
 * records the dialog's object name and removes the filter. It then queues act to run once the
 * dialog's event loop is running, rejecting the dialog afterwards if it is still visible.
 */
#include "support/onnextmodal.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

namespace testsupport {

OnNextModal::OnNextModal(std::function<void(QDialog&)> act) : m_act(std::move(act)) {
    QApplication::instance()->installEventFilter(this);
}

bool OnNextModal::eventFilter(QObject* watched, QEvent* event) {
    auto* dialog = qobject_cast<QDialog*>(watched);
    if (!m_opened && dialog && event->type() == QEvent::Show && dialog->isModal()) {
        m_opened = true;
        m_name = dialog->objectName();
        QApplication::instance()->removeEventFilter(this);
        QTimer::singleShot(0, dialog, [this, dialog] {
            m_act(*dialog);
            if (dialog->isVisible())
                dialog->reject();
        });
    }
    // Returning false lets every event, the watched Show included, reach its target unchanged.
    return false;
}

} // namespace testsupport
