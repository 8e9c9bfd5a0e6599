/*
 * Serves File > Print, the Portrait and Landscape entries and the three Help pages, each wired to
 * its entry in the constructor. A print opens the default printer, applies an orientation only if
 * the user chose one, then prints the SQL text and the grid. A failure at any step skips the steps
 * after it and is reported once through the dialogs. A Help entry hands its address, with the
 * browser, the dialogs and the program folder, to output::openWebPage.
 */
#include "app/outputcontroller.h"

#include "app/mainwindowui.h"
#include "app/services.h"
#include "output/printlayout.h"
#include "output/webpage.h"
#include "platform/busycursor.h"
#include "platform/dialogs.h"
#include "platform/textbox.h"

#include <QAction>

namespace app {

OutputController::OutputController(MainWindowUi& ui, exec::GridModel& grid, Services& services,
                                   QObject* parent)
    : QObject(parent), m_ui(ui), m_grid(grid), m_services(services) {
    connect(ui.mnuPrint, &QAction::triggered, this, &OutputController::print);
    connect(ui.mnuPortrait, &QAction::triggered, this,
            [this] { setOrientation(platform::PageOrientation::Portrait); });
    connect(ui.mnuLandscape, &QAction::triggered, this,
            [this] { setOrientation(platform::PageOrientation::Landscape); });
    connect(ui.menHelpContents, &QAction::triggered, this,
            [this] { openPage(output::helpContentsAddress()); });
    connect(ui.mnuAbout, &QAction::triggered, this, [this] { openPage(output::aboutAddress()); });
    connect(ui.mnuContactUs, &QAction::triggered, this, [this] { openPage(output::contactUsAddress()); });
}

void OutputController::print() {
    // Lives until print returns, so it covers opening the printer, printing and any error box.
    platform::BusyCursor busy;
    auto device = m_services.printers->openDefault();
    // A failed open is reported with its own error and nothing is printed.
    if (!device) {
        m_services.dialogs->printError(device.error());
        return;
    }
    // Starts as success so that, with no orientation chosen, the print step still runs.
    platform::Status printed = platform::success();
    if (m_orientation)
        printed = (*device)->setOrientation(*m_orientation);
    if (printed)
        printed = output::printQuery(**device, m_ui.txtSQL->text(), m_grid);
    if (!printed)
        m_services.dialogs->printError(printed.error());
}

void OutputController::setOrientation(platform::PageOrientation orientation) {
    // Stored for later prints only; nothing is sent to a printer here.
    m_orientation = orientation;
    m_ui.mnuPortrait->setChecked(orientation == platform::PageOrientation::Portrait);
    m_ui.mnuLandscape->setChecked(orientation == platform::PageOrientation::Landscape);
}

void OutputController::openPage(const QString& address) {
    output::openWebPage(address, *m_services.browser, *m_services.dialogs, m_services.programFolder);
}

} // namespace app
