/*
 * Checks Save Grid as CSV on the main window. showResult fills the grid, the scripted file dialog
 * names the file, and the test checks the written bytes, the dialog's suggestions and the message
 * boxes. A cancelled dialog writes nothing and shows nothing. The entry sits in the File menu
 * right after Load Queries and is usable only after enableButtons. Each of the four failures ends
 * in one Error No box naming the path and leaves the folder's entries as they were. FileSizeLimit
 * makes the full disk by lowering the process's file size limit for the length of one save.
 */
#include "app/frmmain.h"
#include "exec/gridmodel.h"
#include "exec/resultdisplay.h"
#include "support/readonlyfile.h"
#include "support/unlockedwindow.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

namespace {

// Gives a marker text when the file cannot be opened, so a failed comparison shows that marker
// rather than an empty array.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Limits the size of the files the process writes, as a full disk would, while it lives.
class FileSizeLimit {
public:
    // Keeps the old limit and SIGXFSZ handler for the destructor. SIGXFSZ is ignored first so that
    // a write past the limit fails with an error the save code sees, instead of the signal ending
    // the process; the hard limit is kept as it was.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldSignal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldSignal);
    }
    // Not copyable: a copy would restore the saved limit and handler a second time when it is
    // destroyed.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_old{};
    void (*m_oldSignal)(int) = nullptr;
};

// Clears the grid first so no rows of an earlier result remain, then shows the columns and rows as
// the result of a SELECT; the callable counts 100 per character of a text, so "Name" counts 400.
void showResult(exec::GridModel& grid, const QStringList& columns, const std::vector<QStringList>& rows) {
    grid.clear();
    exec::showQueryRows(grid, {columns, rows}, QStringLiteral("SELECT"),
                        [](const QString& text) { return int(text.size()) * 100; });
}

} // namespace

class TestSaveGridCsv : public QObject {
    Q_OBJECT
private slots:
    void savesTheGridAsUtf8Csv();
    void onlyReachableOnceUnlocked();
    void unwritableFileShowsTheErrorAndLeavesNoPartialFile_data();
    void unwritableFileShowsTheErrorAndLeavesNoPartialFile();
};

void TestSaveGridCsv::savesTheGridAsUtf8Csv() {
    testsupport::UnlockedWindow w;
    QVERIFY(w.start());
    QTemporaryDir folder;
    showResult(w.frm.grid(), {QStringLiteral("Name"), QStringLiteral("Größe")},
               {{QStringLiteral("Smith, J"), QStringLiteral("名前")}, {QStringLiteral("a\"b"), QString()}});
    // Cancelled: nothing to report.
    w.choose(QStringLiteral("mnuSaveGridAsCsv"));
    QCOMPARE(w.services.scripted.texts(), QStringList());

    const QString path = folder.filePath(QStringLiteral("out.csv"));
    // The first answer serves the save on the next line and the second serves the third save
    // below; the earlier save found no answer and was cancelled.
    w.services.scriptedFiles.answers = {path, folder.filePath(QStringLiteral("again.csv"))};
    w.choose(QStringLiteral("mnuSaveGridAsCsv"));

    QCOMPARE(w.services.scripted.texts(), QStringList());
    // The expected bytes have CRLF after every row, no byte order mark before Name, quotes around
    // the cell holding a comma, the quote inside a"b doubled within quotes, and nothing after the
    // last comma for the empty string.
    QCOMPARE(contents(path), QByteArray("Name,Gr\xc3\xb6\xc3\x9f"
                                        "e\r\n\"Smith, J\",\xe5\x90\x8d\xe5\x89\x8d\r\n\"a\"\"b\",\r\n"));
    QCOMPARE(w.services.scriptedFiles.asked.size(), 2);
    // The last ask came before any save had succeeded, so its suggestion is Query 1.csv under the
    // home folder.
    const auto& asked = w.services.scriptedFiles.asked.last();
    QCOMPARE(asked.suggestedPath, QDir::home().filePath(QStringLiteral("Query 1.csv")));
    QCOMPARE(asked.filter, QStringLiteral("CSV files (*.csv)"));
    QCOMPARE(asked.suffix, QStringLiteral("csv"));
    // The folder of the last file is where the next one is suggested.
    w.choose(QStringLiteral("mnuSaveGridAsCsv"));
    QCOMPARE(w.services.scriptedFiles.asked.last().suggestedPath,
             folder.filePath(QStringLiteral("Query 1.csv")));
    // The third save used the second scripted answer, while its suggestion kept the name Query
    // 1.csv.
    QVERIFY(QFile::exists(folder.filePath(QStringLiteral("again.csv"))));
}

