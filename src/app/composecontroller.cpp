/*
 * Turns presses on the command, connector, operator, field and table lists into edits of txtSQL. A
 * left press hands the pressed item and the text, caret and selection to compose::changeSql, which
 * keeps its ComposeState between presses. A right press, like Edit > Undo, asks compose::undo for
 * the earlier text from that same state. Each text it sets is wrapped in a TextBox UndoStep.
 */
#include "app/composecontroller.h"

#include "app/mainwindowui.h"
#include "platform/listbox.h"
#include "platform/textbox.h"

#include <QAction>
#include <QApplication>

namespace app {

ComposeController::ComposeController(MainWindowUi& ui, QObject* parent) : QObject(parent), m_ui(ui) {
    // One connection per list, each lambda capturing its own source.
    for (Source source :
         {Source::Commands, Source::Connectors, Source::Operators, Source::Fields, Source::Tables})
        connect(listOf(source), &platform::ListBox::pressed, this,
                [this, source](Qt::MouseButton button) { handlePress(source, button); });
    connect(ui.mnuUndo, &QAction::triggered, this, &ComposeController::undo);
}

platform::ListBox* ComposeController::listOf(Source source) const {
    switch (source) {
    case Source::Commands:
        return m_ui.lstCommands;
    case Source::Connectors:
        return m_ui.lstConnectors;
    case Source::Operators:
        return m_ui.lstOperators;
    case Source::Fields:
        return m_ui.lstFields;
    // Tables breaks out to the return after the switch, so every value yields a list.
    case Source::Tables:
        break;
    }
    return m_ui.lstTables;
}

void ComposeController::handlePress(Source source, Qt::MouseButton button) {
    if (button == Qt::RightButton) {
        undo();
    } else {
        const QString item = listOf(source)->selectedText();
        // Only a statement keyword can begin an empty text; the other lists never do.
        if (source == Source::Commands || !m_ui.txtSQL->text().isEmpty()) {
            // Field names and aggregate connector items are inserted as fields.
            const bool aField =
                source == Source::Fields || (source == Source::Connectors && compose::isAggregateItem(item));
            changeSql(item, aField);
        }
    }
    // After either button: the palettes let pending events run, a table press emits tablePressed
    // for the field cache, and a field press adds nothing.
    switch (source) {
    case Source::Commands:
    case Source::Connectors:
    case Source::Operators:
        QApplication::processEvents();
        break;
    case Source::Tables:
        emit tablePressed();
        break;
    case Source::Fields:
        break;
    }
}

void ComposeController::changeSql(const QString& item, bool aField) {
    platform::TextBox& box = *m_ui.txtSQL;
    compose::SqlEdit edit{box.text(), box.caret(), box.selStart(), box.selLength()};
    // When changeSql refuses, the text is left untouched, with no undo step and no focus change.
    if (!compose::changeSql(edit, m_state, item, aField))
        return;
    platform::TextBox::UndoStep step(box);
    box.setText(edit.text);
    box.setCaret(edit.caret);
    box.setFocus();
}

void ComposeController::undo() {
    // Only the state supplies the restored text; the box's current text and caret are not passed
    // in.
    compose::SqlEdit edit;
    compose::undo(edit, m_state);
    platform::TextBox::UndoStep step(*m_ui.txtSQL);
    m_ui.txtSQL->setText(edit.text);
}

} // namespace app
