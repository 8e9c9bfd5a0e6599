#pragma once

#include <QString>
#include <QtGlobal>

namespace testsupport {

// A value the test rig (scripts/rig/*.sh, started by scripts/test) exports: data source
// names, the server ports, log-on details of its throw-away users.
inline QString rig(const char* name) {
    return qEnvironmentVariable(name);
}

inline bool rigRunning() {
    return !qEnvironmentVariableIsEmpty("ODBCSYSINI") &&
           !qEnvironmentVariableIsEmpty("QUORVEX_ODBC_SQLITE_DSN") &&
           !qEnvironmentVariableIsEmpty("QUORVEX_ODBC_PG_DSN") &&
           !qEnvironmentVariableIsEmpty("QUORVEX_MARIADB_PORT");
}

} // namespace testsupport

// In initTestCase of tests that talk to real drivers: they cannot pass without the rig.
#define QUORVEX_REQUIRE_RIG()                                                                                \
    do {                                                                                                     \
        if (!testsupport::rigRunning())                                                                      \
            QFAIL("The ODBC test rig is not running: run the tests through scripts/test");                   \
    } while (false)
