#include "app/services.h"

#include "platform/clipboard.h"
#include "platform/dialogs.h"
#include "platform/printerpagedevice.h"
#include "platform/xdgbrowser.h"
#include "store/localstore.h"

namespace app {

namespace {
struct DesktopServices final : Services {
    platform::MessageBoxDialogs messageBoxes;
    platform::SystemClipboard systemClipboard;
    platform::DefaultPrinterSource defaultPrinter;
    platform::XdgBrowser desktopBrowser;

    DesktopServices() {
        dialogs = &messageBoxes;
        clipboard = &systemClipboard;
        printers = &defaultPrinter;
        browser = &desktopBrowser;
        storePath = store::LocalStore::defaultPath();
    }
};
} // namespace

std::unique_ptr<Services> Services::forDesktop() {
    return std::make_unique<DesktopServices>();
}

} // namespace app
