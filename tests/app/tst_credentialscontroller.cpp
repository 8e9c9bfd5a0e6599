/*
 * Checks two credential commands of the main window's menu: Table Filters, which needs a selected
 * data source and opens a filter dialog for it, and Data Source Names, which shows the stored
 * credentials. Each test builds FrmMain on TestServices, whose scripted part records the messages
 * shown, and handles the next modal dialog with OnNextModal before triggering the menu.
 */
#include "app/frmmain.h"
#include "platform/listbox.h"
#include "store/credentials.h"
#include "store/localstore.h"
#include "support/onnextmodal.h"
#include "support/testservices.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

class TestCredentialsController : public QObject {
    Q_OBJECT
private slots:
    void tableFiltersNeedASelectedDataSourceAndUseItsName();
    void dataSourceNamesShowsTheStoredRows();
};

void TestCredentialsController::tableFiltersNeedASelectedDataSourceAndUseItsName() {
    testsupport::TestServices services;
    app::FrmMain window(services);
    QVERIFY(window.startUp());
    window.enableButtons();
    platform::ListBox* sources = window.ui().lstDataSources;
    // Start-up listed the machine's data sources; these two are the test's own.
    sources->clear();
    sources->addEntry(QStringLiteral("Shop"));
    sources->addEntry(QStringLiteral("Bob's DB"));

    {
        // The handler does nothing; the inner scope ends this watcher before the second is set up.
        testsupport::OnNextModal modal([](QDialog&) {});
        window.ui().mnuTableFilters->trigger();
        QVERIFY(!modal.opened());
        // With nothing selected only a message is shown, and no dialog opens.
        QCOMPARE(services.scripted.texts(), QStringList({QStringLiteral("Select a Data Source Name First")}));
    }

    // A data source selected but never opened has filters of its own.
    sources->selectIndex(1);
    QString shownName;
    testsupport::OnNextModal modal([&](QDialog& filters) {
        shownName = filters.findChild<QLabel*>(QStringLiteral("lblDatabaseName"))->text();
        auto* box = filters.findChild<QLineEdit*>(QStringLiteral("txtAddFilter"));
        box->setText(QStringLiteral("O'Brien"));
        // Return in the add box stores the filter while the dialog is open.
        QTest::keyClick(box, Qt::Key_Return);
    });
    window.ui().mnuTableFilters->trigger();
    QVERIFY(modal.opened());
    QCOMPARE(modal.name(), QStringLiteral("frmTableFilters"));
    QCOMPARE(shownName, QStringLiteral("Bob's DB"));
    QCOMPARE(window.store().tableFilters(QStringLiteral("Bob's DB")).value(),
             QStringList({QStringLiteral("O'Brien")}));
    // Still the one message from the first trigger: opening the dialog showed none.
    QCOMPARE(services.scripted.texts().size(), 1);
}

void TestCredentialsController::dataSourceNamesShowsTheStoredRows() {
    testsupport::TestServices services;
    app::FrmMain window(services);
    QVERIFY(window.startUp());
    window.enableButtons();
    // Built on the window's own store and the services' secrets, so the dialog reads the same
    // rows.
    store::Credentials credentials(window.store(), services.secrets);
    QVERIFY(
        credentials
            .add({QStringLiteral("Shop"), QStringLiteral("d"), QStringLiteral("u")}, QStringLiteral("pwd"))
            .ok());
    QStringList row;
    testsupport::OnNextModal modal([&](QDialog& names) {
        auto* grid = names.findChild<QTableWidget*>(QStringLiteral("grdDataSourceNames"));
        // Reads row 0 only when the grid has rows, so an empty grid leaves row empty and the
        // comparison fails.
        for (int c = 0; c < grid->columnCount() && grid->rowCount() > 0; ++c)
            row << grid->item(0, c)->text();
    });
    window.ui().mnuDataSourceNames->trigger();
    QVERIFY(modal.opened());
    QCOMPARE(modal.name(), QStringLiteral("frmDatasourceNames"));
    // The password shows as three asterisks, never its text.
    QCOMPARE(row, QStringList({QStringLiteral("Shop"), QStringLiteral("d"), QStringLiteral("u"),
                               QStringLiteral("***")}));
    QVERIFY(window.store().isOpen());
    QVERIFY(services.scripted.shown().isEmpty());
}

QTEST_MAIN(TestCredentialsController)
#include "tst_credentialscontroller.moc"
