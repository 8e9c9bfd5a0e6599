/*
 * Holds the fixed keyword lists of the three palettes. Each list is built once, on its first call,
 * as a function-local static and returned by const reference, so every call gets the same list.
 */
#include "compose/palettes.h"

namespace compose {

const QStringList& commandPalette() {
    // Eighteen statement openings; the initialiser order is the order of the list, and C++
    // initialises a local static once even when two threads first reach it together.
    static const QStringList items{QStringLiteral("SET ROWCOUNT 100"),
                                   QStringLiteral("SELECT"),
                                   QStringLiteral("SELECT * FROM"),
                                   QStringLiteral("SELECT Top 100 * FROM"),
                                   QStringLiteral("SELECT COUNT(*) FROM"),
                                   QStringLiteral("FROM"),
                                   QStringLiteral("WHERE"),
                                   QStringLiteral("GROUP BY"),
                                   QStringLiteral("ORDER BY"),
                                   QStringLiteral("HAVING"),
                                   QStringLiteral("WITH ROLLUP"),
                                   QStringLiteral("SELECT * INTO"),
                                   QStringLiteral("INSERT INTO"),
                                   QStringLiteral("VALUES"),
                                   QStringLiteral("UPDATE"),
                                   QStringLiteral("SET"),
                                   QStringLiteral("DELETE"),
                                   QStringLiteral("DROP TABLE")};
    // The reference stays valid for the rest of the program, as the static is never destroyed
    // before exit.
    return items;
}

const QStringList& connectorPalette() {
    // Eighteen joining words, tests and aggregate functions, the aggregates written with empty
    // parentheses.
    static const QStringList items{
        QStringLiteral("DISTINCT"), QStringLiteral("COUNT(*)"),    QStringLiteral("AND"),
        QStringLiteral("OR"),       QStringLiteral("NOT"),         QStringLiteral("IN"),
        QStringLiteral("DESC"),     QStringLiteral("IS NOT"),      QStringLiteral("NULL"),
        QStringLiteral("IS NULL"),  QStringLiteral("IS NOT NULL"), QStringLiteral("EXISTS"),
        QStringLiteral("LIKE"),     QStringLiteral("LIKE '%%'"),   QStringLiteral("MAX()"),
        QStringLiteral("MIN()"),    QStringLiteral("AVG()"),       QStringLiteral("SUM()")};
    return items;
}

const QStringList& operatorPalette() {
    // Sixteen symbols and short comparisons, among them the quote characters and comparisons with
    // 0, 1 and -1.
    static const QStringList items{
        QStringLiteral("*"),    QStringLiteral("="),   QStringLiteral(">"),   QStringLiteral("<"),
        QStringLiteral("<>"),   QStringLiteral(">="),  QStringLiteral("<="),  QStringLiteral("("),
        QStringLiteral(")"),    QStringLiteral("=*"),  QStringLiteral("'"),   QStringLiteral("''"),
        QStringLiteral("= ''"), QStringLiteral("= 0"), QStringLiteral("= 1"), QStringLiteral("= -1")};
    return items;
}

} // namespace compose
