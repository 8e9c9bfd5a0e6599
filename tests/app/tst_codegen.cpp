/*
 * Checks the main window's code generation, copy and paste entries against a window whose
 * catalogue lookups the test answers itself, with no driver. CatalogWindow overrides the two
 * lookups: it records the table asked about, then returns the columns, the probe count or a set
 * error. Fixture starts that window, unlocks its controls and lists two tables and two fields.
 * Each test triggers a menu action or clicks a button, then reads back the SQL text box, the
 * services' system clipboard and the messages the scripted services recorded. Expected code is
 * either literal text or the codegen function's output for the same input.
 */
#include "app/frmmain.h"
#include "app/resultsgrid.h"
#include "codegen/generaldate.h"
#include "codegen/templates.h"
#include "exec/gridmodel.h"
#include "platform/clipboard.h"
#include "platform/listbox.h"
#include "platform/textbox.h"
#include "support/testservices.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <optional>

namespace {

// The main window with the table's columns and the probe answered by the test.
class CatalogWindow : public app::FrmMain {
public:
    using FrmMain::FrmMain;

    // Returned by columnsOfTable unless failure is set.
    std::vector<codegen::Column> columns;
    // Returned by probeColumnCount unless failure is set.
    int probeColumns = 0;
    // When set, both lookups return this error instead of their values.
    std::optional<platform::Error> failure;
    // Stays -1 until columnsOfTable is called, so a test can tell that an entry stopped before any
    // lookup.
    int askedTableNumber = -1;
    // Stays empty until probeColumnCount is called.
    QString probedTable;

    // Records the number it is given, which is the selected table entry's item data, for example 5
    // for "[Order Details]".
    platform::Result<std::vector<codegen::Column>> columnsOfTable(int tableNumber) override {
        askedTableNumber = tableNumber;
        if (failure)
            return *failure;
        return columns;
    }
    // Records the table text it is given, as the list shows it.
    platform::Result<int> probeColumnCount(const QString& table) override {
        probedTable = table;
        if (failure)
            return *failure;
        return probeColumns;
    }
};

// A started, unlocked window with two tables and two fields listed.
struct Fixture {
    // Declared before window so that the services are built before the window that is constructed
    // with them.
    testsupport::TestServices services;
    CatalogWindow window{services};
    // Bound after window is built, since members are initialised in declaration order.
    app::MainWindowUi& ui = window.ui();

    Fixture() {
        // A failed start-up stops the whole test run, since no check could run without a window.
        if (!window.startUp())
            qFatal("start-up failed");
        window.enableButtons();
        // The second argument is the entry's item data, which a template passes to columnsOfTable
        // as the table number.
        ui.lstTables->addEntry(QStringLiteral("Queries"), 2);
        ui.lstTables->addEntry(QStringLiteral("[Order Details]"), 5);
        ui.lstFields->addEntry(QStringLiteral("OrderID"));
        ui.lstFields->addEntry(QStringLiteral("Unit Price"));
        // "before" in the clipboard and "SELECT 1" in the text box let tests see whether an entry
        // wrote either one.
        services.clipboard->setText(QStringLiteral("before"));
        ui.txtSQL->setText(QStringLiteral("SELECT 1"));
    }
    // Reads the system clipboard held by the services, where the window's copies end up.
    QString clipboard() const { return services.systemClipboard.text(); }
};

QAction* entry(Fixture& f, const QString& name) {
    // Finds an action by object name; a name with no action gives a null pointer.
    return f.window.findChild<QAction*>(name);
}

} // namespace

