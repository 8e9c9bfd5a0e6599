/*
 * Drives the DSN list window and its add-and-edit dialog the way a user does, finding controls by
 * object name and using clicks and keys. It checks the grid, the stored rows and the passwords in
 * the secret store. Each test builds a Fixture whose Credentials write rows to the store and
 * passwords to the secret store. The dialog opened from Add or by a double click is handled by an
 * OnNextModal callback that fills it and presses OK. Layout is checked against twip figures
 * divided by 15. Failures are planted in the test secret store, or as triggers in the store file,
 * and removed before the results are read.
 */
#include "platform/secretstore.h"
#include "store/credentials.h"
#include "store/frmdatasourcenames.h"
#include "store/frmeditdatasourcename.h"
#include "store/localstore.h"
#include "support/onnextmodal.h"
#include "support/testservices.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using store::DatasourceRow;
using store::FrmEditDatasourceName;

namespace {

// Members are built in declaration order. The store takes its path from services, and credentials
// needs both the store and services.secrets, so services must stay first.
struct Fixture {
    testsupport::TestServices services;
    store::LocalStore store{services.storePath};
    store::Credentials credentials{store, services.secrets};

    // A store that fails to open throws, so no test runs against a store that is not open.
    Fixture() {
        if (!store.open())
            throw std::runtime_error("cannot open the test store");
    }
    // Adds through Credentials, as the window does, writing the row and the password together. A
    // failure throws with the error's description.
    void add(const QString& dsn, const QString& description, const QString& user, const QString& password) {
        if (auto added = credentials.add({dsn, description, user}, password); !added)
            throw std::runtime_error(added.error().description.toStdString());
    }
    std::vector<DatasourceRow> rows() { return store.datasources().value(); }
    // The password held in the secret store for a DSN, or nullopt when there is none.
    std::optional<QString> password(const QString& dsn) { return services.secrets.readPassword(dsn).value(); }
};

QTableWidget* gridOf(QWidget& window) {
    return window.findChild<QTableWidget*>(QStringLiteral("grdDataSourceNames"));
}

// Reads every cell's text row by row. The window must fill each cell with an item, empty ones
// included, or item() gives null.
QList<QStringList> gridRows(QWidget& window) {
    QTableWidget* grid = gridOf(window);
    QList<QStringList> rows;
    for (int r = 0; r < grid->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid->columnCount(); ++c)
            cells << grid->item(r, c)->text();
        rows << cells;
    }
    return rows;
}

// Sorted, so the comparison does not depend on the order in which the selection model lists rows.
QList<int> selectedRows(QWidget& window) {
    QList<int> rows;
    for (const QModelIndex& index : gridOf(window)->selectionModel()->selectedRows())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

QLineEdit* box(QWidget& window, const char* name) {
    return window.findChild<QLineEdit*>(QString::fromLatin1(name));
}
QPushButton* button(QWidget& window, const char* name) {
    return window.findChild<QPushButton*>(QString::fromLatin1(name));
}

// The DSN box is left alone when it is disabled, as in Edit mode, so the same helper serves both
// Add and Edit.
void fillBoxes(QWidget& edit, const QString& dsn, const QString& description, const QString& user,
               const QString& password) {
    if (box(edit, "txtDSN")->isEnabled())
        box(edit, "txtDSN")->setText(dsn);
    box(edit, "txtDescription")->setText(description);
    box(edit, "txtUserID")->setText(user);
    box(edit, "txtPassword")->setText(password);
}

// A single click first selects the row, then a double click on the same point opens the edit
// dialog.
void doubleClickRow(QWidget& window, int row) {
    QTableWidget* grid = gridOf(window);
    const QPoint at = grid->visualRect(grid->model()->index(row, 1)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
}

// The password as UTF-8 and as the raw UTF-16 units of the QString, the two forms searched for in
// the store file.
QList<QByteArray> encodings(const QString& text) {
    return {text.toUtf8(), QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2)};
}

// Every file of the store's folder (the store and any journal beside it), read whole.
QByteArray storeFolderBytes(const Fixture& f) {
    QByteArray all;
    const QDir folder(f.services.storeFile.folder());
    // Hidden files are included, so a journal beside the store is read as well.
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden)) {
        QFile file(folder.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            all += file.readAll();
    }
    return all;
}

} // namespace

