#pragma once

#include "compose/changesql.h"

#include <QObject>

namespace platform {
class ListBox;
}

namespace app {

struct MainWindowUi;

// Click-to-compose: presses on the three palettes, the table list and the field list insert
// their item into the SQL text; a right-button press or Edit > Undo brings the text back.
class ComposeController : public QObject {
    Q_OBJECT
public:
    ComposeController(MainWindowUi& ui, QObject* parent);

    // Inserts one item into txtSQL at its caret; gives txtSQL the focus unless refused.
    void changeSql(const QString& item, bool aField);
    void undo();

signals:
    // A press on the table list, with any button, has been handled.
    void tablePressed();

private:
    enum class Source { Commands, Connectors, Operators, Fields, Tables };
    void handlePress(Source source, Qt::MouseButton button);
    platform::ListBox* listOf(Source source) const;

    MainWindowUi& m_ui;
    compose::ComposeState m_state;
};

} // namespace app
