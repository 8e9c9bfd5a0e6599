#pragma once

#include <QListWidget>

namespace platform {

// A list box whose entries carry a whole-number item data, and which reports every mouse
// press with its button. A right-button press leaves the selection as it was.
class ListBox : public QListWidget {
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent = nullptr);

    void addEntry(const QString& text, int itemData = 0);
    // Appends many entries at once, the i-th text with the i-th item data (0 when missing):
    // the view lays itself out once rather than once per entry.
    void addEntries(const QStringList& texts, const QList<int>& itemData = {});
    // Index of the selected entry, or -1 when none is selected.
    int selectedIndex() const;
    // Text of the selected entry, empty when none is selected.
    QString selectedText() const;
    int itemData(int index) const;
    void selectIndex(int index);
    QStringList texts() const;

signals:
    // After the press has done its own work (a left press selects the entry under the mouse).
    void pressed(Qt::MouseButton button);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

} // namespace platform
