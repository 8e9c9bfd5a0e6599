/*
 * Lists the descriptions of saved query sets from a LocalStore and lets the user re-sort them,
 * load one or delete one; a loaded set is handed to the caller through the TakeLoadedSet callback.
 * The constructor reopens the store and fills the list newest first, and only when both succeed
 * does started() report true. Re-sorting and deleting refill the list from the store, and every
 * failure is shown through Dialogs after the busy cursor has been released. Enter or a
 * double-click on the list loads, Delete removes the selected set, and both keys need a selection.
 */
#include "store/frmloadqueries.h"

#include "platform/busycursor.h"
#include "platform/centerform.h"
#include "platform/dialogs.h"
#include "platform/listbox.h"
#include "platform/twips.h"
#include "store/localstore.h"
#include "store/windowkeys.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace store {

namespace {
constexpr int kByDescription = 0;
constexpr int kByDate = 1;
} // namespace

FrmLoadQueries::FrmLoadQueries(LocalStore& store, platform::Dialogs& dialogs, TakeLoadedSet takeLoadedSet,
                               QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint), m_store(store), m_dialogs(dialogs),
      m_takeLoadedSet(std::move(takeLoadedSet)), m_lstQueryDesc(new platform::ListBox(this)),
      m_fraSort(new QGroupBox(QStringLiteral("Sort"), this)),
      m_option1{new QRadioButton(QStringLiteral("Query Description"), m_fraSort),
                new QRadioButton(QStringLiteral("Date Descending"), m_fraSort)},
      m_cmdOK(new QPushButton(QStringLiteral("&OK"), this)),
      m_cmdCancel(new QPushButton(QStringLiteral("&Cancel"), this)) {
    setObjectName(QStringLiteral("frmLoadQueries"));
    setWindowTitle(QStringLiteral("Load Queries"));
    setFixedSize(platform::toPixels(8325), platform::toPixels(6000));

    m_lstQueryDesc->setObjectName(QStringLiteral("lstQueryDesc"));
    m_lstQueryDesc->setGeometry(platform::twipsRect(360, 240, 7695, 4545));
    m_fraSort->setObjectName(QStringLiteral("fraSort"));
    m_fraSort->setGeometry(platform::twipsRect(420, 5040, 4575, 735));
    m_option1[kByDescription]->setObjectName(QStringLiteral("Option1(0)"));
    m_option1[kByDescription]->setGeometry(platform::twipsRect(540, 360, 1815, 195));
    m_option1[kByDate]->setObjectName(QStringLiteral("Option1(1)"));
    m_option1[kByDate]->setGeometry(platform::twipsRect(2400, 360, 1695, 195));
    // Date is the first sort, matching the getQueriesByDate call at the end of the constructor;
    // refill reads these buttons later to pick the order.
    m_option1[kByDate]->setChecked(true);
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    m_cmdOK->setGeometry(platform::twipsRect(5520, 5280, 1035, 375));
    m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    m_cmdCancel->setGeometry(platform::twipsRect(6780, 5280, 1035, 375));
    // With auto-default off, neither button is pressed by Enter as a dialog default; Enter is
    // handled by keyPressEvent and by the list's filter instead.
    for (QPushButton* button : {m_cmdOK, m_cmdCancel})
        button->setAutoDefault(false);

    // listKey decides per key; when it returns false the key is not handled here and reaches the
    // list as usual, for example arrow keys.
    m_lstQueryDesc->installEventFilter(
        new KeyFilter([this](int key) { return listKey(key); }, m_lstQueryDesc));
    connect(m_lstQueryDesc, &QAbstractItemView::doubleClicked, this, &FrmLoadQueries::ok);
    for (QRadioButton* option : m_option1)
        connect(option, &QRadioButton::clicked, this, &FrmLoadQueries::sortChosen);
    connect(m_cmdOK, &QPushButton::clicked, this, &FrmLoadQueries::ok);
    connect(m_cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    platform::centerForm(*this);

    // Each failure returns with m_started still false, which tells the caller not to show the
    // window; the list stays empty.
    if (auto opened = m_store.reopen(); !opened) {
        m_dialogs.error(opened.error());
        return;
    }
    platform::BusyCursor busy;
    const auto listed = getQueriesByDate();
    busy.release();
    if (!listed) {
        m_dialogs.error(listed.error());
        return;
    }
    m_started = true;
}

void FrmLoadQueries::keyPressEvent(QKeyEvent* event) {
    // pressFocusedButton gets the key first; only keys it leaves go on to the normal dialog
    // handling, such as Escape rejecting.
    if (!pressFocusedButton(*this, *event))
        QDialog::keyPressEvent(event);
}

namespace {
// Appends rather than replaces, so re-sorting must clear the list first. On a failed read nothing
// is added and the error is passed on.
platform::Status append(platform::ListBox& list, const platform::Result<QStringList>& descriptions) {
    if (!descriptions)
        return descriptions.error();
    list.addEntries(*descriptions);
    return platform::success();
}
} // namespace

platform::Status FrmLoadQueries::getQueriesByDate() {
    return append(*m_lstQueryDesc, m_store.setsByDate());
}

platform::Status FrmLoadQueries::getQueriesByDesc() {
    return append(*m_lstQueryDesc, m_store.setsByDescription());
}

platform::Status FrmLoadQueries::refill() {
    m_lstQueryDesc->clear();
    // Only the description button being checked selects that order; any other state lists by date.
    return m_option1[kByDescription]->isChecked() ? getQueriesByDesc() : getQueriesByDate();
}

void FrmLoadQueries::sortChosen() {
    platform::BusyCursor busy;
    const auto filled = refill();
    busy.release();
    if (!filled)
        m_dialogs.error(filled.error());
}

// With no selection no key is taken, so Enter and Delete do nothing on an empty list.
bool FrmLoadQueries::listKey(int key) {
    if (m_lstQueryDesc->selectedIndex() < 0)
        return false;
    if (isEnterKey(key)) {
        ok();
        return true;
    }
    if (key == Qt::Key_Delete) {
        deleteSelected();
        return true;
    }
    return false;
}

void FrmLoadQueries::ok() {
    // With no set chosen, OK clears every slot and loads nothing: only when the user says so.
    const bool chosen = m_lstQueryDesc->selectedIndex() >= 0;
    // Declining leaves the dialog open with nothing changed.
    if (!chosen && !m_dialogs.askYesNo(QStringLiteral("Clear all queries?")))
        return;
    std::vector<QuerySlot> loaded;
    platform::BusyCursor busy;
    if (chosen) {
        // The whole set is read before anything in memory changes, so a failure leaves the
        // query set as it was.
        auto read = m_store.loadQuerySet(m_lstQueryDesc->selectedText());
        if (!read) {
            busy.release();
            m_dialogs.error(read.error());
            return;
        }
        loaded = std::move(*read);
    }
    // The callback runs before accept, with an empty vector when no set was chosen.
    m_takeLoadedSet(loaded);
    accept();
}

void FrmLoadQueries::deleteSelected() {
    // Kept before refill, which clears the list and its selection. Example: deleting entry 4 of
    // five leaves four, and min(4, 3) selects entry 3; deleting entry 1 selects the entry now at
    // 1.
    const int position = m_lstQueryDesc->selectedIndex();
    if (position < 0)
        return;
    const QString description = m_lstQueryDesc->selectedText();
    if (!m_dialogs.askYesNo(QStringLiteral("Delete Queries For: ") + description + QStringLiteral("?")))
        return;
    platform::BusyCursor busy;
    auto done = m_store.deleteQuerySet(description);
    // If the delete succeeds but the refill fails, that error is shown too; the set is already
    // gone from the store and the list may be left empty.
    if (done)
        done = refill();
    if (!done) {
        busy.release();
        m_dialogs.error(done.error());
        return;
    }
    // The entry that took the deleted one's place, or the new last one.
    if (m_lstQueryDesc->count() > 0)
        m_lstQueryDesc->selectIndex(std::min(position, m_lstQueryDesc->count() - 1));
}

} // namespace store
