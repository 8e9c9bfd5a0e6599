#pragma once

#include <QString>

namespace codegen {

// Replaces every occurrence of find in text, found without regard to letter case. The
// search for the next occurrence goes on after the text just put in, so a replacement that
// contains find is not replaced again. An empty find leaves the text as it is.
QString stringReplace(const QString& text, const QString& find, const QString& replacement);

} // namespace codegen
