#include "platform/listbox.h"

#include <QMouseEvent>
#include <QSignalBlocker>

namespace platform {

ListBox::ListBox(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Every entry is one line of text in the list's font; with thousands of tables the view
    // then lays the list out without measuring each entry.
    setUniformItemSizes(true);
}

void ListBox::addEntry(const QString& text, int itemData) {
    auto* item = new QListWidgetItem(text, this);
    item->setData(Qt::UserRole, itemData);
}

void ListBox::addEntries(const QStringList& texts, const QList<int>& itemData) {
    const int first = count();
    addItems(texts);
    // The item data is no part of what the view shows: the view need not hear of it, row by
    // row, for entries it has just been told about.
    const QSignalBlocker quiet(model());
    for (int i = 0; i < texts.size(); ++i)
        item(first + i)->setData(Qt::UserRole, itemData.value(i));
}

int ListBox::selectedIndex() const {
    const auto selected = selectedItems();
    return selected.isEmpty() ? -1 : row(selected.first());
}

QString ListBox::selectedText() const {
    const int index = selectedIndex();
    return index < 0 ? QString() : item(index)->text();
}

int ListBox::itemData(int index) const {
    const QListWidgetItem* entry = item(index);
    return entry ? entry->data(Qt::UserRole).toInt() : 0;
}

void ListBox::selectIndex(int index) {
    if (index < 0 || index >= count()) {
        clearSelection();
        return;
    }
    setCurrentRow(index);
    item(index)->setSelected(true);
}

QStringList ListBox::texts() const {
    QStringList result;
    for (int i = 0; i < count(); ++i)
        result << item(i)->text();
    return result;
}

void ListBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::RightButton)
        QListWidget::mousePressEvent(event);
    else
        event->accept();
    emit pressed(event->button());
}

} // namespace platform
