#include "app/resultsgrid.h"

#include "exec/gridmodel.h"
#include "platform/twips.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace app {

ResultsGrid::ResultsGrid(exec::GridModel& model, QWidget* parent) : QTableView(parent), m_model(model) {
    setModel(&m_model);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    // A text wider than its column is cut at the cell's edge, as the grid has always shown it.
    setTextElideMode(Qt::ElideNone);
    horizontalHeader()->setTextElideMode(Qt::ElideNone);
    applyWidths();

    connect(&m_model, &exec::GridModel::modelReset, this, [this] {
        applyWidths();
        showModelSelection();
    });
    connect(&m_model, &exec::GridModel::columnWidthChanged, this, [this](int col) {
        m_syncing = true;
        setColumnWidth(col, platform::toPixels(m_model.columnWidth(col)));
        m_syncing = false;
    });
    connect(&m_model, &exec::GridModel::selectionMoved, this, &ResultsGrid::showModelSelection);
    connect(&m_model, &exec::GridModel::topRowChanged, this, &ResultsGrid::showTopRow);
    connect(&m_model, &exec::GridModel::leftColChanged, this, &ResultsGrid::showLeftCol);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int col, int, int size) {
        if (!m_syncing)
            m_model.setColumnWidth(col, platform::toTwips(size));
    });
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &ResultsGrid::takeViewSelection);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, &ResultsGrid::takeViewSelection);
}

int ResultsGrid::spaceFor(const QString& text) const {
    // Cells draw their text inside the focus frame's margin and one pixel more on each side,
    // and leave one pixel for the grid line; headings keep the header margin on each side.
    const int cellMargin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    const int cell = int(std::ceil(QFontMetricsF(font(), this).horizontalAdvance(text))) + 2 * cellMargin +
                     (showGrid() ? 1 : 0);
    const QHeaderView* header = horizontalHeader();
    const int headingMargin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const int heading =
        int(std::ceil(QFontMetricsF(header->font(), header).horizontalAdvance(text))) + 2 * headingMargin;
    return std::max(cell, heading);
}

void ResultsGrid::showTopRow(int row) {
    QScrollBar* bar = verticalScrollBar();
    bar->setValue(verticalScrollMode() == ScrollPerItem ? row - 1
                                                        : verticalHeader()->sectionPosition(row - 1));
}

void ResultsGrid::showLeftCol(int col) {
    QScrollBar* bar = horizontalScrollBar();
    bar->setValue(horizontalScrollMode() == ScrollPerItem ? col : horizontalHeader()->sectionPosition(col));
}

void ResultsGrid::applyWidths() {
    m_syncing = true;
    for (int c = 0; c < m_model.cols(); ++c)
        setColumnWidth(c, platform::toPixels(m_model.columnWidth(c)));
    m_syncing = false;
}

void ResultsGrid::showModelSelection() {
    if (m_syncing || m_model.cols() == 0)
        return;
    m_syncing = true;
    // Row 0 is the heading; the view shows the data rows of the block.
    const int top = std::max(std::min(m_model.row(), m_model.rowSel()), 1) - 1;
    const int bottom = std::max(std::max(m_model.row(), m_model.rowSel()), 1) - 1;
    const int left = std::min(m_model.col(), m_model.colSel());
    const int right = std::max(m_model.col(), m_model.colSel());
    QItemSelection block(m_model.index(top, left), m_model.index(bottom, right));
    // Where the grid is scrolled is the first shown row's and the user's business, not the
    // current cell's: a result leaves its current cell on row 60 and still opens at the top.
    const bool scrolls = hasAutoScroll();
    setAutoScroll(false);
    selectionModel()->setCurrentIndex(m_model.index(std::max(m_model.row(), 1) - 1, m_model.col()),
                                      QItemSelectionModel::NoUpdate);
    selectionModel()->select(block, QItemSelectionModel::ClearAndSelect);
    setAutoScroll(scrolls);
    m_syncing = false;
}

void ResultsGrid::takeViewSelection() {
    if (m_syncing)
        return;
    const QModelIndex current = selectionModel()->currentIndex();
    if (!current.isValid())
        return;
    // The view's current cell is the corner the mouse or the keys move; the block stretches
    // from the cell pressed first, its opposite corner, which is the grid's current cell.
    int anchorRow = current.row(), anchorCol = current.column();
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    if (!selected.isEmpty()) {
        int top = selected.first().row(), bottom = top, left = selected.first().column(), right = left;
        for (const QModelIndex& i : selected) {
            top = std::min(top, i.row());
            bottom = std::max(bottom, i.row());
            left = std::min(left, i.column());
            right = std::max(right, i.column());
        }
        const bool cornerOfBlock = (current.row() == top || current.row() == bottom) &&
                                   (current.column() == left || current.column() == right);
        if (cornerOfBlock) {
            anchorRow = current.row() == top ? bottom : top;
            anchorCol = current.column() == left ? right : left;
        }
    }
    m_syncing = true;
    m_model.selectByUser(anchorRow + 1, anchorCol, current.row() + 1, current.column());
    m_syncing = false;
}

void ResultsGrid::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::RightButton)
        QTableView::mousePressEvent(event);
    emit mousePressed(event->button(), event->globalPosition().toPoint());
}

void ResultsGrid::mouseReleaseEvent(QMouseEvent* event) {
    QTableView::mouseReleaseEvent(event);
    emit mouseReleased(event->button());
}

} // namespace app
