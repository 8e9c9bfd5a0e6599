#pragma once

#include "catalog/dialect.h"
#include "platform/odbc/catalogue.h"
#include "platform/odbc/connection.h"
#include "platform/result.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace platform::odbc {
class Environment;
}

namespace catalog {

// What the program knows about the user's database: the current data source (the name as
// the data source list shows it), the open connection (at most one, or none) with the
// table collection read from it, and the dialect.
class ConnectionState {
public:
    ConnectionState();
    ~ConnectionState();

    const QString& currentDataSource() const { return m_currentDataSource; }
    void setCurrentDataSource(const QString& dsn) { m_currentDataSource = dsn; }

    Dialect dialect() const { return m_dialect; }
    void setDialect(Dialect dialect) { m_dialect = dialect; }
    // Sets the dialect from the driver name of the current data source.
    void readDialect();

    bool isOpen() const { return m_connection != nullptr; }
    // Whether the open connection's server takes "SELECT TOP n"; true when none is open.
    bool acceptsTop() const;
    // The open connection, or null. Holders keep it alive after it has been replaced, so a
    // statement still running on it is not cut off.
    const std::shared_ptr<platform::odbc::Connection>& connection() const { return m_connection; }

    // Opens a connection to the data source, with the log-on details when given, and makes
    // it the open connection. On failure the open connection stays as it was. The calling
    // thread's events run while the server is being reached.
    platform::Status connectToDataSource(const QString& dsn,
                                         const std::optional<platform::odbc::Credentials>& credentials);

    // Reads the table collection of the open connection and returns the table names in
    // its order: a name's position is its table number.
    platform::Result<QStringList> readTables();
    // The columns of the table at a position of the collection last read.
    platform::Result<std::vector<platform::odbc::ColumnInfo>> columnsOfTable(int tableNumber);

    // The error of an operation that needs an open connection when there is none.
    static platform::Error noConnectionError();

private:
    QString m_currentDataSource;
    Dialect m_dialect = Dialect::Other;
    std::shared_ptr<platform::odbc::Environment> m_environment;
    std::shared_ptr<platform::odbc::Connection> m_connection;
    std::vector<platform::odbc::TableInfo> m_tables;
};

} // namespace catalog
