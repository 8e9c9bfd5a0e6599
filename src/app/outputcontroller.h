#pragma once

#include "platform/pagedevice.h"

#include <QObject>

#include <optional>

namespace exec {
class GridModel;
}

namespace app {

struct MainWindowUi;
struct Services;

// File > Print, File > Printer Properties and the Help menu's web pages.
class OutputController : public QObject {
    Q_OBJECT
public:
    OutputController(MainWindowUi& ui, exec::GridModel& grid, Services& services, QObject* parent);

    // Prints the SQL text and the grid on the default printer; failures show the "Error: " box.
    void print();
    // For prints started afterwards; marks the chosen entry.
    void setOrientation(platform::PageOrientation orientation);
    void openPage(const QString& address);

private:
    MainWindowUi& m_ui;
    exec::GridModel& m_grid;
    Services& m_services;
    // Nothing until the user chooses: the printer's own orientation applies.
    std::optional<platform::PageOrientation> m_orientation;
};

} // namespace app