class TestCodegen : public QObject {
    Q_OBJECT
private slots:
    void copySqlToVbFromButtonAndMenu();
    void pasteFromVbCode_data();
    void pasteFromVbCode();
    void copiesOfGridAndSqlText();
    void blocksTheUserSelectsCopyWhole_data();
    void blocksTheUserSelectsCopyWhole();
    void stringPrefixMarksStayExclusive();
    void templatesNeedTableAndField_data();
    void templatesNeedTableAndField();
    void templatesWriteTheSelectedTable_data();
    void templatesWriteTheSelectedTable();
    void datedColumnsGetTheMomentOfWriting();
    void fillGridTakesProbeAndGridWidths();
    void catalogueFailureShowsTheErrorOnly();
    void rightPressOnGridOffersOnlyGridCopies();
};

void TestCodegen::copySqlToVbFromButtonAndMenu() {
    Fixture f;
    // Each SQL line becomes a tabbed strSQL assignment ending in "\r\n"; the first assigns, and
    // each later one appends with "strSQL = strSQL &".
    const QString code =
        QStringLiteral("\tstrSQL = \"SELECT *\"\r\n\tstrSQL = strSQL & \"From Queries\"\r\n");
    f.ui.txtSQL->setText(QStringLiteral("SELECT *\r\nFrom Queries"));
    QTest::mouseClick(f.ui.cmdCopySQLToVBCode, Qt::LeftButton);
    QCOMPARE(f.clipboard(), code);
    // Copying leaves the SQL text as it was.
    QCOMPARE(f.ui.txtSQL->text(), QStringLiteral("SELECT *\r\nFrom Queries"));

    // The menu entry does the same, whatever the string prefix.
    f.ui.mnuStringPrefixStr->trigger();
    // The clipboard is reset so the next check sees a fresh write.
    f.services.clipboard->setText(QStringLiteral("before"));
    f.ui.mnuCopySQLToVBCode->trigger();
    QCOMPARE(f.clipboard(), code);

    f.ui.txtSQL->setText(QString());
    // An empty SQL text copies an empty string and shows no message.
    f.ui.mnuCopySQLToVBCode->trigger();
    QCOMPARE(f.clipboard(), QString());
    QVERIFY(f.services.scripted.shown().isEmpty());
}

void TestCodegen::pasteFromVbCode_data() {
    QTest::addColumn<QString>("clip");
    QTest::addColumn<QString>("sql");
    // The clipboard text expected after pasting.
    QTest::addColumn<QString>("clipAfter");
    // The quoted parts become SQL lines, each followed by " \r\n", and the converted text also
    // replaces the clipboard.
    QTest::newRow("statements") << QStringLiteral(
                                       "\tstrSQL = \"SELECT *\"\r\n\tstrSQL = strSQL & \"From Queries\"\r\n")
                                << QStringLiteral("SELECT * \r\nFrom Queries \r\n")
                                << QStringLiteral("SELECT * \r\nFrom Queries \r\n");
    // Text with no strSQL lines is taken as it is with "\r\n" added, and the clipboard keeps the
    // original text.
    QTest::newRow("plain text") << QStringLiteral("SELECT * FROM t") << QStringLiteral("SELECT * FROM t\r\n")
                                << QStringLiteral("SELECT * FROM t");
    // An empty clipboard leaves both the SQL text and the clipboard empty.
    QTest::newRow("empty clipboard") << QString() << QString() << QString();
}

void TestCodegen::pasteFromVbCode() {
    QFETCH(QString, clip);
    QFETCH(QString, sql);
    QFETCH(QString, clipAfter);
    Fixture f;
    f.services.clipboard->setText(clip);
    f.ui.mnuPasteFromVBCodeToSQL->trigger();
    QCOMPARE(f.ui.txtSQL->text(), sql);
    // Pasting puts the caret at the start of the text.
    QCOMPARE(f.ui.txtSQL->caret(), 0);
    QCOMPARE(f.clipboard(), clipAfter);
}

