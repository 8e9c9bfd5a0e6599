/*
 * Holds the one open ODBC connection and the table collection last read from it.
 * connectToDataSource creates the ODBC environment once, then opens the connection on another
 * thread; readTables fills m_tables, whose positions are the numbers columnsOfTable takes, so
 * readTables must run after each connect before columns are asked for. Each read returns the
 * no-connection error while nothing is open.
 */
#include "catalog/connectionstate.h"

#include "catalog/datasources.h"
#include "platform/odbc/environment.h"
#include "platform/offthread.h"

namespace catalog {

ConnectionState::ConnectionState() = default;
ConnectionState::~ConnectionState() = default;

void ConnectionState::readDialect() {
    m_dialect = dialectOfDataSource(m_currentDataSource);
}

platform::Error ConnectionState::noConnectionError() {
    return {0, QStringLiteral("No data source is open")};
}

platform::Status
ConnectionState::connectToDataSource(const QString& dsn,
                                     const std::optional<platform::odbc::Credentials>& credentials) {
    // The environment is created on the first connect only and kept for every later one; if
    // creating it fails, the state is left as it was.
    if (!m_environment) {
        auto environment = platform::odbc::Environment::create();
        if (!environment)
            return environment.error().toError();
        m_environment = std::move(environment).value();
    }
    // The server may take up to the log-in time-out to answer; the window goes on meanwhile.
    auto connection = platform::callOffThread(
        [&] { return platform::odbc::Connection::open(m_environment, dsn, credentials); });
    if (!connection)
        return connection.error().toError();
    m_connection = std::move(connection).value();
    // The old table list belonged to the previous connection; clearing it makes columnsOfTable
    // reject every number until readTables runs again.
    m_tables.clear();
    return platform::success();
}

platform::Result<QStringList> ConnectionState::readTables() {
    if (!m_connection)
        return noConnectionError();
    auto tables = platform::odbc::readTables(m_connection);
    if (!tables)
        return tables.error().toError();
    m_tables = std::move(tables).value();
    QStringList names;
    names.reserve(qsizetype(m_tables.size()));
    for (const auto& t : m_tables)
        names << t.name;
    return names;
}

platform::Result<std::vector<platform::odbc::ColumnInfo>> ConnectionState::columnsOfTable(int tableNumber) {
    if (!m_connection)
        return noConnectionError();
    // Example: after readTables returned 3 names, numbers 0 to 2 pass, while 3 or -1 give this
    // error.
    if (tableNumber < 0 || tableNumber >= int(m_tables.size()))
        return platform::Error{
            0, QStringLiteral("There is no table number %1 on this connection").arg(tableNumber)};
    return platform::odbc::toResult(
        platform::odbc::readColumns(m_connection, m_tables[std::size_t(tableNumber)]));
}

bool ConnectionState::acceptsTop() const {
    return !m_connection || serverAcceptsTop(m_connection->dbmsName());
}

} // namespace catalog
