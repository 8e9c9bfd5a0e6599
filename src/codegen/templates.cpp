/*
 * Writes Visual Basic routine bodies as CR LF text, one tab-indented line per put call. The column
 * helpers walk writtenColumns and turn each column into a list name, a value expression or a SET
 * pair according to its type code. The insert and update builders gather these into a pending
 * literal and write a strSQL assignment whenever it grows past kPendingLimit. The public functions
 * join these builders with fixed lines. The routines with error handling end with errorTail, whose
 * labels match their On Error GoTo line.
 */
#include "codegen/templates.h"

#include <span>

namespace codegen {

namespace {

// A pending text longer than this becomes an assignment line of its own.
constexpr qsizetype kPendingLimit = 60;

// Closes the string literal that firstAssignment and addedAssignment open.
const QString kQuote = QStringLiteral("\"");

// Type code 4 gets two blanks after its equals sign in updateCode and one in addUpdateCode; every
// other code gets one blank in both.
enum class TypeFourEquals { TwoBlanks, OneBlank };

// Appends one line: its indent of tabs, the text and CR LF.
void put(QString& out, int tabs, const QString& text) {
    out += QString(tabs, QChar(9));
    out += text;
    out += QStringLiteral("\r\n");
}

// A table with fewer than two columns writes nothing; the check also keeps subspan(1) from running
// past an empty vector.
std::span<const Column> writtenColumns(const TemplateInput& input) {
    if (input.columns.size() < 2)
        return {};
    return std::span<const Column>(input.columns).subspan(1);
}

// Matches the names exactly, letter case included; such a column takes input.now in place of its
// variable.
bool isDateStamp(const Column& column) {
    return column.typeCode == 8 &&
           (column.name == QStringLiteral("DateCreated") || column.name == QStringLiteral("DateLastUpdated"));
}

// With prefix txt and column City this gives txtCity.
QString variable(const TemplateInput& input, const Column& column) {
    return input.prefix + column.name;
}

// Leaves the string literal to pass the variable through Pad, then goes back into it.
QString padded(const QString& variableName) {
    // For txtCity this gives '" & Pad(txtCity) & "', so the generated SQL holds the padded value
    // between single quotes.
    return QStringLiteral("'\" & Pad(") + variableName + QStringLiteral(") & \"'");
}

QString quoted(const QString& text) {
    return QStringLiteral("'") + text + QStringLiteral("'");
}

// Trims blanks at both ends, applies the name case, then brackets a name that still holds a blank:
// " Due Date " becomes [Due Date] when the case leaves its letters unchanged.
QString listName(const Column& column, NameCase nameCase) {
    qsizetype begin = 0, end = column.name.size();
    while (begin < end && column.name[begin] == QChar(32))
        ++begin;
    while (end > begin && column.name[end - 1] == QChar(32))
        --end;
    QString name = compose::applyNameCase(column.name.mid(begin, end - begin), nameCase);
    if (name.contains(QChar(32)))
        name = QStringLiteral("[") + name + QStringLiteral("]");
    return name;
}

// Codes 1 to 7 and 11 go into the SQL bare, 8 and 10 go between single quotes, and every other
// code goes through Pad.
QString valueText(const TemplateInput& input, const Column& column) {
    switch (column.typeCode) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 11:
        return variable(input, column);
    case 8:
        return quoted(isDateStamp(column) ? input.now : variable(input, column));
    case 10:
        return quoted(variable(input, column));
    default:
        return padded(variable(input, column));
    }
}

// Builds a SET pair from the untrimmed, unbracketed column name; unlike valueText, code 10 is not
// listed here and so goes through Pad.
QString setText(const TemplateInput& input, const Column& column, TypeFourEquals four) {
    switch (column.typeCode) {
    case 1:
    case 2:
    case 3:
    case 5:
    case 6:
    case 7:
    case 11:
        return column.name + QStringLiteral(" = ") + variable(input, column);
    case 4:
        return column.name +
               (four == TypeFourEquals::TwoBlanks ? QStringLiteral(" =  ") : QStringLiteral(" = ")) +
               variable(input, column);
    case 8:
        return column.name + QStringLiteral(" = ") +
               quoted(isDateStamp(column) ? input.now : variable(input, column));
    default:
        return column.name + QStringLiteral(" = ") + padded(variable(input, column));
    }
}

QString firstAssignment(const QString& literal) {
    return QStringLiteral("strSQL = \"") + literal + kQuote;
}

QString addedAssignment(const QString& literal) {
    return QStringLiteral("strSQL = strSQL & \"") + literal + kQuote;
}

// For field ID this gives strSQL = strSQL & "WHERE ID = " & gID, so the key value comes from the
// Visual Basic variable.
QString whereKeyLine(const QString& field) {
    return addedAssignment(QStringLiteral("WHERE ") + field + QStringLiteral(" = ")) +
           QStringLiteral(" & g") + field;
}

// The first line is a plain assignment and every later one appends; with no written columns the
// INSERT INTO prefix alone becomes one line.
void insertColumnLines(QString& out, const TemplateInput& input, int tabs) {
    QString pending = QStringLiteral("INSERT INTO ") + input.table + QStringLiteral("(");
    bool first = true;
    auto flush = [&] {
        put(out, tabs, first ? firstAssignment(pending) : addedAssignment(pending));
        first = false;
        pending.clear();
    };
    const auto columns = writtenColumns(input);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        pending += listName(columns[i], input.nameCase);
        pending += i + 1 == columns.size() ? QStringLiteral(") ") : QStringLiteral(", ");
        // Pending text is written once it passes 60 characters: "INSERT INTO Customers(" is 22
        // characters, three ten-character names with their separators bring it to 58, and a fourth
        // makes it 70 and writes the line.
        if (pending.size() > kPendingLimit)
            flush();
    }
    if (!pending.isEmpty())
        flush();
}

