/*
 * Checks the Visual Basic snippets codegen writes for a table: select, update, insert and combined
 * add/update code built from a TemplateInput, the FillGrid routine with its column widths, and the
 * locale-dependent text of generalDate. Columns come from a compact name:code string, and in every
 * case the first one is left out of the generated field lists. The expected text fixes every
 * detail: CR LF line ends, tab indents, where long SQL lines break, which type codes quote or Pad
 * a value, and which date-stamp columns get the fixed time kNow.
 */
#include "codegen/generaldate.h"
#include "codegen/templates.h"

#include <QTest>

using codegen::NameCase;

namespace {

// Passed as the time in every TemplateInput; update and insert expect it, quoted, as the value of
// the date-stamp columns. It is 21 characters long, which the line-break counts below rely on.
const QString kNow = QStringLiteral("12/31/2026 3:04:05 PM");

// "name:code|name:code", the first column included.
std::vector<codegen::Column> columns(const QString& list) {
    // Splits on |, then takes the name before the first colon and the code after it. Names keep
    // their blanks, a code that does not parse becomes 0 through toInt, and -1 parses as a
    // negative code.
    std::vector<codegen::Column> result;
    for (const QString& column : list.split(QChar(u'|')))
        result.push_back({column.section(QChar(u':'), 0, 0), column.section(QChar(u':'), 1).toInt()});
    return result;
}

// The Queries table of the examples: its own number, then Description (12) and QueryNumber (4).
const QString kQueries = QStringLiteral("QueryID:4|Description:12|QueryNumber:4");

// Update ends with a WHERE on the key column and turns empty quoted values followed by a comma or
// a blank into Null before executing.
const QString kUpdateTail = QStringLiteral("\tstrSQL = strSQL & \"WHERE QueryNumber = \" & gQueryNumber\r\n"
                                           "\tstrSQL = StringReplace(strSQL, \"'',\", \"Null,\")\r\n"
                                           "\tstrSQL = StringReplace(strSQL, \"'' \", \"Null \")\r\n"
                                           "\tgDb.Execute strSQL");
// Insert has no WHERE; an empty quoted value followed by a comma or the closing parenthesis
// becomes Null.
const QString kInsertTail = QStringLiteral("\tstrSQL = StringReplace(strSQL, \"'',\", \"Null,\")\r\n"
                                           "\tstrSQL = StringReplace(strSQL, \"'')\", \"Null)\")\r\n"
                                           "\tgDb.Execute strSQL");

// The fixed head of FillGrid for [Order Details] ordered by OrderID; it does not depend on the
// widths, which fillGridCode writes between it and kFillGridTail.
const QString kFillGridHead =
    QStringLiteral("\tOn Error GoTo ErrorFillGrid\r\n"
                   "\t\r\n"
                   "\tCenterForm Me\r\n"
                   "\t\r\n"
                   "\tOpenConnection App.Path & \"\\\" & App.Title & \".mdb\r\n"
                   "\t\r\n"
                   "\tstrSQL = \"SELECT * FROM [Order Details] \"\r\n"
                   "\tstrSQL = strSQL & \"ORDER BY OrderID\r\n"
                   "\tgRS.Open strSQL, gDb\r\n"
                   "\tGrid1.Cols = gRS.Fields.Count\r\n"
                   "\tIf Not gRS.EOF Then\r\n"
                   "\t\tgRS.MoveFirst\r\n"
                   "\t\tGrid1.Rows = gRS.RecordCount + 1\r\n"
                   "\t\tGrid1.Row = 1\r\n"
                   "\t\tGrid1.Col = 0\r\n"
                   "\t\tGrid1.RowSel = Grid1.Rows - 1\r\n"
                   "\t\tGrid1.ColSel = gRS.Fields.Count - 1\r\n"
                   "\t\tGrid1.Clip = StringReplace(gRS.GetString, Chr(13) & Chr(10), \"\")\r\n"
                   "\tEnd If\r\n"
                   "\t\r\n"
                   "\tFor N = 0 to gRS.Fields.Count - 1\r\n"
                   "\t\tGrid1.TextMatrix(0, N) = gRS.Fields(N).Name\r\n"
                   "\tNext\r\n"
                   "\t\r\n");
// The fixed close of FillGrid: it left-aligns every column, allows column resizing, releases the
// recordset, closes the database and keeps the same labelled error handling as the save routine.
const QString kFillGridTail = QStringLiteral("\t\r\n"
                                             "\tFor N = 0 To Grid1.Cols - 1\r\n"
                                             "\t\tGrid1.ColAlignment(N) = flexAlignLeftCenter\r\n"
                                             "\tNext\r\n"
                                             "\t\r\n"
                                             "\tGrid1.AllowUserResizing = flexResizeColumns\r\n"
                                             "\t\r\n"
                                             "\tSet gRS = Nothing\r\n"
                                             "\tCloseDb\r\n"
                                             "\t\r\n"
                                             "ResumeFillGrid:\r\n"
                                             "\tExit Sub:\r\n"
                                             "\r\n"
                                             "ErrorFillGrid:\r\n"
                                             "\tMsgBox \"Error No: \" & Err & \" \" & Error\r\n"
                                             "\tResume ResumeFillGrid\r\n"
                                             "\tResume 0\r\n"
                                             "\t\r\n");

} // namespace

