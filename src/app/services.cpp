#include "app/services.h"

#include "platform/clipboard.h"
#include "platform/dialogs.h"
#include "platform/secretstore.h"
#include "store/localstore.h"

namespace app {

namespace {
struct DesktopServices final : Services {
    platform::MessageBoxDialogs messageBoxes;
    platform::SystemClipboard systemClipboard;
    platform::KeychainSecretStore keychain{QStringLiteral("Quorvex")};

    DesktopServices() {
        dialogs = &messageBoxes;
        clipboard = &systemClipboard;
        secretStore = &keychain;
        storePath = store::LocalStore::defaultPath();
    }
};
} // namespace

std::unique_ptr<Services> Services::forDesktop() { return std::make_unique<DesktopServices>(); }

} // namespace app
