/*
 * Checks that codegen::gridCsv writes a GridModel as RFC 4180 text by reading the output back with
 * a strict parser of its own and comparing record by record. Grids are filled either the way a
 * query result is shown, through showQueryRows, or by writing heading and row texts straight into
 * cells. Each case fixes which rows reach the file, including empty rows below the data and a
 * placeholder row under blank headings. A second test pins the exact characters, showing which
 * fields get quoted.
 */
#include "codegen/gridcsv.h"
#include "exec/gridmodel.h"
#include "exec/resultdisplay.h"

#include <QTest>

using Records = QList<QStringList>;

namespace {

// A CSV reader of the test's own, strict about RFC 4180: every record ends with CR LF, a
// quoted field ends at a quote that is not doubled and is followed by a comma or the end
// of the record. Fails the test on anything else.
Records readCsv(const QString& csv) {
    Records records;
    QStringList record;
    QString field;
    qsizetype i = 0;
    const qsizetype n = csv.size();
    // Records the failure with the offset reached and gives back an empty list, which the caller
    // returns at once.
    auto fail = [&](const char* what) {
        QTest::qFail(qPrintable(QStringLiteral("%1 at %2").arg(QLatin1String(what)).arg(i)), __FILE__,
                     __LINE__);
        return Records{};
    };
    while (i < n) {
        // Quoted field: the opening quote is skipped, a doubled quote adds one quote to the field,
        // and a single quote ends it; for example "say ""x""" reads as say "x".
        if (csv[i] == u'"') {
            for (++i;; ++i) {
                if (i >= n)
                    return fail("unclosed quote");
                if (csv[i] == u'"') {
                    if (i + 1 < n && csv[i + 1] == u'"')
                        ++i;
                    else
                        break;
                }
                field += csv[i];
            }
            // Steps past the closing quote, so i rests on the comma or CR that must follow.
            ++i;
        } else {
            // Unquoted field: it runs to the next comma, CR or LF. A lone CR or LF therefore ends
            // it and then fails the CR LF check below.
            while (i < n && csv[i] != u',' && csv[i] != u'\r' && csv[i] != u'\n') {
                if (csv[i] == u'"')
                    return fail("quote inside an unquoted field");
                field += csv[i++];
            }
        }
        // Every field is pushed, even an empty one, so a,CR LF gives the record {a, empty}.
        record << std::exchange(field, QString());
        if (i < n && csv[i] == u',') {
            ++i;
            continue;
        }
        // Anything but CR LF after a field fails, including stray text after a closing quote and a
        // last record with no CR LF before the end of input.
        if (csv.mid(i, 2) != QLatin1String("\r\n"))
            return fail("record not ended by CR LF");
        i += 2;
        records << std::exchange(record, QStringList());
    }
    return records;
}

// Gives 100 per character; showQueryRows takes it as its measure of each text.
int measure(const QString& text) {
    return int(text.size()) * 100;
}

} // namespace

class TestGridCsv : public QObject {
    Q_OBJECT
private slots:
    void gridReadsBackCellByCell_data();
    void gridReadsBackCellByCell();
    void fieldsAreQuotedOnlyWhenTheyMustBe();
};

