/*
 * Backs a single-selection list view with a flat model of texts and a parallel list of integer
 * item data. ListBox passes its edits on to ListBoxModel. Before each add or text change it
 * measures a sample of the longest texts, so the model can give one size hint for every row. With
 * uniform item sizes the view then lays out thousands of rows without asking each one. Mouse
 * presses are handled first and then reported through the pressed signal.
 */
#include "platform/listbox.h"

#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionViewItem>

#include <algorithm>

namespace platform {

int ListBoxModel::rowCount(const QModelIndex& parent) const {
    // A list model has no children, so only the invisible root has rows.
    return parent.isValid() ? 0 : int(m_texts.size());
}

QVariant ListBoxModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_texts.size())
        return {};
    if (role == Qt::DisplayRole)
        return m_texts[index.row()];
    if (role == Qt::UserRole)
        return m_itemData[index.row()];
    // Before any fit the size is invalid, so nothing is returned and the view measures the row
    // itself.
    if (role == Qt::SizeHintRole && m_entrySize.isValid())
        return m_entrySize;
    return {};
}

Qt::ItemFlags ListBoxModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}

void ListBoxModel::append(const QStringList& texts, const QList<int>& itemData) {
    if (texts.isEmpty())
        return;
    const int first = int(m_texts.size());
    // All new rows are announced in one insertion: with 3 entries and 2 new ones, rows 3 and 4.
    beginInsertRows({}, first, first + int(texts.size()) - 1);
    m_texts += texts;
    m_itemData.reserve(m_texts.size());
    for (qsizetype i = 0; i < texts.size(); ++i)
        m_itemData.append(itemData.value(i));
    endInsertRows();
}

void ListBoxModel::setTexts(const QStringList& texts) {
    // Only a list of the same length is taken. Any other length, or an empty list, leaves the
    // entries unchanged.
    if (texts.size() != m_texts.size() || texts.isEmpty())
        return;
    m_texts = texts;
    emit dataChanged(index(0), index(int(texts.size()) - 1), {Qt::DisplayRole});
}

void ListBoxModel::remove(int row) {
    if (row < 0 || row >= m_texts.size())
        return;
    beginRemoveRows({}, row, row);
    m_texts.removeAt(row);
    m_itemData.removeAt(row);
    endRemoveRows();
}

void ListBoxModel::clear() {
    beginResetModel();
    m_texts.clear();
    m_itemData.clear();
    endResetModel();
}

ListBox::ListBox(QWidget* parent) : QListView(parent), m_model(new ListBoxModel(this)) {
    setModel(m_model);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true);
}

void ListBox::fitEntrySize(const QStringList& texts, const QStringList& more) {
    // Measuring every text would cost more than listing thousands of them; the widest is
    // among the longest.
    qsizetype longest = 0;
    for (const QStringList* list : {&texts, &more})
        for (const QString& text : *list)
            longest = std::max(longest, text.size());
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.features |= QStyleOptionViewItem::HasDisplay;
    QSize size;
    int measured = 0;
    for (const QStringList* list : {&texts, &more})
        for (const QString& text : *list) {
            // A text shorter than three quarters of the longest is skipped, and at most 64 are
            // measured. With a longest of 40, texts of 30 or more qualify, and one of 29 does not.
            if (text.size() * 4 < longest * 3 || ++measured > 64)
                continue;
            option.text = text;
            size =
                size.expandedTo(style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), this));
        }
    m_model->setEntrySize(size);
}

void ListBox::addEntry(const QString& text, int itemData) {
    addEntries({text}, {itemData});
}

void ListBox::addEntries(const QStringList& texts, const QList<int>& itemData) {
    // The current texts are measured along with the new ones, since the shared size must fit every
    // entry.
    fitEntrySize(m_model->texts(), texts);
    m_model->append(texts, itemData);
}

void ListBox::removeEntry(int index) {
    m_model->remove(index);
}

void ListBox::clear() {
    m_model->clear();
}

int ListBox::count() const {
    return m_model->rowCount();
}

QString ListBox::text(int index) const {
    return m_model->texts().value(index);
}

void ListBox::setTexts(const QStringList& texts) {
    // Only the new texts are measured, since they replace all the old ones.
    fitEntrySize(texts);
    m_model->setTexts(texts);
    // Entries of one size are not measured again for a change of their texts.
    scheduleDelayedItemsLayout();
}

int ListBox::itemData(int index) const {
    return m_model->itemData(index);
}

QStringList ListBox::texts() const {
    return m_model->texts();
}

int ListBox::selectedIndex() const {
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

QString ListBox::selectedText() const {
    return text(selectedIndex());
}

void ListBox::selectIndex(int index) {
    if (index < 0 || index >= count()) {
        clearSelection();
        return;
    }
    // The explicit ClearAndSelect leaves this row as the only one selected, whatever selection
    // command setCurrentIndex applied.
    setCurrentIndex(m_model->index(index));
    selectionModel()->select(m_model->index(index), QItemSelectionModel::ClearAndSelect);
}

int ListBox::currentRow() const {
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

QRect ListBox::entryRect(int index) const {
    return visualRect(m_model->index(index));
}

void ListBox::mousePressEvent(QMouseEvent* event) {
    // A right press skips the view's handling, which would select the entry under the mouse. It is
    // accepted so it goes no further to the parent.
    if (event->button() != Qt::RightButton)
        QListView::mousePressEvent(event);
    else
        event->accept();
    emit pressed(event->button());
}

} // namespace platform
