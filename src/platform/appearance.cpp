#include "platform/appearance.h"

#include <QApplication>
#include <QStyleFactory>

namespace platform {

QFont captionFont() {
    QFont face(QStringLiteral("Liberation Sans"));
    face.setPixelSize(10);
    return face;
}

void applyDesignedAppearance() {
    // The margins of buttons, radio buttons and check boxes come from the style; only
    // Fusion's were measured.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    const QFont face = captionFont();
    QApplication::setFont(face);
    // A desktop theme may give some kinds of control a face of their own; those would
    // outgrow their controls.
    for (const char* kind : {"QPushButton", "QLabel", "QRadioButton", "QCheckBox", "QGroupBox", "QMenu",
                             "QMenuBar", "QMessageBox", "QAbstractItemView", "QHeaderView", "QLineEdit"})
        QApplication::setFont(face, kind);
    // The faces the design names by their Windows names, drawn in the metric twins that
    // Debian ships rather than in whatever the font configuration falls back to: the palettes'
    // "Small Fonts" in DejaVu Sans would cut "= -1" in its narrow list.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), face.family());
    QFont::insertSubstitution(QStringLiteral("Small Fonts"), face.family());
    QFont::insertSubstitution(QStringLiteral("Courier"), QStringLiteral("Liberation Mono"));
}

} // namespace platform
