#pragma once

#include "platform/odbc/handle.h"
#include "platform/result.h"

#include <QString>

#include <vector>

namespace platform::odbc {

// One diagnostic record of a failed call.
struct Diagnostic {
    QString sqlState;
    long nativeError = 0;
    QString message;
};

// A failure of the ODBC layer: the native error number and the SQLSTATE of the first
// diagnostic record, and the messages of all records. Errors that come from no server
// (the driver manager's, the program's own) carry the number 0, as ODBC does.
struct OdbcError {
    long number = 0;
    QString sqlState;
    QString description;
    std::vector<Diagnostic> records;

    // The error as the "Error No: " box shows it.
    platform::Error toError() const { return {number, description}; }
    operator platform::Error() const { return toError(); }

    // Replaces every occurrence of a secret (a password) in the texts, so that a driver
    // which repeats part of a connect string cannot put it in front of the user.
    void hide(const QString& secret);

    // An error of the program itself, with no diagnostic record from a driver.
    static OdbcError program(const QString& description, const QString& sqlState = {});
};

template <typename T> using OdbcResult = platform::Result<T, OdbcError>;
using OdbcStatus = OdbcResult<platform::Done>;

// Gathers every diagnostic record of a handle after a call returned rc. what names the
// call, for the rare failure that leaves no record.
OdbcError diagnose(HandleKind kind, void* handle, short rc, const char* what);

// The result of the ODBC layer as the windows see it.
template <typename T> platform::Result<T> toResult(OdbcResult<T>&& r) {
    if (r)
        return std::move(r).value();
    return r.error().toError();
}

} // namespace platform::odbc
