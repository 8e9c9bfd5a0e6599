/*
 * Wraps one statement handle. create allocates it on a connection; the caller then runs SQL or a
 * catalogue query, steps through rows with fetch and reads the columns of the current row with
 * text, hex or integer. closeCursor frees the result so the handle can be used again. Column
 * numbers are 0-based here and are shifted to ODBC's 1-based numbering in each call. Each failure
 * becomes an OdbcError built from the statement's own diagnostic records.
 */
#include "platform/odbc/statement.h"

#include "platform/odbc/connection.h"

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <vector>

namespace platform::odbc {

OdbcResult<Statement> Statement::create(std::shared_ptr<Connection> connection) {
    if (!connection)
        return OdbcError::program(QStringLiteral("No connection is open"));
    SQLHSTMT raw = SQL_NULL_HSTMT;
    const SQLRETURN rc = SQLAllocHandle(SQL_HANDLE_STMT, connection->handle(), &raw);
    if (!SQL_SUCCEEDED(rc))
        return diagnose(HandleKind::Connection, connection->handle(), rc, "SQLAllocHandle");
    return Statement(std::move(connection), StatementHandle(raw));
}

OdbcError Statement::error(short rc, const char* what) const {
    return diagnose(HandleKind::Statement, m_handle.get(), rc, what);
}

OdbcStatus Statement::execDirect(const QString& sql) {
    QByteArray text = sql.toUtf8();
    const SQLRETURN rc = SQLExecDirect(m_handle.get(), reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS);
    // SQL_NO_DATA, which a searched UPDATE or DELETE that touches no row returns, counts as
    // success.
    if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA)
        return error(rc, "SQLExecDirect");
    return platform::Done{};
}

OdbcResult<long long> Statement::rowCount() {
    // psqlODBC leaves the count untouched after a statement that affects no rows by nature.
    SQLLEN count = -1;
    // So -1 reaches the caller when the driver writes nothing.
    const SQLRETURN rc = SQLRowCount(m_handle.get(), &count);
    if (!SQL_SUCCEEDED(rc))
        return error(rc, "SQLRowCount");
    return static_cast<long long>(count);
}

OdbcResult<int> Statement::columnCount() {
    SQLSMALLINT count = 0;
    const SQLRETURN rc = SQLNumResultCols(m_handle.get(), &count);
    if (!SQL_SUCCEEDED(rc))
        return error(rc, "SQLNumResultCols");
    return int(count);
}

OdbcResult<QString> Statement::columnName(int col) {
    // Starts at 256 bytes and grows to fit. length reports the full name even when it was cut: a
    // 300-byte name gives length 300, the buffer grows to 301 and the second call fits. The size
    // stays at most 32767, the largest a SQLSMALLINT holds, and a longer name comes back cut.
    std::vector<SQLCHAR> name(256);
    for (;;) {
        // The name only: psqlODBC answers a question for a column's type, size or nulls
        // with a catalogue query to the server, a round trip of its own.
        SQLSMALLINT length = 0;
        const SQLRETURN rc =
            SQLDescribeCol(m_handle.get(), SQLUSMALLINT(col + 1), name.data(), SQLSMALLINT(name.size()),
                           &length, nullptr, nullptr, nullptr, nullptr);
        if (!SQL_SUCCEEDED(rc))
            return error(rc, "SQLDescribeCol");
        if (length < SQLSMALLINT(name.size()) || name.size() >= 32767)
            return QString::fromUtf8(reinterpret_cast<const char*>(name.data()),
                                     std::clamp<int>(length, 0, int(name.size()) - 1));
        name.resize(std::min<std::size_t>(std::size_t(length) + 1, 32767));
    }
}

OdbcResult<bool> Statement::isBinary(int col) {
    // psqlODBC already hands binary values as hex text, and would ask the server for the
    // type (see columnName).
    if (m_connection->isPostgres())
        return false;
    // One byte, because only the type is wanted; a cut name still counts as success.
    SQLCHAR name[1];
    SQLSMALLINT length = 0, type = 0;
    const SQLRETURN rc = SQLDescribeCol(m_handle.get(), SQLUSMALLINT(col + 1), name, SQLSMALLINT(sizeof name),
                                        &length, &type, nullptr, nullptr, nullptr);
    if (!SQL_SUCCEEDED(rc))
        return error(rc, "SQLDescribeCol");
    return type == SQL_BINARY || type == SQL_VARBINARY || type == SQL_LONGVARBINARY;
}

OdbcResult<bool> Statement::fetch() {
    const SQLRETURN rc = SQLFetch(m_handle.get());
    // false marks the end of the rows.
    if (rc == SQL_NO_DATA)
        return false;
    if (!SQL_SUCCEEDED(rc))
        return error(rc, "SQLFetch");
    return true;
}