void TestSaveGridCsv::onlyReachableOnceUnlocked() {
    testsupport::TestServices services;
    app::FrmMain frm(services);
    QVERIFY(frm.startUp());
    QAction* entry = frm.ui().mnuSaveGridAsCsv;
    // The entry must come directly after Load Queries in the File menu.
    QCOMPARE(frm.ui().mnuFile->actions().indexOf(entry),
             frm.ui().mnuFile->actions().indexOf(frm.ui().mnuLoadQueries) + 1);
    // After start-up alone the whole File menu is off; enableButtons turns on both the menu and
    // the entry.
    QVERIFY(!frm.ui().mnuFile->menuAction()->isEnabled());
    frm.enableButtons();
    QVERIFY(frm.ui().mnuFile->menuAction()->isEnabled() && entry->isEnabled());
}

void TestSaveGridCsv::unwritableFileShowsTheErrorAndLeavesNoPartialFile_data() {
    QTest::addColumn<QString>("fault");
    QTest::newRow("folder missing") << QStringLiteral("missing");
    QTest::newRow("a folder of that name") << QStringLiteral("folder");
    QTest::newRow("disk full while writing, an older file kept") << QStringLiteral("full");
    QTest::newRow("folder not writable") << QStringLiteral("read-only");
}

void TestSaveGridCsv::unwritableFileShowsTheErrorAndLeavesNoPartialFile() {
    QFETCH(QString, fault);
    testsupport::UnlockedWindow w;
    QVERIFY(w.start());
    QTemporaryDir folder;
    QDir dir(folder.path());
    // 100 rows of a 36-character value with no comma or quote, so unquoted: 38 bytes each with
    // CRLF plus 8 for the header row, 3808 bytes in all, well past the 1000-byte limit of the full
    // case.
    std::vector<QStringList> rows(100, QStringList{QStringLiteral("a value long enough to fill the file")});
    showResult(w.frm.grid(), {QStringLiteral("column")}, rows);
    QString path = dir.filePath(QStringLiteral("out.csv"));
    QStringList before;
    std::unique_ptr<testsupport::ReadOnlyFile> readOnly;
    // Each fault makes the save fail another way: a parent folder that does not exist, a folder
    // already at the file's path, an existing 5-byte file that must survive a write cut off by the
    // size limit, and a folder that is not writable.
    if (fault == QLatin1String("missing")) {
        path = dir.filePath(QStringLiteral("no such folder/out.csv"));
    } else if (fault == QLatin1String("folder")) {
        QVERIFY(dir.mkdir(QStringLiteral("out.csv")));
    } else if (fault == QLatin1String("full")) {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old\r\n") == 5);
    } else if (fault == QLatin1String("read-only")) {
        readOnly = std::make_unique<testsupport::ReadOnlyFile>(dir.path());
        if (!readOnly->ok())
            QSKIP("this machine cannot make a folder read-only for root");
    }
    // Listed after the setup, so the check at the end sees any temporary or partial file the
    // failed save left, hidden ones included.
    before = dir.entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden);
    w.services.scriptedFiles.answers = {path};
    {
        // The limit lives only for the save in this block; its destructor puts the old limit back
        // before the test reads anything.
        std::unique_ptr<FileSizeLimit> limit;
        if (fault == QLatin1String("full"))
            limit = std::make_unique<FileSizeLimit>(1000);
        w.choose(QStringLiteral("mnuSaveGridAsCsv"));
    }
    readOnly.reset();

    const QStringList messages = w.services.scripted.texts();
    // Exactly one box, starting with Error No: and naming the path with the platform's separators.
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().startsWith(QStringLiteral("Error No: ")) &&
                 messages.first().contains(QDir::toNativeSeparators(path)),
             qPrintable(messages.first()));
    QCOMPARE(dir.entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden), before);
    if (fault == QLatin1String("full"))
        QCOMPARE(contents(path), QByteArray("old\r\n"));
}

QTEST_MAIN(TestSaveGridCsv)
#include "tst_savegridcsv.moc"
