/*
 * Turns fetched column information into the table description in the grid and into field list
 * texts. On the Oracle path the fields come from a catalogue query whose result lands in the grid,
 * and oracleFieldNames reads them back. Type names come from a fixed table with one name per
 * dialect.
 */
#include "catalog/fieldlist.h"

#include "exec/gridmodel.h"

#include <array>
#include <utility>

namespace catalog {

namespace {

// One row of the type-name table: a code with its name under the Access dialect and under the
// other non-Oracle dialects; an empty name shows as an empty type.
struct TypeNames {
    int code;
    const char* access;
    const char* other;
};

constexpr std::array kTypeNames{
    TypeNames{-6, "", "tinyint"},
    TypeNames{-4, "", "image"},
    TypeNames{-1, "", "text"},
    TypeNames{1, "Boolean", "char"},
    TypeNames{2, "Byte", "Byte"},
    TypeNames{3, "Int", "smallmoney"},
    TypeNames{4, "Long", "int"},
    TypeNames{5, "Currency", "smallint"},
    TypeNames{6, "Single", "single"},
    TypeNames{7, "Double", "double"},
    TypeNames{8, "datetime", "datetime"},
    TypeNames{11, "LongBinary", "smalldatetime"},
    TypeNames{12, "Text", "varchar"},
};

// Blanks only, as the field list has always trimmed them; tabs and other white space
// belong to the name.
QString trimBlanks(const QString& text) {
    // Example: "  a b\t " becomes "a b\t"; the tab stops the trim at the end.
    qsizetype begin = 0, end = text.size();
    while (begin < end && text[begin] == QLatin1Char(' '))
        ++begin;
    while (end > begin && text[end - 1] == QLatin1Char(' '))
        --end;
    return text.mid(begin, end - begin);
}

} // namespace

QString typeName(Dialect dialect, int typeCode) {
    if (dialect == Dialect::Oracle)
        return {};
    for (const TypeNames& t : kTypeNames)
        if (t.code == typeCode)
            return QString::fromLatin1(dialect == Dialect::Access ? t.access : t.other);
    return {};
}

QString fieldListText(const QString& name, NameCase nameCase) {
    const QString text = applyNameCase(trimBlanks(name), nameCase);
    // Brackets are added after trimming and casing: " my field " in Upper becomes "[MY FIELD]".
    return text.contains(QLatin1Char(' ')) ? QLatin1Char('[') + text + QLatin1Char(']') : text;
}

QString oracleCatalogQuery(const QString& tableText) {
    QString literal = tableText.toUpper();
    // Doubling apostrophes keeps the table text inside one SQL literal: it's becomes 'IT''S'.
    literal.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QStringLiteral("SELECT column_name, data_type, data_length, nullable \r\n"
                          "FROM all_tab_columns \r\n"
                          "WHERE table_name = '") +
           literal + QLatin1Char('\'');
}

QStringList describeTable(exec::GridModel& grid, const std::vector<platform::odbc::ColumnInfo>& columns,
                          Dialect dialect, NameCase nameCase) {
    static const std::array<std::pair<const char*, int>, 4> kHeader{
        {{"Field Name", 3000}, {"Type", 1500}, {"Length", 1500}, {"Null Status", 1500}}};
    // The column count and widths are set before the heading row is written; widths are in the
    // grid model's units, which the view converts to pixels.
    grid.setCols(int(kHeader.size()));
    std::vector<QString> header;
    for (int c = 0; c < int(kHeader.size()); ++c) {
        header.push_back(QString::fromLatin1(kHeader[c].first));
        grid.setColumnWidth(c, kHeader[c].second);
    }
    grid.setRowTexts(0, header);

    QStringList listTexts;
    for (std::size_t p = 0; p < columns.size(); ++p) {
        const platform::odbc::ColumnInfo& column = columns[p];
        listTexts << fieldListText(column.name, nameCase);
        const int row = int(p) + 1;
        // Rows past the grid's row count are skipped, but every field still gets a list text, so
        // the list can be longer than the description.
        if (row < grid.rows())
            grid.setRowTexts(row,
                             {column.name, typeName(dialect, column.typeCode), QString::number(column.size),
                              column.requiresValue() ? QStringLiteral("Not Null") : QStringLiteral("Null")});
    }
    return listTexts;
}

QStringList oracleFieldNames(const exec::GridModel& grid, NameCase nameCase) {
    QStringList names;
    for (int r = 1; r < grid.rows(); ++r) {
        const QString text = grid.text(r, 0);
        // The scan stops at the first empty cell or at the text a query with no rows leaves in the
        // first data row.
        if (text.isEmpty() || text == QLatin1StringView("0 Records"))
            break;
        names << applyNameCase(text, nameCase);
    }
    return names;
}

} // namespace catalog
