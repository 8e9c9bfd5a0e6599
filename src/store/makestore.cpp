// Build tool: writes an empty store file from the schema script.
#include "store/localstore.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

// Exit codes: 2 for a wrong argument count, 1 when the schema cannot be read or the store cannot
// be created, 0 once the file is written.
int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    if (argc != 3) {
        QTextStream(stderr) << "usage: quorvex_makestore <schema.sql> <store file>\n";
        return 2;
    }
    QFile schema(QString::fromLocal8Bit(argv[1]));
    if (!schema.open(QIODevice::ReadOnly)) {
        QTextStream(stderr) << "cannot read " << schema.fileName() << '\n';
        return 1;
    }
    // The schema text is taken as UTF-8, while both paths come in the local 8-bit encoding.
    const auto status =
        store::LocalStore::createFile(QString::fromUtf8(schema.readAll()), QString::fromLocal8Bit(argv[2]));
    if (!status) {
        QTextStream(stderr) << status.error().description << '\n';
        return 1;
    }
    return 0;
}
