/*
 * Tests platform::XdgBrowser in two parts. parseExec turns an Exec line into a program and an
 * argument template, which argumentsFor fills in with an address. programFor picks the handler for
 * an HTML file from mimeapps.list files, desktop-specific lists, a MIME cache and .desktop
 * entries. Each row writes these files into a temporary folder, and the XDG_* variables are
 * pointed at that folder before the browser object is built.
 */
#include "platform/xdgbrowser.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Files of a fixture: path relative to its root -> content.
using Files = QList<QPair<QString, QString>>;

// A minimal application entry whose program is /opt/ plus the name, so the chosen entry can be
// told from the program path. extra appends keys such as Hidden or TryExec after Exec.
QString desktopFile(const QString& program, const QString& extra = {}) {
    return QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nExec=%1 %u\n%2")
        .arg(QStringLiteral("/opt/") + program, extra);
}

// One INI group holding one key, the MIME type, whose value is a semicolon list of desktop ids.
QString defaults(const QString& group, const QString& type, const QString& ids) {
    return QStringLiteral("[%1]\n%2=%3\n").arg(group, type, ids);
}

const QString kHtml = QStringLiteral("text/html");
const QString kHttp = QStringLiteral("x-scheme-handler/http");
const QString kDefault = QStringLiteral("Default Applications");

} // namespace

class TestXdgBrowser : public QObject {
    Q_OBJECT
private slots:
    void parseExec_data();
    void parseExec();
    void findsTheDefaultHandler_data();
    void findsTheDefaultHandler();
};

void TestXdgBrowser::parseExec_data() {
    QTest::addColumn<QString>("exec");
    QTest::addColumn<QString>("program"); // empty: refused
    QTest::addColumn<QStringList>("arguments");
    // A placeholder address; the expected lists show where argumentsFor puts it.
    const QString a = QStringLiteral("ADDR");
    QTest::newRow("url code") << QStringLiteral("/usr/bin/web %u") << QStringLiteral("/usr/bin/web")
                              << QStringList{a};
    QTest::newRow("list code after an option")
        << QStringLiteral("/usr/bin/web --new-window %U") << QStringLiteral("/usr/bin/web")
        << QStringList{QStringLiteral("--new-window"), a};
    // %f takes the address in its place just as %u does, and options after it stay after it.
    QTest::newRow("code before an option") << QStringLiteral("/b %f --private") << QStringLiteral("/b")
                                           << QStringList{a, QStringLiteral("--private")};
    // With no field code at all, the address is added as the last argument.
    QTest::newRow("no code appends") << QStringLiteral("/b --x") << QStringLiteral("/b")
                                     << QStringList{QStringLiteral("--x"), a};
    QTest::newRow("code inside an argument")
        << QStringLiteral("/b --url=%u") << QStringLiteral("/b") << QStringList{QStringLiteral("--url=") + a};
    // %i, %c and %k vanish. Only the first address code gets the address, and the later %f and %U
    // vanish too.
    QTest::newRow("other codes dropped, address once")
        << QStringLiteral("/b %i %c %k %u %f %U") << QStringLiteral("/b") << QStringList{a};
    // Words that are not field codes, here @@u and @@, are kept as written on both sides of the
    // address.
    QTest::newRow("wrapper around the address")
        << QStringLiteral("/usr/bin/box run app @@u %u @@") << QStringLiteral("/usr/bin/box")
        << QStringList{QStringLiteral("run"), QStringLiteral("app"), QStringLiteral("@@u"), a,
                       QStringLiteral("@@")};
    // In the raw line, double quotes keep spaces inside one word. A backslash escapes the quote
    // and the dollar sign, which come out as plain characters.
    QTest::newRow("quoted program and argument")
        << QStringLiteral("\"/opt/my web/b\" \"two words\" \"say \\\"hi\\\" \\$HOME\" %u")
        << QStringLiteral("/opt/my web/b")
        << QStringList{QStringLiteral("two words"), QStringLiteral("say \"hi\" $HOME"), a};
    // %% gives a single percent sign.
    QTest::newRow("literal percent") << QStringLiteral("/b 100%% %u") << QStringLiteral("/b")
                                     << QStringList{QStringLiteral("100%"), a};
    QTest::newRow("bare name not on the path stays as written")
        << QStringLiteral("no-such-browser-here %u") << QStringLiteral("no-such-browser-here")
        << QStringList{a};
    // The check below expects the full path that findExecutable gives for sh, or the bare name if
    // it finds none.
    QTest::newRow("bare name found on the path")
        << QStringLiteral("sh -c %u") << QStringLiteral("sh") << QStringList{QStringLiteral("-c"), a};
    // A quote left open refuses the whole line.
    QTest::newRow("unterminated quote") << QStringLiteral("/b \"open %u") << QString() << QStringList{};
    QTest::newRow("empty") << QString() << QString() << QStringList{};
    // Once the codes are dropped nothing is left to run, so the line is refused.
    QTest::newRow("codes only") << QStringLiteral("%u %i") << QString() << QStringList{};
}

