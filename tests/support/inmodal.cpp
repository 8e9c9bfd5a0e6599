/*
 * Polls every 10 ms for a modal widget while the action runs. If the action opens a modal and
 * blocks in its event loop, the poll fires from inside that loop. It acts once, then closes the
 * window if act left it open.
 */
#include "support/inmodal.h"

#include <QAction>
#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace testsupport {

bool inModal(QAction* action, const std::function<void(QWidget&)>& act) {
    bool seen = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        poll.stop();
        seen = true;
        act(*modal);
        if (QApplication::activeModalWidget() == modal)
            modal->close();
    });
    poll.start();
    action->trigger();
    return seen;
}

} // namespace testsupport