template <typename Convert>
OdbcResult<std::optional<QString>> Statement::readValue(int col, short cType, Convert convert) {
    // Read in pieces: a value may be longer than any buffer chosen in advance. A piece of
    // text ends with a terminator, a binary piece does not. Most values fit the first piece
    // and go straight from it into their text.
    char chunk[4096];
    // room is how much of the value one piece holds; a text piece gives up one byte to its
    // terminator.
    const SQLLEN room = cType == SQL_C_CHAR ? SQLLEN(sizeof chunk) - 1 : SQLLEN(sizeof chunk);
    QByteArray bytes;
    for (;;) {
        SQLLEN indicator = 0;
        const SQLRETURN rc =
            SQLGetData(m_handle.get(), SQLUSMALLINT(col + 1), cType, chunk, SQLLEN(sizeof chunk), &indicator);
        // Nothing is left to read, so whatever has been gathered is converted.
        if (rc == SQL_NO_DATA)
            break;
        if (!SQL_SUCCEEDED(rc))
            return error(rc, "SQLGetData");
        // SQL NULL gives an empty optional, which differs from the empty string a zero-length
        // value gives.
        if (indicator == SQL_NULL_DATA)
            return std::optional<QString>();
        // More remains when the driver warns and the value is longer than a piece or of unknown
        // length. Example, text of 10000 bytes: pieces of 4095 and 4095 with more set, then 1810
        // without it, 10000 in all.
        const bool more = rc == SQL_SUCCESS_WITH_INFO && (indicator == SQL_NO_TOTAL || indicator > room);
        SQLLEN n = more ? room : indicator;
        // A last piece of unknown length: text is measured up to its terminator, and binary is
        // taken as a full piece.
        if (n == SQL_NO_TOTAL)
            n = cType == SQL_C_CHAR ? SQLLEN(qstrnlen(chunk, std::size_t(room))) : room;
        const qsizetype length = qsizetype(std::clamp<SQLLEN>(n, 0, room));
        // A value that fits one piece is converted straight from chunk, with no copy into bytes.
        if (!more && bytes.isEmpty())
            return std::optional<QString>(convert(chunk, length));
        bytes.append(chunk, length);
        if (!more)
            break;
    }
    return std::optional<QString>(convert(bytes.constData(), bytes.size()));
}

OdbcResult<std::optional<QString>> Statement::text(int col) {
    return readValue(col, SQL_C_CHAR,
                     [](const char* data, qsizetype size) { return QString::fromUtf8(data, size); });
}

OdbcResult<std::optional<QString>> Statement::hex(int col) {
    return readValue(col, SQL_C_BINARY, [](const char* data, qsizetype size) {
        // Each byte becomes two lowercase hex digits: bytes 0x0A 0xFF give 0aff.
        return QString::fromLatin1(QByteArray::fromRawData(data, size).toHex());
    });
}

OdbcResult<long long> Statement::integer(int col, long long nullValue) {
    SQLBIGINT value = 0;
    SQLLEN indicator = 0;
    const SQLRETURN rc =
        SQLGetData(m_handle.get(), SQLUSMALLINT(col + 1), SQL_C_SBIGINT, &value, sizeof value, &indicator);
    if (!SQL_SUCCEEDED(rc))
        return error(rc, "SQLGetData");
    // NULL gives nullValue rather than an error.
    return indicator == SQL_NULL_DATA ? nullValue : static_cast<long long>(value);
}

OdbcStatus Statement::closeCursor() {
    // SQL_CLOSE, unlike SQLCloseCursor, is no error when no cursor is open.
    const SQLRETURN rc = SQLFreeStmt(m_handle.get(), SQL_CLOSE);
    if (!SQL_SUCCEEDED(rc))
        return error(rc, "SQLFreeStmt");
    return platform::Done{};
}

void Statement::cancel() noexcept {
    if (m_handle)
        SQLCancel(m_handle.get());
}

OdbcStatus Statement::tables(const QString& catalog) {
    // A null catalog passes a null pointer, which leaves the catalog unrestricted. An empty but
    // non-null catalog passes an empty string instead, which is a different request.
    QByteArray cat = catalog.toUtf8();
    const SQLRETURN rc =
        SQLTables(m_handle.get(), catalog.isNull() ? nullptr : reinterpret_cast<SQLCHAR*>(cat.data()),
                  catalog.isNull() ? 0 : SQL_NTS, nullptr, 0, nullptr, 0, nullptr, 0);
    if (!SQL_SUCCEEDED(rc))
        return error(rc, "SQLTables");
    return platform::Done{};
}

OdbcStatus Statement::columns(const QString& catalog, const QString& schemaPattern,
                              const QString& tablePattern) {
    QByteArray cat = catalog.toUtf8(), schema = schemaPattern.toUtf8(), table = tablePattern.toUtf8();
    auto arg = [](QByteArray& a, bool given) {
        return given ? reinterpret_cast<SQLCHAR*>(a.data()) : nullptr;
    };
    // A null catalog or schema is left unrestricted, as in tables; the table pattern is always
    // sent, even an empty one.
    const SQLRETURN rc =
        SQLColumns(m_handle.get(), arg(cat, !catalog.isNull()), catalog.isNull() ? 0 : SQL_NTS,
                   arg(schema, !schemaPattern.isNull()), schemaPattern.isNull() ? 0 : SQL_NTS,
                   arg(table, true), SQL_NTS, nullptr, 0);
    if (!SQL_SUCCEEDED(rc))
        return error(rc, "SQLColumns");
    return platform::Done{};
}

} // namespace platform::odbc