// Every line appends, since the INSERT INTO and VALUES ( lines come before it; no written columns
// give no lines.
void insertValueLines(QString& out, const TemplateInput& input, int tabs) {
    QString pending;
    const auto columns = writtenColumns(input);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        pending += valueText(input, columns[i]);
        pending += i + 1 == columns.size() ? QStringLiteral(") ") : QStringLiteral(", ");
        if (pending.size() > kPendingLimit) {
            put(out, tabs, addedAssignment(pending));
            pending.clear();
        }
    }
    if (!pending.isEmpty())
        put(out, tabs, addedAssignment(pending));
}

// The last column always flushes, so nothing stays pending; its trailing blank separates the last
// pair from the WHERE line that follows.
void updateSetLines(QString& out, const TemplateInput& input, int tabs, TypeFourEquals four) {
    QString pending;
    const auto columns = writtenColumns(input);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const bool last = i + 1 == columns.size();
        pending += setText(input, columns[i], four);
        pending += last ? QStringLiteral(" ") : QStringLiteral(", ");
        if (last || pending.size() > kPendingLimit) {
            put(out, tabs, addedAssignment(pending));
            pending.clear();
        }
    }
}

void openConnectionLine(QString& out) {
    put(out, 1, QStringLiteral("OpenConnection App.Path & \"\\\" & App.Title & \".mdb"));
}

// The end of a routine with error handling: the resume label, the exit and the handler.
void errorTail(QString& out, const QString& label) {
    // With label Save this writes ResumeSave and ErrorSave, the names that the routine's On Error
    // GoTo and Resume lines refer to.
    put(out, 0, QStringLiteral("Resume") + label + QStringLiteral(":"));
    put(out, 1, QStringLiteral("Exit Sub:"));
    put(out, 0, QString());
    put(out, 0, QStringLiteral("Error") + label + QStringLiteral(":"));
    put(out, 1, QStringLiteral("MsgBox \"Error No: \" & Err & \" \" & Error"));
    put(out, 1, QStringLiteral("Resume Resume") + label);
    put(out, 1, QStringLiteral("Resume 0"));
}

} // namespace

