#pragma once

// A second connection on a store file, for tests that look at rows behind the program's back
// or plant faults in the file (triggers that fail, a table that goes away, a read-only file).

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QUuid>
#include <QVariant>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// Makes a file unwritable while it lives. Permission bits do not stop root, so for root the
// file is also marked immutable. ok() is false when that cannot be done here.
class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const QString& path) : m_path(path.toLocal8Bit()) {
        ::chmod(m_path.constData(), 0444);
        if (::geteuid() != 0) {
            m_ok = true;
            return;
        }
        m_ok = setImmutable(true);
        m_immutable = m_ok;
    }
    ~ReadOnlyFile() {
        if (m_immutable)
            setImmutable(false);
        ::chmod(m_path.constData(), 0644);
    }
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    bool ok() const { return m_ok; }

private:
    bool setImmutable(bool on) {
        const int fd = ::open(m_path.constData(), O_RDONLY);
        if (fd < 0)
            return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return done;
    }

    QByteArray m_path;
    bool m_ok = false;
    bool m_immutable = false;
};

} // namespace testsupport
