#pragma once

#include <QObject>
#include <QString>

namespace exec {
class GridModel;
}

namespace app {

struct MainWindowUi;
struct Services;

// File > Save Grid As CSV...: the results grid into a CSV file the user chooses.
class GridCsvController : public QObject {
    Q_OBJECT
public:
    GridCsvController(MainWindowUi& ui, exec::GridModel& grid, Services& services, QObject* parent);

    // Asks for the file and writes it; a file that cannot be written shows the error box.
    void saveGridAsCsv();

private:
    MainWindowUi& m_ui;
    exec::GridModel& m_grid;
    Services& m_services;
    // Where the last file went, where the next one is suggested.
    QString m_folder;
};

} // namespace app
