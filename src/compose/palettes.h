#pragma once

#include <QStringList>

namespace compose {

// The three keyword palettes of the main window, in their order.
const QStringList& commandPalette();
const QStringList& connectorPalette();
const QStringList& operatorPalette();

} // namespace compose
