#include "support/testservices.h"

namespace testsupport {

TestServices::TestServices() {
    dialogs = &scripted;
    clipboard = &systemClipboard;
    secretStore = &secrets;
    storePath = storeFile.path();
    printers = &recordingPrinters;
    browser = &recordingBrowser;
    fileChooser = &scriptedFiles;
    settings = &testSettings;
}

} // namespace testsupport
