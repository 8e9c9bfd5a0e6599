#pragma once

#include "store/credentials.h"
#include "store/frmeditdatasourcename.h"

#include <QDialog>

class QPushButton;
class QTableWidget;

namespace platform {
class Dialogs;
class SecretStore;
} // namespace platform

namespace store {

class LocalStore;

// The stored log-on details of every data source, one grid row each, with the password shown
// as one "*" per character. Add and a double click open the edit window; Delete removes the
// current row's DSN without asking.
class FrmDatasourceNames : public QDialog {
    Q_OBJECT
public:
    FrmDatasourceNames(LocalStore& store, platform::SecretStore& secrets, platform::Dialogs& dialogs,
                       QWidget* parent = nullptr);

    // Four columns with their widths and headings.
    void formatDsnGrid();
    // Refills the grid from the store, ordered by DSN; a failure is shown and leaves it empty.
    void getDatasourceNames();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    platform::Status loadRows();
    void openEditWindow(FrmEditDatasourceName::Mode mode, const QString& dsn);
    void deleteCurrentRow();

    LocalStore& m_store;
    Credentials m_credentials;
    platform::Dialogs& m_dialogs;
    QTableWidget* m_grid;
    QPushButton* m_cmdAdd;
    QPushButton* m_cmdClose;
};

} // namespace store