class TestTemplates : public QObject {
    Q_OBJECT
private slots:
    void templates_data();
    void templates();
    void fillGrid_data();
    void fillGrid();
    void generalDate_data();
    void generalDate();
};

void TestTemplates::templates_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("columnList");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<NameCase>("nameCase");
    QTest::addColumn<QString>("code");
    const QString txt = QStringLiteral("txt");
    const QString queries = QStringLiteral("Queries");

    // Select copies every column but the first from the recordset into a prefixed control, inside
    // a check that the recordset is not empty.
    QTest::newRow("select") << "select" << queries << kQueries << txt << NameCase::Normal
                            << QStringLiteral(
                                   "\tstrSQL = \"SELECT * FROM Queries \"\r\n"
                                   "\tstrSQL = strSQL & \"WHERE QueryNumber = \" & gQueryNumber\r\n"
                                   "\tstrSQL = strSQL & \"ORDER BY QueryNumber\r\n"
                                   "\tgRS.Open strSQL, gDb \r\n"
                                   "\tIf Not gRS.EOF Then\r\n"
                                   "\t\tgRS.MoveFirst\r\n"
                                   "\t\ttxtDescription = gRS(\"Description\")\r\n"
                                   "\t\ttxtQueryNumber = gRS(\"QueryNumber\")\r\n"
                                   "\tEnd If\r\n"
                                   "\tSet gRS = Nothing\r\n");
    // Select ignores the name case and writes names untrimmed and unbracketed, even when that
    // leaves blanks inside the control name.
    QTest::newRow("select str, reported names as they are")
        << "select" << queries << QStringLiteral("QueryID:4| Unit Price :6") << QStringLiteral("str")
        << NameCase::Upper
        << QStringLiteral("\tstrSQL = \"SELECT * FROM Queries \"\r\n"
                          "\tstrSQL = strSQL & \"WHERE QueryNumber = \" & gQueryNumber\r\n"
                          "\tstrSQL = strSQL & \"ORDER BY QueryNumber\r\n"
                          "\tgRS.Open strSQL, gDb \r\n"
                          "\tIf Not gRS.EOF Then\r\n"
                          "\t\tgRS.MoveFirst\r\n"
                          "\t\tstr Unit Price  = gRS(\" Unit Price \")\r\n"
                          "\tEnd If\r\n"
                          "\tSet gRS = Nothing\r\n");
    // With only the first column, the If block stays but has nothing to assign.
    QTest::newRow("select one column")
        << "select" << queries << QStringLiteral("QueryID:4") << txt << NameCase::Normal
        << QStringLiteral("\tstrSQL = \"SELECT * FROM Queries \"\r\n"
                          "\tstrSQL = strSQL & \"WHERE QueryNumber = \" & gQueryNumber\r\n"
                          "\tstrSQL = strSQL & \"ORDER BY QueryNumber\r\n"
                          "\tgRS.Open strSQL, gDb \r\n"
                          "\tIf Not gRS.EOF Then\r\n"
                          "\t\tgRS.MoveFirst\r\n"
                          "\tEnd If\r\n"
                          "\tSet gRS = Nothing\r\n");

    // 45 characters pending after Description, 75 after QueryNumber; code 4 with two blanks.
    QTest::newRow("update") << "update" << queries << kQueries << txt << NameCase::Normal
                            << QStringLiteral(
                                   "\tstrSQL = \"UPDATE Queries SET \"\r\n"
                                   "\tstrSQL = strSQL & \"Description = '\" & Pad(txtDescription) & "
                                   "\"', QueryNumber =  txtQueryNumber \"\r\n") +
                                   kUpdateTail;
    // With only the first column the SET list is empty and the statement goes straight to the
    // WHERE tail.
    QTest::newRow("update one column")
        << "update" << queries << QStringLiteral("QueryID:4") << txt << NameCase::Normal
        << QStringLiteral("\tstrSQL = \"UPDATE Queries SET \"\r\n") + kUpdateTail;
    // A = txtA, (10 characters) and B = 'txtB', (12) leave 22 pending; the DateCreated stamp adds
    // 39 to reach 61, over 60, so the line is written. datecreated (32) and DateLastUpdated (43)
    // then reach 75 and break again. Lower-case datecreated gets its control, not the stamp, so
    // stamp names are matched by case; codes 10 and -1 go through Pad, and the last value ends
    // with a blank instead of a comma.
    QTest::newRow("update type codes and date stamps")
        << "update" << queries
        << QStringLiteral("ID:4|A:1|B:8|DateCreated:8|datecreated:8|DateLastUpdated:8|C:10|D:-1") << txt
        << NameCase::Normal
        << QStringLiteral(
               "\tstrSQL = \"UPDATE Queries SET \"\r\n"
               "\tstrSQL = strSQL & \"A = txtA, B = 'txtB', DateCreated = '12/31/2026 3:04:05 PM', \"\r\n"
               "\tstrSQL = strSQL & \"datecreated = 'txtdatecreated', DateLastUpdated = '12/31/2026 "
               "3:04:05 PM', \"\r\n"
               "\tstrSQL = strSQL & \"C = '\" & Pad(txtC) & \"', D = '\" & Pad(txtD) & \"' \"\r\n") +
               kUpdateTail;
    // 26 + 3 + 3 + 26 + 2 = 60 characters wait for the next column.
    QTest::newRow("update pending of exactly 60")
        << "update" << queries << QStringLiteral("ID:4|ABCDEFGHIJKLMNOPQRSTUVWXYZ:2|Z:11") << txt
        << NameCase::Normal
        << QStringLiteral(
               "\tstrSQL = \"UPDATE Queries SET \"\r\n"
               "\tstrSQL = strSQL & \"ABCDEFGHIJKLMNOPQRSTUVWXYZ = txtABCDEFGHIJKLMNOPQRSTUVWXYZ, Z = "
               "txtZ \"\r\n") +
               kUpdateTail;

    // Insert lists the column names after the table and the values after VALUES, in the same
    // order.
    QTest::newRow("insert") << "insert" << queries << kQueries << txt << NameCase::Normal
                            << QStringLiteral(
                                   "\tstrSQL = \"INSERT INTO Queries(Description, QueryNumber) \"\r\n"
                                   "\tstrSQL = strSQL & \"VALUES (\"\r\n"
                                   "\tstrSQL = strSQL & \"'\" & Pad(txtDescription) & \"', "
                                   "txtQueryNumber) \"\r\n") +
                                   kInsertTail;
    // With only the first column, the parenthesis is left with no names and no value line follows.
    QTest::newRow("insert one column")
        << "insert" << queries << QStringLiteral("QueryID:4") << txt << NameCase::Normal
        << QStringLiteral("\tstrSQL = \"INSERT INTO Queries(\"\r\n"
                          "\tstrSQL = strSQL & \"VALUES (\"\r\n") +
               kInsertTail;
    // The table name is used as given. In the list, names are trimmed, put in the requested case
    // and bracketed when a blank remains inside. The values keep the reported name with its blanks
    // and case, and a code 8 column that is not a stamp name gets its control in quotes.
    QTest::newRow("insert brackets inner blanks, list names only")
        << "insert" << QStringLiteral("[Order Details]") << QStringLiteral("ID:4| Unit Price :6|Order Date:8")
        << txt << NameCase::Lower
        << QStringLiteral("\tstrSQL = \"INSERT INTO [Order Details]([unit price], [order date]) \"\r\n"
                          "\tstrSQL = strSQL & \"VALUES (\"\r\n"
                          "\tstrSQL = strSQL & \"txt Unit Price , 'txtOrder Date') \"\r\n") +
               kInsertTail;
    // The column list is exactly 60 characters after the 38-character name and waits.
    QTest::newRow("insert long lists")
        << "insert" << queries
        << QStringLiteral(
               "ID:4|Abcdefghijklmnopqrstuvwxyz0123456789AB:11|DateCreated:8|DateLastUpdated:8|Memo:12|"
               "Stamp:10")
        << txt << NameCase::Upper
        << QStringLiteral(
               "\tstrSQL = \"INSERT INTO Queries(ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789AB, DATECREATED, "
               "\"\r\n"
               "\tstrSQL = strSQL & \"DATELASTUPDATED, MEMO, STAMP) \"\r\n"
               "\tstrSQL = strSQL & \"VALUES (\"\r\n"
               "\tstrSQL = strSQL & \"txtAbcdefghijklmnopqrstuvwxyz0123456789AB, '12/31/2026 3:04:05 "
               "PM', \"\r\n"
               "\tstrSQL = strSQL & \"'12/31/2026 3:04:05 PM', '\" & Pad(txtMemo) & \"', 'txtStamp') "
               "\"\r\n") +
               kInsertTail;

    // After either branch the generated routine closes the database, refreshes frmList, unloads
    // the form and falls through to a labelled error handler that shows the error number and text.
    const QString addUpdateTail = QStringLiteral("\tEnd If\r\n"
                                                 "\tCloseDb\r\n"
                                                 "\tfrmList.FillGrid\r\n"
                                                 "\tUnload Me\r\n"
                                                 "\tSet frmAddEdit = Nothing\r\n"
                                                 "\r\n"
                                                 "ResumeSave:\r\n"
                                                 "\tExit Sub:\r\n"
                                                 "\r\n"
                                                 "ErrorSave:\r\n"
                                                 "\tMsgBox \"Error No: \" & Err & \" \" & Error\r\n"
                                                 "\tResume ResumeSave\r\n"
                                                 "\tResume 0\r\n");
    // Code 4 takes one blank after the equals sign here.
    QTest::newRow("add/update") << "addupdate" << queries << kQueries << txt << NameCase::Normal
                                << QStringLiteral(
                                       "\tOn Error GoTo ErrorSave\r\n"
                                       "\tOpenConnection App.Path & \"\\\" & App.Title & \".mdb\r\n"
                                       "\tIf gAddMode = True Then\r\n"
                                       "\t\tstrSQL = \"INSERT INTO Queries(Description, QueryNumber) \"\r\n"
                                       "\t\tstrSQL = strSQL & \"VALUES (\"\r\n"
                                       "\t\tstrSQL = strSQL & \"'\" & Pad(txtDescription) & \"', "
                                       "txtQueryNumber) \"\r\n"
                                       "\t\tstrSQL = StringReplace(strSQL, \"'',\", \"Null,\")\r\n"
                                       "\t\tstrSQL = StringReplace(strSQL, \"'')\", \"Null)\")\r\n"
                                       "\t\tgDb.Execute strSQL\r\n"
                                       "\tElse\r\n"
                                       "\t\tstrSQL = \"UPDATE Queries SET \"\r\n"
                                       "\t\tstrSQL = strSQL & \"Description = '\" & Pad(txtDescription) & "
                                       "\"', QueryNumber = txtQueryNumber \"\r\n"
                                       "\t\tstrSQL = strSQL & \"WHERE QueryNumber = \" & gQueryNumber\r\n"
                                       "\t\tstrSQL = StringReplace(strSQL, \"'',\", \"Null,\")\r\n"
                                       "\t\tstrSQL = StringReplace(strSQL, \"'' \", \"Null \")\r\n"
                                       "\t\tgDb.Execute strSQL\r\n") +
                                       addUpdateTail;
    // With only the first column, both branches keep their fixed lines and the str prefix has
    // nothing to apply to.
    QTest::newRow("add/update one column, str")
        << "addupdate" << queries << QStringLiteral("QueryID:4") << QStringLiteral("str") << NameCase::Normal
        << QStringLiteral("\tOn Error GoTo ErrorSave\r\n"
                          "\tOpenConnection App.Path & \"\\\" & App.Title & \".mdb\r\n"
                          "\tIf gAddMode = True Then\r\n"
                          "\t\tstrSQL = \"INSERT INTO Queries(\"\r\n"
                          "\t\tstrSQL = strSQL & \"VALUES (\"\r\n"
                          "\t\tstrSQL = StringReplace(strSQL, \"'',\", \"Null,\")\r\n"
                          "\t\tstrSQL = StringReplace(strSQL, \"'')\", \"Null)\")\r\n"
                          "\t\tgDb.Execute strSQL\r\n"
                          "\tElse\r\n"
                          "\t\tstrSQL = \"UPDATE Queries SET \"\r\n"
                          "\t\tstrSQL = strSQL & \"WHERE QueryNumber = \" & gQueryNumber\r\n"
                          "\t\tstrSQL = StringReplace(strSQL, \"'',\", \"Null,\")\r\n"
                          "\t\tstrSQL = StringReplace(strSQL, \"'' \", \"Null \")\r\n"
                          "\t\tgDb.Execute strSQL\r\n") +
               addUpdateTail;
}

