#pragma once

#include "platform/result.h"
#include "store/datasourcerow.h"
#include "store/queryslot.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>
#include <vector>

namespace store {

// The program's own database file, "Quorvex.mdb" (an SQLite file), beside the executable or in
// the user's data folder.
// One method per statement the program issues; every value is bound as a parameter, so
// apostrophes, quotes and semicolons are plain data. Sets are saved and deleted inside one
// transaction each.
class LocalStore {
public:
    // With a template, a missing file is made from it for the user alone when it is opened (an
    // installed program's first start); without one a missing file is an error.
    explicit LocalStore(QString filePath, QString templatePath = {});
    ~LocalStore();
    LocalStore(const LocalStore&) = delete;
    LocalStore& operator=(const LocalStore&) = delete;

    // Writes a new store file from the schema script; fails if the file exists.
    static platform::Status createFile(const QString& schemaSql, const QString& filePath);

    // Opens the file; a missing file, or one without the four tables, is an error.
    platform::Status open();
    // Closes and opens again, as the windows that use the store do when they start.
    platform::Status reopen();
    void close();
    bool isOpen() const;
    // How long a statement waits for another program's lock on the file before it fails
    // with "database is locked"; from now on, and for every later open.
    void setBusyTimeout(std::chrono::milliseconds wait);
    const QString& filePath() const { return m_path; }

    // Log-on details per data source name.
    platform::Result<std::optional<DatasourceRow>> findDatasource(const QString& dsn);
    platform::Result<std::vector<DatasourceRow>> datasources();
    platform::Status insertDatasource(const DatasourceRow& row);
    platform::Status updateDatasource(const DatasourceRow& row);
    platform::Status deleteDatasource(const QString& dsn);

    // Table filters per data source name (as the data source list shows it).
    platform::Result<QStringList> tableFilters(const QString& databaseName);
    platform::Status insertTableFilter(const QString& databaseName, const QString& filter);
    // Deletes one row of that pair, so that a filter added twice stays once.
    platform::Status deleteTableFilter(const QString& databaseName, const QString& filter);

    // Saved query sets.
    platform::Result<bool> descriptionExists(const QString& description);
    // Writes every slot (numbered from 1) and its columns, all or nothing.
    platform::Status saveQuerySet(const QString& description, const QDateTime& moment,
                                  const std::vector<QuerySlot>& querySlots);
    platform::Result<QStringList> setsByDescription();
    platform::Result<QStringList> setsByDate();
    platform::Result<std::vector<QuerySlot>> loadQuerySet(const QString& description);
    // Removes the set's rows from both tables, or nothing.
    platform::Status deleteQuerySet(const QString& description);

private:
    class Transaction;
    QString m_path;
    QString m_templatePath;
    QString m_connection;
    std::chrono::milliseconds m_busyTimeout{2000};
};

} // namespace store
