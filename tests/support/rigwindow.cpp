/*
 * Drives the main window frm through its widgets as a user would: selecting list entries by text,
 * clicking buttons and pressing Ctrl+E in the SQL box. It then reads back the result grid and the
 * messages the scripted services collected. customersReadAfterGetTables chains these steps into
 * one check against a data source.
 */
#include "support/rigwindow.h"

#include "support/unlockedwindow.h"

#include "app/executioncontroller.h"
#include "exec/gridmodel.h"
#include "platform/listbox.h"
#include "platform/textbox.h"

#include <QAction>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace testsupport {

namespace {

// Matches the exact text; when no entry matches it returns false and leaves the selection as it
// was.
bool selectText(platform::ListBox* list, const QString& text) {
    const int index = list->texts().indexOf(text);
    if (index < 0)
        return false;
    list->selectIndex(index);
    return true;
}

} // namespace

// Start-up must succeed, and the window must then be exposed and become active, so key presses
// sent to it reach its widgets.
bool RigWindow::start() {
    if (!frm.startUp())
        return false;
    if (!QTest::qWaitForWindowExposed(&frm))
        return false;
    frm.activateWindow();
    return QTest::qWaitForWindowActive(&frm);
}

bool RigWindow::selectDataSource(const QString& name) {
    return selectText(ui().lstDataSources, name);
}

bool RigWindow::selectTable(const QString& text) {
    return selectText(ui().lstTables, text);
}

bool RigWindow::selectField(const QString& text) {
    return selectText(ui().lstFields, text);
}

// A missing data source only draws a warning; the button is still clicked, so the test sees the
// window's reaction to whatever is selected.
void RigWindow::getTables(const QString& dsn) {
    if (!selectDataSource(dsn))
        qWarning("%s", qPrintable(QStringLiteral("no data source named %1").arg(dsn)));
    QTest::mouseClick(ui().cmdGetTables, Qt::LeftButton);
}

void RigWindow::choose(const QString& name) {
    testsupport::choose(frm, name);
}

void RigWindow::execute(const QString& sql) {
    ui().txtSQL->setText(sql);
    pressCtrlE();
}

// Focus goes to the SQL box first so the key press is delivered there.
void RigWindow::pressCtrlE() {
    ui().txtSQL->setFocus();
    QTest::keyClick(ui().txtSQL, Qt::Key_E, Qt::ControlModifier);
}

// Arms a one-shot hook on the next change to running. It disconnects itself and schedules action
// delayMs later; changes to not-running are ignored and leave the hook armed. The connection is
// held in a shared pointer so the lambda can reach its own connection.
void RigWindow::whileTheNextStatementRuns(int delayMs, std::function<void()> action) {
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(&frm.execution(), &app::ExecutionController::runningChanged, &frm,
                                   [this, connection, delayMs, action = std::move(action)](bool running) {
                                       if (!running)
                                           return;
                                       QObject::disconnect(*connection);
                                       QTimer::singleShot(delayMs, &frm, action);
                                   });
}

// Steps run in order: fetch tables, find customers listed, run the query, then compare column 0
// with Anna, Bert and Cleo. Each step also requires that no message was shown, and the first
// failing step is warned about and returns false.
bool RigWindow::customersReadAfterGetTables(const QString& dsn) {
    auto fail = [](const QString& why) {
        qWarning("%s", qPrintable(why));
        return false;
    };
    getTables(dsn);
    if (const QStringList shown = takeMessages(); !shown.isEmpty())
        return fail(QStringLiteral("Get Tables showed: ") + shown.join(QStringLiteral(" | ")));
    if (!ui().lstTables->texts().contains(QStringLiteral("customers")))
        return fail(QStringLiteral("no table customers listed"));
    execute(QStringLiteral("SELECT name FROM customers ORDER BY id"));
    if (const QStringList shown = takeMessages(); !shown.isEmpty())
        return fail(QStringLiteral("Execute SQL showed: ") + shown.join(QStringLiteral(" | ")));
    const QStringList names{QStringLiteral("Anna"), QStringLiteral("Bert"), QStringLiteral("Cleo")};
    if (gridColumn0() != names)
        return fail(QStringLiteral("the grid shows ") + gridColumn0().join(QStringLiteral(", ")));
    return true;
}

QStringList RigWindow::gridRow(int row) {
    QStringList texts;
    const exec::GridModel& grid = frm.grid();
    for (int c = 0; c < grid.cols(); ++c)
        texts << grid.text(row, c);
    return texts;
}

// Reads column 0 from row 1 downward and stops at the first empty cell or the last row, so row 0
// is never included.
QStringList RigWindow::gridColumn0() {
    QStringList texts;
    const exec::GridModel& grid = frm.grid();
    for (int r = 1; r < grid.rows() && !grid.text(r, 0).isEmpty(); ++r)
        texts << grid.text(r, 0);
    return texts;
}

// Clearing after reading means each call returns only the messages shown since the previous call.
QStringList RigWindow::takeMessages() {
    const QStringList texts = services.scripted.texts();
    services.scripted.clear();
    return texts;
}

} // namespace testsupport
