#pragma once

#include <QObject>
#include <QPointer>

class QSettings;

namespace output {
class SqlHighlighter;
}

namespace app {

struct MainWindowUi;

// SQL highlighting of the SQL text box, turned on and off by its Preferences entry and
// remembered in the settings from one run to the next (on at first).
class HighlightingController : public QObject {
    Q_OBJECT
public:
    HighlightingController(MainWindowUi& ui, QSettings* settings, QObject* parent);

    bool isOn() const { return !m_highlighter.isNull(); }

private:
    void apply(bool on);

    MainWindowUi& m_ui;
    QSettings* m_settings;
    // Owned by the text box's document.
    QPointer<output::SqlHighlighter> m_highlighter;
};

} // namespace app