void TestCodegen::copiesOfGridAndSqlText() {
    Fixture f;
    exec::GridModel& grid = f.window.grid();
    grid.setRowTexts(0, {QStringLiteral("Count"), QStringLiteral("Description")});
    grid.setRowTexts(1, {QStringLiteral("12"), QStringLiteral("Queries")});
    // Selects rows 0 to 1 and columns 0 to 1, the whole of both rows.
    grid.select(0, 0, 1, 1);

    f.ui.mnuCopyGrid->trigger();
    // Cells are joined by tabs and rows by a single '\r', with nothing after the last row.
    QCOMPARE(f.clipboard(), QStringLiteral("Count\tDescription\r12\tQueries"));
    f.ui.mnuCopyGridToText->trigger();
    // Each column is padded to its widest text plus two blanks and each row ends in "\r\n":
    // "Count" and "12" fill 7 characters, while "Description" and "Queries" fill 13.
    QCOMPARE(f.clipboard(), QStringLiteral("Count  Description  \r\n12     Queries      \r\n"));

    f.ui.txtSQL->setText(QStringLiteral("SELECT *\r\nFROM \"t\"\t"));
    // The copy keeps the text exactly, including the line break, the quotes and the trailing tab.
    QTest::mouseClick(f.ui.cmdCopy, Qt::LeftButton);
    QCOMPARE(f.clipboard(), QStringLiteral("SELECT *\r\nFROM \"t\"\t"));
    f.ui.txtSQL->setText(QString());
    QTest::mouseClick(f.ui.cmdCopy, Qt::LeftButton);
    QCOMPARE(f.clipboard(), QString());
    QVERIFY(f.services.scripted.shown().isEmpty());
}

void TestCodegen::blocksTheUserSelectsCopyWhole_data() {
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<QPoint>("first"); // the cell pressed first, as (column, row)
    QTest::addColumn<QPoint>("last");  // the cell the gesture ends on
    // Grid coordinates as (column, row); row 0 is the grid's first row, which the view does not
    // show.
    const QPoint topLeft(1, 1), topRight(2, 1), bottomLeft(1, 2), bottomRight(2, 2);
    // The four ways to span the same two-by-two block, one starting at each corner.
    const std::pair<QPoint, QPoint> ways[] = {
        {topLeft, bottomRight}, {bottomRight, topLeft}, {bottomLeft, topRight}, {topRight, bottomLeft}};
    const char* names[] = {"top-left to bottom-right", "bottom-right to top-left", "bottom-left to top-right",
                           "top-right to bottom-left"};
    // Three gestures over four directions make twelve rows.
    for (const char* gesture : {"drag", "shift+click", "shift+arrows"})
        for (int i = 0; i < 4; ++i)
            QTest::addRow("%s %s", gesture, names[i])
                << QString::fromLatin1(gesture) << ways[i].first << ways[i].second;
}

