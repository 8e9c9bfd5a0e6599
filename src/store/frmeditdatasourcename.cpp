/*
 * Shows a fixed-size form of four text boxes and two buttons that adds a data source's log-on row
 * or edits an existing one through the Credentials object it is given. In edit mode the
 * constructor disables the DSN box and fills all four boxes from the stored row. OK calls save,
 * which sends the boxes to add or update depending on the mode and closes the dialog only when
 * that call succeeds. Enter in a box only moves focus, so saving happens through the OK button
 * alone, and failures are shown through Dialogs with the dialog left open.
 */
#include "store/frmeditdatasourcename.h"

#include "platform/centerform.h"
#include "platform/dialogs.h"
#include "platform/twips.h"
#include "store/credentials.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace store {

namespace {
void addLabel(QWidget* parent, int index, const QString& caption, QRect geometry) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QStringLiteral("Label1(%1)").arg(index));
    label->setAlignment(Qt::AlignRight | Qt::AlignTop);
    label->setGeometry(geometry);
}

// The dialog is the parent, so Qt deletes the box with it; the returned pointer is not owned by
// the caller.
QLineEdit* addBox(QWidget* parent, const char* name, QRect geometry) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(geometry);
    return box;
}

QPushButton* addButton(QWidget* parent, const char* name, const QString& caption, QRect geometry) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    return button;
}
} // namespace

FrmEditDatasourceName::FrmEditDatasourceName(Mode mode, const QString& dsn, Credentials& credentials,
                                             platform::Dialogs& dialogs, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint), m_mode(mode), m_credentials(credentials),
      m_dialogs(dialogs) {
    setObjectName(QStringLiteral("frmEditDatasourceName"));
    setWindowTitle(QStringLiteral("Edit Datasource Name (DSN)"));
    // Every child is placed at a fixed rectangle rather than by a layout, so moving or adding a
    // control means changing these rectangles by hand.
    setFixedSize(platform::toPixels(5175), platform::toPixels(3225));

    addLabel(this, 0, QStringLiteral("Datasource Name:"), platform::twipsRect(360, 480, 1575, 195));
    m_txtDSN = addBox(this, "txtDSN", platform::twipsRect(2220, 420, 2475, 285));
    addLabel(this, 1, QStringLiteral("Description:"), platform::twipsRect(480, 960, 1455, 195));
    m_txtDescription = addBox(this, "txtDescription", platform::twipsRect(2220, 900, 2475, 285));
    addLabel(this, 2, QStringLiteral("User ID:"), platform::twipsRect(600, 1440, 1335, 195));
    m_txtUserID = addBox(this, "txtUserID", platform::twipsRect(2220, 1380, 2475, 285));
    addLabel(this, 3, QStringLiteral("Password"), platform::twipsRect(660, 1920, 1275, 195));
    m_txtPassword = addBox(this, "txtPassword", platform::twipsRect(2220, 1860, 2475, 285));
    // Only the display is masked; the text itself is what save passes on.
    m_txtPassword->setEchoMode(QLineEdit::Password);
    m_txtPassword->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    m_cmdOK = addButton(this, "cmdOK", QStringLiteral("&OK"), platform::twipsRect(1440, 2580, 1035, 375));
    m_cmdCancel =
        addButton(this, "cmdCancel", QStringLiteral("&Cancel"), platform::twipsRect(2700, 2580, 1035, 375));

    // Chaining each widget to the next gives Tab and the Enter handling in eventFilter one order:
    // DSN, description, user ID, password, OK, Cancel.
    const QList<QWidget*> order{m_txtDSN, m_txtDescription, m_txtUserID, m_txtPassword, m_cmdOK, m_cmdCancel};
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    // Only the four boxes are filtered; keys on a focused button keep their normal handling.
    for (QLineEdit* box : {m_txtDSN, m_txtDescription, m_txtUserID, m_txtPassword})
        box->installEventFilter(this);
    connect(m_cmdOK, &QPushButton::clicked, this, &FrmEditDatasourceName::save);
    connect(m_cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    platform::centerForm(*this);
    // The DSN is the key of the row, so in edit mode its box is disabled before it is filled.
    if (m_mode == Mode::Edit) {
        m_txtDSN->setEnabled(false);
        loadRow(dsn);
    }
}

// Credentials::find yields either an error or an optional credential. An error is shown; a row
// that does not exist leaves the boxes empty with no message. The DSN box is filled from the
// stored row, not from the dsn argument.
void FrmEditDatasourceName::loadRow(const QString& dsn) {
    auto found = m_credentials.find(dsn);
    if (!found) {
        // The boxes stay empty, so OK saves nothing.
        m_dialogs.error(found.error());
        return;
    }
    // With the DSN box then empty and disabled, OK can only close the dialog through save's
    // empty-name check.
    if (!found->has_value())
        return;
    const Credential& credential = **found;
    m_txtDSN->setText(credential.row.dsn);
    m_txtDescription->setText(credential.row.description);
    m_txtUserID->setText(credential.row.userId);
    m_txtPassword->setText(credential.password);
}

bool FrmEditDatasourceName::eventFilter(QObject* watched, QEvent* event) {
    // Enter moves on to the next box (and from the last one to OK); it never saves by itself.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Walks the focus chain from the box that got the key, skipping widgets that are
            // disabled, hidden or not reachable by Tab, such as the labels or the disabled DSN
            // box. The walk stops on coming back to the watched box, so it cannot loop forever.
            // Example: Enter in the password box lands on OK, its next entry after setTabOrder.
            QWidget* next = static_cast<QWidget*>(watched)->nextInFocusChain();
            while (next != watched && !(next->isEnabled() && next->isVisible() &&
                                        (next->focusPolicy() & Qt::TabFocus) == Qt::TabFocus))
                next = next->nextInFocusChain();
            next->setFocus(Qt::TabFocusReason);
            // Consuming the key keeps the line edit and the dialog's default-button handling from
            // ever seeing it.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// An empty DSN makes OK act like Cancel and writes nothing. Otherwise the three visible fields
// form the row and the password travels beside it, to add in Add mode or to update in Edit mode.
void FrmEditDatasourceName::save() {
    if (m_txtDSN->text().isEmpty()) {
        reject();
        return;
    }
    const DatasourceRow row{m_txtDSN->text(), m_txtDescription->text(), m_txtUserID->text()};
    const platform::Status saved = m_mode == Mode::Add ? m_credentials.add(row, m_txtPassword->text())
                                                       : m_credentials.update(row, m_txtPassword->text());
    if (!saved) {
        // Nothing of the row was kept; the boxes stay as typed, to try again or cancel.
        m_dialogs.error(saved.error());
        return;
    }
    // Reached only after the store call succeeded, so an accepted dialog means the row was
    // written.
    accept();
}

} // namespace store