class TestFrmDatasourceNames : public QObject {
    Q_OBJECT
private slots:
    void controlsHaveTheirNamesPlacesAndCaptions_data();
    void controlsHaveTheirNamesPlacesAndCaptions();
    void gridHasFourHeadedColumnsAndWholeRowSelection();
    void listsRowsByDsnWithOneStarPerPasswordCharacter();
    void addStoresTheValuesAsTypedAndThePasswordOnlyInTheSecretStore_data();
    void addStoresTheValuesAsTypedAndThePasswordOnlyInTheSecretStore();
    void enterMovesThroughTheBoxesAndNeverSaves();
    void okWithAnEmptyDsnSavesNothing_data();
    void okWithAnEmptyDsnSavesNothing();
    void doubleClickEditsTheRowOfItsDsn();
    void headingAndEmptyGridIgnoreDoubleClickAndDelete();
    void deleteRemovesTheDsnAndSelectsTheRowThatTookItsPlace_data();
    void deleteRemovesTheDsnAndSelectsTheRowThatTookItsPlace();
    void twoRowsForOneDsnAreEditedAndDeletedTogether();
    void failedChangesShowTheErrorAndLeaveRowsAndPasswords_data();
    void failedChangesShowTheErrorAndLeaveRowsAndPasswords();
    void failedStartShowsTheErrorAndTheWindowStaysUsable();
};

void TestFrmDatasourceNames::controlsHaveTheirNamesPlacesAndCaptions_data() {
    QTest::addColumn<bool>("editWindow");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");
    // Takes each control's twip figures and divides them by 15 to get pixels. For example, cmdAdd
    // at 3720, 5100, 1035, 375 becomes QRect(248, 340, 69, 25).
    auto row = [](bool edit, const char* name, int l, int t, int w, int h, const QString& caption) {
        QTest::newRow(name) << edit << QString::fromLatin1(name) << QRect(l / 15, t / 15, w / 15, h / 15)
                            << caption;
    };
    row(false, "grdDataSourceNames", 240, 240, 8655, 4635, QString());
    row(false, "cmdAdd", 3720, 5100, 1035, 375, QStringLiteral("&Add"));
    row(false, "cmdClose", 4920, 5100, 1035, 375, QStringLiteral("&Close"));
    // Label names carry their index in parentheses, as in Label1(0), and must match the window's
    // object names exactly.
    row(true, "Label1(0)", 360, 480, 1575, 195, QStringLiteral("Datasource Name:"));
    row(true, "txtDSN", 2220, 420, 2475, 285, QString());
    row(true, "Label1(1)", 480, 960, 1455, 195, QStringLiteral("Description:"));
    row(true, "txtDescription", 2220, 900, 2475, 285, QString());
    row(true, "Label1(2)", 600, 1440, 1335, 195, QStringLiteral("User ID:"));
    row(true, "txtUserID", 2220, 1380, 2475, 285, QString());
    row(true, "Label1(3)", 660, 1920, 1275, 195, QStringLiteral("Password"));
    row(true, "txtPassword", 2220, 1860, 2475, 285, QString());
    row(true, "cmdOK", 1440, 2580, 1035, 375, QStringLiteral("&OK"));
    row(true, "cmdCancel", 2700, 2580, 1035, 375, QStringLiteral("&Cancel"));
}

void TestFrmDatasourceNames::controlsHaveTheirNamesPlacesAndCaptions() {
    QFETCH(bool, editWindow);
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);
    Fixture f;
    std::unique_ptr<QDialog> window;
    // The edit window opens in Add mode with no DSN, so every box is empty and enabled.
    if (editWindow)
        window = std::make_unique<FrmEditDatasourceName>(FrmEditDatasourceName::Mode::Add, QString(),
                                                         f.credentials, f.services.scripted);
    else
        window =
            std::make_unique<store::FrmDatasourceNames>(f.store, f.services.secrets, f.services.scripted);
    QCOMPARE(window->objectName(),
             editWindow ? QStringLiteral("frmEditDatasourceName") : QStringLiteral("frmDatasourceNames"));
    QCOMPARE(window->windowTitle(), editWindow ? QStringLiteral("Edit Datasource Name (DSN)")
                                               : QStringLiteral("Datasource Names (DSN)"));
    // Whole window sizes follow the same rule: 9180 by 5730 twips is 612 by 382 pixels, and 5175
    // by 3225 is 345 by 215.
    QCOMPARE(window->size(), editWindow ? QSize(5175 / 15, 3225 / 15) : QSize(9180 / 15, 5730 / 15));
    auto* control = window->findChild<QWidget*>(name);
    QVERIFY(control);
    QCOMPARE(control->geometry(), geometry);
    // Only buttons and labels have a caption to compare, and labels must also be right-aligned.
    if (auto* b = qobject_cast<QPushButton*>(control))
        QCOMPARE(b->text(), caption);
    if (auto* label = qobject_cast<QLabel*>(control)) {
        QCOMPARE(label->text(), caption);
        QVERIFY(label->alignment() & Qt::AlignRight);
    }
    if (auto* text = qobject_cast<QLineEdit*>(control))
        QVERIFY(text->text().isEmpty() && text->isEnabled());
    // Building either window shows no message box.
    QVERIFY(f.services.scripted.shown().isEmpty());
}

