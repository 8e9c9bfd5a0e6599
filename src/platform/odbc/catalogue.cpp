#include "platform/odbc/catalogue.h"

#include "platform/odbc/connection.h"
#include "platform/odbc/statement.h"

#include <QAnyStringView>
#include <QByteArrayView>
#include <QUtf8StringView>

#include <sql.h>
#include <sqlext.h>

#include <array>
#include <memory>
#include <utility>

namespace platform::odbc {

namespace {

// Column positions (0-based) of the catalogue result sets.
enum TablesColumn { kTableCat = 0, kTableSchem = 1, kTableName = 2, kTableType = 3 };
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

// A statement standing before the first row of the table catalogue.
OdbcResult<Statement> tableCatalogue(const std::shared_ptr<Connection>& connection) {
    auto statement = Statement::create(connection);
    if (!statement)
        return statement.error();
    if (auto r = statement.value().tables(currentCatalog(*connection)); !r)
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

// The table catalogue read value by value: slower, but for texts of any length.
OdbcResult<std::vector<TableInfo>> readTablesByValue(const std::shared_ptr<Connection>& connection) {
    auto statement = tableCatalogue(connection);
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
        for (auto [col, field] : {std::pair{kTableCat, &t.catalog}, std::pair{kTableSchem, &t.schema},
                                  std::pair{kTableName, &t.name}, std::pair{kTableType, &t.type}}) {
            auto text = nullableText(s, col);
            if (!text)
                return text.error();
            *field = std::move(text).value();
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
    // A null stays a null QString, passed on as "not given". Catalogue, schema and type
    // repeat from row to row: an equal text shares the previous row's copy.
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
    auto statement = tableCatalogue(connection);
    if (!statement)
        return statement.error();
    Statement& s = statement.value();
    // Thousands of tables are no rarity: the four columns are bound once, and each row
    // goes straight from the driver's fetch into its place.
    auto bound = std::make_unique<std::array<BoundText, 4>>();
    static constexpr std::array<QString TableInfo::*, 4> kFields{&TableInfo::catalog, &TableInfo::schema,
                                                                 &TableInfo::name, &TableInfo::type};
    const auto handle = static_cast<SQLHSTMT>(s.handle());
    for (int col = 0; col < 4; ++col) {
        BoundText& b = (*bound)[std::size_t(col)];
        if (!SQL_SUCCEEDED(SQLBindCol(handle, SQLUSMALLINT(col + 1), SQL_C_CHAR, b.bytes, BoundText::kBytes,
                                      &b.indicator)))
            return readTablesByValue(connection);
    }
    std::vector<TableInfo> tables;
    tables.reserve(256);
    for (;;) {
        auto more = s.fetch();
        if (!more)
            return more.error();
        if (!more.value())
            break;
        TableInfo& t = tables.emplace_back();
        const TableInfo* previous = tables.size() > 1 ? &tables[tables.size() - 2] : nullptr;
        for (std::size_t col = 0; col < 4; ++col) {
            const BoundText& b = (*bound)[col];
            // A name longer than the buffer: read the whole catalogue again, value by value.
            if (b.indicator != SQL_NULL_DATA && b.truncated())
                return readTablesByValue(connection);
            b.readInto(t.*kFields[col], previous ? &(previous->*kFields[col]) : nullptr);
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
