/*
 * Keeps all cells in one row-major vector of kRows times m_cols strings, with one width per
 * column, and maps it onto Qt's table model by shifting rows: model row r is grid row r+1, and
 * grid row 0 is served as the horizontal header. Writers of cell text forget the result-row count
 * and emit headerDataChanged for row 0 and dataChanged for the shifted rows. Every setter of the
 * current cell, the selection corner, the top row or the left column clamps it into the grid and
 * emits its signal.
 */
#include "exec/gridmodel.h"

#include <algorithm>

namespace exec {

GridModel::GridModel(QObject* parent)
    : QAbstractTableModel(parent), m_cells(std::size_t(kRows) * kStartColumns),
      m_widths(kStartColumns, kDefaultWidth) {}

void GridModel::setCols(int count) {
    count = std::max(count, 0);
    if (count == m_cols)
        return;
    beginResetModel();
    // A new vector is needed because cellIndex strides by m_cols: resizing in place would shift
    // every row after the first into the wrong columns.
    std::vector<QString> cells(std::size_t(kRows) * count);
    const int kept = std::min(count, m_cols);
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kept; ++c)
            cells[std::size_t(r) * count + c] = std::move(m_cells[cellIndex(r, c)]);
    m_cells = std::move(cells);
    m_widths.resize(count, kDefaultWidth);
    m_cols = count;
    // With zero columns these clamps give 0, so the indices stay 0 though no cell exists; clip and
    // setClip test m_cols for that case.
    m_col = std::min(m_col, std::max(count - 1, 0));
    m_colSel = std::min(m_colSel, std::max(count - 1, 0));
    m_leftCol = std::min(m_leftCol, std::max(count - 1, 0));
    endResetModel();
    emit selectionMoved();
}

QString GridModel::text(int row, int col) const {
    return contains(row, col) ? m_cells[cellIndex(row, col)] : QString();
}

void GridModel::setText(int row, int col, const QString& text) {
    if (!contains(row, col))
        return;
    // The count is forgotten even when the text turns out unchanged, as this runs before the
    // equality test.
    m_resultRows.reset();
    QString& cell = m_cells[cellIndex(row, col)];
    if (cell == text)
        return;
    cell = text;
    cellChanged(row, col);
}

void GridModel::setRowTexts(int row, const std::vector<QString>& texts) {
    if (row < 0 || row >= kRows)
        return;
    m_resultRows.reset();
    // Texts past the column count are dropped; a shorter list leaves the rest of the row as it
    // was.
    const int n = std::min<int>(m_cols, static_cast<int>(texts.size()));
    for (int c = 0; c < n; ++c)
        m_cells[cellIndex(row, c)] = texts[c];
    if (n == 0)
        return;
    // Row 0 is the header, so its change is announced as header sections; grid row r is model row
    // r-1.
    if (row == 0)
        emit headerDataChanged(Qt::Horizontal, 0, n - 1);
    else
        emit dataChanged(createIndex(row - 1, 0), createIndex(row - 1, n - 1));
}

void GridModel::cellChanged(int row, int col) {
    if (row == 0)
        emit headerDataChanged(Qt::Horizontal, col, col);
    else
        emit dataChanged(createIndex(row - 1, col), createIndex(row - 1, col));
}

int GridModel::columnWidth(int col) const {
    return col >= 0 && col < m_cols ? m_widths[col] : 0;
}

void GridModel::setColumnWidth(int col, int twips) {
    if (col < 0 || col >= m_cols || m_widths[col] == twips)
        return;
    m_widths[col] = twips;
    emit columnWidthChanged(col);
}

void GridModel::setRow(int row) {
    m_selectedByUser = false;
    // Rows clamp to 0..100, so setRow(200) lands on row 100.
    m_row = std::clamp(row, 0, kRows - 1);
    m_rowSel = m_row;
    m_colSel = m_col;
    emit selectionMoved();
}

void GridModel::setCol(int col) {
    m_selectedByUser = false;
    // std::max keeps the upper bound at 0 with no columns, since std::clamp needs its low bound
    // not above its high one.
    m_col = std::clamp(col, 0, std::max(m_cols - 1, 0));
    m_rowSel = m_row;
    m_colSel = m_col;
    emit selectionMoved();
}

