#pragma once

#include "app/services.h"
#include "platform/clipboard.h"
#include "platform/scripteddialogs.h"
#include "support/teststore.h"

namespace testsupport {

// Services for window tests: scripted message boxes, the (offscreen) system clipboard and
// a fresh store file.
struct TestServices : app::Services {
    platform::ScriptedDialogs scripted;
    platform::SystemClipboard systemClipboard;
    TestStoreFile storeFile;

    TestServices();
};

} // namespace testsupport
