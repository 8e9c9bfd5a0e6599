/*
 * Checks `openWebPage`, which takes an address, a browser lookup, a dialogs object and a program
 * folder. `BrowserFixture` builds XDG folders and points the XDG variables at them, so
 * `XdgBrowser` finds a desktop entry that runs a shell script. The script records its arguments in
 * a file that the tests wait for. `RecordingBrowser` and `ScriptedDialogs` record lookups, browser
 * starts and shown messages instead of acting. Across the cases, any sample page that
 * `openWebPage` writes to look up the browser is gone afterwards, in the program folder or in the
 * temporary folder.
 */
#include "output/webpage.h"
#include "platform/scripteddialogs.h"
#include "platform/xdgbrowser.h"
#include "support/recordingbrowser.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// XDG folders whose default web browser is a script that writes its arguments, one a line,
// to args.txt (or, with noBrowser, that register none; with missingProgram, one whose
// program is not there).
class BrowserFixture {
public:
    // `Script` makes the script the default for text/html. `NoBrowser` writes the entry but no
    // default. `MissingProgram` points the entry at a path that does not exist.
    enum class Kind { Script, NoBrowser, MissingProgram };

    explicit BrowserFixture(Kind kind) {
        const QString apps = m_root.filePath(QStringLiteral("data/applications"));
        QDir().mkpath(apps);
        QDir().mkpath(m_root.filePath(QStringLiteral("config")));
        const QString script = m_root.filePath(QStringLiteral("browser.sh"));
        // The script writes to a ".part" file and then renames it. The polling tests therefore see
        // the arguments file only once it is complete.
        write(script,
              QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"%1.part\"\n"
                             "mv \"%1.part\" \"%1\"\n")
                  .arg(argsFile()));
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString program =
            kind == Kind::MissingProgram ? m_root.filePath(QStringLiteral("gone/browser")) : script;
        // `%u` is the desktop-entry field code for one URL, placed after a fixed "--new-tab".
        write(apps + QStringLiteral("/testbrowser.desktop"),
              QStringLiteral("[Desktop Entry]\nType=Application\nName=Test\nExec=\"%1\" --new-tab %u\n")
                  .arg(program));
        if (kind != Kind::NoBrowser)
            write(m_root.filePath(QStringLiteral("config/mimeapps.list")),
                  QStringLiteral("[Default Applications]\ntext/html=testbrowser.desktop\n"));
        // All four XDG variables point into the temporary root. The `*_DIRS` folders are never
        // created, so only the files written here can be found.
        qputenv("XDG_CONFIG_HOME", m_root.filePath(QStringLiteral("config")).toUtf8());
        qputenv("XDG_CONFIG_DIRS", m_root.filePath(QStringLiteral("configdirs")).toUtf8());
        qputenv("XDG_DATA_HOME", m_root.filePath(QStringLiteral("data")).toUtf8());
        qputenv("XDG_DATA_DIRS", m_root.filePath(QStringLiteral("datadirs")).toUtf8());
    }

    QString argsFile() const { return m_root.filePath(QStringLiteral("args.txt")); }
    // Creates the named subfolder on demand and returns its path.
    QString folder(const QString& name) const {
        QDir().mkpath(m_root.filePath(name));
        return m_root.filePath(name);
    }
    // Empty until the script has run; otherwise one entry per line, with blank lines dropped.
    QStringList recordedArguments() const {
        QFile file(argsFile());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

private:
    // A file that cannot be opened is left unwritten without any report.
    static void write(const QString& path, const QString& text) {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(text.toUtf8());
    }

    QTemporaryDir m_root;
};

// A folder nobody can write a file into, root included: its parent is a plain file.
QString unwritableFolder(const QTemporaryDir& dir) {
    QFile blocker(dir.filePath(QStringLiteral("plainfile")));
    if (blocker.open(QIODevice::WriteOnly))
        blocker.write("x");
    return dir.filePath(QStringLiteral("plainfile/program"));
}

} // namespace

class TestWebPage : public QObject {
    Q_OBJECT
private slots:
    void startsTheDesktopBrowserWithTheAddress_data();
    void startsTheDesktopBrowserWithTheAddress();
    void failuresWarnOnce_data();
    void failuresWarnOnce();
    void emptyAddressDoesNothing();
    void unwritableProgramFolderStillOpensThePage_data();
    void unwritableProgramFolderStillOpensThePage();
    void nowhereToWriteLooksUpByName();
};

void TestWebPage::startsTheDesktopBrowserWithTheAddress_data() {
    QTest::addColumn<QString>("address");
    QTest::newRow("help") << QStringLiteral("http://www.harrowgate.com/software/quorvex/support?or=help");
    // No shell sees the address: quotes, blanks and substitutions arrive as they are.
    QTest::newRow("shell characters") << QStringLiteral("http://x/a b?q='1';$(touch pwned)&`id`|\"z\"");
}