// Every TemplateInput field comes from the row except the key column, fixed to QueryNumber, and
// the time, fixed to kNow.
void TestTemplates::templates() {
    QFETCH(QString, kind);
    QFETCH(QString, table);
    QFETCH(QString, columnList);
    QFETCH(QString, prefix);
    QFETCH(NameCase, nameCase);
    QFETCH(QString, code);
    const codegen::TemplateInput input{table,    QStringLiteral("QueryNumber"), prefix,
                                       nameCase, columns(columnList),           kNow};
    QString written;
    // Any kind but select, insert or update is taken as add/update.
    if (kind == QStringLiteral("select"))
        written = codegen::selectCode(input);
    else if (kind == QStringLiteral("insert"))
        written = codegen::insertCode(input);
    else if (kind == QStringLiteral("update"))
        written = codegen::updateCode(input);
    else
        written = codegen::addUpdateCode(input);
    QCOMPARE(written, code);
}

// probeColumns is the table's column count and gridWidths the widths the grid holds now. When the
// counts agree, the widths are copied as in the first, third and fifth rows. When they differ, as
// with nine widths against three columns or two against one, column 0 gets 800 and every other
// column 4000.
void TestTemplates::fillGrid_data() {
    QTest::addColumn<int>("probeColumns");
    QTest::addColumn<std::vector<int>>("gridWidths");
    QTest::addColumn<QString>("widthLines");
    QTest::newRow("grid shows the table") << 3 << std::vector<int>{1358, 4000, 340}
                                          << QStringLiteral("\tGrid1.ColWidth(0) = 1358\r\n"
                                                            "\tGrid1.ColWidth(1) = 4000\r\n"
                                                            "\tGrid1.ColWidth(2) = 340\r\n");
    QTest::newRow("grid shows another query") << 3 << std::vector<int>(9, 1248)
                                              << QStringLiteral("\tGrid1.ColWidth(0) = 800\r\n"
                                                                "\tGrid1.ColWidth(1) = 4000\r\n"
                                                                "\tGrid1.ColWidth(2) = 4000\r\n");
    QTest::newRow("one column, same shape")
        << 1 << std::vector<int>{1000} << QStringLiteral("\tGrid1.ColWidth(0) = 1000\r\n");
    QTest::newRow("one column, other shape")
        << 1 << std::vector<int>{1000, 1000} << QStringLiteral("\tGrid1.ColWidth(0) = 800\r\n");
    // Twelve equal small widths are kept unchanged, with the index running into two digits.
    QTest::newRow("twelve columns") << 12 << std::vector<int>(12, 7)
                                    << QStringLiteral(
                                           "\tGrid1.ColWidth(0) = 7\r\n\tGrid1.ColWidth(1) = 7\r\n"
                                           "\tGrid1.ColWidth(2) = 7\r\n\tGrid1.ColWidth(3) = 7\r\n"
                                           "\tGrid1.ColWidth(4) = 7\r\n\tGrid1.ColWidth(5) = 7\r\n"
                                           "\tGrid1.ColWidth(6) = 7\r\n\tGrid1.ColWidth(7) = 7\r\n"
                                           "\tGrid1.ColWidth(8) = 7\r\n\tGrid1.ColWidth(9) = 7\r\n"
                                           "\tGrid1.ColWidth(10) = 7\r\n\tGrid1.ColWidth(11) = 7\r\n");
}

