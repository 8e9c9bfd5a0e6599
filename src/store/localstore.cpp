/*
 * Keeps data sources, table filters and saved query sets in a SQLite file through Qt's SQL module,
 * under a connection name unique to each LocalStore. open registers or reuses that connection,
 * copies a template into place when the file is missing and checks that four expected tables
 * exist; later calls use the connection without opening it, so they fail with an error while the
 * store is closed. Statements go through run, which binds values by position, and Qt errors become
 * platform::Error values. Writes over several rows use the Transaction guard, which rolls back
 * unless commit succeeded, and a query set is stored as one Queries row per slot plus ColumnInfo
 * rows tied by description and slot number.
 */
#include "store/localstore.h"

#include "platform/programplaces.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>

#include <algorithm>

namespace store {

using platform::Error;
using platform::Result;
using platform::Status;

namespace {

// SQLite result codes for the failures the program itself detects.
constexpr long kCantOpen = 14;
constexpr long kNotADatabase = 26;

// The driver's native code is used when it is numeric; when it is not, for example empty, the
// QSqlError type value becomes the number. The driver's message is preferred, else the combined
// text.
Error toError(const QSqlError& e) {
    bool ok = false;
    long number = e.nativeErrorCode().toLong(&ok);
    if (!ok)
        number = static_cast<long>(e.type());
    QString text = e.databaseText();
    if (text.isEmpty())
        text = e.text();
    return {number, text};
}

Error toError(const QSqlQuery& q) {
    return toError(q.lastError());
}

// Passing false returns the registered connection as it is, without trying to open it, so a closed
// store stays closed; an unknown name yields an invalid handle whose queries fail.
QSqlDatabase database(const QString& connection) {
    return QSqlDatabase::database(connection, false);
}

// Prepares and runs one statement with its values bound in order.
Result<QSqlQuery> run(const QString& connection, const QString& sql, const QVariantList& values = {}) {
    QSqlQuery q(database(connection));
    // Forward-only spares the driver from caching rows; callers only step on with next.
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        return toError(q);
    // Values bind to the '?' placeholders in list order, so each caller's list must follow the
    // placeholders in its sql.
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec())
        return toError(q);
    // On success the query sits before its first row.
    return q;
}

Status execute(const QString& connection, const QString& sql, const QVariantList& values = {}) {
    auto q = run(connection, sql, values);
    if (!q)
        return q.error();
    return platform::success();
}

Result<QStringList> firstColumn(const QString& connection, const QString& sql,
                                const QVariantList& values = {}) {
    auto q = run(connection, sql, values);
    if (!q)
        return q.error();
    QStringList result;
    // Each row's first column as text; no rows gives an empty list, not an error.
    while (q->next())
        result << q->value(0).toString();
    return result;
}

// An empty text as a value the NOT NULL text columns accept (a null QString binds as NULL).
QString text(const QString& value) {
    return value.isNull() ? QStringLiteral("") : value;
}

QString dateText(const QDateTime& moment) {
    // In UTC, so that the text sorts by moment across a change of clock or time zone;
    // milliseconds keep two sets saved within one second in the order they were saved.
    return moment.toUTC().toString(Qt::ISODateWithMs);
}

} // namespace

