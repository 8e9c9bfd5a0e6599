#pragma once

#include "platform/result.h"

#include <QByteArray>
#include <QString>

namespace platform {

// Writes the contents to the file at path: into a temporary file in the same folder first,
// which takes the file's place only once all of it is written. A failure leaves no partial
// file, and a file that was there keeps its old contents.
Status saveFile(const QString& path, const QByteArray& contents);

} // namespace platform
