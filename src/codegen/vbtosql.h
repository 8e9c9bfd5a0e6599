#pragma once

#include <QString>

namespace codegen {

// What Paste From VB Code To SQL makes of the clipboard's text.
struct VbPaste {
    // The new text of the SQL text box.
    QString sqlText;
    // True when the text held strSQL statements and was converted; the converted SQL then
    // goes back on the clipboard as well.
    bool converted = false;
};

// Strips the strSQL assignments, quotes and tabs from Visual Basic statements: one SQL line
// per statement that ends with CR LF, and the text after the last CR LF when it is at least
// two characters long. The last character of every statement is dropped, as it is the
// closing quote of the statements the program writes itself.
QString vbToSql(const QString& code);

// Converts the text when it mentions strSQL (in that letter case), otherwise takes it as it
// is; then a text longer than 4 characters gets a closing CR LF if it lacks one.
VbPaste pasteFromVbCode(const QString& clip);

} // namespace codegen