void TestWebPage::startsTheDesktopBrowserWithTheAddress() {
    QFETCH(QString, address);
    BrowserFixture fixture(BrowserFixture::Kind::Script);
    const QString programFolder = fixture.folder(QStringLiteral("program"));
    platform::XdgBrowser browser;
    platform::ScriptedDialogs dialogs;
    output::openWebPage(address, browser, dialogs, programFolder);

    QVERIFY(dialogs.shown().isEmpty());
    // The sample page must not be left in the program folder.
    QVERIFY(!QFile::exists(programFolder + QStringLiteral("/test.htm")));
    // The browser starts asynchronously, so the test polls for the arguments file for up to 30
    // seconds.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(fixture.argsFile()), 30000);
    QCOMPARE(fixture.recordedArguments(), (QStringList{QStringLiteral("--new-tab"), address}));
    QVERIFY(!QFile::exists(QStringLiteral("pwned")));
}

void TestWebPage::failuresWarnOnce_data() {
    // The kind is passed as an int and converted back in `failuresWarnOnce`.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::newRow("no browser") << int(BrowserFixture::Kind::NoBrowser)
                                << QStringLiteral("Could not find associated Browser")
                                << QStringLiteral("Browser Not Found");
    QTest::newRow("browser program missing")
        << int(BrowserFixture::Kind::MissingProgram) << QStringLiteral("Web Page not Opened")
        << QStringLiteral("URL Failed");
}

void TestWebPage::failuresWarnOnce() {
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(QString, title);
    BrowserFixture fixture{BrowserFixture::Kind(kind)};
    const QString programFolder = fixture.folder(QStringLiteral("program"));
    // A leftover sample page is put there first. It must be gone after the failure too.
    QFile existing(programFolder + QStringLiteral("/test.htm"));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.close();
    platform::XdgBrowser browser;
    platform::ScriptedDialogs dialogs;
    output::openWebPage(output::aboutAddress(), browser, dialogs, programFolder);

    // Exactly one dialog, with the text, title and icon the row expects.
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(dialogs.shown().first().text, text);
    QCOMPARE(dialogs.shown().first().title, title);
    QCOMPARE(dialogs.shown().first().icon, platform::MessageIcon::Exclamation);
    QVERIFY(!QFile::exists(programFolder + QStringLiteral("/test.htm")));
    // No browser process ran.
    QVERIFY(!QFile::exists(fixture.argsFile()));
}

void TestWebPage::emptyAddressDoesNothing() {
    QTemporaryDir folder;
    testsupport::RecordingBrowser browser;
    platform::ScriptedDialogs dialogs;
    output::openWebPage(QString(), browser, dialogs, folder.path());
    // An empty address leads to no lookup, no message and no file.
    QVERIFY(browser.lookups.isEmpty());
    QVERIFY(dialogs.shown().isEmpty());
    QVERIFY(QDir(folder.path()).isEmpty());
}

void TestWebPage::unwritableProgramFolderStillOpensThePage_data() {
    QTest::addColumn<bool>("installed");
    QTest::newRow("a folder nobody can write") << false;
    // An installed program's folder belongs to the system, even for root.
    QTest::newRow("an installed program: no folder of its own") << true;
}

void TestWebPage::unwritableProgramFolderStillOpensThePage() {
    QFETCH(bool, installed);
    QTemporaryDir dir, temp;
    const QByteArray oldTemp = qgetenv("TMPDIR");
    // `TMPDIR` points at a fresh folder so the sample page's location can be checked. It is
    // restored before any check, because a failing check returns early.
    qputenv("TMPDIR", temp.path().toUtf8());
    testsupport::RecordingBrowser browser;
    platform::ScriptedDialogs dialogs;
    output::openWebPage(output::aboutAddress(), browser, dialogs,
                        installed ? QString() : unwritableFolder(dir));
    qputenv("TMPDIR", oldTemp);

    // The sample went to a file of its own in the temporary folder, and is gone again.
    QCOMPARE(browser.lookups.size(), 1);
    const auto& lookup = browser.lookups.first();
    // The page file existed at the moment of the lookup, lived in the temporary folder, and was
    // removed afterwards.
    QVERIFY(lookup.existed);
    QCOMPARE(QFileInfo(lookup.pageFile).path(), temp.path());
    QVERIFY(lookup.pageFile.endsWith(QStringLiteral(".htm")));
    QVERIFY(QDir(temp.path()).isEmpty());
    QVERIFY(!QFile::exists(QString::fromUtf16(output::kSamplePageName)));
    // `RecordingBrowser` records each start as its program path, a blank and the address.
    QCOMPARE(browser.starts, QStringList{QStringLiteral("/recorded/browser ") + output::aboutAddress()});
    QVERIFY(dialogs.shown().isEmpty());
}

void TestWebPage::nowhereToWriteLooksUpByName() {
    BrowserFixture fixture(BrowserFixture::Kind::Script);
    QTemporaryDir dir;
    const QByteArray oldTemp = qgetenv("TMPDIR");
    // Both `TMPDIR` and the program folder point below the same plain file, so no sample page can
    // be written anywhere. The real browser must still start with the address, and no message may
    // appear.
    qputenv("TMPDIR", unwritableFolder(dir).toUtf8());
    platform::XdgBrowser browser;
    platform::ScriptedDialogs dialogs;
    output::openWebPage(output::contactUsAddress(), browser, dialogs, unwritableFolder(dir));
    qputenv("TMPDIR", oldTemp);

    QVERIFY(dialogs.shown().isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(fixture.argsFile()), 30000);
    QCOMPARE(fixture.recordedArguments(),
             (QStringList{QStringLiteral("--new-tab"), output::contactUsAddress()}));
}

QTEST_MAIN(TestWebPage)
#include "tst_webpage.moc"
