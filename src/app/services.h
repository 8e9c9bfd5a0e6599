#pragma once

#include <QString>

#include <memory>

class QSettings;

namespace platform {
class Browser;
class Clipboard;
class Dialogs;
class FileChooser;
class PageDeviceSource;
class SecretStore;
struct ProgramPlaces;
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
    // The file a missing store is made from (an installed program's first start); empty when
    // a missing store is an error.
    QString storeTemplate;
    // The program's folder when the program keeps its files there (a build tree, a portable
    // copy); empty for an installed program, whose folder belongs to the system.
    QString programFolder;
    platform::PageDeviceSource* printers = nullptr;
    platform::Browser* browser = nullptr;
    platform::FileChooser* fileChooser = nullptr;
    // The user's preferences that outlive a run (SQL highlighting); none are kept when null.
    QSettings* settings = nullptr;

    virtual ~Services() = default;

    // The real parts: message boxes, the system clipboard, the desktop's secret service, the
    // store in the places of the program, the default printer, the desktop's web browser, file
    // dialogs and the user's settings file.
    static std::unique_ptr<Services> forDesktop(const platform::ProgramPlaces& places);
};

} // namespace app
