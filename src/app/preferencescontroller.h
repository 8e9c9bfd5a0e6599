#pragma once

#include <QObject>

namespace app {

struct MainWindowUi;

// The font of the SQL text box: the Font Name and Font Size menus and the font slider.
class PreferencesController : public QObject {
    Q_OBJECT
public:
    PreferencesController(MainWindowUi& ui, QObject* parent);

    void setFontName(const QString& face);
    void setFontSize(int points);
    // Enables the size entries the current face offers (start-up does this once).
    void setSizeEntriesFromFace();

private:
    void applySliderPosition(int position);
    // Sets the size entries a face offers; false for a face the menus do not know.
    bool enableSizesFor(const QString& face);

    MainWindowUi& m_ui;
};

} // namespace app