void TestFrmDatasourceNames::gridHasFourHeadedColumnsAndWholeRowSelection() {
    Fixture f;
    f.add(QStringLiteral("A"), QString(), QString(), QStringLiteral("x"));
    f.add(QStringLiteral("B"), QString(), QString(), QStringLiteral("y"));
    store::FrmDatasourceNames window(f.store, f.services.secrets, f.services.scripted);
    window.show();
    QTableWidget* grid = gridOf(window);
    QCOMPARE(grid->columnCount(), 4);
    const QStringList headings{QStringLiteral("DSN"), QStringLiteral("Description"),
                               QStringLiteral("User ID"), QStringLiteral("Password")};
    // Widths in twips, divided by 15 with integer division: 2163 gives 144 and 2043 gives 136.
    const QList<int> twips{2163, 2163, 2163, 2043};
    for (int c = 0; c < 4; ++c) {
        QCOMPARE(grid->horizontalHeaderItem(c)->text(), headings[c]);
        QCOMPARE(grid->columnWidth(c), twips[c] / 15);
    }
    // Tab goes from the grid to Add and Close, not from cell to cell.
    QApplication::setActiveWindow(&window);
    grid->setFocus();
    QStringList tabbed;
    for (int i = 0; i < 2; ++i) {
        QTest::keyClick(window.focusWidget(), Qt::Key_Tab);
        tabbed << window.focusWidget()->objectName();
    }
    QCOMPARE(tabbed, QStringList({QStringLiteral("cmdAdd"), QStringLiteral("cmdClose")}));

    // A click on one cell selects its whole row; no cell can be edited.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(1, 2)).center());
    QCOMPARE(selectedRows(window), QList<int>{1});
    // Four selected indexes means all four columns of row 1 are selected, not just the clicked
    // cell.
    QCOMPARE(grid->selectionModel()->selectedIndexes().size(), 4);
    QCOMPARE(grid->editTriggers(), QAbstractItemView::NoEditTriggers);

    FrmEditDatasourceName edit(FrmEditDatasourceName::Mode::Add, QString(), f.credentials,
                               f.services.scripted);
    edit.show();
    QApplication::setActiveWindow(&edit);
    box(edit, "txtDSN")->setFocus();
    tabbed.clear();
    // Five Tabs from the DSN box run through the other three boxes, then to OK and Cancel.
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(edit.focusWidget(), Qt::Key_Tab);
        tabbed << edit.focusWidget()->objectName();
    }
    QCOMPARE(tabbed, QStringList({QStringLiteral("txtDescription"), QStringLiteral("txtUserID"),
                                  QStringLiteral("txtPassword"), QStringLiteral("cmdOK"),
                                  QStringLiteral("cmdCancel")}));
    box(edit, "txtPassword")->setText(QStringLiteral("secret"));
    // The password box echoes one star per character.
    QCOMPARE(box(edit, "txtPassword")->displayText(), QStringLiteral("******"));
}

void TestFrmDatasourceNames::listsRowsByDsnWithOneStarPerPasswordCharacter() {
    Fixture f;
    {
        store::FrmDatasourceNames empty(f.store, f.services.secrets, f.services.scripted);
        QCOMPARE(gridOf(empty)->rowCount(), 0);
    }
    f.add(QStringLiteral("Stock"), QStringLiteral("warehouse"), QStringLiteral("clerk"),
          QStringLiteral("123456"));
    f.add(QStringLiteral("Accounts"), QString(), QStringLiteral("sa"), QString());
    // ü😀é is four UTF-16 units but three characters, and the grid shows three stars for it.
    f.add(QStringLiteral("Mail"), QStringLiteral("Bob's"), QString(), QStringLiteral("ü😀é"));
    store::FrmDatasourceNames window(f.store, f.services.secrets, f.services.scripted);
    // Rows come out ordered by DSN, not in the order they were added, and an empty password shows
    // no stars.
    const QList<QStringList> expected{
        {QStringLiteral("Accounts"), QString(), QStringLiteral("sa"), QString()},
        {QStringLiteral("Mail"), QStringLiteral("Bob's"), QString(), QStringLiteral("***")},
        {QStringLiteral("Stock"), QStringLiteral("warehouse"), QStringLiteral("clerk"),
         QStringLiteral("******")}};
    QCOMPARE(gridRows(window), expected);
    QVERIFY(f.services.scripted.shown().isEmpty());
}

