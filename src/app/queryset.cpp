#include "app/queryset.h"

#include "exec/gridmodel.h"

#include <algorithm>
#include <utility>

namespace app {

namespace {

constexpr int kLastRow = exec::GridModel::kRows - 1;
// A loaded column narrower than this could not be seen or grabbed.
constexpr int kMinLoadedWidth = 100;

void selectDataArea(exec::GridModel& grid, int columns) {
    grid.select(1, 0, kLastRow, std::max(columns - 1, 0));
}

void homeSelection(exec::GridModel& grid) {
    grid.setCurrentCell(1, 0);
    grid.setTopRow(1);
    grid.setLeftCol(0);
}

// Gives the grid the slot's columns, widths, headings and data rows.
void showSlotGrid(const store::QuerySlot& slot, exec::GridModel& grid, int minWidth) {
    grid.setCols(slot.columnCount);
    for (int c = 0; c < slot.columnCount; ++c) {
        if (c < static_cast<int>(slot.widths.size()))
            grid.setColumnWidth(c, std::max(slot.widths[c], minWidth));
        else if (minWidth > 0)
            grid.setColumnWidth(c, std::max(grid.columnWidth(c), minWidth));
        grid.setText(0, c, c < slot.headings.size() ? slot.headings[c] : QString());
    }
    selectDataArea(grid, slot.columnCount);
    grid.setClip(slot.clipText);
    homeSelection(grid);
}

} // namespace

store::QuerySlot storeScreen(QueryScreen& screen) {
    exec::GridModel& grid = screen.grid;
    store::QuerySlot slot;
    slot.sqlText = screen.sqlText;
    // A slot describes at most 101 columns; columns beyond them are not kept.
    slot.columnCount = std::min(grid.cols(), store::QuerySlot::kMaxColumns);
    if (slot.columnCount > 0) {
        selectDataArea(grid, slot.columnCount);
        slot.clipText = grid.clip();
    }
    slot.executionTime = screen.timeText;
    slot.widths.reserve(slot.columnCount);
    for (int c = 0; c < slot.columnCount; ++c) {
        slot.widths.push_back(grid.columnWidth(c));
        slot.headings << grid.text(0, c);
    }
    homeSelection(grid);
    return slot;
}

void clearGridCells(exec::GridModel& grid) {
    grid.clear();
}

const store::QuerySlot& QuerySet::slot(int number) const {
    return m_slots[static_cast<std::size_t>(std::clamp(number, 1, kMaxQueries) - 1)];
}

void QuerySet::setSlot(int number, store::QuerySlot slot) {
    if (number < 1 || number > kMaxQueries)
        return;
    m_slots[static_cast<std::size_t>(number - 1)] = std::move(slot);
}

void QuerySet::startUp() {
    m_current = 1;
    m_highest = 1;
}

void QuerySet::saveCurrentQuery(QueryScreen& screen) {
    setSlot(m_current, storeScreen(screen));
}

void QuerySet::showCurrent(QueryScreen& screen, bool withGrid) const {
    const store::QuerySlot& shown = slot(m_current);
    screen.sqlText = shown.sqlText;
    screen.timeText = shown.executionTime;
    // A slot without columns (never stored) leaves the grid showing what it showed.
    if (withGrid && shown.columnCount > 0)
        showSlotGrid(shown, screen.grid, 0);
}

bool QuerySet::spinUp(QueryScreen& screen) {
    if (m_current >= kMaxQueries || m_current >= m_highest)
        return false;
    saveCurrentQuery(screen);
    ++m_current;
    showCurrent(screen, true);
    return true;
}

bool QuerySet::spinDown(QueryScreen& screen) {
    if (m_current < 2)
        return false;
    saveCurrentQuery(screen);
    --m_current;
    showCurrent(screen, true);
    return true;
}

bool QuerySet::newQuery(QueryScreen& screen) {
    saveCurrentQuery(screen);
    // There is no slot 101: a full set keeps showing the slot just stored.
    if (m_highest >= kMaxQueries)
        return false;
    clearGridCells(screen.grid);
    ++m_highest;
    m_current = m_highest;
    screen.timeText.clear();
    screen.sqlText.clear();
    return true;
}

bool QuerySet::copyNew(QueryScreen& screen) {
    const QString kept = screen.sqlText;
    const bool opened = newQuery(screen);
    screen.sqlText = kept;
    return opened;
}

void QuerySet::clear(QueryScreen& screen) {
    if (!screen.sqlText.isEmpty())
        screen.sqlText.clear();
    else
        clearGridCells(screen.grid);
}

std::vector<store::QuerySlot> QuerySet::slotsToSave() const {
    const int count = std::clamp(m_highest, 0, kMaxQueries);
    return {m_slots.begin(), m_slots.begin() + count};
}

void QuerySet::clearQuerySet(QueryScreen& screen) {
    m_slots.fill(store::QuerySlot{});
    m_highest = 0;
    clearGridCells(screen.grid);
    screen.sqlText.clear();
}

void QuerySet::load(const std::vector<store::QuerySlot>& loaded, QueryScreen& screen) {
    clearQuerySet(screen);
    for (const store::QuerySlot& s : loaded) {
        if (m_highest >= kMaxQueries)
            break;
        ++m_highest;
        setSlot(m_highest, s);
    }
    // A set always has the slot on screen; with nothing loaded that is an empty slot 1, so
    // that New opens slot 2 and does not write over what slot 1 gets.
    m_highest = std::max(m_highest, 1);
    m_current = 1;
    const store::QuerySlot& first = slot(1);
    screen.sqlText = first.sqlText;
    screen.timeText = first.executionTime;
    if (first.columnCount > 0)
        showSlotGrid(first, screen.grid, kMinLoadedWidth);
    else
        homeSelection(screen.grid);
}

} // namespace app
