// Putting a statement on one line, the questions before running it and its classification.
#include "fuzzinput.h"

#include "exec/statementtext.h"

#include <cstring>

namespace {

// Swaps the case of ASCII letters only, so that no letter changes its length or meaning.
QString flipAsciiCase(QString text) {
    for (QChar& c : text) {
        const char16_t u = c.unicode();
        if (u >= 'a' && u <= 'z')
            c = QChar(char16_t(u - 32));
        else if (u >= 'A' && u <= 'Z')
            c = QChar(char16_t(u + 32));
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = fuzz::allText(data, size);
    const QString statement = exec::normaliseStatement(text);

    FUZZ_CHECK(!statement.contains(QChar(9)) && !statement.contains(QChar(10)) &&
               !statement.contains(QChar(13)));
    QString kept = text;
    kept.remove(QChar(9)).remove(QChar(10)).remove(QChar(13));
    FUZZ_CHECK(statement.size() == kept.size() + kept.count(QLatin1Char(',')));
    for (qsizetype i = 0; i < statement.size(); ++i)
        if (statement[i] == QLatin1Char(','))
            FUZZ_CHECK(i + 1 < statement.size() && statement[i + 1] == QLatin1Char(' '));

    // The keywords are found in any letter case.
    const QStringList questions = exec::confirmationQuestions(statement);
    FUZZ_CHECK(questions == exec::confirmationQuestions(flipAsciiCase(statement)));
    FUZZ_CHECK(exec::isActionStatement(statement) == exec::isActionStatement(flipAsciiCase(statement)));
    // Whatever asks for a confirmation is an action statement, run for a count of rows.
    FUZZ_CHECK(questions.isEmpty() || exec::isActionStatement(statement));
    const QStringList known{QStringLiteral("Confirm DELETE?"), QStringLiteral("Confirm DROP TABLE?"),
                            QStringLiteral("Confirm UPDATE?")};
    qsizetype last = -1;
    for (const QString& question : questions) {
        const qsizetype at = known.indexOf(question);
        FUZZ_CHECK(at > last);
        last = at;
    }

    if (size >= sizeof(long long)) {
        long long rows = 0;
        std::memcpy(&rows, data, sizeof rows);
        FUZZ_CHECK(!exec::rowsAffectedMessage(rows).isEmpty());
    }
    return 0;
}
