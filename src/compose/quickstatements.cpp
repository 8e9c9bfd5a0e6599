/*
 * Builds the one-click statements as text, each clause on its own line ended by CR LF. The two
 * count-by statements share the SELECT, FROM and GROUP BY lines of countByHead and differ only in
 * their ORDER BY line.
 */
#include "compose/quickstatements.h"

namespace compose {

namespace {
const QString kCrLf = QStringLiteral("\r\n");

QString countByHead(const QString& field, const QString& table) {
    return QStringLiteral("SELECT ") + field + QStringLiteral(", Count(*) ") + kCrLf +
           QStringLiteral("FROM ") + table + QStringLiteral(" ") + kCrLf + QStringLiteral("GROUP BY ") +
           field + QStringLiteral(" ") + kCrLf;
}
} // namespace

QString listRecordsSql(const QString& table, bool serverAcceptsTop) {
    const QString select =
        serverAcceptsTop ? QStringLiteral("SELECT TOP 100 * ") : QStringLiteral("SELECT * ");
    // The FROM line ends the text with no trailing space or CR LF, as in countSql.
    return select + kCrLf + QStringLiteral("FROM ") + table;
}

QString countSql(const QString& table) {
    return QStringLiteral("SELECT Count(*) ") + kCrLf + QStringLiteral("FROM ") + table;
}

QString countBySql(const QString& field, const QString& table) {
    // For field F and table T the lines are "SELECT F, Count(*) ", "FROM T ", "GROUP BY F ",
    // "ORDER BY F ", each followed by CR LF.
    return countByHead(field, table) + QStringLiteral("ORDER BY ") + field + QStringLiteral(" ") + kCrLf;
}

QString countByDescSql(const QString& field, const QString& table) {
    return countByHead(field, table) + QStringLiteral("ORDER BY Count(*) DESC ") + kCrLf;
}

} // namespace compose