void TestFrmDatasourceNames::addStoresTheValuesAsTypedAndThePasswordOnlyInTheSecretStore_data() {
    QTest::addColumn<QString>("dsn");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    // "Canary" in each password gives a distinctive byte string to look for in the store file
    // later.
    QTest::newRow("plain") << QStringLiteral("Shop") << QStringLiteral("the shop") << QStringLiteral("clerk")
                           << QStringLiteral("Canary-pw-4711");
    QTest::newRow("apostrophes") << QStringLiteral("O'Brien's DB") << QStringLiteral("Bob's")
                                 << QStringLiteral("o'brien") << QStringLiteral("it's-a-Canary'pw");
    // Quotes, semicolons, braces and equals signs must be kept as typed, in the row and in the
    // password.
    QTest::newRow("quotes and separators")
        << QStringLiteral("Shop\";DROP TABLE DatasourceNames;--") << QStringLiteral("a;b=c")
        << QStringLiteral("{user}") << QStringLiteral("Canary;}'\"{=pw;PWD=x");
    // Leading, trailing and doubled spaces are stored as typed, without trimming.
    QTest::newRow("spaces") << QStringLiteral(" spaced  dsn ") << QStringLiteral("  ")
                            << QStringLiteral(" user name ") << QStringLiteral(" Canary pass phrase ");
    QTest::newRow("unicode") << QStringLiteral("Daten Ü 日本") << QStringLiteral("Beschreibung ✓")
                             << QStringLiteral("Jürgen") << QStringLiteral("Kanarienvogel-Päss-日本");
}

void TestFrmDatasourceNames::addStoresTheValuesAsTypedAndThePasswordOnlyInTheSecretStore() {
    QFETCH(QString, dsn);
    QFETCH(QString, description);
    QFETCH(QString, user);
    QFETCH(QString, password);
    Fixture f;
    store::FrmDatasourceNames window(f.store, f.services.secrets, f.services.scripted);
    window.show();
    bool closedByOk = false;
    // Handles the dialog that cmdAdd opens: it fills the boxes, presses OK and records whether OK
    // closed the dialog as accepted, all before click() returns.
    testsupport::OnNextModal modal([&](QDialog& edit) {
        fillBoxes(edit, dsn, description, user, password);
        button(edit, "cmdOK")->click();
        closedByOk = !edit.isVisible() && edit.result() == QDialog::Accepted;
    });
    button(window, "cmdAdd")->click();
    QVERIFY(closedByOk);
    // One star per UTF-16 unit of the password; none of these rows' passwords holds a surrogate
    // pair, so units and characters agree.
    QCOMPARE(gridRows(window),
             QList<QStringList>({{dsn, description, user, QString(password.size(), u'*')}}));
    QCOMPARE(f.rows(), std::vector<DatasourceRow>({{dsn, description, user}}));
    QCOMPARE(f.password(dsn), std::optional<QString>(password));
    QVERIFY(f.services.scripted.shown().isEmpty());

    // The store file holds the row but no trace of the password.
    f.store.close();
    const QByteArray bytes = storeFolderBytes(f);
    QVERIFY(bytes.contains(dsn.toUtf8()));
    // Neither the UTF-8 nor the UTF-16 form of the password may appear anywhere in the folder's
    // files, while the DSN must appear.
    for (const QByteArray& form : encodings(password))
        QVERIFY2(!bytes.contains(form), "the password is in the store file");
}

void TestFrmDatasourceNames::enterMovesThroughTheBoxesAndNeverSaves() {
    Fixture f;
    store::FrmDatasourceNames window(f.store, f.services.secrets, f.services.scripted);
    window.show();
    QStringList focusPath;
    testsupport::OnNextModal modal([&](QDialog& edit) {
        QApplication::setActiveWindow(&edit);
        box(edit, "txtDSN")->setFocus();
        for (const char* name : {"txtDSN", "txtDescription", "txtUserID", "txtPassword"}) {
            QTest::keyClicks(box(edit, name), QStringLiteral("typed"));
            // name[3] is the letter after "txt", so the password box gets keypad Enter and the
            // others get Return, which covers both keys.
            QTest::keyClick(box(edit, name), name[3] == 'P' ? Qt::Key_Enter : Qt::Key_Return);
            focusPath << edit.focusWidget()->objectName();
        }
        // After Enter in the password box, focus has moved to OK, but the dialog is still open and
        // the typed text stays in its box.
        QVERIFY(edit.isVisible());
        QCOMPARE(box(edit, "txtUserID")->text(), QStringLiteral("typed"));
    });
    button(window, "cmdAdd")->click();
    QCOMPARE(focusPath, QStringList({QStringLiteral("txtDescription"), QStringLiteral("txtUserID"),
                                     QStringLiteral("txtPassword"), QStringLiteral("cmdOK")}));
    // Nothing was accepted, so there is no row and no password stored under "typed".
    QVERIFY(f.rows().empty());
    QCOMPARE(f.password(QStringLiteral("typed")), std::nullopt);
}

