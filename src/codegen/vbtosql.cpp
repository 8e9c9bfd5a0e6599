/*
 * Turns strSQL statements back into SQL: vbToSql cuts the text at each CR LF and passes every
 * statement through stripWrappers, and pasteFromVbCode decides whether to convert at all.
 * stripWrappers removes the first-assignment wrapper with its quote before it removes all quotes,
 * since removing the quotes first would leave strSQL = in the text. All of these removals ignore
 * letter case.
 */
#include "codegen/vbtosql.h"

#include "codegen/stringreplace.h"

namespace codegen {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QStringView trimBlanks(QStringView text) {
    qsizetype begin = 0, end = text.size();
    while (begin < end && text[begin] == QChar(32))
        ++begin;
    while (end > begin && text[end - 1] == QChar(32))
        --end;
    return text.mid(begin, end - begin);
}

QString stripWrappers(QStringView statement) {
    QString line = stringReplace(statement.toString(), QStringLiteral("strSQL = \""), QString());
    line = stringReplace(line, QStringLiteral("strSQL = strSQL & "), QString());
    line = stringReplace(line, QStringLiteral("\""), QString());
    return stringReplace(line, QString(QChar(9)), QString());
}

} // namespace

QString vbToSql(const QString& code) {
    QString sql;
    const QStringView text(code);
    qsizetype start = 0;
    for (qsizetype end = text.indexOf(kCrLf); end >= 0; end = text.indexOf(kCrLf, start)) {
        const QStringView line = text.mid(start, end - start);
        sql += stripWrappers(trimBlanks(line.chopped(line.isEmpty() ? 0 : 1)));
        sql += QChar(32);
        sql += kCrLf;
        start = end + 2;
    }
    const QStringView rest = text.mid(start);
    // Text after the last CR LF counts only from two characters up; it is not blank-trimmed, and
    // it ends with two CR LF.
    if (rest.size() >= 2) {
        sql += stripWrappers(rest.chopped(1));
        sql += kCrLf;
        sql += kCrLf;
    }
    return sql;
}

VbPaste pasteFromVbCode(const QString& clip) {
    VbPaste paste;
    paste.converted = clip.contains(QStringLiteral("strSQL"), Qt::CaseSensitive);
    paste.sqlText = paste.converted ? vbToSql(clip) : clip;
    if (paste.sqlText.size() > 4 && !paste.sqlText.endsWith(kCrLf))
        paste.sqlText += kCrLf;
    return paste;
}

} // namespace codegen
