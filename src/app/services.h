#pragma once

#include <QString>

#include <memory>

namespace platform {
class Clipboard;
class Dialogs;
class SecretStore;
} // namespace platform

namespace app {

// What the windows need from the outside world. Tests fill it with scripted parts and a
// store file of their own; the program fills it with the real ones.
struct Services {
    platform::Dialogs* dialogs = nullptr;
    platform::Clipboard* clipboard = nullptr;
    // Log-on passwords of the data sources, keyed by data source name.
    platform::SecretStore* secretStore = nullptr;
    QString storePath;

    virtual ~Services() = default;

    // The real parts: message boxes, the system clipboard, the desktop's secret service and
    // the store beside the program.
    static std::unique_ptr<Services> forDesktop();
};

} // namespace app
