#pragma once

#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// A new, empty store file in a temporary folder that goes away with the object.
class TestStoreFile {
public:
    TestStoreFile();
    const QString& path() const { return m_path; }
    QString folder() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QString m_path;
};

QString schemaSql();

// Runs statements on the store file through a connection of its own, beside the program's.
void runOnStoreFile(const QString& path, const QStringList& statements);

// Makes the given kinds of change ("INSERT", "UPDATE", "DELETE") on the table fail with the
// message, as a store that cannot write would.
void failChanges(const QString& path, const QString& table, const QStringList& kinds, const QString& message);

} // namespace testsupport
