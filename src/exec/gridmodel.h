#pragma once

#include <QAbstractTableModel>
#include <QString>

#include <optional>
#include <vector>

namespace exec {

// The results grid: a header row (row 0, a real row of cells) and 100 data rows, a variable
// number of columns with widths in twips, a current cell and a selection block. The model
// owns all of it; views only show it. As a Qt model it presents rows 1..100 as data rows
// and row 0 as the horizontal header.
class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kRows = 101;
    static constexpr int kStartColumns = 9;
    static constexpr int kDefaultWidth = 800;

    explicit GridModel(QObject* parent = nullptr);

    int rows() const { return kRows; }
    int cols() const { return m_cols; }
    // Enlarging adds empty cells; shrinking drops the cells outside.
    void setCols(int count);

    QString text(int row, int col) const;
    void setText(int row, int col, const QString& text);
    // Sets many cells at once without a change signal per cell.
    void setRowTexts(int row, const std::vector<QString>& texts);

    int columnWidth(int col) const;
    void setColumnWidth(int col, int twips);

    // Current cell and the second corner of the selection. Setting the current row or
    // column collapses the selection to the current cell.
    int row() const { return m_row; }
    int col() const { return m_col; }
    int rowSel() const { return m_rowSel; }
    int colSel() const { return m_colSel; }
    void setRow(int row);
    void setCol(int col);
    void setCurrentCell(int row, int col);
    void setRowSel(int row);
    void setColSel(int col);
    void select(int row, int col, int rowSel, int colSel);
    // A block the user selected with the mouse or the keys: the cell pressed first is the
    // current cell, the corner the mouse or the keys moved to the second corner. Every other
    // way of setting either makes the selection one the program set.
    void selectByUser(int row, int col, int rowSel, int colSel);
    bool selectedByUser() const { return m_selectedByUser; }

    // The data row shown just below the header row.
    int topRow() const { return m_topRow; }
    void setTopRow(int row);
    // The column shown at the left edge.
    int leftCol() const { return m_leftCol; }
    void setLeftCol(int col);

    // Cells of the selection, tab between cells, CR between rows, no trailing separator.
    QString clip() const;
    // Writes text in that layout into the selection from its top-left cell; cells the text
    // does not reach keep their text, text beyond the block is ignored.
    void setClip(const QString& text);

    // Empties every cell, header row included; columns and widths stay.
    void clear();

    // How many data rows the result just shown filled (0 for none), told apart from rows
    // whose every value is null; unknown once any cell is written again.
    std::optional<int> resultRows() const { return m_resultRows; }
    void setResultRows(int rows) { m_resultRows = rows; }

    // QAbstractTableModel
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    void selectionMoved();
    void columnWidthChanged(int col);
    void topRowChanged(int row);
    void leftColChanged(int col);

private:
    int cellIndex(int row, int col) const { return row * m_cols + col; }
    bool contains(int row, int col) const { return row >= 0 && row < kRows && col >= 0 && col < m_cols; }
    void cellChanged(int row, int col);
    void setBlock(int row, int col, int rowSel, int colSel);

    int m_cols = kStartColumns;
    std::vector<QString> m_cells;
    std::vector<int> m_widths;
    int m_row = 0, m_col = 0, m_rowSel = 0, m_colSel = 0;
    int m_topRow = 1;
    int m_leftCol = 0;
    bool m_selectedByUser = false;
    std::optional<int> m_resultRows;
};

} // namespace exec