void TestXdgBrowser::parseExec() {
    QFETCH(QString, exec);
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    const auto parsed = platform::XdgBrowser::parseExec(exec);
    // An empty expected program means parseExec must give no result.
    if (program.isEmpty()) {
        QVERIFY(!parsed);
        return;
    }
    QVERIFY(parsed);
    // A bare name is looked up on the PATH; anything else is taken as written.
    const QString onPath = QStandardPaths::findExecutable(program);
    QCOMPARE(parsed->program, program.contains(u'/') || onPath.isEmpty() ? program : onPath);
    QCOMPARE(parsed->argumentsFor(QStringLiteral("ADDR")), arguments);
}

void TestXdgBrowser::findsTheDefaultHandler_data() {
    QTest::addColumn<Files>("files");
    QTest::addColumn<QString>("desktop");  // XDG_CURRENT_DESKTOP
    QTest::addColumn<QString>("expected"); // program, empty for none

    // Fixture roots: config is XDG_CONFIG_HOME, configdirs is XDG_CONFIG_DIRS, data is
    // XDG_DATA_HOME and datadirs is XDG_DATA_DIRS. web sits in the user's data and other in the
    // system data.
    const QString webApp = QStringLiteral("data/applications/web.desktop");
    const QString otherApp = QStringLiteral("datadirs/applications/other.desktop");
    QTest::newRow("default for pages in the user's config")
        << Files{{QStringLiteral("config/mimeapps.list"),
                  defaults(kDefault, kHtml, QStringLiteral("web.desktop"))},
                 {webApp, desktopFile(QStringLiteral("web"))}}
        << QString() << QStringLiteral("/opt/web");
    // gone.desktop has no entry and is skipped, and other comes before web in the list, so other
    // wins.
    QTest::newRow("first installed of the listed ones")
        << Files{{QStringLiteral("config/mimeapps.list"),
                  defaults(kDefault, kHtml, QStringLiteral("gone.desktop;other.desktop;web.desktop"))},
                 {webApp, desktopFile(QStringLiteral("web"))},
                 {otherApp, desktopFile(QStringLiteral("other"))}}
        << QString() << QStringLiteral("/opt/other");
    // Both configs name a default, and the one under XDG_CONFIG_HOME is taken.
    QTest::newRow("user's config before system config")
        << Files{{QStringLiteral("configdirs/mimeapps.list"),
                  defaults(kDefault, kHtml, QStringLiteral("other.desktop"))},
                 {QStringLiteral("config/mimeapps.list"),
                  defaults(kDefault, kHtml, QStringLiteral("web.desktop"))},
                 {webApp, desktopFile(QStringLiteral("web"))},
                 {otherApp, desktopFile(QStringLiteral("other"))}}
        << QString() << QStringLiteral("/opt/web");
    // The desktop variable holds two names. The file named for TestDesk in lower case is read
    // before the plain mimeapps.list and wins.
    QTest::newRow("desktop's own list first")
        << Files{{QStringLiteral("config/mimeapps.list"),
                  defaults(kDefault, kHtml, QStringLiteral("web.desktop"))},
                 {QStringLiteral("config/testdesk-mimeapps.list"),
                  defaults(kDefault, kHtml, QStringLiteral("other.desktop"))},
                 {webApp, desktopFile(QStringLiteral("web"))},
                 {otherApp, desktopFile(QStringLiteral("other"))}}
        << QStringLiteral("X-Other:TestDesk") << QStringLiteral("/opt/other");
    // With no text/html association, the http scheme handler is used. This list sits in the
    // applications folder of a data directory.
    QTest::newRow("http handler when pages have none")
        << Files{{QStringLiteral("datadirs/applications/mimeapps.list"),
                  defaults(kDefault, kHttp, QStringLiteral("other.desktop"))},
                 {otherApp, desktopFile(QStringLiteral("other"))}}
        << QString() << QStringLiteral("/opt/other");
    // The user's config removes web, so of the two associations added in the system config, only
    // other is left.
    QTest::newRow("added association, less removed ones")
        << Files{{QStringLiteral("config/mimeapps.list"),
                  defaults(QStringLiteral("Removed Associations"), kHtml, QStringLiteral("web.desktop"))},
                 {QStringLiteral("configdirs/mimeapps.list"),
                  defaults(QStringLiteral("Added Associations"), kHtml,
                           QStringLiteral("web.desktop;other.desktop"))},
                 {webApp, desktopFile(QStringLiteral("web"))},
                 {otherApp, desktopFile(QStringLiteral("other"))}}
        << QString() << QStringLiteral("/opt/other");
    // An association held only in the MIME cache of the installed entries is still found.
    QTest::newRow("what installed applications declare")
        << Files{{QStringLiteral("datadirs/applications/mimeinfo.cache"),
                  defaults(QStringLiteral("MIME Cache"), kHtml, QStringLiteral("other.desktop"))},
                 {otherApp, desktopFile(QStringLiteral("other"))}}
        << QString() << QStringLiteral("/opt/other");
    // The user's other.desktop is hidden, and that hides the system entry with the same id as
    // well. Nothing is found, although text/html names other.
    QTest::newRow("hidden entry in the user's data shadows the system one")
        << Files{{QStringLiteral("config/mimeapps.list"),
                  defaults(kDefault, kHtml, QStringLiteral("other.desktop"))},
                 {QStringLiteral("data/applications/other.desktop"),
                  desktopFile(QStringLiteral("mine"), QStringLiteral("Hidden=true\n"))},
                 {otherApp, desktopFile(QStringLiteral("other"))}}
        << QString() << QString();
    // web.desktop is skipped because its TryExec program does not exist. The id vendor-web.desktop
    // is matched by vendor/web.desktop under applications.
    QTest::newRow("entry in a subfolder, TryExec missing skipped")
        << Files{{QStringLiteral("config/mimeapps.list"),
                  defaults(kDefault, kHtml, QStringLiteral("web.desktop;vendor-web.desktop"))},
                 {webApp, desktopFile(QStringLiteral("web"), QStringLiteral("TryExec=/no/such/program\n"))},
                 {QStringLiteral("datadirs/applications/vendor/web.desktop"),
                  desktopFile(QStringLiteral("vendor"))}}
        << QString() << QStringLiteral("/opt/vendor");
    // An installed entry with no association for pages or http is not chosen.
    QTest::newRow("nothing registered")
        << Files{{webApp, desktopFile(QStringLiteral("web"))}} << QString() << QString();
}

