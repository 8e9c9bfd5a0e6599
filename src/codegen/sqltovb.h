#pragma once

#include <QString>

namespace codegen {

// Turns SQL text into Visual Basic statements that build it in the variable strSQL,
// one statement per line of the text.
QString sqlToVb(const QString& sql);

} // namespace codegen
