#pragma once

#include <QRect>
#include <QSize>

class QWidget;

namespace platform {

// Top-left corner that puts a window of the given size in the middle of the screen.
QPoint centeredPosition(const QSize& screen, const QSize& window);

// Places a window in the middle of its screen; every window calls it when it starts.
void centerForm(QWidget& window);

} // namespace platform
