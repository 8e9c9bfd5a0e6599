#pragma once

#include <QString>

#include <memory>

namespace platform {
class Clipboard;
class Dialogs;
} // namespace platform

namespace app {

// What the windows need from the outside world. Tests fill it with scripted parts and a
// store file of their own; the program fills it with the real ones.
struct Services {
    platform::Dialogs* dialogs = nullptr;
    platform::Clipboard* clipboard = nullptr;
    QString storePath;

    virtual ~Services() = default;

    // The real parts: message boxes, the system clipboard, the store beside the program.
    static std::unique_ptr<Services> forDesktop();
};

} // namespace app