// Each written column is read from gRS by its raw name into its prefixed variable, for example
// txtCity = gRS("City").
QString selectCode(const TemplateInput& input) {
    QString out;
    put(out, 1, firstAssignment(QStringLiteral("SELECT * FROM ") + input.table + QStringLiteral(" ")));
    put(out, 1, whereKeyLine(input.field));
    put(out, 1, QStringLiteral("strSQL = strSQL & \"ORDER BY ") + input.field);
    put(out, 1, QStringLiteral("gRS.Open strSQL, gDb "));
    put(out, 1, QStringLiteral("If Not gRS.EOF Then"));
    put(out, 2, QStringLiteral("gRS.MoveFirst"));
    for (const Column& column : writtenColumns(input))
        put(out, 2,
            variable(input, column) + QStringLiteral(" = gRS(\"") + column.name + QStringLiteral("\")"));
    put(out, 1, QStringLiteral("End If"));
    put(out, 1, QStringLiteral("Set gRS = Nothing"));
    return out;
}

QString insertCode(const TemplateInput& input) {
    QString out;
    insertColumnLines(out, input, 1);
    put(out, 1, addedAssignment(QStringLiteral("VALUES (")));
    insertValueLines(out, input, 1);
    // Turns a quoted empty value, '' followed by its comma or by the closing parenthesis, into
    // Null.
    put(out, 1, QStringLiteral("strSQL = StringReplace(strSQL, \"'',\", \"Null,\")"));
    put(out, 1, QStringLiteral("strSQL = StringReplace(strSQL, \"'')\", \"Null)\")"));
    // Added without CR LF, so the caller decides what follows the last statement.
    out += QStringLiteral("\tgDb.Execute strSQL");
    return out;
}

QString updateCode(const TemplateInput& input) {
    QString out;
    put(out, 1, firstAssignment(QStringLiteral("UPDATE ") + input.table + QStringLiteral(" SET ")));
    updateSetLines(out, input, 1, TypeFourEquals::TwoBlanks);
    put(out, 1, whereKeyLine(input.field));
    put(out, 1, QStringLiteral("strSQL = StringReplace(strSQL, \"'',\", \"Null,\")"));
    // The last SET pair ends in a blank rather than a parenthesis, so an empty quoted value there
    // is matched by '' followed by a blank.
    put(out, 1, QStringLiteral("strSQL = StringReplace(strSQL, \"'' \", \"Null \")"));
    out += QStringLiteral("\tgDb.Execute strSQL");
    return out;
}

QString addUpdateCode(const TemplateInput& input) {
    QString out;
    put(out, 1, QStringLiteral("On Error GoTo ErrorSave"));
    openConnectionLine(out);
    // The insert and update blocks match insertCode and updateCode, one tab deeper inside If and
    // Else, except that type code 4 gets one blank after its equals sign.
    put(out, 1, QStringLiteral("If gAddMode = True Then"));
    insertColumnLines(out, input, 2);
    put(out, 2, addedAssignment(QStringLiteral("VALUES (")));
    insertValueLines(out, input, 2);
    put(out, 2, QStringLiteral("strSQL = StringReplace(strSQL, \"'',\", \"Null,\")"));
    put(out, 2, QStringLiteral("strSQL = StringReplace(strSQL, \"'')\", \"Null)\")"));
    put(out, 2, QStringLiteral("gDb.Execute strSQL"));
    put(out, 1, QStringLiteral("Else"));
    put(out, 2, firstAssignment(QStringLiteral("UPDATE ") + input.table + QStringLiteral(" SET ")));
    updateSetLines(out, input, 2, TypeFourEquals::OneBlank);
    put(out, 2, whereKeyLine(input.field));
    put(out, 2, QStringLiteral("strSQL = StringReplace(strSQL, \"'',\", \"Null,\")"));
    put(out, 2, QStringLiteral("strSQL = StringReplace(strSQL, \"'' \", \"Null \")"));
    put(out, 2, QStringLiteral("gDb.Execute strSQL"));
    put(out, 1, QStringLiteral("End If"));
    put(out, 1, QStringLiteral("CloseDb"));
    put(out, 1, QStringLiteral("frmList.FillGrid"));
    put(out, 1, QStringLiteral("Unload Me"));
    put(out, 1, QStringLiteral("Set frmAddEdit = Nothing"));
    put(out, 0, QString());
    errorTail(out, QStringLiteral("Save"));
    return out;
}