void GridModel::setCurrentCell(int row, int col) {
    m_selectedByUser = false;
    m_row = std::clamp(row, 0, kRows - 1);
    m_col = std::clamp(col, 0, std::max(m_cols - 1, 0));
    m_rowSel = m_row;
    m_colSel = m_col;
    emit selectionMoved();
}

void GridModel::setRowSel(int row) {
    m_selectedByUser = false;
    m_rowSel = std::clamp(row, 0, kRows - 1);
    emit selectionMoved();
}

void GridModel::setColSel(int col) {
    m_selectedByUser = false;
    m_colSel = std::clamp(col, 0, std::max(m_cols - 1, 0));
    emit selectionMoved();
}

void GridModel::select(int row, int col, int rowSel, int colSel) {
    m_selectedByUser = false;
    setBlock(row, col, rowSel, colSel);
}

void GridModel::selectByUser(int row, int col, int rowSel, int colSel) {
    m_selectedByUser = true;
    setBlock(row, col, rowSel, colSel);
}

void GridModel::setBlock(int row, int col, int rowSel, int colSel) {
    const int lastCol = std::max(m_cols - 1, 0);
    m_row = std::clamp(row, 0, kRows - 1);
    m_col = std::clamp(col, 0, lastCol);
    m_rowSel = std::clamp(rowSel, 0, kRows - 1);
    m_colSel = std::clamp(colSel, 0, lastCol);
    emit selectionMoved();
}

void GridModel::setTopRow(int row) {
    // Never below 1, because row 0 is the header row.
    m_topRow = std::clamp(row, 1, kRows - 1);
    emit topRowChanged(m_topRow);
}

void GridModel::setLeftCol(int col) {
    m_leftCol = std::clamp(col, 0, std::max(m_cols - 1, 0));
    emit leftColChanged(m_leftCol);
}

QString GridModel::clip() const {
    if (m_cols == 0)
        return {};
    // The block is normalised, so the current cell may be any corner: current (3, 2) with corner
    // (1, 4) gives rows 1 to 3 and columns 2 to 4.
    const int top = std::min(m_row, m_rowSel), bottom = std::max(m_row, m_rowSel);
    const int left = std::min(m_col, m_colSel), right = std::max(m_col, m_colSel);
    QString result;
    for (int r = top; r <= bottom; ++r) {
        if (r > top)
            result += QChar(13);
        for (int c = left; c <= right; ++c) {
            if (c > left)
                result += QChar(9);
            result += m_cells[cellIndex(r, c)];
        }
    }
    return result;
}

void GridModel::setClip(const QString& text) {
    if (m_cols == 0)
        return;
    m_resultRows.reset();
    const int top = std::min(m_row, m_rowSel), bottom = std::max(m_row, m_rowSel);
    const int left = std::min(m_col, m_colSel), right = std::max(m_col, m_colSel);
    int r = top;
    // Lines split on CR alone and cells on tab; a trailing CR gives a last empty line, which
    // writes an empty text into that row's left cell when the block reaches it.
    for (QStringView line : QStringView(text).split(QChar(13))) {
        if (r > bottom)
            break;
        int c = left;
        for (QStringView cell : line.split(QChar(9))) {
            if (c > right)
                break;
            m_cells[cellIndex(r, c)] = cell.toString();
            ++c;
        }
        ++r;
    }
    // The whole grid is announced, not only the block, so one pair of signals covers any block.
    emit headerDataChanged(Qt::Horizontal, 0, m_cols - 1);
    // kRows - 2 is the last model row, since grid rows 1 to 100 are model rows 0 to 99.
    emit dataChanged(createIndex(0, 0), createIndex(kRows - 2, m_cols - 1));
}

void GridModel::clear() {
    m_resultRows.reset();
    for (QString& cell : m_cells)
        cell.clear();
    if (m_cols > 0) {
        emit headerDataChanged(Qt::Horizontal, 0, m_cols - 1);
        emit dataChanged(createIndex(0, 0), createIndex(kRows - 2, m_cols - 1));
    }
}

int GridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kRows - 1;
}

int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_cols;
}

QVariant GridModel::data(const QModelIndex& idx, int role) const {
    if (!idx.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return text(idx.row() + 1, idx.column());
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return text(0, section);
    // Vertical headings count model rows from 1, so they match the grid's row numbers.
    return section + 1;
}

} // namespace exec
