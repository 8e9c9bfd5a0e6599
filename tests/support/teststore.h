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

} // namespace testsupport
