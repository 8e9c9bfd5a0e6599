/*
 * Checks `answerCommandLine`, which takes the argument list and the path of the store. For options
 * it handles itself, it returns an exit code and the text for standard output and standard error.
 * It returns nothing when the program should start as usual. The cases cover help, version,
 * unknown options (including the toolkit's own), and arguments that are not options.
 */
#include "platform/commandline.h"
#include "platform/programplaces.h"

#include <QCoreApplication>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {
// Used only as text to find again in the help output.
const QString kStore = u"/home/ann/.local/share/Quorvex/Quorvex.mdb"_s;
}

class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    // Runs before any data function, so the application version that `answers_data` reads is
    // already set.
    void initTestCase() { platform::identifyProgram(); }
    void helpNamesTheStore_data();
    void helpNamesTheStore();
    void answers_data();
    void answers();
    void theProgramStartsOtherwise_data();
    void theProgramStartsOtherwise();
};

void TestCommandLine::helpNamesTheStore_data() {
    QTest::addColumn<QString>("option");
    QTest::newRow("--help") << u"--help"_s;
    QTest::newRow("-h") << u"-h"_s;
}

void TestCommandLine::helpNamesTheStore() {
    QFETCH(QString, option);
    // Argument 0 is a full path, but the usage line still names the bare program.
    const auto answer = platform::answerCommandLine({u"/usr/bin/quorvex"_s, option}, kStore);
    QVERIFY(answer);
    QCOMPARE(answer->exitCode, 0);
    QCOMPARE(answer->standardError, QString());
    QVERIFY(answer->standardOutput.startsWith(u"Usage: quorvex [--help | --version]\n"_s));
    // The store path appears on a line of its own, indented by two blanks.
    QVERIFY(answer->standardOutput.contains(u"\n  "_s + kStore + u"\n"_s));
    QVERIFY(answer->standardOutput.contains(u"--version"_s));
}

void TestCommandLine::answers_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("error");
    const QString version = u"Quorvex "_s + QCoreApplication::applicationVersion() + u"\n"_s;
    QTest::newRow("--version") << QStringList{u"quorvex"_s, u"--version"_s} << 0 << version << QString();
    QTest::newRow("-v") << QStringList{u"quorvex"_s, u"-v"_s} << 0 << version << QString();
    // The message quotes the option without its dashes; exit code 2 means bad usage.
    QTest::newRow("unknown option") << QStringList{u"quorvex"_s, u"--bogus"_s} << 2 << QString()
                                    << u"quorvex: Unknown option 'bogus'. Try 'quorvex --help'.\n"_s;
    // The toolkit's own options are not read either.
    QTest::newRow("a toolkit option")
        << QStringList{u"quorvex"_s, u"-platform"_s, u"offscreen"_s} << 2 << QString()
        << u"quorvex: Unknown option 'platform'. Try 'quorvex --help'.\n"_s;
    // An unknown option wins over `--help`: no help is printed. Only the part before "=" is named.
    QTest::newRow("an unknown option beside --help")
        << QStringList{u"quorvex"_s, u"--help"_s, u"--store=/tmp/x"_s} << 2 << QString()
        << u"quorvex: Unknown option 'store'. Try 'quorvex --help'.\n"_s;
}

void TestCommandLine::answers() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, output);
    QFETCH(QString, error);
    const auto answer = platform::answerCommandLine(arguments, kStore);
    QVERIFY(answer);
    QCOMPARE(answer->exitCode, exitCode);
    QCOMPARE(answer->standardOutput, output);
    QCOMPARE(answer->standardError, error);
}

void TestCommandLine::theProgramStartsOtherwise_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("no arguments") << QStringList{u"quorvex"_s};
    QTest::newRow("a word") << QStringList{u"quorvex"_s, u"file.sql"_s};
    // "-session" passes to the program, although "-platform" is refused above.
    QTest::newRow("a restored session") << QStringList{u"quorvex"_s, u"-session"_s, u"10d2f7"_s};
}

void TestCommandLine::theProgramStartsOtherwise() {
    QFETCH(QStringList, arguments);
    // No answer means the program goes on to start.
    QVERIFY(!platform::answerCommandLine(arguments, kStore));
}

QTEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
