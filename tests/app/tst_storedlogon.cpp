// Log-on details kept through File > DataSource Names, used by Get Tables against the real
// drivers and the PostgreSQL server of the test rig.

#include "app/frmmain.h"
#include "catalog/connectionstate.h"
#include "exec/gridmodel.h"
#include "platform/listbox.h"
#include "platform/odbc/connection.h"
#include "platform/textbox.h"
#include "support/odbcrig.h"
#include "support/onnextmodal.h"
#include "support/testservices.h"
#include "support/unlockedwindow.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;
using testsupport::rig;

namespace {

// A stored row as the user types it into the edit window.
struct Typed {
    // Each of the three values is typed into its box as it stands; an empty QString leaves that
    // box empty.
    QString description;
    QString user;
    QString password;
};

// Test services behind a started main window; scripted records the messages the window shows, so a
// test can check what the user would have seen.
struct Window {
    testsupport::TestServices services;
    app::FrmMain window{services};
    // A reference into window, so it has to be declared after window: members are initialised in
    // declaration order.
    app::MainWindowUi& ui = window.ui();

    Window() {
        // Start-up failure aborts the whole run through qFatal, since no later step could mean
        // anything on an unstarted window.
        if (!window.startUp())
            qFatal("start-up failed");
    }

    bool getTables(const QString& dsn) {
        testsupport::pressEntry(*ui.lstDataSources, dsn);
        QTest::mouseClick(ui.cmdGetTables, Qt::LeftButton);
        // True when the data source is still the selected entry after Get Tables; whether tables
        // were listed is left to the caller's own checks.
        return ui.lstDataSources->selectedText() == dsn;
    }

    // File > DataSource Names, Add, the four boxes typed in, OK, then Close.
    bool store(const QString& dsn, const Typed& row) {
        // The File menu stays disabled until a data source is open, so a store before any Get
        // Tables reports failure here.
        if (!ui.mnuFile->menuAction()->isEnabled())
            return false;
        bool saved = false;
        // The outer handler runs on the DataSource Names dialog. The inner handler is set up
        // before Add is clicked, so it is in place when the edit form opens.
        testsupport::OnNextModal names([&](QDialog& list) {
            testsupport::OnNextModal edit([&](QDialog& form) {
                const std::pair<const char*, QString> boxes[] = {{"txtDSN", dsn},
                                                                 {"txtDescription", row.description},
                                                                 {"txtUserID", row.user},
                                                                 {"txtPassword", row.password}};
                for (const auto& [name, text] : boxes) {
                    auto* box = form.findChild<QLineEdit*>(QString::fromLatin1(name));
                    // Focus goes to each box before typing, so the key clicks land in that box.
                    box->setFocus();
                    QTest::keyClicks(box, text);
                }
                QTest::mouseClick(form.findChild<QPushButton*>(u"cmdOK"_s), Qt::LeftButton);
                // Counts as saved only when OK closed the form with Accepted; a form left open
                // keeps saved false.
                saved = !form.isVisible() && form.result() == QDialog::Accepted;
            });
            QTest::mouseClick(list.findChild<QPushButton*>(u"cmdAdd"_s), Qt::LeftButton);
            QTest::mouseClick(list.findChild<QPushButton*>(u"cmdClose"_s), Qt::LeftButton);
        });
        ui.mnuDataSourceNames->trigger();
        // Success needs all three: the names dialog opened, the row was accepted, and no message
        // was shown along the way.
        return names.opened() && saved && services.scripted.shown().isEmpty();
    }

    // The first cell of a one-value query on the open connection.
    QString queryValue(const QString& sql) {
        ui.txtSQL->setText(sql);
        QTest::mouseClick(ui.cmdExecuteSQL, Qt::LeftButton);
        // Row 1, column 0 is the first data cell below the header row.
        return window.grid().text(1, 0);
    }
    QString openDataSource() {
        const auto& connection = window.connection().connection();
        // An empty string when no connection is open.
        return connection ? connection->dataSource() : QString();
    }
};

QStringList postgresTables() {
    // Order as the PostgreSQL log-on data source lists its tables in lstTables; the bracketed name
    // holds a blank.
    return {u"[Order Details]"_s, u"big"_s, u"city_names"_s, u"customers"_s, u"rows250"_s, u"types"_s};
}

QStringList shopTables() {
    // The SQLite shop database's tables in the order Get Tables lists them.
    return {u"Customers"_s, u"Products"_s, u"Orders"_s, u"[Order Details]"_s, u"Types"_s,
            u"Rows250"_s,   u"t_1"_s,      u"tx1"_s,    u"CustomerCities"_s};
}

} // namespace

class TestStoredLogOn : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void storedPasswordOpensTheDataSource();
    void wrongStoredPasswordEndsGetTables();
    void emptyUserAndPasswordStillConnect();
    void firstOfTwoRowsIsUsed_data();
    void firstOfTwoRowsIsUsed();
};

void TestStoredLogOn::initTestCase() {
    QUORVEX_REQUIRE_RIG();
    // The password must need quoting in a connect string, or the test proves little.
    const QString password = rig("QUORVEX_PG_NASTY_PASSWORD");
    // Each of semicolon, closing brace and single quote must occur in the rig's password.
    for (QChar c : {u';', u'}', u'\''})
        QVERIFY(password.contains(c));
}

