/*
 * Builds quick SQL statements from the table and field lists. List Records and Count need a
 * selected table; Count By and Count By Desc need a selected field. Each command is reachable from
 * both a button and a menu entry. A missing selection shows a message and changes nothing.
 * Otherwise the generated statement replaces the SQL text as one undoable edit. List Records and
 * Count then trigger the execute action, while the two Count By commands only write the text.
 */
#include "app/quickstatementcontroller.h"

#include "app/mainwindowui.h"
#include "compose/quickstatements.h"
#include "platform/dialogs.h"
#include "platform/listbox.h"
#include "platform/textbox.h"

#include <QAction>
#include <QPushButton>

namespace app {

QuickStatementController::QuickStatementController(MainWindowUi& ui, platform::Dialogs& dialogs,
                                                   QAction& executeSql,
                                                   std::function<bool()> serverAcceptsTop, QObject* parent)
    : QObject(parent), m_ui(ui), m_dialogs(dialogs), m_executeSql(executeSql),
      m_serverAcceptsTop(std::move(serverAcceptsTop)) {
    connect(ui.cmdListRecords, &QPushButton::clicked, this, &QuickStatementController::listRecords);
    connect(ui.mnuListRecords, &QAction::triggered, this, &QuickStatementController::listRecords);
    connect(ui.cmdCount, &QPushButton::clicked, this, &QuickStatementController::count);
    connect(ui.mnuCount, &QAction::triggered, this, &QuickStatementController::count);
    connect(ui.cmdGetCount, &QPushButton::clicked, this, &QuickStatementController::countBy);
    connect(ui.mnuCountBy, &QAction::triggered, this, &QuickStatementController::countBy);
    connect(ui.cmdGetCountDesc, &QPushButton::clicked, this, &QuickStatementController::countByDesc);
    connect(ui.mnuCountByDesc, &QAction::triggered, this, &QuickStatementController::countByDesc);
}

std::optional<QString> QuickStatementController::selectedTable() {
    // An index below 0 means nothing is selected.
    if (m_ui.lstTables->selectedIndex() < 0) {
        m_dialogs.message(QStringLiteral("Select a Table first"));
        return std::nullopt;
    }
    return m_ui.lstTables->selectedText();
}

std::optional<QString> QuickStatementController::selectedField() {
    if (m_ui.lstFields->selectedIndex() < 0) {
        m_dialogs.message(QStringLiteral("Select a field first"));
        return std::nullopt;
    }
    return m_ui.lstFields->selectedText();
}

void QuickStatementController::listRecords() {
    const auto table = selectedTable();
    if (!table)
        return;
    platform::TextBox::UndoStep step(*m_ui.txtSQL);
    // The callback is asked on every press, so whether TOP is used follows the server's current
    // answer.
    m_ui.txtSQL->setText(compose::listRecordsSql(*table, m_serverAcceptsTop()));
    // The statement is written before the trigger, so the execute action runs the new text.
    m_executeSql.trigger();
}

void QuickStatementController::count() {
    const auto table = selectedTable();
    if (!table)
        return;
    platform::TextBox::UndoStep step(*m_ui.txtSQL);
    m_ui.txtSQL->setText(compose::countSql(*table));
    m_executeSql.trigger();
}

void QuickStatementController::countBy() {
    const auto field = selectedField();
    if (!field)
        return;
    // The table is whatever is selected, if anything: only the field is required.
    platform::TextBox::UndoStep step(*m_ui.txtSQL);
    // The selected table text is passed as it is, even when no table is selected.
    m_ui.txtSQL->setText(compose::countBySql(*field, m_ui.lstTables->selectedText()));
}

void QuickStatementController::countByDesc() {
    const auto field = selectedField();
    if (!field)
        return;
    // The undo step spans only this write; unlike List Records, nothing is executed.
    platform::TextBox::UndoStep step(*m_ui.txtSQL);
    m_ui.txtSQL->setText(compose::countByDescSql(*field, m_ui.lstTables->selectedText()));
}

} // namespace app
