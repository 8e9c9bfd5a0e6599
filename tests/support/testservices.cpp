#include "support/testservices.h"

namespace testsupport {

TestServices::TestServices() {
    dialogs = &scripted;
    clipboard = &systemClipboard;
    storePath = storeFile.path();
}

} // namespace testsupport