void TestStoredLogOn::storedPasswordOpensTheDataSource() {
    Window w;
    // The File menu opens once a data source is open.
    QVERIFY(w.getTables(rig("QUORVEX_ODBC_SQLITE_DSN")));
    const QString dsn = rig("QUORVEX_ODBC_PG_LOGIN_DSN");
    QVERIFY(
        w.store(dsn, {u"needs a log-on"_s, rig("QUORVEX_PG_NASTY_USER"), rig("QUORVEX_PG_NASTY_PASSWORD")}));

    QVERIFY(w.getTables(dsn));
    // Joining with '|' makes a failure print every shown text at once.
    QCOMPARE(w.services.scripted.texts().join(u'|'), QString());
    QCOMPARE(w.ui.lstTables->texts(), postgresTables());
    // The open connection is now the stored data source, and the server reports the stored user as
    // logged on.
    QCOMPARE(w.openDataSource(), dsn);
    QCOMPARE(w.queryValue(u"SELECT current_user"_s), rig("QUORVEX_PG_NASTY_USER"));
}

void TestStoredLogOn::wrongStoredPasswordEndsGetTables() {
    // One character off the user's password, and just as much in need of quoting.
    const QString password = u"p;w}d{'x= z"_s;
    Window w;
    const QString previous = rig("QUORVEX_ODBC_SQLITE_DSN");
    QVERIFY(w.getTables(previous));
    const QString dsn = rig("QUORVEX_ODBC_PG_LOGIN_DSN");
    QVERIFY(w.store(dsn, {u"wrong"_s, rig("QUORVEX_PG_NASTY_USER"), password}));

    QVERIFY(w.getTables(dsn));
    const QStringList shown = w.services.scripted.texts();
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown.front().startsWith(u"Error No: "_s), qPrintable(shown.front()));
    // The error text must hold none of these: the raw password, the quoted form the connection
    // code builds, or its last four characters.
    for (const QString& secret : {password, platform::odbc::quotePassword(password), u"x= z"_s})
        QVERIFY2(!shown.front().contains(secret), qPrintable(shown.front()));
    // A failed log-on lists no tables.
    QCOMPARE(w.ui.lstTables->count(), 0);
    // The connection of the previous Get Tables is still the open one, and works.
    QCOMPARE(w.openDataSource(), previous);
    // Cleared so the next check sees only what the query shows.
    w.services.scripted.clear();
    // 3 is the row count of Customers in the shop database, which proves the earlier SQLite
    // connection still runs queries.
    QCOMPARE(w.queryValue(u"SELECT count(*) AS n FROM Customers"_s), u"3"_s);
    QCOMPARE(w.services.scripted.texts().join(u'|'), QString());
}

void TestStoredLogOn::emptyUserAndPasswordStillConnect() {
    Window w;
    // A data source that needs no log-on; the row gives it empty UID and PWD keys.
    const QString dsn = rig("QUORVEX_ODBC_SQLITE_DSN");
    QVERIFY(w.getTables(dsn));
    // The row is stored under the SQLite data source that is already open.
    QVERIFY(w.store(dsn, {u"no log-on"_s, QString(), QString()}));
    // Cleared so the comparison below sees the list of the second Get Tables, not the first.
    w.ui.lstTables->clear();

    QVERIFY(w.getTables(dsn));
    QCOMPARE(w.services.scripted.texts().join(u'|'), QString());
    QCOMPARE(w.ui.lstTables->texts(), shopTables());
    QCOMPARE(w.openDataSource(), dsn);
}

void TestStoredLogOn::firstOfTwoRowsIsUsed_data() {
    QTest::addColumn<bool>("nastyFirst");
    // Both orders run, so one kind of row cannot pass just by always winning.
    QTest::newRow("quoting password first") << true;
    QTest::newRow("plain password first") << false;
}

void TestStoredLogOn::firstOfTwoRowsIsUsed() {
    QFETCH(bool, nastyFirst);
    const Typed nasty{u"first kind"_s, rig("QUORVEX_PG_NASTY_USER"), rig("QUORVEX_PG_NASTY_PASSWORD")};
    const Typed plain{u"second kind"_s, rig("QUORVEX_PG_USER"), rig("QUORVEX_PG_PASSWORD")};
    const Typed& first = nastyFirst ? nasty : plain;
    const Typed& second = nastyFirst ? plain : nasty;
    Window w;
    QVERIFY(w.getTables(rig("QUORVEX_ODBC_SQLITE_DSN")));
    const QString dsn = rig("QUORVEX_ODBC_PG_LOGIN_DSN");
    QVERIFY(w.store(dsn, first));
    // A second row under the same data source name.
    QVERIFY(w.store(dsn, second));

    QVERIFY(w.getTables(dsn));
    QCOMPARE(w.services.scripted.texts().join(u'|'), QString());
    QCOMPARE(w.ui.lstTables->texts(), postgresTables());
    // The user of the first stored row is the one logged on.
    QCOMPARE(w.queryValue(u"SELECT current_user"_s), first.user);
}

// Builds a main that creates the application object and runs every private slot in order.
QTEST_MAIN(TestStoredLogOn)
#include "tst_storedlogon.moc"