// Begins a transaction on the store's connection when made and rolls it back when destroyed unless
// commit succeeded, so any early return from a multi-step write discards every step. Copies are
// deleted because two of them would each roll back the same transaction.
class LocalStore::Transaction {
public:
    explicit Transaction(const QString& connection) : m_db(database(connection)) {
        m_open = m_db.transaction();
    }
    ~Transaction() {
        if (m_open)
            m_db.rollback();
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Checked right after construction; a failed begin leaves m_open false, so the destructor does
    // not roll back a transaction that never started.
    Status begun() const {
        if (!m_open)
            return toError(m_db.lastError());
        return platform::success();
    }
    Status commit() {
        if (!m_db.commit())
            return toError(m_db.lastError());
        // Cleared only after a successful commit; when commit fails the destructor still rolls
        // back.
        m_open = false;
        return platform::success();
    }

private:
    QSqlDatabase m_db;
    bool m_open = false;
};

LocalStore::LocalStore(QString filePath, QString templatePath)
    : m_path(std::move(filePath)), m_templatePath(std::move(templatePath)),
      m_connection(QStringLiteral("quorvex-store-") + QUuid::createUuid().toString(QUuid::WithoutBraces)) {}

LocalStore::~LocalStore() {
    // Closes the handle and then drops the name that open registered.
    close();
    QSqlDatabase::removeDatabase(m_connection);
}

Status LocalStore::createFile(const QString& schemaSql, const QString& filePath) {
    // An existing file is refused with the cannot-open code rather than opened and extended.
    if (QFileInfo::exists(filePath))
        return Error{kCantOpen, QStringLiteral("The file already exists: %1").arg(filePath)};
    // A throwaway connection of its own, so creating a file never disturbs the connection of an
    // open store.
    const QString connection = QStringLiteral("quorvex-create-") + QUuid::createUuid().toString();
    Status status = platform::success();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(filePath);
        if (!db.open()) {
            status = toError(db.lastError());
        } else {
            // The script is split on every ';' and lines starting with '--' are dropped. Example:
            // 'CREATE TABLE a(x);\n-- note\nCREATE TABLE b(y);\n' gives three pieces; the note is
            // removed from the second and the third, left blank, is skipped. The first failing
            // statement stops the run, and the statements already run stay in the file.
            for (const QString& statement : schemaSql.split(u';')) {
                QString sql;
                for (const QString& line : statement.split(u'\n'))
                    if (!line.trimmed().startsWith(QStringLiteral("--")))
                        sql += line + u'\n';
                if (sql.trimmed().isEmpty())
                    continue;
                QSqlQuery q(db);
                if (!q.exec(sql)) {
                    status = toError(q);
                    break;
                }
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return status;
}

Status LocalStore::open() {
    // Any earlier handle is closed first, so every failure below leaves the store closed.
    close();
    // A missing file is made from the template only when one is set; without a template it falls
    // to the error below.
    if (!m_templatePath.isEmpty() && !QFileInfo::exists(m_path)) {
        if (auto made = platform::makePrivateCopy(m_templatePath, m_path); !made)
            return Error{kCantOpen, QStringLiteral("Could not make the store '%1' from '%2': %3")
                                        .arg(m_path, m_templatePath, made.error().description)};
    }
    // isFile also rejects a directory; without this check SQLite would create a new empty file at
    // the path.
    if (!QFileInfo(m_path).isFile())
        return Error{kCantOpen, QStringLiteral("Could not find file '%1'.").arg(m_path)};
    // The name stays registered between opens, so a later open reuses it instead of adding it
    // again.
    QSqlDatabase db = QSqlDatabase::contains(m_connection)
                          ? QSqlDatabase::database(m_connection, false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(m_path);
    // m_busyTimeout is given in milliseconds and takes effect from this open on.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(m_busyTimeout.count()));
    if (!db.open())
        return toError(db.lastError());
    // Names are lowercased because sqlite_master keeps them in the case they were created with, so
    // the check below does not depend on that case.
    auto tables = firstColumn(m_connection,
                              QStringLiteral("SELECT lower(name) FROM sqlite_master WHERE type = 'table'"));
    if (!tables) {
        close();
        return tables.error();
    }
    // Other tables may exist; each of these four must, and the first one missing closes the handle
    // and is reported as not a store.
    for (const char* name : {"datasourcenames", "tablefilters", "queries", "columninfo"}) {
        if (!tables->contains(QLatin1String(name))) {
            close();
            return Error{kNotADatabase, QStringLiteral("'%1' is not a Quorvex store: table %2 is missing.")
                                            .arg(m_path, QLatin1String(name))};
        }
    }
    return platform::success();
}

// Closes and opens again, so the template copy and the table check run anew.
Status LocalStore::reopen() {
    return open();
}

void LocalStore::close() {
    // Only closes; the name stays registered for the next open and is removed in the destructor.
    if (QSqlDatabase::contains(m_connection))
        database(m_connection).close();
}

bool LocalStore::isOpen() const {
    return QSqlDatabase::contains(m_connection) && database(m_connection).isOpen();
}

void LocalStore::setBusyTimeout(std::chrono::milliseconds wait) {
    m_busyTimeout = wait;
    if (isOpen())
        QSqlQuery(database(m_connection)).exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(wait.count()));
}

// With several rows under one DSN the earliest inserted wins; no row is a success holding an empty
// optional.
Result<std::optional<DatasourceRow>> LocalStore::findDatasource(const QString& dsn) {
    auto q = run(m_connection,
                 QStringLiteral("SELECT DSN, Description, UserID FROM DatasourceNames WHERE DSN = ? "
                                "ORDER BY rowid LIMIT 1"),
                 {dsn});
    if (!q)
        return q.error();
    if (!q->next())
        return std::optional<DatasourceRow>{};
    return std::optional<DatasourceRow>(
        DatasourceRow{q->value(0).toString(), q->value(1).toString(), q->value(2).toString()});
}

Result<std::vector<DatasourceRow>> LocalStore::datasources() {
    // Sorted by DSN, with rows sharing a DSN in insertion order.
    auto q = run(m_connection,
                 QStringLiteral("SELECT DSN, Description, UserID FROM DatasourceNames ORDER BY DSN, rowid"));
    if (!q)
        return q.error();
    std::vector<DatasourceRow> rows;
    while (q->next())
        rows.push_back({q->value(0).toString(), q->value(1).toString(), q->value(2).toString()});
    return rows;
}

// The Password column is written as empty text here and in updateDatasource; these calls never
// store a password.
Status LocalStore::insertDatasource(const DatasourceRow& row) {
    return execute(m_connection,
                   QStringLiteral("INSERT INTO DatasourceNames (DSN, Description, UserID, Password) "
                                  "VALUES (?, ?, ?, '')"),
                   {text(row.dsn), text(row.description), text(row.userId)});
}

// Every row with this DSN is changed; with none the statement still succeeds and changes nothing.
Status LocalStore::updateDatasource(const DatasourceRow& row) {
    return execute(m_connection,
                   QStringLiteral("UPDATE DatasourceNames SET Description = ?, UserID = ?, Password = '' "
                                  "WHERE DSN = ?"),
                   {text(row.description), text(row.userId), text(row.dsn)});
}

// Removes every row with this DSN, not just one.
Status LocalStore::deleteDatasource(const QString& dsn) {
    return execute(m_connection, QStringLiteral("DELETE FROM DatasourceNames WHERE DSN = ?"), {dsn});
}

Result<QStringList> LocalStore::tableFilters(const QString& databaseName) {
    return firstColumn(m_connection,
                       QStringLiteral("SELECT TableFilter FROM TableFilters WHERE DatabaseName = ? "
                                      "ORDER BY rowid"),
                       {databaseName});
}

// No duplicate check: adding the same pair twice stores two rows.
Status LocalStore::insertTableFilter(const QString& databaseName, const QString& filter) {
    return execute(m_connection,
                   QStringLiteral("INSERT INTO TableFilters (DatabaseName, TableFilter) VALUES (?, ?)"),
                   {databaseName, filter});
}

// The subquery picks the earliest matching row, so one call removes exactly one copy of a
// duplicated filter, and nothing, still as a success, when no row matches.
Status LocalStore::deleteTableFilter(const QString& databaseName, const QString& filter) {
    return execute(m_connection,
                   QStringLiteral("DELETE FROM TableFilters WHERE rowid = (SELECT rowid FROM TableFilters "
                                  "WHERE DatabaseName = ? AND TableFilter = ? ORDER BY rowid LIMIT 1)"),
                   {databaseName, filter});
}

// True once any Queries row carries the description; a set saved with no slots has no rows and so
// reads as absent.
Result<bool> LocalStore::descriptionExists(const QString& description) {
    auto q = run(m_connection, QStringLiteral("SELECT 1 FROM Queries WHERE Description = ? LIMIT 1"),
                 {description});
    if (!q)
        return q.error();
    return q->next();
}

Status LocalStore::saveQuerySet(const QString& description, const QDateTime& moment,
                                const std::vector<QuerySlot>& querySlots) {
    // Any return before commit rolls the whole save back through the Transaction destructor, so a
    // failure leaves no partial set.
    Transaction transaction(m_connection);
    if (auto begun = transaction.begun(); !begun)
        return begun.error();
    const QString date = dateText(moment);
    // Both statements are prepared once and rebound for each row.
    QSqlQuery slotInsert(database(m_connection));
    QSqlQuery columnInsert(database(m_connection));
    if (!slotInsert.prepare(QStringLiteral(
            "INSERT INTO Queries (QueryDate, Description, QueryNumber, SQLQueryText, QueryResultGrid, "
            "NumberOfColumns, QueryExecutionTime) VALUES (?, ?, ?, ?, ?, ?, ?)")))
        return toError(slotInsert);
    if (!columnInsert.prepare(QStringLiteral(
            "INSERT INTO ColumnInfo (Description, QueryNumber, ColumnNumber, ColumnHeading, ColumnWidth) "
            "VALUES (?, ?, ?, ?, ?)")))
        return toError(columnInsert);
    // Slots are numbered 1, 2, ... in vector order; that number ties each Queries row to its
    // ColumnInfo rows.
    int number = 0;
    for (const QuerySlot& slot : querySlots) {
        ++number;
        const QVariantList values{date,
                                  text(description),
                                  number,
                                  text(slot.sqlText),
                                  text(slot.clipText),
                                  slot.columnCount,
                                  text(slot.executionTime)};
        // Binding by index overwrites the previous slot's values, since every placeholder is bound
        // again on each pass.
        for (int i = 0; i < values.size(); ++i)
            slotInsert.bindValue(i, values[i]);
        if (!slotInsert.exec())
            return toError(slotInsert);
        // One ColumnInfo row per counted column, numbered from 1; a heading or width the slot
        // lacks is stored as empty text or 0. Example: columnCount 3, headings {A, B}, widths
        // {100} give (1, A, 100), (2, B, 0), (3, '', 0).
        for (int c = 0; c < slot.columnCount; ++c) {
            columnInsert.bindValue(0, text(description));
            columnInsert.bindValue(1, number);
            columnInsert.bindValue(2, c + 1);
            columnInsert.bindValue(3, text(c < slot.headings.size() ? slot.headings[c] : QString()));
            columnInsert.bindValue(4, c < static_cast<int>(slot.widths.size()) ? slot.widths[c] : 0);
            if (!columnInsert.exec())
                return toError(columnInsert);
        }
    }
    // A failed commit returns its error and the destructor then rolls back.
    return transaction.commit();
}

Result<QStringList> LocalStore::setsByDescription() {
    // Alphabetical as people read it: letter case only breaks ties.
    return firstColumn(m_connection, QStringLiteral("SELECT Description FROM Queries GROUP BY Description "
                                                    "ORDER BY Description COLLATE NOCASE, Description"));
}

Result<QStringList> LocalStore::setsByDate() {
    // One entry per description. QueryDate holds UTC ISO text, so text order is time order; sets
    // with the same latest moment put the one with the later inserted row first.
    return firstColumn(m_connection, QStringLiteral("SELECT Description FROM Queries GROUP BY Description "
                                                    "ORDER BY max(QueryDate) DESC, max(rowid) DESC"));
}

Result<std::vector<QuerySlot>> LocalStore::loadQuerySet(const QString& description) {
    auto q = run(m_connection,
                 QStringLiteral("SELECT QueryNumber, SQLQueryText, QueryResultGrid, NumberOfColumns, "
                                "QueryExecutionTime FROM Queries WHERE Description = ? ORDER BY QueryNumber"),
                 {description});
    if (!q)
        return q.error();
    std::vector<QuerySlot> querySlots;
    // numbers[i] holds the QueryNumber of querySlots[i], which lets the column rows below find
    // their slot.
    std::vector<int> numbers;
    while (q->next()) {
        QuerySlot slot;
        numbers.push_back(q->value(0).toInt());
        slot.sqlText = q->value(1).toString();
        slot.clipText = q->value(2).toString();
        // A count beyond what a slot can describe comes only from a damaged or foreign file;
        // taken as it stands, it would have the grid make room for billions of cells.
        slot.columnCount = std::clamp(q->value(3).toInt(), 0, QuerySlot::kMaxColumns);
        slot.executionTime = q->value(4).toString();
        querySlots.push_back(std::move(slot));
    }
    // Column rows come sorted by slot, then column number, so each slot's headings and widths are
    // appended in column order.
    auto columns = run(m_connection,
                       QStringLiteral("SELECT QueryNumber, ColumnHeading, ColumnWidth FROM ColumnInfo "
                                      "WHERE Description = ? ORDER BY QueryNumber, ColumnNumber"),
                       {description});
    if (!columns)
        return columns.error();
    while (columns->next()) {
        const int number = columns->value(0).toInt();
        // Linear search for the slot with this number; column rows whose number matches no slot
        // are dropped, and the count per slot is not checked against its columnCount.
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            if (numbers[i] == number) {
                querySlots[i].headings << columns->value(1).toString();
                querySlots[i].widths.push_back(columns->value(2).toInt());
                break;
            }
        }
    }
    // An unknown description yields an empty vector, not an error.
    return querySlots;
}

Status LocalStore::deleteQuerySet(const QString& description) {
    // Both deletes share one transaction, so a failure in the second keeps the Queries rows too;
    // an unknown description succeeds and deletes nothing.
    Transaction transaction(m_connection);
    if (auto begun = transaction.begun(); !begun)
        return begun.error();
    if (auto s =
            execute(m_connection, QStringLiteral("DELETE FROM Queries WHERE Description = ?"), {description});
        !s)
        return s;
    if (auto s = execute(m_connection, QStringLiteral("DELETE FROM ColumnInfo WHERE Description = ?"),
                         {description});
        !s)
        return s;
    return transaction.commit();
}

} // namespace store
