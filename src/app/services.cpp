/*
 * Builds the Services the desktop program runs with. A private subclass owns each real platform
 * part as a member and points the base's pointer fields at those members, so the parts live as
 * long as the returned object; the file places come from the ProgramPlaces given at creation.
 */
#include "app/services.h"

#include "platform/clipboard.h"
#include "platform/dialogs.h"
#include "platform/filechooser.h"
#include "platform/printerpagedevice.h"
#include "platform/programplaces.h"
#include "platform/secretstore.h"
#include "platform/xdgbrowser.h"

#include <QSettings>

namespace app {

namespace {
struct DesktopServices final : Services {
    platform::MessageBoxDialogs messageBoxes;
    platform::SystemClipboard systemClipboard;
    platform::DefaultPrinterSource defaultPrinter;
    platform::XdgBrowser desktopBrowser;
    platform::KeychainSecretStore keychain{QStringLiteral("Quorvex")};
    platform::DialogFileChooser fileDialogs;
    // $XDG_CONFIG_HOME/Quorvex/Quorvex.conf
    QSettings userSettings{QStringLiteral("Quorvex"), QStringLiteral("Quorvex")};

    // Members are already constructed when this body runs, so their addresses can be stored; the
    // pointers must not be used after this object is destroyed.
    explicit DesktopServices(const platform::ProgramPlaces& places) {
        dialogs = &messageBoxes;
        clipboard = &systemClipboard;
        printers = &defaultPrinter;
        browser = &desktopBrowser;
        secretStore = &keychain;
        fileChooser = &fileDialogs;
        settings = &userSettings;
        storePath = places.storeFile();
        storeTemplate = places.storeTemplate();
        programFolder = places.sampleFolder();
    }
};
} // namespace

// Returned as the base type; the virtual destructor of Services lets the unique_ptr destroy the
// whole DesktopServices.
std::unique_ptr<Services> Services::forDesktop(const platform::ProgramPlaces& places) {
    return std::make_unique<DesktopServices>(places);
}

} // namespace app
