/*
 * Centres a window on its own screen, or the primary one when it has none, measured by its frame
 * size.
 */
#include "platform/centerform.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace platform {

QPoint centeredPosition(const QSize& screen, const QSize& window) {
    // A 1920x1080 screen and a 400x300 window give (760, 390); a window larger than the screen
    // gets a negative corner.
    return {(screen.width() - window.width()) / 2, (screen.height() - window.height()) / 2};
}

void centerForm(QWidget& window) {
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    window.move(area.topLeft() + centeredPosition(area.size(), window.frameGeometry().size()));
}

} // namespace platform
