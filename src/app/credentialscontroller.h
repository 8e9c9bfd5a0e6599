#pragma once

#include <QObject>

class QWidget;

namespace store {
class LocalStore;
}

namespace app {

struct MainWindowUi;
struct Services;

// File > DataSource Names and File > Table Filters: the windows that keep, per data
// source, its log-on details and the filters of its table list.
class CredentialsController : public QObject {
    Q_OBJECT
public:
    CredentialsController(MainWindowUi& ui, store::LocalStore& store, Services& services, QWidget* window);

    void showDataSourceNames();
    // The filters of the data source selected in the main window's list, as the list shows it.
    void showTableFilters();

private:
    MainWindowUi& m_ui;
    store::LocalStore& m_store;
    Services& m_services;
    QWidget* m_window;
};

} // namespace app
