/*
 * Turns SQL highlighting of the SQL text box on and off with its Preferences entry and keeps the
 * choice in the settings. Without settings it starts on and nothing is saved.
 */
#include "app/highlightingcontroller.h"

#include "app/mainwindowui.h"
#include "output/sqlhighlighter.h"
#include "platform/textbox.h"

#include <QAction>
#include <QSettings>

namespace app {

namespace {
const QString kSettingKey = QStringLiteral("Preferences/SqlHighlighting");
} // namespace

HighlightingController::HighlightingController(MainWindowUi& ui, QSettings* settings, QObject* parent)
    : QObject(parent), m_ui(ui), m_settings(settings) {
    const bool on = !settings || settings->value(kSettingKey, true).toBool();
    m_ui.mnuSqlHighlighting->setChecked(on);
    // The entry is checked before toggled is connected, so apply runs only once here.
    apply(on);
    connect(m_ui.mnuSqlHighlighting, &QAction::toggled, this, &HighlightingController::apply);
}

void HighlightingController::apply(bool on) {
    if (on && !m_highlighter) {
        m_highlighter = new output::SqlHighlighter(m_ui.txtSQL->document(), m_ui.txtSQL->palette());
    } else if (!on && m_highlighter) {
        // Taking the highlighter off the document clears its styles.
        delete m_highlighter;
    }
    // The value is written and synced only when it differs from the stored one, so the
    // constructor's own apply saves nothing.
    if (m_settings && m_settings->value(kSettingKey, true).toBool() != on) {
        m_settings->setValue(kSettingKey, on);
        m_settings->sync();
    }
}

} // namespace app
