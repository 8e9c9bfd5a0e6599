/*
 * Asks for a description and saves the caller's query set under it in a LocalStore. OK, or Enter
 * in the description box, runs ok, which reopens the store, collects the slots through the
 * TakeQuerySet callback, refuses a description already on file and writes all slots with one
 * timestamp. The dialog closes after a successful save, or as a cancel when the description is
 * empty; otherwise it stays open after showing why.
 */
#include "store/frmsavequeries.h"

#include "platform/busycursor.h"
#include "platform/centerform.h"
#include "platform/dialogs.h"
#include "platform/twips.h"
#include "store/localstore.h"
#include "store/windowkeys.h"

#include <QDateTime>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace store {

namespace {
constexpr int kMaxDescription = 50;
} // namespace

FrmSaveQueries::FrmSaveQueries(LocalStore& store, platform::Dialogs& dialogs, TakeQuerySet takeQuerySet,
                               QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint), m_store(store), m_dialogs(dialogs),
      m_takeQuerySet(std::move(takeQuerySet)),
      m_label1(new QLabel(QStringLiteral("Description of Queries:"), this)),
      m_txtQueryDesc(new QLineEdit(this)), m_cmdOK(new QPushButton(QStringLiteral("&OK"), this)),
      m_cmdCancel(new QPushButton(QStringLiteral("&Cancel"), this)), m_label2(new QLabel(this)) {
    setObjectName(QStringLiteral("frmSaveQueries"));
    setWindowTitle(QStringLiteral("Save Queries"));
    setFixedSize(platform::toPixels(7725), platform::toPixels(2340));

    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setGeometry(platform::twipsRect(960, 540, 1635, 255));
    m_label1->setAlignment(Qt::AlignRight | Qt::AlignTop);
    m_txtQueryDesc->setObjectName(QStringLiteral("txtQueryDesc"));
    m_txtQueryDesc->setGeometry(platform::twipsRect(960, 900, 6015, 315));
    // The box takes at most kMaxDescription characters, so no longer description reaches the
    // store.
    m_txtQueryDesc->setMaxLength(kMaxDescription);
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    m_cmdOK->setGeometry(platform::twipsRect(2820, 1680, 1035, 375));
    m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    m_cmdCancel->setGeometry(platform::twipsRect(4080, 1680, 1035, 375));
    m_label2->setObjectName(QStringLiteral("Label2"));
    m_label2->setGeometry(platform::twipsRect(180, 1980, 2235, 255));
    for (QPushButton* button : {m_cmdOK, m_cmdCancel})
        button->setAutoDefault(false);
    setTabOrder(m_txtQueryDesc, m_cmdOK);
    setTabOrder(m_cmdOK, m_cmdCancel);
    m_txtQueryDesc->setFocus();

    // Enter in the description goes on to OK and presses it, so it saves exactly as OK does.
    m_txtQueryDesc->installEventFilter(new KeyFilter(
        [this](int key) {
            if (!isEnterKey(key))
                return false;
            m_cmdOK->setFocus();
            // click emits clicked, which is connected to ok below; focus moves first, so it rests
            // on OK whenever ok keeps the dialog open.
            m_cmdOK->click();
            return true;
        },
        m_txtQueryDesc));
    connect(m_cmdOK, &QPushButton::clicked, this, &FrmSaveQueries::ok);
    connect(m_cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    platform::centerForm(*this);
}

void FrmSaveQueries::keyPressEvent(QKeyEvent* event) {
    // Keys that pressFocusedButton leaves go to QDialog, so Escape still rejects.
    if (!pressFocusedButton(*this, *event))
        QDialog::keyPressEvent(event);
}

void FrmSaveQueries::ok() {
    const QString description = m_txtQueryDesc->text();
    // An empty description closes the dialog like Cancel, without touching the store.
    if (description.isEmpty()) {
        reject();
        return;
    }
    if (auto opened = m_store.reopen(); !opened) {
        m_dialogs.error(opened.error());
        return;
    }
    // The callback runs before the duplicate check, so its work is done even when the save is then
    // refused.
    const std::vector<QuerySlot> querySet = m_takeQuerySet();
    auto taken = m_store.descriptionExists(description);
    if (!taken) {
        m_dialogs.error(taken.error());
        return;
    }
    // Sets are told apart by description alone, so a taken one keeps the dialog open for the user
    // to type another.
    if (*taken) {
        m_dialogs.message(QStringLiteral("Description Already On File"));
        return;
    }
    platform::BusyCursor busy;
    // Every row of one save carries the same moment.
    const auto saved = m_store.saveQuerySet(description, QDateTime::currentDateTime(), querySet);
    busy.release();
    if (!saved) {
        m_dialogs.error(saved.error());
        return;
    }
    accept();
}

} // namespace store
