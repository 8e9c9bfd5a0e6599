/*
 * Creates the environment that connections share: it allocates the handle, then selects ODBC 2
 * behaviour.
 */
#include "platform/odbc/environment.h"

#include <sql.h>
#include <sqlext.h>

namespace platform::odbc {

OdbcResult<std::shared_ptr<Environment>> Environment::create() {
    SQLHENV raw = SQL_NULL_HENV;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &raw)))
        return OdbcError::program(
            QStringLiteral("The ODBC driver manager could not allocate an environment"));
    // Owned at once, so a failing SQLSetEnvAttr below frees the handle on return.
    EnvironmentHandle handle(raw);
    const SQLRETURN rc =
        SQLSetEnvAttr(raw, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC2), 0);
    if (!SQL_SUCCEEDED(rc))
        return diagnose(HandleKind::Environment, raw, rc, "SQLSetEnvAttr");
    return std::shared_ptr<Environment>(new Environment(std::move(handle)));
}

} // namespace platform::odbc
