/*
 * Damages the query store file in one of ten ways after two query sets were saved, then drives
 * start-up and, if it succeeds, Load Queries and Save Queries on it. The fingerprint taken right
 * after the damage is compared after start-up and after loading, so neither step may touch the
 * file. Only the user's save may change it, and the file must still be a file afterwards. Every
 * box shown must be an Error No box, and start-up must succeed exactly when it showed none.
 */
#include "app/frmmain.h"
#include "exec/gridmodel.h"
#include "platform/listbox.h"
#include "store/fullqueryset.h"
#include "store/localstore.h"
#include "store/rawstore.h"
#include "support/inmodal.h"
#include "support/testservices.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

const QDateTime kMoment(QDate(2026, 5, 6), QTime(7, 8, 9));
// Damage offsets are counted in units of this size.
constexpr qint64 kPage = 4096;

// The file's bytes, or a mark for what is not a file.
QByteArray fingerprint(const QString& path) {
    // A folder or an unopenable path gives a short text and a file gives its 32-byte SHA-256
    // digest, so a mark never equals the digest of a file.
    if (QFileInfo(path).isDir())
        return "a folder";
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "missing";
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Inverts every byte of [from, to) of the file.
void flip(const QString& path, qint64 from, qint64 to) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    // The end is cut to the file's size, so a range past it flips only the bytes that exist; the
    // whole file is written back from offset 0 at its old length.
    to = std::min<qint64>(to, bytes.size());
    for (qint64 i = from; i < to; ++i)
        bytes[i] = char(~bytes[i]);
    QVERIFY(file.seek(0));
    QCOMPARE(file.write(bytes), bytes.size());
}

void damage(const QString& path, const QString& how) {
    const qint64 size = QFileInfo(path).size();
    if (how == u"truncated in its header"_s) {
        QVERIFY(QFile::resize(path, 50));
    } else if (how == u"truncated to its first page"_s) {
        QVERIFY(QFile::resize(path, kPage));
    } else if (how == u"truncated to half"_s) {
        QVERIFY(QFile::resize(path, size / 2));
    } else if (how == u"header bytes flipped"_s) {
        flip(path, 0, 16);
    } else if (how == u"schema page flipped"_s) {
        flip(path, 100, kPage);
    } else if (how == u"last page flipped"_s) {
        flip(path, size - kPage, size);
    } else if (how == u"bytes flipped all through"_s) {
        // One byte per stride, starting at offset 8525 and every 4873 bytes after (8525, 13398,
        // 18271, and on while below the size), so the first two pages are left alone.
        for (qint64 at = 2 * kPage + 333; at < size; at += kPage + 777)
            flip(path, at, at + 1);
    } else if (how == u"a column count no grid has"_s) {
        // Column counts no grid can take, set by SQL on every row of Queries.
        testsupport::RawStore(path).exec(u"UPDATE Queries SET NumberOfColumns = 2147483647"_s);
    } else if (how == u"a negative column count"_s) {
        testsupport::RawStore(path).exec(u"UPDATE Queries SET NumberOfColumns = -5"_s);
    } else if (how == u"a folder"_s) {
        // An empty folder of the same name takes the file's place.
        QVERIFY(QFile::remove(path));
        QVERIFY(QDir().mkdir(path));
    }
}

// True on an empty list, so a run with no boxes passes too.
bool everyBoxIsAnError(const QStringList& texts) {
    return std::all_of(texts.begin(), texts.end(),
                       [](const QString& t) { return t.startsWith(u"Error No: "_s); });
}

} // namespace

class TestStoreDamage : public QObject {
    Q_OBJECT
private slots:
    void damagedStoreIsReportedAndLeftAsItIs_data();
    void damagedStoreIsReportedAndLeftAsItIs();
};

void TestStoreDamage::damagedStoreIsReportedAndLeftAsItIs_data() {
    QTest::addColumn<QString>("how");
    for (const char* how :
         {"truncated in its header", "truncated to its first page", "truncated to half",
          "header bytes flipped", "schema page flipped", "last page flipped", "bytes flipped all through",
          "a column count no grid has", "a negative column count", "a folder"})
        QTest::newRow(how) << QString::fromLatin1(how);
}

// Start-up, Load Queries and Save Queries on a damaged store: each either works or shows its
// Error No box, nothing ends the program, and the file is neither removed nor rewritten by
// anything but a save the user asked for.
void TestStoreDamage::damagedStoreIsReportedAndLeftAsItIs() {
    QFETCH(QString, how);
    testsupport::TestServices services;
    const QString path = services.storePath;
    {
        // The store is destroyed at the end of this block, before the damage.
        store::LocalStore store(path);
        QVERIFY(store.open());
        for (const QString& set : {u"First"_s, u"Second"_s})
            QVERIFY(store.saveQuerySet(set, kMoment, testsupport::fullQuerySet(set, 5)));
    }
    damage(path, how);
    const QByteArray damaged = fingerprint(path);

    app::FrmMain window(services);
    window.store().setBusyTimeout(std::chrono::milliseconds(100));
    const bool started = window.startUp();
    // Start-up succeeds exactly when it showed no box.
    QCOMPARE(services.scripted.texts().isEmpty(), started);
    QVERIFY2(everyBoxIsAnError(services.scripted.texts()), qPrintable(services.scripted.texts().join(u'\n')));
    QCOMPARE(fingerprint(path), damaged);
    // A failed start-up leaves nothing more to try.
    if (!started)
        return;

    window.enableButtons();
    auto& ui = window.ui();
    bool loaded = false;
    testsupport::inModal(ui.mnuLoadQueries, [&](QWidget& modal) {
        auto* list = modal.findChild<platform::ListBox*>(u"lstQueryDesc"_s);
        // A damaged store may list no sets; then nothing is picked.
        if (list->count() == 0)
            return;
        list->selectIndex(0);
        QTest::mouseClick(modal.findChild<QPushButton*>(u"cmdOK"_s), Qt::LeftButton);
        // If the dialog is still showing after OK, the load did not go through.
        loaded = !modal.isVisible();
    });
    QVERIFY2(everyBoxIsAnError(services.scripted.texts()), qPrintable(services.scripted.texts().join(u'\n')));
    QCOMPARE(fingerprint(path), damaged);
    if (loaded)
        QVERIFY(window.grid().cols() >= 0 && window.grid().cols() <= store::QuerySlot::kMaxColumns);

    // The save the user asks for is the one action allowed to rewrite the file, so afterwards the
    // test only checks that it is still a file.
    testsupport::inModal(ui.mnuSaveQueries, [](QWidget& modal) {
        modal.findChild<QLineEdit*>(u"txtQueryDesc"_s)->setText(u"Third"_s);
        QTest::mouseClick(modal.findChild<QPushButton*>(u"cmdOK"_s), Qt::LeftButton);
    });
    QVERIFY2(everyBoxIsAnError(services.scripted.texts()), qPrintable(services.scripted.texts().join(u'\n')));
    QVERIFY(QFileInfo(path).isFile());
}

QTEST_MAIN(TestStoreDamage)
#include "tst_storedamage.moc"