void TestFrmDatasourceNames::okWithAnEmptyDsnSavesNothing_data() {
    QTest::addColumn<bool>("editMode");
    QTest::newRow("add") << false;
    // Edit mode with a DSN that has no stored row: the boxes open empty and the DSN box is locked.
    QTest::newRow("edit a DSN no longer stored") << true;
}

void TestFrmDatasourceNames::okWithAnEmptyDsnSavesNothing() {
    QFETCH(bool, editMode);
    Fixture f;
    FrmEditDatasourceName edit(editMode ? FrmEditDatasourceName::Mode::Edit
                                        : FrmEditDatasourceName::Mode::Add,
                               QStringLiteral("Gone"), f.credentials, f.services.scripted);
    edit.show();
    QCOMPARE(box(edit, "txtDSN")->isEnabled(), !editMode);
    for (const char* name : {"txtDSN", "txtDescription", "txtUserID", "txtPassword"})
        QVERIFY(box(edit, name)->text().isEmpty());
    // The empty DSN goes into the DSN box only in Add mode. In Edit mode that box stays empty
    // because it is locked.
    fillBoxes(edit, QString(), QStringLiteral("d"), QStringLiteral("u"), QStringLiteral("p"));
    button(edit, "cmdOK")->click();
    // OK with an empty DSN closes the dialog without saving and without a message box.
    QVERIFY(!edit.isVisible());
    QVERIFY(f.rows().empty());
    QCOMPARE(f.password(QString()), std::nullopt);
    QCOMPARE(f.password(QStringLiteral("Gone")), std::nullopt);
    QVERIFY(f.services.scripted.shown().isEmpty());
}

void TestFrmDatasourceNames::doubleClickEditsTheRowOfItsDsn() {
    Fixture f;
    f.add(QStringLiteral("A"), QStringLiteral("a"), QStringLiteral("ua"), QStringLiteral("pa"));
    f.add(QStringLiteral("B"), QStringLiteral("Bob's \"b\""), QStringLiteral("ub"), QStringLiteral("abc"));
    f.add(QStringLiteral("C"), QStringLiteral("c"), QStringLiteral("uc"), QStringLiteral("pc"));
    store::FrmDatasourceNames window(f.store, f.services.secrets, f.services.scripted);
    window.show();
    QStringList shown;
    bool dsnLocked = false;
    // Records what the dialog opened with, then changes every field except the locked DSN and
    // presses OK.
    testsupport::OnNextModal modal([&](QDialog& edit) {
        for (const char* name : {"txtDSN", "txtDescription", "txtUserID", "txtPassword"})
            shown << box(edit, name)->text();
        // text() gives the stored password in full, while the box shows three stars for abc.
        shown << box(edit, "txtPassword")->displayText();
        dsnLocked = !box(edit, "txtDSN")->isEnabled();
        fillBoxes(edit, QString(), QStringLiteral("new; 'desc'"), QStringLiteral("{new user}"),
                  QStringLiteral("sëcret"));
        button(edit, "cmdOK")->click();
    });
    doubleClickRow(window, 1);
    QCOMPARE(shown, QStringList({QStringLiteral("B"), QStringLiteral("Bob's \"b\""), QStringLiteral("ub"),
                                 QStringLiteral("abc"), QStringLiteral("***")}));
    QVERIFY(dsnLocked);
    // Only row 1 changes, and it shows six stars for the six characters of sëcret.
    QCOMPARE(gridRows(window)[1], QStringList({QStringLiteral("B"), QStringLiteral("new; 'desc'"),
                                               QStringLiteral("{new user}"), QStringLiteral("******")}));
    QCOMPARE(gridRows(window)[0][1], QStringLiteral("a"));
    QCOMPARE(f.password(QStringLiteral("B")), std::optional<QString>(QStringLiteral("sëcret")));
    // The other DSNs keep their passwords.
    QCOMPARE(f.password(QStringLiteral("A")), std::optional<QString>(QStringLiteral("pa")));
    QVERIFY(f.services.scripted.shown().isEmpty());
}

