/*
 * Shows and edits the table filters stored for one database name in a LocalStore. The constructor
 * shows the name and lists its stored filters; the dialog's own event filter then turns Enter in
 * the text box into addFilter and Delete on the list into deleteSelectedFilter. Each change goes
 * to the store first and touches the list only when the store call succeeded, so the list keeps
 * matching the stored rows. Errors are shown through Dialogs and the dialog stays open.
 */
#include "store/frmtablefilters.h"

#include "platform/centerform.h"
#include "platform/dialogs.h"
#include "platform/listbox.h"
#include "platform/twips.h"
#include "store/localstore.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace store {

namespace {
QLabel* rightAlignedLabel(QWidget* parent, const char* name, const QString& caption, QRect geometry) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignRight | Qt::AlignTop);
    label->setGeometry(geometry);
    return label;
}

// True only for a key press whose key is among those given; any other event type, such as a key
// release, gives false.
bool isKey(QEvent* event, std::initializer_list<int> keys) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}
} // namespace

FrmTableFilters::FrmTableFilters(const QString& databaseName, LocalStore& store, platform::Dialogs& dialogs,
                                 QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint), m_databaseName(databaseName), m_store(store),
      m_dialogs(dialogs), m_lblDatabaseName(new QLabel(this)), m_txtAddFilter(new QLineEdit(this)),
      m_lstTableFilters(new platform::ListBox(this)) {
    setObjectName(QStringLiteral("frmTableFilters"));
    setWindowTitle(QStringLiteral("Table Filters"));
    setFixedSize(platform::toPixels(6420), platform::toPixels(5520));

    rightAlignedLabel(this, "Label1(0)", QStringLiteral("Database:"),
                      platform::twipsRect(960, 540, 915, 195));
    m_lblDatabaseName->setObjectName(QStringLiteral("lblDatabaseName"));
    m_lblDatabaseName->setGeometry(platform::twipsRect(2100, 480, 2535, 315));
    m_lblDatabaseName->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_lblDatabaseName->setLineWidth(1);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    font.setBold(true);
    m_lblDatabaseName->setFont(font);
    rightAlignedLabel(this, "Label1(1)", QStringLiteral("Table Filters:"),
                      platform::twipsRect(840, 1200, 1095, 195));
    rightAlignedLabel(this, "Label1(2)", QStringLiteral("Add Filter:"),
                      platform::twipsRect(840, 1680, 1095, 195));
    m_txtAddFilter->setObjectName(QStringLiteral("txtAddFilter"));
    m_txtAddFilter->setGeometry(platform::twipsRect(2100, 1620, 2475, 315));
    m_txtAddFilter->setToolTip(QStringLiteral("Type in Filter string and Press <Enter>"));
    m_lstTableFilters->setObjectName(QStringLiteral("lstTableFilters"));
    m_lstTableFilters->setGeometry(platform::twipsRect(2100, 2040, 2475, 2985));
    // Both widgets send their events to this dialog's eventFilter, which tells them apart by the
    // watched object.
    m_txtAddFilter->installEventFilter(this);
    m_lstTableFilters->installEventFilter(this);

    platform::centerForm(*this);
    m_lblDatabaseName->setText(m_databaseName);
    m_txtAddFilter->clear();
    fillFilters();
}

// Appends, relying on the list being empty, as it is when the constructor calls this; on a failed
// read the error is shown and the list stays empty.
void FrmTableFilters::fillFilters() {
    auto filters = m_store.tableFilters(m_databaseName);
    if (!filters) {
        m_dialogs.error(filters.error());
        return;
    }
    m_lstTableFilters->addEntries(*filters);
}

bool FrmTableFilters::eventFilter(QObject* watched, QEvent* event) {
    // Consuming Enter keeps the line edit from passing it on to the dialog's own key handling.
    if (watched == m_txtAddFilter && isKey(event, {Qt::Key_Return, Qt::Key_Enter})) {
        addFilter();
        return true;
    }
    if (watched == m_lstTableFilters && isKey(event, {Qt::Key_Delete})) {
        deleteSelectedFilter();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void FrmTableFilters::addFilter() {
    const QString filter = m_txtAddFilter->text();
    // An empty box adds nothing and shows no message. The same text can be added more than once;
    // each add is its own stored row and list entry.
    if (filter.isEmpty())
        return;
    if (auto added = m_store.insertTableFilter(m_databaseName, filter); !added) {
        m_dialogs.error(added.error());
        return;
    }
    // The box is cleared only after the store took the filter, so a failed add leaves the text for
    // another try.
    m_lstTableFilters->addEntry(filter);
    m_txtAddFilter->clear();
}

void FrmTableFilters::deleteSelectedFilter() {
    const int k = m_lstTableFilters->selectedIndex();
    if (k < 0) {
        m_dialogs.message(QStringLiteral("Select a Filter"));
        return;
    }
    // The store removes one row of the pair, as the list removes one entry, so a filter
    // added twice stays listed and stored once.
    if (auto deleted = m_store.deleteTableFilter(m_databaseName, m_lstTableFilters->selectedText());
        !deleted) {
        m_dialogs.error(deleted.error());
        return;
    }
    m_lstTableFilters->removeEntry(k);
    // Example: with three filters, deleting index 2 leaves two and min(2, 1) selects index 1;
    // deleting index 0 selects the entry that moved into 0.
    if (m_lstTableFilters->count() > 0)
        m_lstTableFilters->selectIndex(std::min(k, m_lstTableFilters->count() - 1));
}

} // namespace store
