#include "platform/savefile.h"

#include <QDir>
#include <QSaveFile>

namespace platform {

Status saveFile(const QString& path, const QByteArray& contents) {
    QSaveFile file(path);
    // Flushed before the commit: Qt 6.4's commit puts a file in place even when writing out
    // its last buffered bytes failed (a full disk), which would leave a cut-off file.
    if (file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size() && file.flush() &&
        file.commit())
        return success();
    // The temporary file goes with the object.
    return Error{
        long(file.error()),
        QStringLiteral("Cannot save %1: %2").arg(QDir::toNativeSeparators(path), file.errorString())};
}

} // namespace platform
