#pragma once

#include "platform/browser.h"

namespace platform {

// The desktop's default handler for web pages: the application that the mimeapps.list files
// of the XDG configuration and data folders name for the page's type (then for http
// addresses), as its .desktop file's Exec line starts it. The folders are read from the
// environment at each lookup.
class XdgBrowser final : public Browser {
public:
    std::optional<BrowserProgram> programFor(const QString& pageFile) override;
    bool start(const BrowserProgram& program, const QString& address) override;

    // The handler for one MIME type, if one is installed.
    static std::optional<BrowserProgram> handlerFor(const QString& mimeType);
    // Splits a .desktop Exec value (after its string escapes are undone) into the program and
    // its arguments; the first file or URL field code marks the place of the address and the
    // other field codes are dropped. Nothing for an empty or badly quoted line.
    static std::optional<BrowserProgram> parseExec(const QString& exec);
};

} // namespace platform
