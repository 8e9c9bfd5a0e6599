/*
 * Opens the two modal store windows of the File menu on the shared LocalStore and the service
 * dialogs, parented to the main window. Table Filters first needs a data source selected in the
 * main list and is given its text.
 */
#include "app/credentialscontroller.h"

#include "app/mainwindowui.h"
#include "app/services.h"
#include "platform/dialogs.h"
#include "platform/listbox.h"
#include "store/frmdatasourcenames.h"
#include "store/frmtablefilters.h"

#include <QAction>

namespace app {

CredentialsController::CredentialsController(MainWindowUi& ui, store::LocalStore& store, Services& services,
                                             QWidget* window)
    : QObject(window), m_ui(ui), m_store(store), m_services(services), m_window(window) {
    connect(ui.mnuDataSourceNames, &QAction::triggered, this, &CredentialsController::showDataSourceNames);
    connect(ui.mnuTableFilters, &QAction::triggered, this, &CredentialsController::showTableFilters);
}

void CredentialsController::showDataSourceNames() {
    store::FrmDatasourceNames window(m_store, *m_services.secretStore, *m_services.dialogs, m_window);
    // exec blocks until the window closes; the window is destroyed when this scope ends.
    window.exec();
}

void CredentialsController::showTableFilters() {
    // With no data source selected, a message is shown and no window opens.
    if (m_ui.lstDataSources->selectedIndex() < 0) {
        m_services.dialogs->message(QStringLiteral("Select a Data Source Name First"));
        return;
    }
    store::FrmTableFilters window(m_ui.lstDataSources->selectedText(), m_store, *m_services.dialogs,
                                  m_window);
    window.exec();
}

} // namespace app