void TestXdgBrowser::findsTheDefaultHandler() {
    QFETCH(Files, files);
    QFETCH(QString, desktop);
    QFETCH(QString, expected);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    for (const auto& [path, content] : files) {
        const QString full = root.filePath(path);
        // Creates every parent folder the path needs before writing the file.
        QVERIFY(QDir().mkpath(QFileInfo(full).path()));
        QFile file(full);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content.toUtf8());
    }
    // Each XDG variable names one fixture folder, so the lookups read the files written above.
    qputenv("XDG_CONFIG_HOME", root.filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_CONFIG_DIRS", root.filePath(QStringLiteral("configdirs")).toUtf8());
    qputenv("XDG_DATA_HOME", root.filePath(QStringLiteral("data")).toUtf8());
    qputenv("XDG_DATA_DIRS", root.filePath(QStringLiteral("datadirs")).toUtf8());
    // The variable is set even when empty, so any value from the test's own environment is
    // overwritten.
    qputenv("XDG_CURRENT_DESKTOP", desktop.toUtf8());

    platform::XdgBrowser browser;
    // test.htm need not exist. The rows register handlers only for text/html and the http scheme,
    // so this path must be taken as a page.
    const auto program = browser.programFor(root.filePath(QStringLiteral("test.htm")));
    QCOMPARE(program ? program->program : QString(), expected);
    // Every fixture Exec line is the program followed by %u, so the arguments are the address
    // alone.
    if (program)
        QCOMPARE(program->argumentsFor(QStringLiteral("http://a/")),
                 QStringList{QStringLiteral("http://a/")});
}

QTEST_MAIN(TestXdgBrowser)
#include "tst_xdgbrowser.moc"