void TestFrmDatasourceNames::headingAndEmptyGridIgnoreDoubleClickAndDelete() {
    Fixture f;
    // Runs once with an empty grid and once with one row, both against the same fixture.
    for (bool withRows : {false, true}) {
        if (withRows)
            f.add(QStringLiteral("A"), QString(), QString(), QStringLiteral("pa"));
        store::FrmDatasourceNames window(f.store, f.services.secrets, f.services.scripted);
        window.show();
        QTableWidget* grid = gridOf(window);
        const auto before = gridRows(window);
        // A handler that does nothing, used only to tell whether any dialog opened.
        testsupport::OnNextModal modal([](QDialog&) {});
        QTest::mouseDClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {},
                           QPoint(grid->columnWidth(0) / 2, grid->horizontalHeader()->height() / 2));
        // A point 5 pixels above the viewport's bottom lies below the only row when there is one,
        // so it hits no row.
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, QPoint(20, grid->viewport()->height() - 5));
        // With no current cell, Delete has no row to remove.
        grid->setCurrentCell(-1, -1);
        QTest::keyClick(grid, Qt::Key_Delete);
        // Lets queued events run, so a dialog that opened late would still be counted.
        QCoreApplication::processEvents();
        QVERIFY(!modal.opened());
        QCOMPARE(gridRows(window), before);
        QCOMPARE(f.rows().size(), std::size_t(withRows ? 1 : 0));
    }
    QVERIFY(f.services.scripted.shown().isEmpty());
}

void TestFrmDatasourceNames::deleteRemovesTheDsnAndSelectsTheRowThatTookItsPlace_data() {
    QTest::addColumn<int>("deleted");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<QList<int>>("selected");
    // Deleting B leaves A and C and selects row 1, where C has moved. Deleting the last row leaves
    // nothing selected.
    QTest::newRow("middle") << 1 << QStringList({QStringLiteral("A"), QStringLiteral("C")}) << QList<int>{1};
    QTest::newRow("first") << 0 << QStringList({QStringLiteral("B"), QStringLiteral("C")}) << QList<int>{0};
    QTest::newRow("last") << 2 << QStringList({QStringLiteral("A"), QStringLiteral("B")}) << QList<int>{};
}

void TestFrmDatasourceNames::deleteRemovesTheDsnAndSelectsTheRowThatTookItsPlace() {
    QFETCH(int, deleted);
    QFETCH(QStringList, left);
    QFETCH(QList<int>, selected);
    Fixture f;
    const QStringList dsns{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    // Each DSN gets a distinct password, pw- followed by the DSN, so removing the wrong one shows
    // up.
    for (const QString& dsn : dsns)
        f.add(dsn, QString(), QString(), QStringLiteral("pw-") + dsn);
    store::FrmDatasourceNames window(f.store, f.services.secrets, f.services.scripted);
    window.show();
    QTableWidget* grid = gridOf(window);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(deleted, 0)).center());
    QTest::keyClick(grid, Qt::Key_Delete);

    QStringList shownDsns;
    for (const QStringList& row : gridRows(window))
        shownDsns << row[0];
    QCOMPARE(shownDsns, left);
    QCOMPARE(selectedRows(window), selected);
    QStringList storedDsns;
    for (const DatasourceRow& row : f.rows())
        storedDsns << row.dsn;
    QCOMPARE(storedDsns, left);
    for (const QString& dsn : dsns)
        QCOMPARE(f.password(dsn).has_value(), left.contains(dsn));
    QVERIFY(f.services.scripted.shown().isEmpty());
}

void TestFrmDatasourceNames::twoRowsForOneDsnAreEditedAndDeletedTogether() {
    Fixture f;
    f.add(QStringLiteral("Shop"), QStringLiteral("first"), QStringLiteral("u1"), QStringLiteral("one"));
    store::FrmDatasourceNames window(f.store, f.services.secrets, f.services.scripted);
    window.show();
    testsupport::OnNextModal modal([&](QDialog& edit) {
        fillBoxes(edit, QStringLiteral("Shop"), QStringLiteral("second"), QStringLiteral("u2"),
                  QStringLiteral("two"));
        button(edit, "cmdOK")->click();
    });
    button(window, "cmdAdd")->click();
    // Adding an existing DSN stores a second row rather than replacing the first.
    QCOMPARE(f.rows().size(), std::size_t(2));
    QCOMPARE(gridRows(window).size(), 2);
    // The DSN is opened with its first row, so the password stays that row's.
    QCOMPARE(f.password(QStringLiteral("Shop")), std::optional<QString>(QStringLiteral("one")));

    // The edit window shows the first row stored, and OK changes both.
    QString shownDescription;
    testsupport::OnNextModal editModal([&](QDialog& edit) {
        shownDescription = box(edit, "txtDescription")->text();
        box(edit, "txtUserID")->setText(QStringLiteral("both"));
        button(edit, "cmdOK")->click();
    });
    doubleClickRow(window, 1);
    QCOMPARE(shownDescription, QStringLiteral("first"));
    // Every row of the DSN took the new user id, both in the store and in the grid.
    for (const DatasourceRow& row : f.rows())
        QCOMPARE(row.userId, QStringLiteral("both"));
    for (const QStringList& row : gridRows(window))
        QCOMPARE(row[2], QStringLiteral("both"));

    // Deleting row 0 alone removes both rows of the DSN and its password.
    gridOf(window)->setCurrentCell(0, 0);
    QTest::keyClick(gridOf(window), Qt::Key_Delete);
    QCOMPARE(gridOf(window)->rowCount(), 0);
    QVERIFY(f.rows().empty());
    QCOMPARE(f.password(QStringLiteral("Shop")), std::nullopt);
}

