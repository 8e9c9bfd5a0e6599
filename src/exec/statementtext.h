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

// The query as sent to the server, so that the server sends no more than maxRows rows of
// it. Only a MariaDB server (by the product name the driver reports) gets anything added:
// its driver reads a whole result into memory before the first row is handed over, so the
// query is prefixed with a comment that MariaDB alone executes, "SET STATEMENT
// sql_select_limit=<n> FOR", which holds for this statement only. The server stops after n
// rows of the result it sends; a LIMIT of the query's own still wins. Only queries that
// begin (after blanks and comments) with SELECT, WITH, VALUES or "(" get it: the server
// refuses the prefix on some other statements. Any other server: the query unchanged.
QString boundRowsSent(const QString& query, int maxRows, const QString& dbmsName);

// The answer to an action statement: "<n> Rows Affected", or "Unable to update database"
// when no row was affected.
QString rowsAffectedMessage(long long rowsAffected);

} // namespace exec