void TestCodegen::blocksTheUserSelectsCopyWhole() {
    QFETCH(QString, gesture);
    QFETCH(QPoint, first);
    QFETCH(QPoint, last);
    Fixture f;
    exec::GridModel& grid = f.window.grid();
    // Four columns with four rows, a to d in each, so the chosen block of columns 1 to 2 and rows
    // 1 to 2 sits inside the grid.
    grid.setCols(4);
    for (int r = 0; r < 4; ++r)
        grid.setRowTexts(r, {QStringLiteral("a%1").arg(r), QStringLiteral("b%1").arg(r),
                             QStringLiteral("c%1").arg(r), QStringLiteral("d%1").arg(r)});
    app::ResultsGrid& view = *f.ui.Grid1;
    QWidget* cells = view.viewport();
    // The view shows data rows only: grid row r is its row r - 1.
    auto at = [&](QPoint cell) {
        return view.visualRect(view.model()->index(cell.y() - 1, cell.x())).center();
    };

    if (gesture == QLatin1String("drag")) {
        QTest::mousePress(cells, Qt::LeftButton, {}, at(first));
        QTest::mouseMove(cells, at(last));
        QTest::mouseRelease(cells, Qt::LeftButton, {}, at(last));
    } else if (gesture == QLatin1String("shift+click")) {
        QTest::mouseClick(cells, Qt::LeftButton, {}, at(first));
        QTest::mouseClick(cells, Qt::LeftButton, Qt::ShiftModifier, at(last));
    } else {
        QTest::mouseClick(cells, Qt::LeftButton, {}, at(first));
        // Steps one row at a time toward the last row, pressing Down or Up with Shift, then does
        // the same for columns with Right or Left.
        for (int r = first.y(); r != last.y(); r += last.y() > r ? 1 : -1)
            QTest::keyClick(&view, last.y() > r ? Qt::Key_Down : Qt::Key_Up, Qt::ShiftModifier);
        for (int c = first.x(); c != last.x(); c += last.x() > c ? 1 : -1)
            QTest::keyClick(&view, last.x() > c ? Qt::Key_Right : Qt::Key_Left, Qt::ShiftModifier);
    }

    // As in a flex grid: the cell pressed first is the current cell, the gesture moved the
    // second corner.
    QCOMPARE(QPoint(grid.col(), grid.row()), first);
    // The selection end is the cell the gesture finished on.
    QCOMPARE(QPoint(grid.colSel(), grid.rowSel()), last);
    f.ui.mnuCopyGrid->trigger();
    // Whatever the direction, the copy covers the block from its top-left, b1 to c2.
    QCOMPARE(f.clipboard(), QStringLiteral("b1\tc1\rb2\tc2"));
    f.ui.mnuCopyGridToText->trigger();
    // Each column is padded to its two-character cells plus two blanks.
    QCOMPARE(f.clipboard(), QStringLiteral("b1  c1  \r\nb2  c2  \r\n"));
}

void TestCodegen::stringPrefixMarksStayExclusive() {
    Fixture f;
    auto marks = [&] {
        return qMakePair(f.ui.mnuStringPrefixTxt->isChecked(), f.ui.mnuStringPrefixStr->isChecked());
    };
    // The "txt" prefix is checked at start-up.
    QCOMPARE(marks(), qMakePair(true, false));
    f.ui.mnuStringPrefixStr->trigger();
    QCOMPARE(marks(), qMakePair(false, true));
    f.ui.mnuStringPrefixStr->trigger();
    // Triggering the prefix that is already checked keeps it checked rather than clearing both
    // marks.
    QCOMPARE(marks(), qMakePair(false, true));
    f.ui.mnuStringPrefixTxt->trigger();
    QCOMPARE(marks(), qMakePair(true, false));
    f.ui.mnuStringPrefixTxt->trigger();
    QCOMPARE(marks(), qMakePair(true, false));
}

void TestCodegen::templatesNeedTableAndField_data() {
    QTest::addColumn<QString>("entryName");
    QTest::addColumn<bool>("tableSelected");
    QTest::addColumn<QString>("message");
    // Each of the five entries gets one row with no table selected and one with no field selected.
    for (const char* name : {"mnuSelect", "mnuInsert", "mnuUpdate", "mnuAddUpdate", "mnuFillGrid"}) {
        QTest::addRow("%s, no table", name)
            << QString::fromLatin1(name) << false << QStringLiteral("Select a table first");
        QTest::addRow("%s, no field", name)
            << QString::fromLatin1(name) << true << QStringLiteral("Select a field first");
    }
}

void TestCodegen::templatesNeedTableAndField() {
    QFETCH(QString, entryName);
    QFETCH(bool, tableSelected);
    QFETCH(QString, message);
    Fixture f;
    f.window.columns = {{QStringLiteral("ID"), 4}, {QStringLiteral("Name"), 12}};
    f.window.probeColumns = 2;
    // Only one of the two lists gets a selection, so the message names the one that is missing.
    if (tableSelected)
        f.ui.lstTables->selectIndex(0);
    else
        f.ui.lstFields->selectIndex(0);
    entry(f, entryName)->trigger();
    // One message, and nothing is written or looked up.
    QCOMPARE(f.services.scripted.texts(), QStringList{message});
    QCOMPARE(f.ui.txtSQL->text(), QStringLiteral("SELECT 1"));
    QCOMPARE(f.clipboard(), QStringLiteral("before"));
    // The lookups are never reached when a selection is missing.
    QCOMPARE(f.window.askedTableNumber, -1);
    QVERIFY(f.window.probedTable.isEmpty());
}

