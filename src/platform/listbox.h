#pragma once

#include <QAbstractListModel>
#include <QListView>
#include <QStringList>

namespace platform {

// The entries of a list box: texts, each with a whole-number item data.
class ListBoxModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Appends the i-th text with the i-th item data (0 when missing), in one insertion.
    void append(const QStringList& texts, const QList<int>& itemData);
    // New texts for the entries, in order, each keeping its item data.
    void setTexts(const QStringList& texts);
    void remove(int row);
    void clear();
    // The size of every entry, as the list lays them out; none: each entry's own.
    void setEntrySize(QSize size) { m_entrySize = size; }

    const QStringList& texts() const { return m_texts; }
    int itemData(int row) const { return m_itemData.value(row); }

private:
    QStringList m_texts;
    QList<int> m_itemData;
    QSize m_entrySize;
};

// A list box whose entries carry a whole-number item data, and which reports every mouse
// press with its button. A right-button press leaves the selection as it was. The entries
// live in a model of plain texts: thousands of them are added in one step, and the view
// lays them out as entries of one size, without measuring each: one line of the list's
// font, as wide as the widest of the longest texts, so that no name shows cut.
class ListBox : public QListView {
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent = nullptr);

    void addEntry(const QString& text, int itemData = 0);
    // Appends many entries at once, the i-th text with the i-th item data (0 when missing).
    void addEntries(const QStringList& texts, const QList<int>& itemData = {});
    void removeEntry(int index);
    void clear();
    int count() const;

    QString text(int index) const;
    int itemData(int index) const;
    // New texts for the entries, in order, each keeping its item data.
    void setTexts(const QStringList& texts);
    QStringList texts() const;

    // Index of the selected entry, or -1 when none is selected.
    int selectedIndex() const;
    // Text of the selected entry, empty when none is selected.
    QString selectedText() const;
    // Makes the entry current and selects it; an index outside the list clears the selection.
    void selectIndex(int index);
    // Index of the current entry (selected or not), or -1.
    int currentRow() const;
    // Where an entry is drawn, in the viewport's coordinates.
    QRect entryRect(int index) const;

signals:
    // After the press has done its own work (a left press selects the entry under the mouse).
    void pressed(Qt::MouseButton button);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    // Sizes the entries for these texts and more, before the view lays them out.
    void fitEntrySize(const QStringList& texts, const QStringList& more = {});

    ListBoxModel* m_model;
};

} // namespace platform