QString fillGridCode(const QString& table, const QString& field, int probeColumns,
                     const std::vector<int>& gridWidths) {
    QString out;
    put(out, 1, QStringLiteral("On Error GoTo ErrorFillGrid"));
    put(out, 1, QString());
    put(out, 1, QStringLiteral("CenterForm Me"));
    put(out, 1, QString());
    openConnectionLine(out);
    put(out, 1, QString());
    put(out, 1, firstAssignment(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" ")));
    put(out, 1, QStringLiteral("strSQL = strSQL & \"ORDER BY ") + field);
    put(out, 1, QStringLiteral("gRS.Open strSQL, gDb"));
    put(out, 1, QStringLiteral("Grid1.Cols = gRS.Fields.Count"));
    put(out, 1, QStringLiteral("If Not gRS.EOF Then"));
    put(out, 2, QStringLiteral("gRS.MoveFirst"));
    put(out, 2, QStringLiteral("Grid1.Rows = gRS.RecordCount + 1"));
    put(out, 2, QStringLiteral("Grid1.Row = 1"));
    put(out, 2, QStringLiteral("Grid1.Col = 0"));
    put(out, 2, QStringLiteral("Grid1.RowSel = Grid1.Rows - 1"));
    put(out, 2, QStringLiteral("Grid1.ColSel = gRS.Fields.Count - 1"));
    put(out, 2, QStringLiteral("Grid1.Clip = StringReplace(gRS.GetString, Chr(13) & Chr(10), \"\")"));
    put(out, 1, QStringLiteral("End If"));
    put(out, 1, QString());
    put(out, 1, QStringLiteral("For N = 0 to gRS.Fields.Count - 1"));
    put(out, 2, QStringLiteral("Grid1.TextMatrix(0, N) = gRS.Fields(N).Name"));
    put(out, 1, QStringLiteral("Next"));
    put(out, 1, QString());
    // The grid's own widths only mean something when it shows as many columns as the table has.
    const bool sameShape = std::ssize(gridWidths) == probeColumns;
    // For probeColumns 3 and gridWidths {1200, 900} the shapes differ, so the widths written are
    // 800, 4000 and 4000; with {1200, 900, 700} the widths are copied as they are.
    for (int i = 0; i < probeColumns; ++i) {
        const int width = sameShape ? gridWidths[std::size_t(i)] : (i == 0 ? 800 : 4000);
        put(out, 1, QStringLiteral("Grid1.ColWidth(%1) = %2").arg(i).arg(width));
    }
    put(out, 1, QString());
    put(out, 1, QStringLiteral("For N = 0 To Grid1.Cols - 1"));
    put(out, 2, QStringLiteral("Grid1.ColAlignment(N) = flexAlignLeftCenter"));
    put(out, 1, QStringLiteral("Next"));
    put(out, 1, QString());
    put(out, 1, QStringLiteral("Grid1.AllowUserResizing = flexResizeColumns"));
    put(out, 1, QString());
    put(out, 1, QStringLiteral("Set gRS = Nothing"));
    put(out, 1, QStringLiteral("CloseDb"));
    put(out, 1, QString());
    errorTail(out, QStringLiteral("FillGrid"));
    put(out, 1, QString());
    return out;
}

} // namespace codegen