namespace {
// AddNew adds the DSN New, AddExisting adds a second row for Shop, Edit opens Shop's row, and
// Delete removes it without a dialog.
enum class Operation { AddNew, AddExisting, Edit, Delete };
// SecretServiceGone fails every secret call, KeyringLocked fails only writes and removals, and
// StoreRefuses makes the store file reject changes to DatasourceNames.
enum class Failure { SecretServiceGone, KeyringLocked, StoreRefuses };
} // namespace

void TestFrmDatasourceNames::failedChangesShowTheErrorAndLeaveRowsAndPasswords_data() {
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<Failure>("failure");
    QTest::addColumn<QString>("message");
    const QString gone = QStringLiteral(
        "Error No: 7 The system secret store cannot be reached (no secret service is running)");
    const QString locked =
        QStringLiteral("Error No: 4 The system secret store refused access (is the keyring locked?)");
    // Only the tail of the message is fixed here. The check below also requires the "Error No: "
    // prefix, so the number between them is not checked.
    const QString refused = QStringLiteral(" store is full");
    const QList<std::pair<const char*, Operation>> operations{{"add new", Operation::AddNew},
                                                              {"add existing", Operation::AddExisting},
                                                              {"edit", Operation::Edit},
                                                              {"delete", Operation::Delete}};
    // Ten rows in all: three for each operation except AddExisting, which gets only the
    // store-refuses row.
    for (const auto& [name, operation] : operations) {
        // A second row of a stored DSN keeps the first row's password: it never reaches the
        // secret store.
        if (operation != Operation::AddExisting) {
            QTest::addRow("%s, secret service gone", name) << operation << Failure::SecretServiceGone << gone;
            QTest::addRow("%s, keyring locked", name) << operation << Failure::KeyringLocked << locked;
        }
        QTest::addRow("%s, store refuses", name) << operation << Failure::StoreRefuses << refused;
    }
}

