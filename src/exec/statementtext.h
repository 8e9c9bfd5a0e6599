#pragma once

#include <QString>
#include <QStringList>

namespace exec {

// The statement as it is run: tabs, carriage returns and line feeds dropped (not replaced
// by a blank), one blank put after every comma.
QString normaliseStatement(const QString& text);

// The questions to ask before running a statement, in order: "Confirm DELETE?",
// "Confirm DROP TABLE?", "Confirm UPDATE?" for the keywords the statement holds
// (plain substring tests on the upper-cased text).
QStringList confirmationQuestions(const QString& statement);

// True for a statement that changes data and is run directly for a count of rows
// affected; false for one that returns rows. Plain substring tests on the upper-cased
// text, so a keyword inside a string literal counts too.
bool isActionStatement(const QString& statement);

// The answer to an action statement: "<n> Rows Affected", or "Unable to update database"
// when no row was affected.
QString rowsAffectedMessage(long long rowsAffected);

} // namespace exec
