#include "codegen/stringreplace.h"

namespace codegen {

QString stringReplace(const QString& text, const QString& find, const QString& replacement) {
    if (find.isEmpty())
        return text;
    // Built in one pass: searching the original text from just past each occurrence finds
    // what a search in the rewritten text from just past the replacement would find.
    QString result;
    qsizetype from = 0;
    for (qsizetype at = text.indexOf(find, 0, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(find, from, Qt::CaseInsensitive)) {
        result += QStringView(text).mid(from, at - from);
        result += replacement;
        from = at + find.size();
    }
    if (from == 0)
        return text;
    result += QStringView(text).mid(from);
    return result;
}

} // namespace codegen
