#pragma once

#include "platform/odbc/handle.h"
#include "platform/odbc/odbcerror.h"

#include <QString>

#include <memory>
#include <optional>

namespace platform::odbc {

class Connection;

// One statement on a connection, which it keeps open while it lives. Reading is forward
// only, column by column in increasing order. Only cancel() may be called from another
// thread than the one running the statement.
class Statement {
public:
    static OdbcResult<Statement> create(std::shared_ptr<Connection> connection);

    Statement(Statement&&) noexcept = default;
    // No assignment: the old handle would outlive the connection it was released with.
    Statement& operator=(Statement&&) = delete;

    void* handle() const noexcept { return m_handle.get(); }
    const Connection& connection() const { return *m_connection; }

    // Runs a statement. A statement that touches no row (SQL_NO_DATA) has succeeded.
    OdbcStatus execDirect(const QString& sql);
    // Rows affected by the last statement; -1 when the driver does not say.
    OdbcResult<long long> rowCount();
    // Number of result columns; 0 when the statement gave no result set.
    OdbcResult<int> columnCount();
    // Name of result column col (0-based).
    OdbcResult<QString> columnName(int col);
    // Whether result column col holds binary values, which text() would hand over as raw
    // bytes with some drivers (MariaDB's); false where the driver gives them as hex text.
    OdbcResult<bool> isBinary(int col);
    // Moves to the next row; false past the last one.
    OdbcResult<bool> fetch();
    // Text of column col (0-based) of the current row; no value for a null.
    OdbcResult<std::optional<QString>> text(int col);
    // Value of a binary column col of the current row as hex digits (two lower-case digits a
    // byte, as PostgreSQL writes them); no value for a null.
    OdbcResult<std::optional<QString>> hex(int col);
    // Whole number of column col; nullValue for a null.
    OdbcResult<long long> integer(int col, long long nullValue = 0);
    // Closes the open cursor, if any, so the server stops producing rows.
    OdbcStatus closeCursor();
    // Asks the driver to end whatever the statement is doing. Thread-safe as far as the
    // driver's cancel is; the caller makes sure the statement is not freed meanwhile.
    void cancel() noexcept;

    // Catalogue result sets. A null catalog asks for every catalogue the driver lists.
    OdbcStatus tables(const QString& catalog = {});
    OdbcStatus columns(const QString& catalog, const QString& schemaPattern, const QString& tablePattern);

private:
    Statement(std::shared_ptr<Connection> connection, StatementHandle handle)
        : m_connection(std::move(connection)), m_handle(std::move(handle)) {}
    OdbcError error(short rc, const char* what) const;
    // A value of the current row read as the C type cType, given to convert(data, size).
    template <typename Convert>
    OdbcResult<std::optional<QString>> readValue(int col, short cType, Convert convert);

    // Declared first so the statement handle goes before the connection it belongs to.
    std::shared_ptr<Connection> m_connection;
    StatementHandle m_handle;
};

} // namespace platform::odbc
