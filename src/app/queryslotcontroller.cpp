/*
 * Connects New, Copy New, Clear, the spinner and the save and load entries to the QuerySet it
 * owns. Every change goes through onScreen. It copies the text box, the time label and a reference
 * to the grid into a QueryScreen and runs one QuerySet operation on it. Only if that returns true
 * does it write the text and label back and show the current number. Saving first stores the
 * screen into the current slot. Loading replaces the whole set from the load window's callback.
 */
#include "app/queryslotcontroller.h"

#include "app/mainwindowui.h"
#include "exec/gridmodel.h"
#include "platform/spinbutton.h"
#include "platform/textbox.h"
#include "store/frmloadqueries.h"
#include "store/frmsavequeries.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>

namespace app {

QuerySlotController::QuerySlotController(MainWindowUi& ui, exec::GridModel& grid, store::LocalStore& store,
                                         platform::Dialogs& dialogs, QWidget* window)
    : QObject(window), m_ui(ui), m_grid(grid), m_store(store), m_dialogs(dialogs), m_window(window) {
    connect(ui.cmdNew, &QPushButton::clicked, this, &QuerySlotController::newQuery);
    connect(ui.cmdCopyNew, &QPushButton::clicked, this, &QuerySlotController::copyNew);
    connect(ui.cmdClear, &QPushButton::clicked, this, &QuerySlotController::clear);
    connect(ui.SpinButton1, &platform::SpinButton::spinUp, this, &QuerySlotController::spinUp);
    connect(ui.SpinButton1, &platform::SpinButton::spinDown, this, &QuerySlotController::spinDown);
    connect(ui.mnuSaveQueries, &QAction::triggered, this, &QuerySlotController::saveQueries);
    connect(ui.mnuLoadQueries, &QAction::triggered, this, &QuerySlotController::loadQueries);
}

void QuerySlotController::startUp() {
    m_set.startUp();
    showNumber();
}

void QuerySlotController::showNumber() {
    m_ui.lblQueryNumber->setText(QString::number(m_set.currentNumber()));
}

bool QuerySlotController::onScreen(const std::function<bool(QueryScreen&)>& operation, TextBox textBox) {
    // Text and caption are copies, but the grid is passed by reference, so operations change it
    // directly even when they then return false.
    QueryScreen screen{m_ui.txtSQL->text(), m_ui.lblTimeDiff->text(), m_grid};
    if (!operation(screen))
        return false;
    // Writing the text box puts its caret at the start, so storing alone leaves it as it is.
    if (textBox != TextBox::Keep) {
        platform::TextBox::UndoStep step(*m_ui.txtSQL);
        m_ui.txtSQL->setText(screen.sqlText);
        // Show clears the history, so Undo cannot bring back the text of a different slot.
        if (textBox == TextBox::Show)
            m_ui.txtSQL->clearHistory();
    }
    m_ui.lblTimeDiff->setText(screen.timeText);
    showNumber();
    return true;
}

void QuerySlotController::saveCurrentQuery() {
    onScreen(
        [this](QueryScreen& screen) {
            m_set.saveCurrentQuery(screen);
            return true;
        },
        TextBox::Keep);
}

void QuerySlotController::spinUp() {
    // At either limit m_set.spinUp returns false: nothing is written back and no events are
    // processed.
    if (onScreen([this](QueryScreen& screen) { return m_set.spinUp(screen); }, TextBox::Show))
        QApplication::processEvents();
}

void QuerySlotController::spinDown() {
    if (onScreen([this](QueryScreen& screen) { return m_set.spinDown(screen); }, TextBox::Show))
        QApplication::processEvents();
}

void QuerySlotController::newQuery() {
    openQuery(false);
}

void QuerySlotController::copyNew() {
    openQuery(true);
}

void QuerySlotController::openQuery(bool keepSql) {
    const bool opened = onScreen(
        [this, keepSql](QueryScreen& screen) {
            // With 100 queries the screen is still stored into the current slot, but false comes
            // back, so the text box keeps its text and does not take the focus.
            return keepSql ? m_set.copyNew(screen) : m_set.newQuery(screen);
        },
        TextBox::Show);
    if (!opened)
        return;
    QApplication::processEvents();
    m_ui.txtSQL->setFocus();
}

void QuerySlotController::clear() {
    onScreen(
        [](QueryScreen& screen) {
            QuerySet::clear(screen);
            return true;
        },
        TextBox::Edit);
}

void QuerySlotController::clearQuerySet() {
    onScreen(
        [this](QueryScreen& screen) {
            m_set.clearQuerySet(screen);
            return true;
        },
        TextBox::Show);
}

void QuerySlotController::clearGridCells() {
    // Only the grid cells are emptied; the stored slots and the text box are untouched.
    app::clearGridCells(m_grid);
}

void QuerySlotController::saveQueries() {
    store::FrmSaveQueries window(
        m_store, m_dialogs,
        [this] {
            // Stores the screen first, so the slot on screen is saved with its latest text; the
            // save then receives slots 1 to the highest number.
            saveCurrentQuery();
            return m_set.slotsToSave();
        },
        m_window);
    window.exec();
}

void QuerySlotController::loadQueries() {
    store::FrmLoadQueries window(
        m_store, m_dialogs,
        [this](const std::vector<store::QuerySlot>& loaded) {
            // Loading goes through onScreen with Show, so slot 1's text appears with a fresh
            // history.
            onScreen(
                [&](QueryScreen& screen) {
                    m_set.load(loaded, screen);
                    return true;
                },
                TextBox::Show);
        },
        m_window);
    // The window is shown only if it started; otherwise nothing is loaded and the set is
    // unchanged.
    if (window.started())
        window.exec();
}

} // namespace app