// Only the width lines vary: each case expects the fixed head, its own width lines, then the fixed
// tail.
void TestTemplates::fillGrid() {
    QFETCH(int, probeColumns);
    QFETCH(std::vector<int>, gridWidths);
    QFETCH(QString, widthLines);
    QCOMPARE(codegen::fillGridCode(QStringLiteral("[Order Details]"), QStringLiteral("OrderID"), probeColumns,
                                   gridWidths),
             kFillGridHead + widthLines + kFillGridTail);
}

// Each locale writes the date, then the time, in its own order and separators. The en_US pair
// shows a 12-hour clock with AM or PM and no leading zeros on month, day or hour, against the
// zero-padded 24-hour forms elsewhere; the morning date, January 2, shows the padding of
// single-digit days and months.
void TestTemplates::generalDate_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<QString>("text");
    const QDateTime afternoon(QDate(2026, 12, 31), QTime(15, 4, 5));
    const QDateTime morning(QDate(2026, 1, 2), QTime(3, 4, 5));
    QTest::newRow("en_US afternoon") << "en_US" << afternoon << QStringLiteral("12/31/2026 3:04:05 PM");
    QTest::newRow("en_US morning") << "en_US" << morning << QStringLiteral("1/2/2026 3:04:05 AM");
    QTest::newRow("de_DE") << "de_DE" << morning << QStringLiteral("02.01.2026 03:04:05");
    QTest::newRow("ja_JP") << "ja_JP" << afternoon << QStringLiteral("2026/12/31 15時04分05秒");
    QTest::newRow("C") << "C" << afternoon << QStringLiteral("31 Dec 2026 15:04:05");
}

void TestTemplates::generalDate() {
    QFETCH(QString, locale);
    QFETCH(QDateTime, moment);
    QFETCH(QString, text);
    QCOMPARE(codegen::generalDate(moment, QLocale(locale)), text);
}

QTEST_GUILESS_MAIN(TestTemplates)
#include "tst_templates.moc"
