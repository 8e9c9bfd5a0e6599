#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

namespace platform {
class Dialogs;
class ListBox;
} // namespace platform

namespace store {

class LocalStore;

// The filters of one data source: typing a filter and Enter adds it, Delete on a selected
// filter removes it. Filters are kept under the data source name exactly as the main
// window's list shows it.
class FrmTableFilters : public QDialog {
    Q_OBJECT
public:
    FrmTableFilters(const QString& databaseName, LocalStore& store, platform::Dialogs& dialogs,
                    QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillFilters();
    void addFilter();
    void deleteSelectedFilter();

    QString m_databaseName;
    LocalStore& m_store;
    platform::Dialogs& m_dialogs;
    QLabel* m_lblDatabaseName;
    QLineEdit* m_txtAddFilter;
    platform::ListBox* m_lstTableFilters;
};

} // namespace store
