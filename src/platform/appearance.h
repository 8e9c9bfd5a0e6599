#pragma once

#include <QFont>

namespace platform {

// The face of every caption: Liberation Sans (the metric twin of Arial) at 10 pixels, which is
// 7.5 point at 96 dpi. The windows place their controls at fixed positions and sizes in twips;
// in this face every caption fits its control with the style's margins, where 8 point or
// the desktop's usual faces cut some of them. Given in pixels so that a desktop's font
// DPI setting cannot make the captions outgrow controls measured in pixels.
QFont captionFont();

// Makes the application draw with the style and the face its layouts were measured in:
// the Fusion style whatever the desktop's, captionFont() for every kind of control the
// windows use, the design's "MS Sans Serif" and "Small Fonts" drawn in that face and its
// "Courier" in Liberation Mono. Call once, right after the application object is made.
void applyDesignedAppearance();

} // namespace platform
