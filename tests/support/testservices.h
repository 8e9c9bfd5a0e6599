#pragma once

#include "app/services.h"
#include "platform/clipboard.h"
#include "platform/scripteddialogs.h"
#include "support/recordingbrowser.h"
#include "support/recordingpagedevice.h"
#include "support/testsecretstore.h"
#include "support/teststore.h"

namespace testsupport {

// Services for window tests: scripted message boxes, the (offscreen) system clipboard, the
// secret service under a test-only name, a fresh store file, a recording printer and a
// recording browser.
struct TestServices : app::Services {
    platform::ScriptedDialogs scripted;
    platform::SystemClipboard systemClipboard;
    TestSecretStore secrets;
    TestStoreFile storeFile;
    RecordingPrinters recordingPrinters;
    RecordingBrowser recordingBrowser;

    TestServices();
};

} // namespace testsupport
