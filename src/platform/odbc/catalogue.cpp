#include "platform/odbc/catalogue.h"

#include "platform/odbc/connection.h"
#include "platform/odbc/statement.h"

#include <QAnyStringView>
#include <QByteArrayView>
#include <QUtf8StringView>

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <array>
#include <memory>
#include <utility>

namespace platform::odbc {

namespace {

// Column positions (0-based) of the catalogue result sets.
enum TablesColumn { kTableCat = 0, kTableSchem = 1, kTableName = 2 };
enum ColumnsColumn {
    kColumnSchem = 1,
    kColumnTable = 2,
    kColumnName = 3,
    kDataType = 4,
    kColumnSize = 6,
    kNullable = 10
};

// A null text as a null QString, so that it can be passed on as "not given".
OdbcResult<QString> nullableText(Statement& s, int col) {
    auto t = s.text(col);
    if (!t)
        return t.error();
    return t.value() ? *t.value() : QString();
}

} // namespace

QString escapePattern(const QString& name, const QString& escape) {
    if (escape.isEmpty())
        return name;
    QString out;
    out.reserve(name.size());
    for (QChar c : name) {
        if (c == QLatin1Char('_') || c == QLatin1Char('%') || QString(c) == escape)
            out += escape;
        out += c;
    }
    return out;
}

namespace {

// The database the connection is in, as the driver names it (it knows it without asking
// the server); null when it names none.
QString currentCatalog(const Connection& connection) {
    SQLCHAR name[512] = {};
    SQLINTEGER length = 0;
    if (!SQL_SUCCEEDED(SQLGetConnectAttr(static_cast<SQLHDBC>(connection.handle()), SQL_ATTR_CURRENT_CATALOG,
                                         name, SQLINTEGER(sizeof name), &length)) ||
        length <= 0 || length >= SQLINTEGER(sizeof name))
        return {};
    return QString::fromUtf8(reinterpret_cast<const char*>(name), length);
}

// A statement standing before the first row of the table catalogue of one catalogue, or
// of every one the driver lists when catalog is null.
OdbcResult<Statement> tableCatalogue(const std::shared_ptr<Connection>& connection, const QString& catalog) {
    auto statement = Statement::create(connection);
    if (!statement)
        return statement.error();
    if (auto r = statement.value().tables(catalog); !r)
        return r.error();
    return statement;
}

// ODBC 2 knows no Unicode text types; a driver that reports them anyway (the MariaDB
// driver does, for every text column of a utf8mb4 table) is read as an ODBC 2 driver would
// answer, so that type names and generated code treat the column as text.
int asOdbc2TypeCode(int code) {
    switch (code) {
    case SQL_WCHAR:
        return SQL_CHAR;
    case SQL_WVARCHAR:
        return SQL_VARCHAR;
    case SQL_WLONGVARCHAR:
        return SQL_LONGVARCHAR;
    default:
        return code;
    }
}

// The columns of the table catalogue the program keeps, and where they go. The catalogue
// is read only where none was asked for: otherwise every row holds that one. Each column
// read costs the driver a conversion per row.
using TableField = QString TableInfo::*;
std::vector<std::pair<int, TableField>> keptColumns(const QString& catalog) {
    std::vector<std::pair<int, TableField>> columns{{kTableSchem, &TableInfo::schema},
                                                    {kTableName, &TableInfo::name}};
    if (catalog.isNull())
        columns.insert(columns.begin(), {kTableCat, &TableInfo::catalog});
    return columns;
}

// The table catalogue read value by value: slower, but for texts of any length.
OdbcResult<std::vector<TableInfo>> readTablesByValue(const std::shared_ptr<Connection>& connection,
                                                     const QString& catalog) {
    auto statement = tableCatalogue(connection, catalog);
    if (!statement)
        return statement.error();
    Statement& s = statement.value();
    std::vector<TableInfo> tables;
    for (;;) {
        auto more = s.fetch();
        if (!more)
            return more.error();
        if (!more.value())
            break;
        TableInfo& t = tables.emplace_back();
        t.catalog = catalog;
        for (auto [col, field] : keptColumns(catalog)) {
            auto text = nullableText(s, col);
            if (!text)
                return text.error();
            t.*field = std::move(text).value();
        }
    }
    return tables;
}

// One bound text column of the table catalogue: the driver writes each row's value here
// as part of the fetch, so a row costs one call instead of one per column.
struct BoundText {
    static constexpr SQLLEN kBytes = 1024;
    char bytes[kBytes];
    SQLLEN indicator = 0;

