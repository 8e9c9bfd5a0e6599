#pragma once

#include "app/services.h"
#include "platform/clipboard.h"
#include "platform/scripteddialogs.h"
#include "support/testsecretstore.h"
#include "support/teststore.h"

namespace testsupport {

// Services for window tests: scripted message boxes, the (offscreen) system clipboard, the
// secret service under a test-only name, and a fresh store file.
struct TestServices : app::Services {
    platform::ScriptedDialogs scripted;
    platform::SystemClipboard systemClipboard;
    TestSecretStore secrets;
    TestStoreFile storeFile;

    TestServices();
};

} // namespace testsupport