void TestGridCsv::gridReadsBackCellByCell_data() {
    // A query's outcome shown as Execute SQL shows it, or cells written as a query slot or
    // Get Fields writes them; then the records the file must hold.
    QTest::addColumn<bool>("asResult");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<Records>("rows");
    QTest::addColumn<Records>("records");
    // These fields force quoting: a comma, embedded quotes, and non-Latin text that includes a
    // character outside the Basic Multilingual Plane.
    const QStringList odd{QStringLiteral("Smith, John"), QStringLiteral("said \"hi\""),
                          QStringLiteral("名前 😀")};
    // All three line break forms must come back unchanged inside their fields.
    const QStringList breaks{QStringLiteral("two\r\nlines"), QStringLiteral("lf\nonly"),
                             QStringLiteral("cr\ronly")};
    // A null cell reads back as an empty field, which compares equal to QString(); the single
    // blank must survive as a blank.
    const QStringList blanks{QString(), QStringLiteral(" "), QString()};
    const QStringList heads{QStringLiteral("Name"), QStringLiteral("Note, long"), QStringLiteral("Größe")};

    QTest::newRow("commas, quotes, line breaks, unicode, empty cells")
        << true << heads << Records{odd, breaks, blanks} << Records{heads, odd, breaks, blanks};
    QTest::newRow("short result: the rows below it are not written")
        << true << QStringList{QStringLiteral("id")} << Records{{QStringLiteral("1")}, {QStringLiteral("2")}}
        << Records{{QStringLiteral("id")}, {QStringLiteral("1")}, {QStringLiteral("2")}};
    QTest::newRow("a result ending in rows of nulls keeps them")
        << true << QStringList{QStringLiteral("email"), QStringLiteral("phone")}
        << Records{{QStringLiteral("a@b"), QString()}, {QString(), QString()}, {QString(), QString()}}
        << Records{{QStringLiteral("email"), QStringLiteral("phone")},
                   {QStringLiteral("a@b"), QString()},
                   {QString(), QString()},
                   {QString(), QString()}};
    QTest::newRow("100 rows") << true << QStringList{QStringLiteral("n")}
                              << Records(100, QStringList{QStringLiteral("x")})
                              << Records{QStringList{QStringLiteral("n")}} +
                                     Records(100, QStringList{QStringLiteral("x")});
    // With no rows, the file holds one record of kStartColumns empty fields rather than the column
    // name, so the id heading does not survive an empty result.
    QTest::newRow("no records: the header row alone")
        << true << QStringList{QStringLiteral("id")} << Records{}
        << Records{QStringList(exec::GridModel::kStartColumns, QString())};
    // A first cell of 0 Records under headings that are all empty is dropped, leaving only the
    // empty heading record; the next case shows the same text under a real heading is kept as
    // data.
    QTest::newRow("no records brought back by a query slot")
        << false << QStringList{QString(), QString()} << Records{{QStringLiteral("0 Records"), QString()}}
        << Records{{QString(), QString()}};
    QTest::newRow("a value 0 Records under a heading is data")
        << false << QStringList{QStringLiteral("state")} << Records{{QStringLiteral("0 Records")}}
        << Records{{QStringLiteral("state")}, {QStringLiteral("0 Records")}};
    // Rows are trimmed only below the last cell with text; a blank row between filled rows stays.
    QTest::newRow("cells: empty rows inside are kept, below the last text not")
        << false << QStringList{QStringLiteral("a"), QStringLiteral("b")}
        << Records{{QStringLiteral("1"), QString()}, {QString(), QString()}, {QString(), QStringLiteral("3")}}
        << Records{{QStringLiteral("a"), QStringLiteral("b")},
                   {QStringLiteral("1"), QString()},
                   {QString(), QString()},
                   {QString(), QStringLiteral("3")}};
}

void TestGridCsv::gridReadsBackCellByCell() {
    QFETCH(bool, asResult);
    QFETCH(QStringList, columns);
    QFETCH(Records, rows);
    QFETCH(Records, records);
    exec::GridModel grid;
    // What the grid held before must not leak into the file.
    grid.setRowTexts(50, std::vector<QString>(9, QStringLiteral("old")));
    // If clear left the nine columns or row 50 behind, the narrow cases would gain extra fields
    // and the cell cases an extra record.
    grid.clear();
    if (asResult) {
        exec::showQueryRows(grid, {columns, std::vector<QStringList>(rows.begin(), rows.end())},
                            QStringLiteral("SELECT"), measure);
    } else {
        // In cell mode the headings go in row 0 and data starts at row 1, so data row r lands in
        // grid row r + 1.
        grid.setCols(int(columns.size()));
        grid.setRowTexts(0, {columns.begin(), columns.end()});
        for (int r = 0; r < rows.size(); ++r)
            grid.setRowTexts(r + 1, {rows[r].begin(), rows[r].end()});
    }
    const Records read = readCsv(codegen::gridCsv(grid));
    // Checking the count first and then each record makes a failure name the record that differs
    // instead of dumping both lists.
    QCOMPARE(read.size(), records.size());
    for (int r = 0; r < records.size(); ++r)
        QCOMPARE(read[r], records[r]);
}

// Only a comma, a quote or a line break forces quotes. Leading and trailing blanks are written
// bare, inner quotes are doubled, and the record ends with CR LF.
void TestGridCsv::fieldsAreQuotedOnlyWhenTheyMustBe() {
    exec::GridModel grid;
    grid.setCols(5);
    grid.setRowTexts(0, {QStringLiteral("plain"), QStringLiteral("a,b"), QStringLiteral("say \"x\""),
                         QStringLiteral("x\ny"), QStringLiteral(" spaced ")});
    QCOMPARE(codegen::gridCsv(grid), QStringLiteral("plain,\"a,b\",\"say \"\"x\"\"\",\"x\ny\", spaced \r\n"));
    // With no columns the output is empty, without even a line ending.
    grid.setCols(0);
    QCOMPARE(codegen::gridCsv(grid), QString());
}

QTEST_GUILESS_MAIN(TestGridCsv)
#include "tst_gridcsv.moc"
