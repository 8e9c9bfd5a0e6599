#include "platform/odbc/catalogue.h"

#include "platform/odbc/connection.h"
#include "platform/odbc/statement.h"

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

OdbcResult<std::vector<TableInfo>> readTables(const std::shared_ptr<Connection>& connection) {
    auto statement = Statement::create(connection);
    if (!statement)
        return statement.error();
    Statement& s = statement.value();
    if (auto r = s.tables(); !r)
        return r.error();
    std::vector<TableInfo> tables;
    // Thousands of tables are no rarity: every row is read straight into its place.
    tables.reserve(256);
    for (;;) {
        auto more = s.fetch();
        if (!more)
            return more.error();
        if (!more.value())
            break;
        TableInfo& t = tables.emplace_back();
        const TableInfo* previous = tables.size() > 1 ? &tables[tables.size() - 2] : nullptr;
        static constexpr std::pair<int, QString TableInfo::*> kFields[] = {{kTableCat, &TableInfo::catalog},
                                                                           {kTableSchem, &TableInfo::schema},
                                                                           {kTableName, &TableInfo::name},
                                                                           {kTableType, &TableInfo::type}};
        for (const auto& [col, field] : kFields) {
            auto text = s.text(col);
            if (!text)
                return text.error();
            // A null stays a null QString, passed on as "not given". Catalogue, schema and
            // type repeat from row to row: an equal text shares the previous row's copy.
            if (!text.value())
                continue;
            if (previous && !(previous->*field).isNull() && previous->*field == *text.value())
                t.*field = previous->*field;
            else
                t.*field = std::move(*text.value());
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
        c.typeCode = int(type.value());
        c.size = size.value();
        c.nullable = int(nullable.value());
        columns.push_back(std::move(c));
    }
    return columns;
}

} // namespace platform::odbc
