#include "app/resultsgrid.h"

#include "exec/gridmodel.h"
#include "platform/twips.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>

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
    connect(&m_model, &exec::GridModel::topRowChanged, this,
            [this](int row) { scrollTo(m_model.index(row - 1, 0), QAbstractItemView::PositionAtTop); });
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int col, int, int size) {
        if (!m_syncing)
            m_model.setColumnWidth(col, platform::toTwips(size));
    });
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &ResultsGrid::takeViewSelection);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, &ResultsGrid::takeViewSelection);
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
    selectionModel()->setCurrentIndex(m_model.index(std::max(m_model.row(), 1) - 1, m_model.col()),
                                      QItemSelectionModel::NoUpdate);
    selectionModel()->select(block, QItemSelectionModel::ClearAndSelect);
    m_syncing = false;
}

void ResultsGrid::takeViewSelection() {
    if (m_syncing)
        return;
    const QModelIndex current = selectionModel()->currentIndex();
    if (!current.isValid())
        return;
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    int rowSel = current.row(), colSel = current.column();
    int anchorRow = current.row(), anchorCol = current.column();
    if (!selected.isEmpty()) {
        int top = selected.first().row(), bottom = top, left = selected.first().column(), right = left;
        for (const QModelIndex& i : selected) {
            top = std::min(top, i.row());
            bottom = std::max(bottom, i.row());
            left = std::min(left, i.column());
            right = std::max(right, i.column());
        }
        // The current cell is one corner of the block; the second corner is the opposite one.
        anchorRow = current.row();
        anchorCol = current.column();
        rowSel = anchorRow == top ? bottom : top;
        colSel = anchorCol == left ? right : left;
    }
    m_syncing = true;
    m_model.select(anchorRow + 1, anchorCol, rowSel + 1, colSel);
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
