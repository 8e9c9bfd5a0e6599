#pragma once

#include "app/frmmain.h"
#include "support/testservices.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace testsupport {

// A started main window on the test rig's data sources, driven through its controls as a
// user would: select a data source, press Get Tables, type a statement, press Execute SQL.
struct RigWindow {
    TestServices services;
    app::FrmMain frm{services};

    // Runs the start-up sequence and makes the window the active one, so that keys reach it.
    bool start();
    app::MainWindowUi& ui() { return frm.ui(); }

    // Selects the entry of that text in a list; false when the list has none.
    bool selectDataSource(const QString& name);
    bool selectTable(const QString& text);
    bool selectField(const QString& text);
    // Selects the data source and clicks Get Tables.
    void getTables(const QString& dsn);
    // Clicks the enabled button of that name, or chooses the menu entry of that name.
    void choose(const QString& name);
    // Puts the statement into the SQL text box and runs it with Ctrl+E, which works whether
    // the Execute SQL button is enabled or not.
    void execute(const QString& sql);
    void pressCtrlE();
    // Runs the action once, delayMs after the next statement has started waiting for the
    // server: while Execute SQL waits, as a click of the user's would.
    void whileTheNextStatementRuns(int delayMs, std::function<void()> action);

    // Get Tables lists the table customers of a server data source, and Execute SQL reads
    // its names, with no message shown; false (with a warning saying why) otherwise.
    bool customersReadAfterGetTables(const QString& dsn);

    // Texts of one grid row, for every column the grid has.
    QStringList gridRow(int row);
    // Texts of column 0 of the data rows, up to the first empty one.
    QStringList gridColumn0();
    // Every message box shown so far, and forgets them.
    QStringList takeMessages();
};

} // namespace testsupport
