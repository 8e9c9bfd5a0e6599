// SQL to VB code and back, and pasting any clipboard text as VB code.
#include "fuzzinput.h"

#include "codegen/sqltovb.h"
#include "codegen/vbtosql.h"

#include <algorithm>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The SQL lines as the VB code holds them: cut at line feeds, carriage returns dropped.
QStringList sqlLines(const QString& sql) {
    QString withoutCr = sql;
    withoutCr.remove(QChar(13));
    QStringList lines = withoutCr.split(QChar(10));
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// The going and coming back keep a line only when the VB code's own rules leave it alone: a
// double quote or a tab is removed on the way back, a trailing blank is trimmed with the
// dropped closing quote, and the text of a wrapper is taken for a wrapper.
bool lineComesBack(const QString& line) {
    return !line.contains(QChar(34)) && !line.contains(QChar(9)) && !line.endsWith(QChar(32)) &&
           !line.contains(QStringLiteral("strSQL = strSQL & "), Qt::CaseInsensitive);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = fuzz::allText(data, size);

    const QString vb = codegen::sqlToVb(text);
    const QStringList lines = sqlLines(text);
    // One statement per line, the first one starting the variable, the rest adding to it.
    const QStringList statements = vb.split(kCrLf);
    FUZZ_CHECK(statements.size() == lines.size() + 1 && statements.last().isEmpty());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString start =
            i == 0 ? QStringLiteral("\tstrSQL = \"") : QStringLiteral("\tstrSQL = strSQL & \"");
        FUZZ_CHECK(statements[i] == start + lines[i] + QChar(34));
    }

    // Back to SQL: each line comes back followed by a blank and CR LF.
    if (std::all_of(lines.begin(), lines.end(), lineComesBack)) {
        QString expected;
        for (const QString& line : lines)
            expected += line + QChar(32) + kCrLf;
        FUZZ_CHECK(codegen::vbToSql(vb) == expected);
    }

    const codegen::VbPaste paste = codegen::pasteFromVbCode(text);
    FUZZ_CHECK(paste.converted == text.contains(QStringLiteral("strSQL")));
    FUZZ_CHECK(paste.sqlText.size() <= 4 || paste.sqlText.endsWith(kCrLf));
    if (!paste.converted)
        FUZZ_CHECK(paste.sqlText == text || paste.sqlText == text + kCrLf);
    return 0;
}
