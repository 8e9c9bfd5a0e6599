/*
 * Builds store files from the schema file named at build time, and runs SQL on them beside the
 * program's own connection. runOnStoreFile opens a SQLite connection with a unique name and runs
 * statements until the first failure, then throws with that statement and its error. failChanges
 * builds on it, adding triggers that abort chosen kinds of change.
 */
#include "support/teststore.h"

#include "store/localstore.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <stdexcept>

namespace testsupport {

QString schemaSql() {
    QFile file(QStringLiteral(QUORVEX_SCHEMA_FILE));
    // A schema that cannot be read throws instead of yielding an empty schema.
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the store schema");
    return QString::fromUtf8(file.readAll());
}

// m_dir is declared before m_path, so the temporary folder exists before filePath is asked for the
// file's path.
TestStoreFile::TestStoreFile() : m_path(m_dir.filePath(QStringLiteral("Quorvex.mdb"))) {
    if (!m_dir.isValid())
        throw std::runtime_error("cannot make a temporary folder");
    if (auto created = store::LocalStore::createFile(schemaSql(), m_path); !created)
        throw std::runtime_error(created.error().description.toStdString());
}

void runOnStoreFile(const QString& path, const QStringList& statements) {
    // A fresh name per call, so this connection never reuses or replaces one the program or an
    // earlier call opened.
    const QString connection = QStringLiteral("test-side-") + QUuid::createUuid().toString();
    QString failure;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        if (!db.open())
            failure = db.lastError().text();
        for (const QString& sql : statements) {
            QSqlQuery q(db);
            // Once a failure is recorded (including a failed open), later statements are skipped
            // and the first error is the one thrown.
            if (failure.isEmpty() && !q.exec(sql))
                failure = sql + QStringLiteral(": ") + q.lastError().text();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    if (!failure.isEmpty())
        throw std::runtime_error(failure.toStdString());
}

void failChanges(const QString& path, const QString& table, const QStringList& kinds,
                 const QString& message) {
    QStringList statements;
    for (const QString& kind : kinds)
        statements << QStringLiteral(
                          "CREATE TRIGGER fail_%1_%2 BEFORE %2 ON %1 BEGIN SELECT RAISE(ABORT, '%3'); END")
                          .arg(table, kind, message);
    runOnStoreFile(path, statements);
}

} // namespace testsupport
