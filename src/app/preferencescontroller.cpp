/*
 * Keeps the SQL text box's font in step with the Font Name entries, the five Font Size entries and
 * the slider. Each entry, and the slider, calls setFontName or setFontSize. These change the text
 * box font first and then update which entries are enabled and checked. The slider maps its
 * position to a face and a size through output::fontChoiceAt and applies both, the face before the
 * size.
 */
#include "app/preferencescontroller.h"

#include "app/mainwindowui.h"
#include "output/fontchoice.h"
#include "platform/textbox.h"

#include <QAction>
#include <QSlider>

namespace app {

namespace {
const QString kArial = QStringLiteral("Arial");
const QString kCourier = QStringLiteral("Courier");
} // namespace

PreferencesController::PreferencesController(MainWindowUi& ui, QObject* parent) : QObject(parent), m_ui(ui) {
    connect(ui.mnuFontNameArial, &QAction::triggered, this, [this] { setFontName(kArial); });
    connect(ui.mnuFontNameCourier, &QAction::triggered, this, [this] { setFontName(kCourier); });
    const QList<QAction*> sizes = ui.fontSizeEntries();
    for (int i = 0; i < sizes.size(); ++i)
        connect(sizes[i], &QAction::triggered, this, [this, i] { setFontSize(8 + i); });
    connect(ui.Slider1, &QSlider::valueChanged, this, &PreferencesController::applySliderPosition);
}

void PreferencesController::setFontName(const QString& face) {
    QFont font = m_ui.txtSQL->font();
    font.setFamily(face);
    m_ui.txtSQL->setFont(font);
    // An unknown face is still applied to the text box, but the Font Name checks stay as they
    // were.
    if (!enableSizesFor(face))
        return;
    m_ui.mnuFontNameArial->setChecked(face == kArial);
    m_ui.mnuFontNameCourier->setChecked(face == kCourier);
}

bool PreferencesController::enableSizesFor(const QString& face) {
    if (face == kArial) {
        for (QAction* size : m_ui.fontSizeEntries())
            size->setEnabled(true);
        return true;
    }
    if (face == kCourier) {
        // The fixed face comes in two sizes only.
        m_ui.mnu8point->setEnabled(false);
        m_ui.mnu9point->setEnabled(false);
        m_ui.mnu11point->setEnabled(false);
        m_ui.mnu10point->setEnabled(true);
        m_ui.mnu12point->setEnabled(true);
        return true;
    }
    return false;
}

void PreferencesController::setFontSize(int points) {
    QFont font = m_ui.txtSQL->font();
    font.setPointSize(points);
    m_ui.txtSQL->setFont(font);
    const QList<QAction*> sizes = m_ui.fontSizeEntries();
    // The font takes any size, but only 8 to 12 have an entry; for 14 the check marks are left
    // unchanged.
    if (points < 8 || points > 12)
        return;
    for (int i = 0; i < sizes.size(); ++i)
        sizes[i]->setChecked(8 + i == points);
}

void PreferencesController::setSizeEntriesFromFace() {
    // The result is ignored: for a face the menus do not know, the size entries keep their enabled
    // state.
    enableSizesFor(m_ui.txtSQL->font().family());
}

void PreferencesController::applySliderPosition(int position) {
    const output::FontChoice choice = output::fontChoiceAt(position);
    // An empty face means the position offers no choice, so the font and menus stay unchanged.
    if (choice.face.isEmpty())
        return;
    setFontName(choice.face);
    setFontSize(choice.points);
}

} // namespace app
