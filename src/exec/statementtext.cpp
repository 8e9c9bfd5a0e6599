#include "exec/statementtext.h"

#include <array>

namespace exec {

QString normaliseStatement(const QString& text) {
    QString out;
    out.reserve(text.size() + text.size() / 8);
    for (QChar c : text) {
        switch (c.unicode()) {
        case 9:
        case 10:
        case 13:
            break;
        case ',':
            out += QStringLiteral(", ");
            break;
        default:
            out += c;
        }
    }
    return out;
}

QStringList confirmationQuestions(const QString& statement) {
    const QString upper = statement.toUpper();
    QStringList questions;
    if (upper.contains(QLatin1StringView("DELETE ")))
        questions << QStringLiteral("Confirm DELETE?");
    if (upper.contains(QLatin1StringView("DROP TABLE ")))
        questions << QStringLiteral("Confirm DROP TABLE?");
    if (upper.contains(QLatin1StringView("UPDATE ")))
        questions << QStringLiteral("Confirm UPDATE?");
    return questions;
}

bool isActionStatement(const QString& statement) {
    static constexpr std::array kActionWords{"CREATE ",        "DROP TABLE ",  "UPDATE ",
                                             "SELECT * INTO ", "INSERT INTO ", "DELETE "};
    const QString upper = statement.toUpper();
    for (const char* word : kActionWords)
        if (upper.contains(QLatin1StringView(word)))
            return true;
    return upper.contains(QLatin1StringView("SELECT ")) && upper.contains(QLatin1StringView("INTO "));
}

QString rowsAffectedMessage(long long rowsAffected) {
    if (rowsAffected >= 1)
        return QString::number(rowsAffected) + QStringLiteral(" Rows Affected");
    return QStringLiteral("Unable to update database");
}

} // namespace exec
