#include "app/services.h"

#include "platform/clipboard.h"
#include "platform/dialogs.h"
#include "store/localstore.h"

namespace app {

namespace {
struct DesktopServices final : Services {
    platform::MessageBoxDialogs messageBoxes;
    platform::SystemClipboard systemClipboard;

    DesktopServices() {
        dialogs = &messageBoxes;
        clipboard = &systemClipboard;
        storePath = store::LocalStore::defaultPath();
    }
};
} // namespace

std::unique_ptr<Services> Services::forDesktop() { return std::make_unique<DesktopServices>(); }

} // namespace app
