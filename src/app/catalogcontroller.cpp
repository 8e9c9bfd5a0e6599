/*
 * Drives Get Tables and Get Fields. A data source chosen in the list is connected with any stored
 * log-on, and its tables are read, filtered, cased and put in the table list. A chosen table's
 * columns are then described into the field list and grid. Connection work goes through the shared
 * catalog::ConnectionState, and both actions do nothing while the ExecutionController reports a
 * running statement. Field names are kept per table text in a FieldCache, so a press on the table
 * list can refill the field list without reaching the server. Errors are shown through the
 * window's dialogs and end the action.
 */
#include "app/catalogcontroller.h"

#include "app/composecontroller.h"
#include "app/executioncontroller.h"
#include "app/frmmain.h"
#include "app/services.h"
#include "catalog/connectionstate.h"
#include "catalog/datasources.h"
#include "catalog/fieldlist.h"
#include "catalog/tablelist.h"
#include "exec/gridmodel.h"
#include "platform/busycursor.h"
#include "platform/dialogs.h"
#include "platform/listbox.h"
#include "platform/textbox.h"
#include "store/credentials.h"
#include "store/localstore.h"

#include <QApplication>
#include <QPushButton>
#include <QScopeGuard>

namespace app {

CatalogController::CatalogController(FrmMain& window, catalog::ConnectionState& connection,
                                     ExecutionController& execution)
    : QObject(&window), m_window(window), m_ui(window.ui()), m_connection(connection),
      m_execution(execution) {
    // The button and a double-click on the list lead to the same handler; the same pairing holds
    // for Get Fields below.
    connect(m_ui.cmdGetTables, &QPushButton::clicked, this, &CatalogController::getTables);
    connect(m_ui.lstDataSources, &QAbstractItemView::doubleClicked, this, &CatalogController::getTables);
    connect(m_ui.cmdGetFields, &QPushButton::clicked, this, &CatalogController::getFields);
    connect(m_ui.lstTables, &QAbstractItemView::doubleClicked, this, &CatalogController::getFields);
    // A handled press on the table list refills the field list from the cache.
    connect(&window.composeController(), &ComposeController::tablePressed, this,
            &CatalogController::refillFieldsFromCache);
}

void CatalogController::listDataSources() {
    m_ui.lstDataSources->addEntries(catalog::listDataSources());
}

bool CatalogController::connectToDataSource(const QString& dsn) {
    store::Credentials credentials(m_window.store(), *m_window.services().secretStore);
    // Fails only when the lookup itself failed; an empty optional inside means no details are
    // stored for this data source.
    const auto stored = credentials.find(dsn);
    if (!stored) {
        m_window.dialogs().error(stored.error());
        return false;
    }
    std::optional<platform::odbc::Credentials> logOn;
    // Without stored details logOn stays empty and the connection is opened with no log-on.
    if (stored->has_value())
        logOn = platform::odbc::Credentials{(*stored)->row.userId, (*stored)->password};
    if (auto opened = m_connection.connectToDataSource(dsn, logOn); !opened) {
        m_window.dialogs().error(opened.error());
        return false;
    }
    return true;
}

void CatalogController::getTables() {
    if (m_ui.lstDataSources->selectedText().isEmpty()) {
        m_window.dialogs().message(QStringLiteral("Select Data Source Name (Database) first"));
        return;
    }
    // The connection is about to be replaced; a running statement keeps its own.
    if (m_execution.isRunning() || m_gettingTables)
        return;
    m_gettingTables = true;
    // Clears the flag on every return below, the error returns included.
    const auto done = qScopeGuard([this] { m_gettingTables = false; });
    platform::BusyCursor busy;
    const QString dsn = m_ui.lstDataSources->text(m_ui.lstDataSources->currentRow());
    m_connection.setCurrentDataSource(dsn);
    m_connection.readDialect();
    m_ui.lstTables->clear();
    m_ui.lstFields->clear();
    // Lets the cleared lists paint before the server is reached.
    QApplication::processEvents();

    const auto filters = m_window.store().tableFilters(dsn);
    if (!filters) {
        // Restores the normal cursor before the modal error box appears.
        busy.release();
        m_window.dialogs().error(filters.error());
        return;
    }
    // The failure has already been shown.
    if (!connectToDataSource(dsn))
        return;
    const auto names = m_connection.readTables();
    if (!names) {
        busy.release();
        m_window.dialogs().error(names.error());
        return;
    }
    // Each entry carries its display text and table number. The numbers become item data of the
    // table list, and getFields and the code templates later read them back through itemData.
    const auto entries = catalog::tableList(*names, *filters, m_window.nameCase());
    QStringList texts;
    QList<int> numbers;
    texts.reserve(qsizetype(entries.size()));
    numbers.reserve(qsizetype(entries.size()));
    for (const catalog::TableListEntry& entry : entries) {
        texts << entry.text;
        numbers << entry.tableNumber;
    }
    m_ui.lstTables->addEntries(texts, numbers);
    m_window.enableButtons();
}

void CatalogController::fillFieldList(const QStringList& names) {
    m_ui.lstFields->addEntries(names);
    m_ui.lstFields->selectIndex(0);
}

void CatalogController::describeFromCatalogue(const QString& tableText, int tableNumber) {
    const auto columns = m_connection.columnsOfTable(tableNumber);
    if (!columns) {
        // A failed table is cached with no names, so a later press on it refills an empty field
        // list.
        m_fieldCache.add(tableText, {});
        m_window.dialogs().error(columns.error());
        return;
    }
    const QStringList names =
        catalog::describeTable(m_window.grid(), *columns, m_connection.dialect(), m_window.nameCase());
    m_fieldCache.add(tableText, names);
    fillFieldList(names);
}

void CatalogController::describeFromOracleQuery(const QString& tableText) {
    // The scoped UndoStep spans the replacement of the SQL text by the catalogue query.
    platform::TextBox::UndoStep step(*m_ui.txtSQL);
    m_ui.txtSQL->setText(catalog::oracleCatalogQuery(tableText));
    QApplication::processEvents();
    // Runs the catalogue query through the normal Execute SQL path; the field names are then read
    // from the grid it filled.
    m_window.executeSql();
    const QStringList names = catalog::oracleFieldNames(m_window.grid(), m_window.nameCase());
    m_fieldCache.add(tableText, names);
    fillFieldList(names);
}

void CatalogController::getFields() {
    const int selected = m_ui.lstTables->selectedIndex();
    if (selected < 0) {
        m_window.dialogs().message(QStringLiteral("Select a Table first"));
        return;
    }
    // A running statement makes the press do nothing, without a message.
    if (m_execution.isRunning())
        return;
    m_ui.lstFields->clear();
    m_window.clearGrid();
    QApplication::processEvents();
    const QString tableText = m_ui.lstTables->text(selected);
    // Oracle tables are described by querying, the others from the catalogue by the table number
    // held as item data.
    if (m_connection.dialect() == catalog::Dialect::Oracle) {
        describeFromOracleQuery(tableText);
    } else {
        platform::BusyCursor busy;
        describeFromCatalogue(tableText, m_ui.lstTables->itemData(selected));
    }
    // Scrolls the grid to row 1 and column 0 after either path.
    m_window.grid().setTopRow(1);
    m_window.grid().setLeftCol(0);
}

void CatalogController::refillFieldsFromCache() {
    // The cache is keyed by the table's list text; a table never described leaves the field list
    // as it is.
    const auto names = m_fieldCache.find(m_ui.lstTables->selectedText());
    if (!names)
        return;
    m_ui.lstFields->clear();
    m_ui.lstFields->addEntries(*names);
}

} // namespace app