void TestCodegen::templatesWriteTheSelectedTable_data() {
    QTest::addColumn<QString>("entryName");
    QTest::addColumn<QString>("caseEntry");
    QTest::addColumn<QString>("prefixEntry");
    QTest::addColumn<QString>("code");
    // With the "str" prefix, the variables are named from the field texts as they are, blanks
    // included, such as strUnit Price; the WHERE and ORDER BY lines use the selected field, "Unit
    // Price".
    QTest::newRow("select, str") << "mnuSelect"
                                 << "mnuNormalCase"
                                 << "mnuStringPrefixStr"
                                 << QStringLiteral(
                                        "\tstrSQL = \"SELECT * FROM [Order Details] \"\r\n"
                                        "\tstrSQL = strSQL & \"WHERE Unit Price = \" & gUnit Price\r\n"
                                        "\tstrSQL = strSQL & \"ORDER BY Unit Price\r\n"
                                        "\tgRS.Open strSQL, gDb \r\n"
                                        "\tIf Not gRS.EOF Then\r\n"
                                        "\t\tgRS.MoveFirst\r\n"
                                        "\t\tstrUnit Price = gRS(\"Unit Price\")\r\n"
                                        "\t\tstrQuantity = gRS(\"Quantity\")\r\n"
                                        "\tEnd If\r\n"
                                        "\tSet gRS = Nothing\r\n");
    // Upper case changes the bracketed column names but not the table name, which comes as listed.
    QTest::newRow("insert, upper case")
        << "mnuInsert"
        << "mnuUpperCase"
        << "mnuStringPrefixTxt"
        << QStringLiteral("\tstrSQL = \"INSERT INTO [Order Details]([UNIT PRICE], "
                          "QUANTITY) \"\r\n"
                          "\tstrSQL = strSQL & \"VALUES (\"\r\n"
                          "\tstrSQL = strSQL & \"txtUnit Price, txtQuantity) \"\r\n"
                          "\tstrSQL = StringReplace(strSQL, \"'',\", \"Null,\")\r\n"
                          "\tstrSQL = StringReplace(strSQL, \"'')\", \"Null)\")\r\n"
                          "\tgDb.Execute strSQL");
    QTest::newRow("update") << "mnuUpdate"
                            << "mnuLowerCase"
                            << "mnuStringPrefixTxt"
                            << QStringLiteral("\tstrSQL = \"UPDATE [Order Details] SET \"\r\n"
                                              "\tstrSQL = strSQL & \"Unit Price = txtUnit Price, Quantity =  "
                                              "txtQuantity \"\r\n"
                                              "\tstrSQL = strSQL & \"WHERE Unit Price = \" & gUnit Price\r\n"
                                              "\tstrSQL = StringReplace(strSQL, \"'',\", \"Null,\")\r\n"
                                              "\tstrSQL = StringReplace(strSQL, \"'' \", \"Null \")\r\n"
                                              "\tgDb.Execute strSQL");
    // The expected text comes from addUpdateCode with the table, the selected field, the "str"
    // prefix, lower case, the columns and no date, so the row checks that the window passes this
    // same input.
    QTest::newRow("add/update") << "mnuAddUpdate"
                                << "mnuLowerCase"
                                << "mnuStringPrefixStr"
                                << codegen::addUpdateCode({QStringLiteral("[Order Details]"),
                                                           QStringLiteral("Unit Price"),
                                                           QStringLiteral("str"),
                                                           codegen::NameCase::Lower,
                                                           {{QStringLiteral("OrderID"), 4},
                                                            {QStringLiteral("Unit Price"), 6},
                                                            {QStringLiteral("Quantity"), 4}},
                                                           QString()});
}

