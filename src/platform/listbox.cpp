#include "platform/listbox.h"

#include <QMouseEvent>

namespace platform {

ListBox::ListBox(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void ListBox::addEntry(const QString& text, int itemData) {
    auto* item = new QListWidgetItem(text, this);
    item->setData(Qt::UserRole, itemData);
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
