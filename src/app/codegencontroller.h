#pragma once

#include "codegen/templateinput.h"

#include <QObject>

#include <optional>

class QPoint;

namespace platform {
class Clipboard;
}

namespace app {

class FrmMain;
struct MainWindowUi;

// The code written from the SQL text and the selected table, and the clipboard copies of the
// SQL text and the results grid: the Edit and VB menus, Copy SQL To VB, Copy, the String
// Prefix marks and the right-click menu of the results grid.
class CodegenController : public QObject {
    Q_OBJECT
public:
    explicit CodegenController(FrmMain& window);

    void copySqlToVbCode();
    void pasteFromVbCodeToSql();
    void copyGrid();
    void copyGridToText();
    void copySql();

    void writeSelect();
    void writeInsert();
    void writeUpdate();
    void writeAddUpdate();
    void writeFillGrid();

    // "txt" or "str", as the String Prefix marks say.
    QString stringPrefix() const;
    void setStringPrefix(bool str);

private:
    platform::Clipboard& clipboard();
    // Table and field selected, else the guidance box and nothing.
    bool hasTableAndField();
    // What the templates are written from, or nothing when the table's columns could not
    // be read (the error has been shown).
    std::optional<codegen::TemplateInput> templateInput();
    void gridPressed(Qt::MouseButton button, const QPoint& globalPos);
    void gridReleased();

    FrmMain& m_window;
    MainWindowUi& m_ui;
};

} // namespace app