    bool truncated() const { return indicator == SQL_NO_TOTAL || indicator >= kBytes; }
    // A null stays a null QString, passed on as "not given". Catalogue and schema repeat
    // from row to row: an equal text shares the previous row's copy.
    void readInto(QString& field, const QString* previous) const {
        if (indicator == SQL_NULL_DATA)
            return;
        const QByteArrayView value(bytes, qsizetype(indicator));
        if (previous && !previous->isNull() && QAnyStringView::equal(*previous, QUtf8StringView(value)))
            field = *previous;
        else
            field = QString::fromUtf8(value);
    }
};

} // namespace

OdbcResult<std::vector<TableInfo>> readTables(const std::shared_ptr<Connection>& connection) {
    const QString catalog = currentCatalog(*connection);
    auto statement = tableCatalogue(connection, catalog);
    if (!statement)
        return statement.error();
    Statement& s = statement.value();
    // Thousands of tables are no rarity: the columns are bound once, and each row goes
    // straight from the driver's fetch into its place.
    const auto columns = keptColumns(catalog);
    auto bound = std::make_unique<std::array<BoundText, 3>>();
    const auto handle = static_cast<SQLHSTMT>(s.handle());
    for (std::size_t i = 0; i < columns.size(); ++i) {
        BoundText& b = (*bound)[i];
        if (!SQL_SUCCEEDED(SQLBindCol(handle, SQLUSMALLINT(columns[i].first + 1), SQL_C_CHAR, b.bytes,
                                      BoundText::kBytes, &b.indicator)))
            return readTablesByValue(connection, catalog);
    }
    std::vector<TableInfo> tables;
    // Drivers that know the number of rows in advance say so; the others report -1.
    SQLLEN rows = -1;
    SQLRowCount(handle, &rows);
    tables.reserve(std::size_t(std::clamp<SQLLEN>(rows, 256, 10'000'000)));
    for (;;) {
        auto more = s.fetch();
        if (!more)
            return more.error();
        if (!more.value())
            break;
        TableInfo& t = tables.emplace_back();
        t.catalog = catalog;
        const TableInfo* previous = tables.size() > 1 ? &tables[tables.size() - 2] : nullptr;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const BoundText& b = (*bound)[i];
            // A name longer than the buffer: read the whole catalogue again, value by value.
            if (b.indicator != SQL_NULL_DATA && b.truncated())
                return readTablesByValue(connection, catalog);
            const TableField field = columns[i].second;
            b.readInto(t.*field, previous ? &(previous->*field) : nullptr);
        }
    }
    return tables;
}

OdbcResult<std::vector<ColumnInfo>> readColumns(const std::shared_ptr<Connection>& connection,
                                                const TableInfo& table) {
    auto statement = Statement::create(connection);
    if (!statement)
        return statement.error();
    Statement& s = statement.value();
    const QString& escape = connection->searchPatternEscape();
    const QString schemaPattern = table.schema.isNull() ? QString() : escapePattern(table.schema, escape);
    if (auto r = s.columns(table.catalog, schemaPattern, escapePattern(table.name, escape)); !r)
        return r.error();
    std::vector<ColumnInfo> columns;
    for (;;) {
        auto more = s.fetch();
        if (!more)
            return more.error();
        if (!more.value())
            break;
        auto schema = nullableText(s, kColumnSchem);
        auto tableName = schema ? nullableText(s, kColumnTable) : schema;
        if (!tableName)
            return tableName.error();
        // A driver without an escape character may match more than the one table.
        if (tableName.value() != table.name || (!table.schema.isNull() && schema.value() != table.schema))
            continue;
        ColumnInfo c;
        auto name = nullableText(s, kColumnName);
        auto type = name ? s.integer(kDataType) : OdbcResult<long long>(name.error());
        auto size = type ? s.integer(kColumnSize) : type;
        auto nullable = size ? s.integer(kNullable, 2) : size;
        if (!nullable)
            return nullable.error();
        c.name = name.value();
        c.typeCode = asOdbc2TypeCode(int(type.value()));
        c.size = size.value();
        c.nullable = int(nullable.value());
        columns.push_back(std::move(c));
    }
    return columns;
}

} // namespace platform::odbc
