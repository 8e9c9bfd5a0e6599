/*
 * Points each service slot of app::Services at the matching member, so the window under test uses
 * scripted, recording or test-only services.
 */
#include "support/testservices.h"

#include <QCoreApplication>

namespace testsupport {

TestServices::TestServices() {
    dialogs = &scripted;
    clipboard = &systemClipboard;
    secretStore = &secrets;
    storePath = storeFile.path();
    programFolder = QCoreApplication::applicationDirPath();
    printers = &recordingPrinters;
    browser = &recordingBrowser;
    fileChooser = &scriptedFiles;
    settings = &testSettings;
}

} // namespace testsupport
