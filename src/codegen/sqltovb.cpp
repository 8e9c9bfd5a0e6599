/*
 * Cuts SQL text at each LF, dropping every CR, and writes each piece, empty ones included, as a
 * tab-indented strSQL statement; the first statement assigns and the later ones append.
 */
#include "codegen/sqltovb.h"

namespace codegen {

namespace {
void emitLine(QString& result, const QString& line, bool first) {
    result += QChar(9);
    result += first ? QStringLiteral("strSQL = \"") : QStringLiteral("strSQL = strSQL & \"");
    result += line;
    result += QStringLiteral("\"\r\n");
}
} // namespace

QString sqlToVb(const QString& sql) {
    QString result;
    QString line;
    int lineCount = 0;
    for (const QChar c : sql) {
        if (c == QChar(13))
            continue;
        if (c == QChar(10)) {
            ++lineCount;
            emitLine(result, line, lineCount == 1);
            line.clear();
            continue;
        }
        line += c;
    }
    // The final piece is the first statement only when the text held no LF at all.
    if (!line.isEmpty())
        emitLine(result, line, lineCount == 0);
    return result;
}

} // namespace codegen