void TestFrmDatasourceNames::failedChangesShowTheErrorAndLeaveRowsAndPasswords() {
    QFETCH(Operation, operation);
    QFETCH(Failure, failure);
    QFETCH(QString, message);
    Fixture f;
    f.add(QStringLiteral("Shop"), QStringLiteral("old"), QStringLiteral("olduser"), QStringLiteral("oldpw"));
    f.add(QStringLiteral("Stock"), QStringLiteral("s"), QStringLiteral("su"), QStringLiteral("spw"));
    const auto rowsBefore = f.rows();
    store::FrmDatasourceNames window(f.store, f.services.secrets, f.services.scripted);
    window.show();
    const auto gridBefore = gridRows(window);

    // Plants the chosen failure. KeyringLocked leaves reads working.
    auto inject = [&] {
        switch (failure) {
        case Failure::SecretServiceGone:
            f.services.secrets.failCalls(testsupport::TestSecretStore::Read |
                                             testsupport::TestSecretStore::Write |
                                             testsupport::TestSecretStore::Remove,
                                         testsupport::TestSecretStore::unreachable());
            break;
        case Failure::KeyringLocked:
            f.services.secrets.failCalls(testsupport::TestSecretStore::Write |
                                             testsupport::TestSecretStore::Remove,
                                         {4, platform::KeychainSecretStore::explanation(4)});
            break;
        case Failure::StoreRefuses:
            // Adds one trigger per statement kind that aborts the statement with the given text.
            // heal drops them by the names fail_DatasourceNames_ followed by the kind.
            testsupport::failChanges(
                f.services.storePath, QStringLiteral("DatasourceNames"),
                {QStringLiteral("INSERT"), QStringLiteral("UPDATE"), QStringLiteral("DELETE")},
                QStringLiteral("store is full"));
            break;
        }
    };
    // Removes every planted failure, so the checks afterwards read the real rows and passwords.
    auto heal = [&] {
        f.services.secrets.failNothing();
        if (failure == Failure::StoreRefuses)
            testsupport::runOnStoreFile(f.services.storePath,
                                        {QStringLiteral("DROP TRIGGER fail_DatasourceNames_INSERT"),
                                         QStringLiteral("DROP TRIGGER fail_DatasourceNames_UPDATE"),
                                         QStringLiteral("DROP TRIGGER fail_DatasourceNames_DELETE")});
    };
    QStringList boxes;
    bool editStayedOpen = false;
    // The failure is planted only after the boxes are filled, just before OK, so opening the
    // dialog, which in Edit mode fills its boxes from Shop's stored values, runs without it.
    auto saveFailing = [&](QDialog& edit, const QString& dsn) {
        // The DSN box of the edit window is locked, and fillBoxes leaves it.
        fillBoxes(edit, dsn, QStringLiteral("new"), QStringLiteral("newuser"), QStringLiteral("newpw"));
        inject();
        button(edit, "cmdOK")->click();
        // The dialog must stay open after a failed save, and the message boxes are read before
        // healing.
        editStayedOpen = edit.isVisible();
        boxes = f.services.scripted.texts();
        heal();
    };
    testsupport::OnNextModal modal([&](QDialog& edit) {
        saveFailing(edit, operation == Operation::AddNew ? QStringLiteral("New") : QStringLiteral("Shop"));
    });
    switch (operation) {
    case Operation::AddNew:
    case Operation::AddExisting:
        button(window, "cmdAdd")->click();
        break;
    case Operation::Edit:
        doubleClickRow(window, 0);
        break;
    case Operation::Delete:
        gridOf(window)->setCurrentCell(0, 0);
        // Delete opens no dialog, so the failure is planted right before the key, and
        // editStayedOpen is set only so the shared check below passes.
        inject();
        QTest::keyClick(gridOf(window), Qt::Key_Delete);
        boxes = f.services.scripted.texts();
        heal();
        editStayedOpen = true;
        break;
    }
    // Every operation except Delete opened the dialog.
    QCOMPARE(modal.opened(), operation != Operation::Delete);
    // Exactly one message box, starting with "Error No: " and ending with the failure's text.
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes.first().startsWith(QStringLiteral("Error No: ")) && boxes.first().endsWith(message),
             qPrintable(boxes.first()));
    QVERIFY(editStayedOpen);
    // Rows, both passwords and the grid are as before, and New has no password.
    QCOMPARE(f.rows(), rowsBefore);
    QCOMPARE(f.password(QStringLiteral("Shop")), std::optional<QString>(QStringLiteral("oldpw")));
    QCOMPARE(f.password(QStringLiteral("Stock")), std::optional<QString>(QStringLiteral("spw")));
    QCOMPARE(f.password(QStringLiteral("New")), std::nullopt);
    QCOMPARE(gridRows(window), gridBefore);
    // The reads done after healing showed no second box.
    QCOMPARE(f.services.scripted.texts().size(), 1);
}

void TestFrmDatasourceNames::failedStartShowsTheErrorAndTheWindowStaysUsable() {
    Fixture f;
    f.add(QStringLiteral("Shop"), QStringLiteral("old"), QStringLiteral("olduser"), QStringLiteral("oldpw"));
    // Reads fail from the start, so the window's start fails as it opens.
    f.services.secrets.failCalls(testsupport::TestSecretStore::Read,
                                 testsupport::TestSecretStore::unreachable());
    store::FrmDatasourceNames window(f.store, f.services.secrets, f.services.scripted);
    window.show();
    QCOMPARE(f.services.scripted.texts(),
             QStringList({QStringLiteral("Error No: 7 The system secret store cannot be reached (no secret "
                                         "service is running)")}));
    // One box, and the grid stays empty although Shop is stored.
    QCOMPARE(gridOf(window)->rowCount(), 0);

    // With the secret store working again, adding works from the same window.
    f.services.secrets.failNothing();
    testsupport::OnNextModal modal([&](QDialog& edit) {
        fillBoxes(edit, QStringLiteral("New"), QString(), QString(), QStringLiteral("pw"));
        button(edit, "cmdOK")->click();
    });
    button(window, "cmdAdd")->click();
    // After the add the grid holds both rows; New sorts before Shop and shows two stars for pw.
    QCOMPARE(gridRows(window).size(), 2);
    QCOMPARE(gridRows(window)[0],
             QStringList({QStringLiteral("New"), QString(), QString(), QStringLiteral("**")}));
    // No box beyond the one from the failed start.
    QCOMPARE(f.services.scripted.texts().size(), 1);
}

QTEST_MAIN(TestFrmDatasourceNames)
#include "tst_frmdatasourcenames.moc"
