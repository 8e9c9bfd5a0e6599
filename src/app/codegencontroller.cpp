/*
 * Connects the Edit and VB menus, the copy buttons and the right-click of the results grid to the
 * clipboard and the code writers of codegen. Copies take text from txtSQL or the grid model and
 * put it on the service clipboard. The template writers gather a TemplateInput from the selected
 * table and field, the String Prefix marks, the name case, the table's columns and the current
 * time. They then hand the written code to the window to display. Fill Grid instead probes the
 * table's column count and reads the grid's column widths. Every writer first requires both a
 * selected table and a selected field.
 */
#include "app/codegencontroller.h"

#include "app/frmmain.h"
#include "app/resultsgrid.h"
#include "app/services.h"
#include "codegen/generaldate.h"
#include "codegen/gridexport.h"
#include "codegen/sqltovb.h"
#include "codegen/templates.h"
#include "codegen/vbtosql.h"
#include "exec/gridmodel.h"
#include "platform/clipboard.h"
#include "platform/dialogs.h"
#include "platform/listbox.h"
#include "platform/textbox.h"

#include <QAction>
#include <QDateTime>
#include <QMenu>
#include <QPushButton>

namespace app {

CodegenController::CodegenController(FrmMain& window)
    : QObject(&window), m_window(window), m_ui(window.ui()) {
    // The menu entry and the button both copy the SQL text as VB code.
    connect(m_ui.mnuCopySQLToVBCode, &QAction::triggered, this, &CodegenController::copySqlToVbCode);
    connect(m_ui.cmdCopySQLToVBCode, &QPushButton::clicked, this, &CodegenController::copySqlToVbCode);
    connect(m_ui.mnuPasteFromVBCodeToSQL, &QAction::triggered, this,
            &CodegenController::pasteFromVbCodeToSql);
    connect(m_ui.mnuCopyGrid, &QAction::triggered, this, &CodegenController::copyGrid);
    connect(m_ui.mnuCopyGridToText, &QAction::triggered, this, &CodegenController::copyGridToText);
    connect(m_ui.cmdCopy, &QPushButton::clicked, this, &CodegenController::copySql);

    connect(m_ui.mnuSelect, &QAction::triggered, this, &CodegenController::writeSelect);
    connect(m_ui.mnuInsert, &QAction::triggered, this, &CodegenController::writeInsert);
    connect(m_ui.mnuUpdate, &QAction::triggered, this, &CodegenController::writeUpdate);
    connect(m_ui.mnuAddUpdate, &QAction::triggered, this, &CodegenController::writeAddUpdate);
    connect(m_ui.mnuFillGrid, &QAction::triggered, this, &CodegenController::writeFillGrid);
    // The two String Prefix entries behave as one exclusive pair through setStringPrefix.
    connect(m_ui.mnuStringPrefixTxt, &QAction::triggered, this, [this] { setStringPrefix(false); });
    connect(m_ui.mnuStringPrefixStr, &QAction::triggered, this, [this] { setStringPrefix(true); });

    connect(m_ui.Grid1, &ResultsGrid::mousePressed, this, &CodegenController::gridPressed);
    connect(m_ui.Grid1, &ResultsGrid::mouseReleased, this, &CodegenController::gridReleased);
}

platform::Clipboard& CodegenController::clipboard() {
    // The clipboard is the one the window's services hold.
    return *m_window.services().clipboard;
}

void CodegenController::copySqlToVbCode() {
    const QString code = codegen::sqlToVb(m_ui.txtSQL->text());
    clipboard().clear();
    clipboard().setText(code);
}

void CodegenController::pasteFromVbCodeToSql() {
    // pasteFromVbCode turns clipboard text into SQL text. When it converted anything, the
    // clipboard is overwritten with that SQL text as well.
    const codegen::VbPaste paste = codegen::pasteFromVbCode(clipboard().text());
    // The replacement of the SQL text is taken under a scoped UndoStep.
    platform::TextBox::UndoStep step(*m_ui.txtSQL);
    m_ui.txtSQL->setText(paste.sqlText);
    if (paste.converted)
        clipboard().setText(paste.sqlText);
}

void CodegenController::copyGrid() {
    clipboard().clear();
    clipboard().setText(m_window.grid().clip());
}

void CodegenController::copyGridToText() {
    clipboard().clear();
    const QString text = codegen::gridText(m_window.grid());
    clipboard().clear();
    clipboard().setText(text);
}

void CodegenController::copySql() {
    clipboard().clear();
    clipboard().setText(m_ui.txtSQL->text());
}

QString CodegenController::stringPrefix() const {
    // Any state other than Txt checked, neither checked included, gives "str".
    return m_ui.mnuStringPrefixTxt->isChecked() ? QStringLiteral("txt") : QStringLiteral("str");
}

void CodegenController::setStringPrefix(bool str) {
    // Sets both marks so exactly one is checked afterwards.
    m_ui.mnuStringPrefixTxt->setChecked(!str);
    m_ui.mnuStringPrefixStr->setChecked(str);
}

bool CodegenController::hasTableAndField() {
    // The table is checked before the field, so at most one message is shown.
    if (m_ui.lstTables->selectedIndex() < 0) {
        m_window.dialogs().message(QStringLiteral("Select a table first"));
        return false;
    }
    if (m_ui.lstFields->selectedIndex() < 0) {
        m_window.dialogs().message(QStringLiteral("Select a field first"));
        return false;
    }
    return true;
}

std::optional<codegen::TemplateInput> CodegenController::templateInput() {
    if (!hasTableAndField())
        return std::nullopt;
    // Columns are looked up by the table number stored as item data of the selected table entry,
    // not by its text.
    auto columns = m_window.columnsOfTable(m_ui.lstTables->itemData(m_ui.lstTables->selectedIndex()));
    if (!columns) {
        m_window.dialogs().error(columns.error());
        return std::nullopt;
    }
    // The columns are moved out of the result, and the current time goes in formatted by
    // generalDate.
    return codegen::TemplateInput{m_ui.lstTables->selectedText(),
                                  m_ui.lstFields->selectedText(),
                                  stringPrefix(),
                                  m_window.nameCase(),
                                  std::move(columns).value(),
                                  codegen::generalDate(QDateTime::currentDateTime())};
}

void CodegenController::writeSelect() {
    // When no input could be gathered, nothing is displayed; the reason has already been shown.
    if (const auto input = templateInput())
        m_window.displayText(codegen::selectCode(*input));
}

void CodegenController::writeInsert() {
    if (const auto input = templateInput())
        m_window.displayText(codegen::insertCode(*input));
}

void CodegenController::writeUpdate() {
    if (const auto input = templateInput())
        m_window.displayText(codegen::updateCode(*input));
}

void CodegenController::writeAddUpdate() {
    if (const auto input = templateInput())
        m_window.displayText(codegen::addUpdateCode(*input));
}

void CodegenController::writeFillGrid() {
    if (!hasTableAndField())
        return;
    const QString table = m_ui.lstTables->selectedText();
    // Probes by the table's list text; on failure the error is shown and no code is written.
    const auto probeColumns = m_window.probeColumnCount(table);
    if (!probeColumns) {
        m_window.dialogs().error(probeColumns.error());
        return;
    }
    const exec::GridModel& grid = m_window.grid();
    // One width per grid column, from 0 to cols() - 1, as the grid holds them now.
    std::vector<int> widths;
    for (int c = 0; c < grid.cols(); ++c)
        widths.push_back(grid.columnWidth(c));
    m_window.displayText(codegen::fillGridCode(table, m_ui.lstFields->selectedText(), *probeColumns, widths));
}

void CodegenController::gridPressed(Qt::MouseButton button, const QPoint& globalPos) {
    // Only the right button opens the menu.
    if (button != Qt::RightButton)
        return;
    // Over the grid the Edit menu offers only the two grid copies.
    const QList<QAction*> sqlEntries{m_ui.mnuCopySQLToVBCode, m_ui.mnuPasteFromVBCodeToSQL, m_ui.mnuUndo};
    // exec blocks until the menu closes, so the three SQL entries are hidden just while it is open
    // and shown again afterwards.
    for (QAction* entry : sqlEntries)
        entry->setVisible(false);
    m_ui.mnuEdit->exec(globalPos);
    for (QAction* entry : sqlEntries)
        entry->setVisible(true);
}

void CodegenController::gridReleased() {
    // Shows two of the entries hidden on press; Undo is left as it is.
    m_ui.mnuCopySQLToVBCode->setVisible(true);
    m_ui.mnuPasteFromVBCodeToSQL->setVisible(true);
}

} // namespace app
