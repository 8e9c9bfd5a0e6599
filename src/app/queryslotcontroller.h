#pragma once

#include "app/queryset.h"

#include <QObject>

#include <functional>

class QWidget;

namespace exec {
class GridModel;
}
namespace platform {
class Dialogs;
}
namespace store {
class LocalStore;
}

namespace app {

struct MainWindowUi;

// The numbered queries of the main window: New, Copy New, Clear, the spinner, and File >
// Save Queries / Load Queries. It owns the query set and moves the text box, the time label
// and the grid in and out of it.
class QuerySlotController : public QObject {
    Q_OBJECT
public:
    QuerySlotController(MainWindowUi& ui, exec::GridModel& grid, store::LocalStore& store,
                        platform::Dialogs& dialogs, QWidget* window);

    const QuerySet& querySet() const { return m_set; }

    // Start-up: query number 1 of 1.
    void startUp();

    void saveCurrentQuery();
    void spinUp();
    void spinDown();
    void newQuery();
    void copyNew();
    void clear();
    void saveQueries();
    void loadQueries();

    // Empties the whole set, the SQL text and the grid cells, as a load does first.
    void clearQuerySet();
    void clearGridCells();

private:
    // What becomes of the SQL text box: left as it is, written as an edit Undo takes back,
    // or written as another slot shown, whose history starts afresh.
    enum class TextBox { Keep, Edit, Show };
    // Runs an operation of the query set on what the window shows, then shows the result
    // unless the operation did nothing (returned false).
    bool onScreen(const std::function<bool(QueryScreen&)>& operation, TextBox textBox);
    void openQuery(bool keepSql);
    void showNumber();

    MainWindowUi& m_ui;
    exec::GridModel& m_grid;
    store::LocalStore& m_store;
    platform::Dialogs& m_dialogs;
    QWidget* m_window;
    QuerySet m_set;
};

} // namespace app
