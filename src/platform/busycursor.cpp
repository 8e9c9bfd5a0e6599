/*
 * Sets a wait cursor over the whole application from construction, and restores it once, at
 * release() or at destruction, whichever comes first.
 */
#include "platform/busycursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace platform {

BusyCursor::BusyCursor() {
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

BusyCursor::~BusyCursor() {
    release();
}

void BusyCursor::release() {
    if (m_active)
        QGuiApplication::restoreOverrideCursor();
    m_active = false;
}

} // namespace platform