void TestCodegen::templatesWriteTheSelectedTable() {
    QFETCH(QString, entryName);
    QFETCH(QString, caseEntry);
    QFETCH(QString, prefixEntry);
    QFETCH(QString, code);
    Fixture f;
    f.window.columns = {
        {QStringLiteral("OrderID"), 4}, {QStringLiteral("Unit Price"), 6}, {QStringLiteral("Quantity"), 4}};
    // Only the check marks matter here: choosing an entry would also convert the listed names.
    for (QAction* caseMark : {f.ui.mnuNormalCase, f.ui.mnuUpperCase, f.ui.mnuLowerCase})
        caseMark->setChecked(caseMark == entry(f, caseEntry));
    // The prefix entry is triggered, since choosing a prefix converts no names.
    entry(f, prefixEntry)->trigger();
    // Selects "[Order Details]", whose item data 5 becomes the table number asked for.
    f.ui.lstTables->selectIndex(1);
    f.ui.lstFields->selectIndex(1);
    // A caret away from the start shows that writing the code moves it back to 0.
    f.ui.txtSQL->setCaret(4);
    entry(f, entryName)->trigger();
    QVERIFY(f.services.scripted.shown().isEmpty());
    QCOMPARE(f.window.askedTableNumber, 5);
    QCOMPARE(f.ui.txtSQL->text(), code);
    QCOMPARE(f.ui.txtSQL->caret(), 0);
    // The written code is also copied to the clipboard.
    QCOMPARE(f.clipboard(), code);
}

void TestCodegen::datedColumnsGetTheMomentOfWriting() {
    Fixture f;
    // The DateCreated column carries type 8, for which the insert code gets the moment of writing.
    f.window.columns = {{QStringLiteral("ID"), 4}, {QStringLiteral("DateCreated"), 8}};
    f.ui.lstTables->selectIndex(0);
    f.ui.lstFields->selectIndex(0);
    // The moment is known only to the second, so the search starts one second before the entry is
    // triggered.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    f.ui.mnuInsert->trigger();
    const QDateTime after = QDateTime::currentDateTime();
    bool found = false;
    // Tries each second up to one second after the entry, comparing the text with insertCode for
    // that moment, and stops at the first match.
    for (QDateTime moment = before; moment <= after.addSecs(1) && !found; moment = moment.addSecs(1)) {
        const codegen::TemplateInput input{QStringLiteral("Queries"), QStringLiteral("OrderID"),
                                           QStringLiteral("txt"),     codegen::NameCase::Normal,
                                           f.window.columns,          codegen::generalDate(moment)};
        found = f.ui.txtSQL->text() == codegen::insertCode(input);
    }
    QVERIFY2(found, qPrintable(f.ui.txtSQL->text()));
}

void TestCodegen::fillGridTakesProbeAndGridWidths() {
    Fixture f;
    f.ui.lstTables->selectIndex(1);
    f.ui.lstFields->selectIndex(0);
    // The grid shows its nine start-up columns.
    f.window.probeColumns = 3;
    f.ui.mnuFillGrid->trigger();
    QCOMPARE(f.window.probedTable, QStringLiteral("[Order Details]"));
    const QString other =
        codegen::fillGridCode(QStringLiteral("[Order Details]"), QStringLiteral("OrderID"), 3, {});
    QCOMPARE(f.ui.txtSQL->text(), other);
    QCOMPARE(f.clipboard(), other);
    QVERIFY(other.contains(QStringLiteral("\tGrid1.ColWidth(2) = 4000\r\n")));

    f.window.probeColumns = 9;
    // With the probe count equal to the grid's nine columns, the grid's widths are passed, so the
    // width changed here appears for column 8.
    f.window.grid().setColumnWidth(8, 1358);
    f.ui.mnuFillGrid->trigger();
    const QString same = codegen::fillGridCode(QStringLiteral("[Order Details]"), QStringLiteral("OrderID"),
                                               9, {1248, 1248, 1248, 1248, 1248, 1248, 1248, 1248, 1358});
    QCOMPARE(f.ui.txtSQL->text(), same);
    QVERIFY(same.contains(QStringLiteral("\tGrid1.ColWidth(8) = 1358\r\n")));
    QVERIFY(f.services.scripted.shown().isEmpty());
}

