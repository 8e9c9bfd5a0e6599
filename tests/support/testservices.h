#pragma once

#include "app/services.h"
#include "platform/clipboard.h"
#include "platform/scripteddialogs.h"
#include "support/recordingbrowser.h"
#include "support/recordingpagedevice.h"
#include "support/scriptedfilechooser.h"
#include "support/testsecretstore.h"
#include "support/teststore.h"

#include <QSettings>

namespace testsupport {

// Services for window tests: scripted message boxes, the (offscreen) system clipboard, the
// secret service under a test-only name, a fresh store file, a recording printer, a
// recording browser, a scripted file chooser and a settings file of the test's own.
struct TestServices : app::Services {
    platform::ScriptedDialogs scripted;
    platform::SystemClipboard systemClipboard;
    TestSecretStore secrets;
    TestStoreFile storeFile;
    RecordingPrinters recordingPrinters;
    RecordingBrowser recordingBrowser;
    ScriptedFileChooser scriptedFiles;
    QSettings testSettings{storeFile.folder() + QStringLiteral("/settings.ini"), QSettings::IniFormat};

    TestServices();
};

} // namespace testsupport
