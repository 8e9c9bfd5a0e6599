#pragma once

#include "platform/odbc/handle.h"
#include "platform/odbc/odbcerror.h"

#include <memory>

namespace platform::odbc {

// An ODBC environment with ODBC 2 behaviour: date, time and timestamp columns report the
// type codes 9, 10 and 11, which is what the program's type tables are written for.
// Connections share it and keep it alive.
class Environment {
public:
    static OdbcResult<std::shared_ptr<Environment>> create();

    void* handle() const noexcept { return m_handle.get(); }

private:
    explicit Environment(EnvironmentHandle handle) : m_handle(std::move(handle)) {}

    EnvironmentHandle m_handle;
};

} // namespace platform::odbc
