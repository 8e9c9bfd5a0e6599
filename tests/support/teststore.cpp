#include "support/teststore.h"

#include "store/localstore.h"

#include <QFile>
#include <stdexcept>

namespace testsupport {

QString schemaSql() {
    QFile file(QStringLiteral(QUORVEX_SCHEMA_FILE));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the store schema");
    return QString::fromUtf8(file.readAll());
}

TestStoreFile::TestStoreFile() : m_path(m_dir.filePath(QStringLiteral("Quorvex.mdb"))) {
    if (!m_dir.isValid())
        throw std::runtime_error("cannot make a temporary folder");
    if (auto created = store::LocalStore::createFile(schemaSql(), m_path); !created)
        throw std::runtime_error(created.error().description.toStdString());
}

} // namespace testsupport
