#pragma once

#include "app/frmmain.h"
#include "support/testservices.h"

#include <QString>
#include <QStringList>

#include <utility>

namespace platform {
class ListBox;
}

namespace testsupport {

// Clicks the button of that name on the window, or chooses the menu entry of that name.
void choose(QWidget& window, const QString& name);
// Presses the entry with that text as the mouse does (a left press selects it first).
void pressEntry(platform::ListBox& list, const QString& text, Qt::MouseButton button = Qt::LeftButton);

// A started main window, unlocked as after Get Tables, with the table and field lists
// holding what the test gives instead of a data source's.
struct UnlockedWindow {
    TestServices services;
    app::FrmMain frm{services};

    // Tables as (text, table number); fields as their texts.
    bool start(const QList<std::pair<QString, int>>& tables = {}, const QStringList& fields = {});
    app::MainWindowUi& ui() { return frm.ui(); }
    void choose(const QString& name) { testsupport::choose(frm, name); }
    void press(const QString& listName, const QString& text, Qt::MouseButton button = Qt::LeftButton);
};

} // namespace testsupport