void TestCodegen::catalogueFailureShowsTheErrorOnly() {
    Fixture f;
    f.window.failure = platform::Error{40002, QStringLiteral("Syntax error near Top")};
    f.ui.lstTables->selectIndex(0);
    f.ui.lstFields->selectIndex(0);
    f.ui.mnuFillGrid->trigger();
    f.ui.mnuUpdate->trigger();
    // Each failing entry shows the error once, as "Error No:" followed by its number and text, so
    // the two entries give two equal messages.
    QCOMPARE(f.services.scripted.texts(),
             QStringList(2, QStringLiteral("Error No: 40002 Syntax error near Top")));
    // Neither entry writes SQL or copies anything when a lookup fails.
    QCOMPARE(f.ui.txtSQL->text(), QStringLiteral("SELECT 1"));
    QCOMPARE(f.clipboard(), QStringLiteral("before"));
}

void TestCodegen::rightPressOnGridOffersOnlyGridCopies() {
    Fixture f;
    QWidget* surface = f.ui.Grid1->viewport();
    QStringList offered;
    int shown = 0;
    // Counts each showing of the Edit menu and records its visible entries, then closes the menu
    // from the event loop so the press that opened it can return.
    connect(f.ui.mnuEdit, &QMenu::aboutToShow, this, [&] {
        ++shown;
        for (QAction* a : f.ui.mnuEdit->actions())
            if (a->isVisible())
                offered << a->objectName();
        QTimer::singleShot(0, f.ui.mnuEdit, &QMenu::close);
    });
    auto allVisible = [&] {
        return f.ui.mnuUndo->isVisible() && f.ui.mnuCopySQLToVBCode->isVisible() &&
               f.ui.mnuPasteFromVBCodeToSQL->isVisible() && f.ui.mnuCopyGrid->isVisible() &&
               f.ui.mnuCopyGridToText->isVisible();
    };

    // A left press and release over the grid opens no menu.
    QTest::mousePress(surface, Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseRelease(surface, Qt::LeftButton, {}, QPoint(20, 20));
    QCOMPARE(shown, 0);

    // A right press opens the Edit menu with only the two grid copy entries visible.
    QTest::mousePress(surface, Qt::RightButton, {}, QPoint(20, 20));
    QCOMPARE(shown, 1);
    QCOMPARE(offered, (QStringList{QStringLiteral("mnuCopyGrid"), QStringLiteral("mnuCopyGridToText")}));
    // Once the menu is closed, all five entries are visible again, so they are hidden only while
    // the menu shows.
    QVERIFY(allVisible());

    // A release over the grid brings back the two SQL entries, not Undo.
    f.ui.mnuUndo->setVisible(false);
    f.ui.mnuCopySQLToVBCode->setVisible(false);
    f.ui.mnuPasteFromVBCodeToSQL->setVisible(false);
    // A release of any button over the grid shows the two SQL entries again but leaves Undo
    // hidden.
    QTest::mouseRelease(surface, Qt::MiddleButton, {}, QPoint(20, 20));
    QVERIFY(f.ui.mnuCopySQLToVBCode->isVisible() && f.ui.mnuPasteFromVBCodeToSQL->isVisible());
    QVERIFY(!f.ui.mnuUndo->isVisible());
}

QTEST_MAIN(TestCodegen)
#include "tst_codegen.moc"
