/*
 * Decides from the program's arguments whether to answer and end before any window opens, or to
 * start as usual. answerCommandLine parses them with Qt's parser and returns a ready answer for
 * help, version or an unknown option. The caller prints a returned answer with printAnswer and
 * exits with its code. argumentsOf turns the raw argv into the list the parser expects, in the
 * local 8-bit encoding.
 */
#include "platform/commandline.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

namespace platform {

namespace {

QString helpText(const QString& storeFile) {
    return QStringLiteral(
               "Usage: quorvex [--help | --version]\n"
               "Composes SQL by clicks on the tables and fields of an ODBC data source, runs it, and\n"
               "turns it into Visual Basic code.\n"
               "\n"
               "Options:\n"
               "  -h, --help     Shows this help and ends.\n"
               "  -v, --version  Shows the version and ends.\n"
               "\n"
               "Saved query sets, table filters and log-on user names are kept in the store:\n"
               "  %1\n"
               "Passwords are kept in the desktop's secret service, never in a file.\n")
        .arg(storeFile);
}

} // namespace

std::optional<CommandLineAnswer> answerCommandLine(const QStringList& arguments, const QString& storeFile) {
    QCommandLineParser parser;
    // "-platform" is one unknown option, not the letters p, l, a, t, f, o, r and m.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // The descriptions are empty because the help text is written by hand in helpText, not
    // generated by the parser.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QString());
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, QString());
    // A desktop session that restores its programs starts them with the id of their last
    // session; the program has nothing to restore, so it starts as usual.
    const QCommandLineOption session(QStringLiteral("session"), QString(), QStringLiteral("id"));
    parser.addOptions({help, version, session});

    // parse() rather than process() keeps the parser from printing and exiting on its own, so an
    // unknown option becomes an answer here. Plain positional words are never checked.
    if (!parser.parse(arguments))
        return CommandLineAnswer{
            2, QString(), QStringLiteral("quorvex: %1 Try 'quorvex --help'.\n").arg(parser.errorText())};
    // Help is checked first, so it wins when both --help and --version are given.
    if (parser.isSet(help))
        return CommandLineAnswer{0, helpText(storeFile), QString()};
    if (parser.isSet(version))
        return CommandLineAnswer{0,
                                 QStringLiteral("%1 %2\n").arg(QCoreApplication::applicationName(),
                                                               QCoreApplication::applicationVersion()),
                                 QString()};
    return std::nullopt;
}

int printAnswer(const CommandLineAnswer& answer) {
    std::fputs(answer.standardOutput.toLocal8Bit().constData(), stdout);
    std::fputs(answer.standardError.toLocal8Bit().constData(), stderr);
    // stdout is flushed so the answer is out before the program ends; stderr is unbuffered in C.
    std::fflush(stdout);
    return answer.exitCode;
}

QStringList argumentsOf(int argc, const char* const* argv) {
    QStringList arguments;
    // argv[0] is kept, because the parser takes the first entry as the program's name and skips
    // it.
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

} // namespace platform
