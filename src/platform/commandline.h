#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace platform {

// What the command line asks for before any window opens.
struct CommandLineAnswer {
    int exitCode = 0;
    QString standardOutput;
    QString standardError;
};

// The program knows two options, --help (which names the store's place) and --version; any
// other option is a one-line error with exit code 2. Other words are left alone, so that the
// program starts as it always does. Nothing when the program should start.
std::optional<CommandLineAnswer> answerCommandLine(const QStringList& arguments, const QString& storeFile);

// Writes the answer to standard output and standard error; returns its exit code.
int printAnswer(const CommandLineAnswer& answer);

QStringList argumentsOf(int argc, const char* const* argv);

} // namespace platform
