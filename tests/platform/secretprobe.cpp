// Child process of the secret store tests: writes, reads and removes one password with the
// environment it was started with, and prints what each call returned, one line each:
// "<call> ok [<password read>]" or "<call> error <number> <description>".
#include "platform/secretstore.h"

#include <QCoreApplication>
#include <QTextStream>

namespace {
void print(QTextStream& out, const char* call, const platform::Status& status) {
    if (status)
        out << call << " ok\n";
    else
        out << call << " error " << status.error().number << ' ' << status.error().description << '\n';
}
} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 4) {
        QTextStream(stderr) << "usage: secretprobe <service> <dsn> <password>\n";
        return 2;
    }
    platform::KeychainSecretStore secrets(args[1]);
    QTextStream out(stdout);
    print(out, "write", secrets.writePassword(args[2], args[3]));
    const auto read = secrets.readPassword(args[2]);
    if (read)
        out << "read ok " << (read->has_value() ? **read : QStringLiteral("<none>")) << '\n';
    else
        out << "read error " << read.error().number << ' ' << read.error().description << '\n';
    print(out, "remove", secrets.removePassword(args[2]));
    return 0;
}
