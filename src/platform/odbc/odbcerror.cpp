/*
 * Turns ODBC failures into OdbcError values. diagnose collects every diagnostic record of a handle
 * and builds the summary fields from them. program makes an error with no driver record, and hide
 * masks a password in all texts afterwards. freeHandle is the release call the Handle template
 * makes.
 */
#include "platform/odbc/odbcerror.h"

#include <QStringList>

#include <sql.h>
#include <sqlext.h>

#include <algorithm>

namespace platform::odbc {

namespace {

// Text of a driver message: psqlODBC ends its messages with a line break, which would
// only add an empty line to the error box.
QString messageText(const SQLCHAR* text, SQLSMALLINT length, SQLSMALLINT capacity) {
    // length counts the whole message even when it was cut, so clamping keeps the read inside the
    // bytes written: with a 2048-byte buffer, a 3000-byte message yields 2047 bytes.
    const int n = std::clamp<int>(length, 0, capacity - 1);
    QString s = QString::fromUtf8(reinterpret_cast<const char*>(text), n);
    while (!s.isEmpty() && s.back().isSpace())
        s.chop(1);
    return s;
}

} // namespace

void freeHandle(HandleKind kind, void* handle) noexcept {
    if (handle)
        SQLFreeHandle(static_cast<SQLSMALLINT>(kind), handle);
}

void OdbcError::hide(const QString& secret) {
    // One or two characters occur in every text; hiding them would only garble it.
    if (secret.size() < 3)
        return;
    const QString mask = QStringLiteral("********");
    // The mask is always eight asterisks, so it does not show the password's length.
    description.replace(secret, mask);
    for (Diagnostic& d : records)
        d.message.replace(secret, mask);
}

OdbcError OdbcError::program(const QString& description, const QString& sqlState) {
    OdbcError e;
    e.sqlState = sqlState;
    e.description = description;
    // One record mirrors the description, so code that reads records sees program errors the same
    // way as driver ones.
    e.records.push_back({sqlState, 0, description});
    return e;
}

OdbcError diagnose(HandleKind kind, void* handle, short rc, const char* what) {
    OdbcError e;
    if (handle) {
        // Record numbers start at 1; the loop ends at the first number that yields no record.
        for (SQLSMALLINT i = 1;; ++i) {
            SQLCHAR state[6] = {};
            SQLINTEGER native = 0;
            SQLCHAR text[2048];
            SQLSMALLINT length = 0;
            const SQLRETURN r = SQLGetDiagRec(static_cast<SQLSMALLINT>(kind), handle, i, state, &native, text,
                                              SQLSMALLINT(sizeof text), &length);
            if (r != SQL_SUCCESS && r != SQL_SUCCESS_WITH_INFO)
                break;
            e.records.push_back({QString::fromLatin1(reinterpret_cast<const char*>(state), 5), long(native),
                                 messageText(text, length, SQLSMALLINT(sizeof text))});
        }
    }
    // With no record to read, the description names the call and its return code instead.
    if (e.records.empty()) {
        e.description = QStringLiteral("%1 failed (return code %2)").arg(QString::fromLatin1(what)).arg(rc);
        return e;
    }
    // The number and SQLSTATE come from the first record; the description joins all messages, one
    // per line.
    e.number = e.records.front().nativeError;
    e.sqlState = e.records.front().sqlState;
    QStringList messages;
    for (const Diagnostic& d : e.records)
        messages << d.message;
    e.description = messages.join(QLatin1Char('\n'));
    return e;
}

} // namespace platform::odbc
