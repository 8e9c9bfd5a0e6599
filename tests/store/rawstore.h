#pragma once

// A second connection on a store file, for tests that look at rows behind the program's back
// or plant faults in the file (triggers that fail, a table that goes away, a read-only file).

#include "support/readonlyfile.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QUuid>
#include <QVariant>

namespace testsupport {

class RawStore {
public:
    explicit RawStore(const QString& path)
        : m_name(QStringLiteral("raw-") + QUuid::createUuid().toString(QUuid::WithoutBraces)) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        db.open();
    }
    ~RawStore() {
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    RawStore(const RawStore&) = delete;
    RawStore& operator=(const RawStore&) = delete;

    // Runs a statement; the error text, empty on success.
    QString exec(const QString& sql, const QVariantList& values = {}) {
        QSqlQuery q(QSqlDatabase::database(m_name, false));
        q.prepare(sql);
        for (const QVariant& v : values)
            q.addBindValue(v);
        return q.exec() ? QString() : q.lastError().text();
    }

    // The first column of every row of a query.
    QVariantList column(const QString& sql, const QVariantList& values = {}) {
        QSqlQuery q(QSqlDatabase::database(m_name, false));
        q.prepare(sql);
        for (const QVariant& v : values)
            q.addBindValue(v);
        QVariantList result;
        if (q.exec())
            while (q.next())
                result << q.value(0);
        return result;
    }

    int count(const QString& sql, const QVariantList& values = {}) {
        const QVariantList rows = column(sql, values);
        return rows.isEmpty() ? -1 : rows.first().toInt();
    }

    // Rows of a set in both tables.
    int rowsOf(const QString& description) {
        return count(QStringLiteral("SELECT count(*) FROM Queries WHERE Description = ?"), {description}) +
               count(QStringLiteral("SELECT count(*) FROM ColumnInfo WHERE Description = ?"), {description});
    }

private:
    QString m_name;
};

} // namespace testsupport
