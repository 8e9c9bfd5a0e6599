#pragma once

#include "platform/browser.h"

#include <QList>
#include <QStringList>

namespace testsupport {

// A browser for tests: records the lookups (with what the sample page held at that moment)
// and the starts; found and startSucceeds script the two outcomes.
class RecordingBrowser final : public platform::Browser {
public:
    struct Lookup {
        QString pageFile;
        bool existed = false;
        QByteArray content;
    };

    std::optional<platform::BrowserProgram> programFor(const QString& pageFile) override;
    bool start(const platform::BrowserProgram& program, const QString& address) override;

    bool found = true;
    bool startSucceeds = true;
    QList<Lookup> lookups;
    QStringList starts; // program and arguments, joined by blanks
};

} // namespace testsupport
