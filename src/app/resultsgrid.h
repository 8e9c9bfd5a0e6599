#pragma once

#include <QTableView>

namespace exec {
class GridModel;
}

namespace app {

// The view of the results grid. The grid model owns cells, widths, the current cell and the
// selection; this view shows row 0 as the frozen heading and keeps the model's selection and
// widths in step with what the user does.
class ResultsGrid : public QTableView {
    Q_OBJECT
public:
    explicit ResultsGrid(exec::GridModel& model, QWidget* parent = nullptr);
    exec::GridModel& grid() const { return m_model; }
    // The width in pixels a column needs to show this text whole, in a data cell or in the
    // heading: the text in the font of either, with their margins.
    int spaceFor(const QString& text) const;

signals:
    void mousePressed(Qt::MouseButton button, const QPoint& globalPos);
    void mouseReleased(Qt::MouseButton button);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void applyWidths();
    void showModelSelection();
    void takeViewSelection();
    void showTopRow(int row);
    void showLeftCol(int col);

    exec::GridModel& m_model;
    bool m_syncing = false;
};

} // namespace app
