/*
 * Saves the results grid as a CSV file. It asks for a path, suggesting the folder of the last
 * successful save and a name made from the query number, then turns the grid into CSV text and
 * writes it as UTF-8.
 */
#include "app/gridcsvcontroller.h"

#include "app/mainwindowui.h"
#include "app/services.h"
#include "codegen/gridcsv.h"
#include "platform/busycursor.h"
#include "platform/dialogs.h"
#include "platform/filechooser.h"
#include "platform/savefile.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>

namespace app {

GridCsvController::GridCsvController(MainWindowUi& ui, exec::GridModel& grid, Services& services,
                                     QObject* parent)
    : QObject(parent), m_ui(ui), m_grid(grid), m_services(services) {
    connect(ui.mnuSaveGridAsCsv, &QAction::triggered, this, &GridCsvController::saveGridAsCsv);
}

void GridCsvController::saveGridAsCsv() {
    const QString folder = m_folder.isEmpty() ? QDir::homePath() : m_folder;
    // With lblQueryNumber showing 3, the suggested name is "Query 3.csv".
    const QString name = QStringLiteral("Query %1.csv").arg(m_ui.lblQueryNumber->text());
    const QString path =
        m_services.fileChooser->saveFileName(QStringLiteral("Save Grid As CSV"), QDir(folder).filePath(name),
                                             QStringLiteral("CSV files (*.csv)"), QStringLiteral("csv"));
    // An empty path writes nothing and leaves the remembered folder as it was.
    if (path.isEmpty())
        return;
    platform::Status saved = platform::success();
    {
        platform::BusyCursor busy;
        saved = platform::saveFile(path, codegen::gridCsv(m_grid).toUtf8());
    }
    if (!saved) {
        m_services.dialogs->error(saved.error());
        return;
    }
    // Only a successful save changes the folder suggested next time.
    m_folder = QFileInfo(path).absolutePath();
}

} // namespace app
