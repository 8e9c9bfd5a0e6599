#pragma once

#include "catalog/fieldcache.h"

#include <QObject>

namespace catalog {
class ConnectionState;
}

namespace app {

class ExecutionController;
class FrmMain;
struct MainWindowUi;

// The data source, table and field lists: filling the data source list, Get Tables, Get
// Fields, and refilling the field list from the field cache when a table is pressed.
class CatalogController : public QObject {
    Q_OBJECT
public:
    CatalogController(FrmMain& window, catalog::ConnectionState& connection, ExecutionController& execution);

    // Appends the data sources the driver manager knows to the data source list.
    void listDataSources();
    void getTables();
    void getFields();
    void refillFieldsFromCache();

private:
    // Opens the current data source with its stored log-on details, if any; false when it
    // failed (the error has been shown).
    bool connectToDataSource(const QString& dsn);
    void describeFromCatalogue(const QString& tableText, int tableNumber);
    void describeFromOracleQuery(const QString& tableText);
    void fillFieldList(const QStringList& names);

    FrmMain& m_window;
    MainWindowUi& m_ui;
    catalog::ConnectionState& m_connection;
    ExecutionController& m_execution;
    catalog::FieldCache m_fieldCache;
    // Get Tables is reaching a server; window events run meanwhile, a second press among them.
    bool m_gettingTables = false;
};

} // namespace app
