#pragma once

#include "store/queryslot.h"

#include <QString>

#include <array>
#include <vector>

namespace exec {
class GridModel;
}

namespace app {

// What the main window shows of the current query: the SQL text (CR LF line breaks), the
// elapsed-time caption and the results grid. The window copies its text box and label into
// one of these, lets the query set work on it, and copies them back.
struct QueryScreen {
    QString sqlText;
    QString timeText;
    exec::GridModel& grid;
};

// The numbered queries kept in memory: 100 slots, the number shown and the number of the
// last slot. Stepping is quiet at its limits: nothing happens and nothing is said.
class QuerySet {
public:
    static constexpr int kMaxQueries = 100;

    QuerySet() = default;

    int currentNumber() const { return m_current; }
    int highestNumber() const { return m_highest; }
    // Slot 1 to 100.
    const store::QuerySlot& slot(int number) const;

    // The state at start-up: both numbers 1.
    void startUp();

    // Stores what the screen shows into the current slot.
    void saveCurrentQuery(QueryScreen& screen);
    // Stores the screen and shows the next or the previous slot; false at the limits.
    bool spinUp(QueryScreen& screen);
    bool spinDown(QueryScreen& screen);
    // Stores the screen, empties it and opens the slot after the highest one. When the set
    // is full the screen is stored and stays on the current slot; returns false then.
    bool newQuery(QueryScreen& screen);
    // As newQuery, keeping the SQL text.
    bool copyNew(QueryScreen& screen);
    // The first press empties the SQL text, a press with no SQL text empties the grid.
    static void clear(QueryScreen& screen);

    // Slots 1 to the highest number, as a save writes them.
    std::vector<store::QuerySlot> slotsToSave() const;

    // Empties every slot and the screen's SQL text and grid cells; the highest number
    // becomes 0. The current number stays.
    void clearQuerySet(QueryScreen& screen);
    // Replaces the set with loaded slots (numbered from 1) and shows slot 1.
    void load(const std::vector<store::QuerySlot>& loaded, QueryScreen& screen);

    // Used by tests and the load: puts a slot in place without touching the screen.
    void setSlot(int number, store::QuerySlot slot);

private:
    void showCurrent(QueryScreen& screen, bool withGrid) const;

    std::array<store::QuerySlot, kMaxQueries> m_slots{};
    int m_current = 1;
    int m_highest = 1;
};

// The slot that describes what the screen shows (at most 101 grid columns); leaves the grid
// with its selection on cell (1, 0), scrolled to the first data row.
store::QuerySlot storeScreen(QueryScreen& screen);

// Empties every cell of the grid, header row included; rows, columns and widths stay.
void clearGridCells(exec::GridModel& grid);

} // namespace app
