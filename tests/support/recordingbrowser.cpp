/*
 * Logs each page-file lookup with whether the file existed and its bytes at that moment, and each
 * start as one space-joined command line; found and startSucceeds decide both answers.
 */
#include "support/recordingbrowser.h"

#include <QFile>

namespace testsupport {

std::optional<platform::BrowserProgram> RecordingBrowser::programFor(const QString& pageFile) {
    Lookup lookup{pageFile, QFile::exists(pageFile), {}};
    QFile file(pageFile);
    if (file.open(QIODevice::ReadOnly))
        lookup.content = file.readAll();
    lookups << lookup;
    if (!found)
        return std::nullopt;
    // A found browser is a fixed program path with all other fields empty.
    return platform::BrowserProgram{QStringLiteral("/recorded/browser"), {}, 0, {}, {}};
}

bool RecordingBrowser::start(const platform::BrowserProgram& program, const QString& address) {
    starts << (QStringList{program.program} + program.argumentsFor(address)).join(u' ');
    return startSucceeds;
}

} // namespace testsupport
