#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace platform {

// How to start the program that opens web pages: the program and its own arguments, with a
// place for the address, which always goes in as one argument of its own.
struct BrowserProgram {
    QString program;
    QStringList arguments;
    // Index in arguments where the address goes (arguments.size() appends it), and text the
    // command puts right before and after it within that argument.
    qsizetype addressAt = 0;
    QString addressPrefix;
    QString addressSuffix;

    QStringList argumentsFor(const QString& address) const;
};

// The user's web browser.
class Browser {
public:
    virtual ~Browser() = default;
    // The program registered to open files like the given page, if any.
    virtual std::optional<BrowserProgram> programFor(const QString& pageFile) = 0;
    // Starts it on the address, without a shell; false when it cannot be started.
    virtual bool start(const BrowserProgram& program, const QString& address) = 0;
};

} // namespace platform
