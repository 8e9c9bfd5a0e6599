#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace platform {
class Dialogs;
}

namespace store {

class Credentials;

// Adds a data source's log-on details, or edits those of one DSN (whose name then cannot
// change: to rename, delete the row and add a new one).
class FrmEditDatasourceName : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Add, Edit };

    // In edit mode, dsn names the row to edit.
    FrmEditDatasourceName(Mode mode, const QString& dsn, Credentials& credentials, platform::Dialogs& dialogs,
                          QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadRow(const QString& dsn);
    void save();

    Mode m_mode;
    Credentials& m_credentials;
    platform::Dialogs& m_dialogs;
    QLineEdit* m_txtDSN;
    QLineEdit* m_txtDescription;
    QLineEdit* m_txtUserID;
    QLineEdit* m_txtPassword;
    QPushButton* m_cmdOK;
    QPushButton* m_cmdCancel;
};

} // namespace store
