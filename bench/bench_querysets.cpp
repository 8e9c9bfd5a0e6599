// Saving and loading a full query set (100 slots of 20 columns by 100 rows of 12-character
// cells), and what one transaction per save gains over a commit per statement.
#include "app/queryset.h"
#include "exec/gridmodel.h"
#include "store/localstore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

// Five repeats give five save times and five load times. Each figure printed is the median, which
// is the third of the five once they are sorted.
constexpr int kSlots = 100;
constexpr int kColumns = 20;
constexpr int kRows = 100;
constexpr int kRepeats = 5;

// Slot n gets its own SQL text and cells that carry their slot, row and column with zeros in
// front. For example, slot 7, row 42, column 3 gives "s007r042c03".
std::vector<store::QuerySlot> fullSet() {
    std::vector<store::QuerySlot> set;
    for (int n = 1; n <= kSlots; ++n) {
        store::QuerySlot slot;
        slot.sqlText = QStringLiteral("SELECT * FROM Orders WHERE OrderNumber > %1").arg(n);
        slot.columnCount = kColumns;
        slot.executionTime = QStringLiteral("00:00:01");
        QStringList rows;
        for (int r = 0; r < kRows; ++r) {
            QStringList cells;
            for (int c = 0; c < kColumns; ++c)
                cells << QStringLiteral("s%1r%2c%3")
                             .arg(n, 3, 10, QChar(u'0'))
                             .arg(r, 3, 10, QChar(u'0'))
                             .arg(c, 2, 10, QChar(u'0'));
            // The cells of a row are joined with tabs, and the rows are joined with carriage
            // returns into the slot's clipText.
            rows << cells.join(QChar(9));
        }
        slot.clipText = rows.join(QChar(13));
        for (int c = 0; c < kColumns; ++c) {
            // The statement-by-statement save reads headings[c] and widths[c] for every c below
            // columnCount, so both lists get exactly kColumns entries.
            slot.widths.push_back(1200);
            slot.headings << QStringLiteral("Column %1").arg(c);
        }
        set.push_back(std::move(slot));
    }
    return set;
}

QString schema() {
    // The whole schema file named by the build is read as UTF-8. The text is handed to createFile
    // for each new store file.
    QFile file(QStringLiteral(QUORVEX_SCHEMA_FILE));
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

// A step that returns false ends the whole process with status 1, so no figure is ever printed
// from a failed save or load.
double seconds(const std::function<bool()>& work) {
    QElapsedTimer timer;
    timer.start();
    if (!work()) {
        std::fprintf(stderr, "benchmark step failed\n");
        std::exit(1);
    }
    return static_cast<double>(timer.nsecsElapsed()) / 1e9;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The same rows written the way a save without a transaction writes them: every statement
// is its own commit.
bool saveStatementByStatement(const QString& path, const QString& description,
                              const std::vector<store::QuerySlot>& set) {
    // The connection and its queries live in the inner block so that they are gone before
    // removeDatabase(name). Qt wants no handles on a connection when it is removed.
    const QString name = QStringLiteral("autocommit");
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        ok = db.open();
        QSqlQuery slotInsert(db);
        QSqlQuery columnInsert(db);
        // Both statements are prepared once and then rebound for every row, so the timing compares
        // commits and not parsing.
        ok =
            ok &&
            slotInsert.prepare(QStringLiteral(
                "INSERT INTO Queries (QueryDate, Description, QueryNumber, SQLQueryText, QueryResultGrid, "
                "NumberOfColumns, QueryExecutionTime) VALUES (?, ?, ?, ?, ?, ?, ?)")) &&
            columnInsert.prepare(QStringLiteral(
                "INSERT INTO ColumnInfo (Description, QueryNumber, ColumnNumber, ColumnHeading, ColumnWidth) "
                "VALUES (?, ?, ?, ?, ?)"));
        // One timestamp is shared by every slot of the set.
        const QString moment = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
        // Query numbers start at 1, and the first failed insert stops both loops. That is 100 slot
        // rows plus 100 × 20 column rows, so 2,100 statements, each committed alone.
        for (int n = 1; ok && n <= static_cast<int>(set.size()); ++n) {
            const store::QuerySlot& slot = set[static_cast<std::size_t>(n - 1)];
            const QVariantList values{moment,           description,       n, slot.sqlText, slot.clipText,
                                      slot.columnCount, slot.executionTime};
            for (int i = 0; i < values.size(); ++i)
                slotInsert.bindValue(i, values[i]);
            ok = slotInsert.exec();
            // Column numbers stored are 1-based (c + 1), while the heading and width lists are
            // indexed from 0.
            for (int c = 0; ok && c < slot.columnCount; ++c) {
                const QVariantList column{description, n, c + 1, slot.headings[c], slot.widths[c]};
                for (int i = 0; i < column.size(); ++i)
                    columnInsert.bindValue(i, column[i]);
                ok = columnInsert.exec();
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const std::vector<store::QuerySlot> set = fullSet();
    QTemporaryDir dir;
    const QString schemaSql = schema();

    std::vector<double> saves;
    std::vector<double> loads;
    for (int i = 0; i < kRepeats; ++i) {
        // Each repeat saves into its own new file, program0.mdb to program4.mdb, so every timed
        // save starts from an empty store.
        const QString path = dir.filePath(QStringLiteral("program%1.mdb").arg(i));
        if (!store::LocalStore::createFile(schemaSql, path))
            return 1;
        store::LocalStore localStore(path);
        const QString description = QStringLiteral("full set");
        // The timed save also covers reopening the store and checking that the description is not
        // there yet.
        saves.push_back(seconds([&] {
            return localStore.reopen() && !localStore.descriptionExists(description).value() &&
                   localStore.saveQuerySet(description, QDateTime::currentDateTime(), set);
        }));
        // The grid and screen are built outside the timer. The load counts only as done once the
        // grid shows all 20 columns.
        exec::GridModel grid;
        app::QueryScreen screen{QString(), QString(), grid};
        app::QuerySet querySet;
        loads.push_back(seconds([&] {
            auto loaded = localStore.loadQuerySet(description);
            if (!loaded || loaded->size() != set.size())
                return false;
            querySet.load(*loaded, screen);
            return grid.cols() == kColumns;
        }));
    }

    // The commit-per-statement save is timed once, into a file of its own.
    const QString slowPath = dir.filePath(QStringLiteral("autocommit.mdb"));
    if (!store::LocalStore::createFile(schemaSql, slowPath))
        return 1;
    const double statementByStatement =
        seconds([&] { return saveStatementByStatement(slowPath, QStringLiteral("full set"), set); });

    const double save = median(saves);
    QTextStream out(stdout);
    out << "BENCH save_full_set_s " << QString::number(save, 'f', 4) << " s\n";
    out << "BENCH load_full_set_s " << QString::number(median(loads), 'f', 4) << " s\n";
    // The ratio is the single commit-per-statement time over the median transactional save. For
    // example, 2.0 s against 0.1 s prints 20.0 x.
    out << "BENCH save_txn_speedup_ratio " << QString::number(statementByStatement / save, 'f', 1) << " x\n";
    return 0;
}
