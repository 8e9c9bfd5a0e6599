#pragma once

#include "compose/namecase.h"

#include <QString>

#include <vector>

namespace codegen {

using compose::NameCase;

// A column of a table as the connection reports it: its name and its numeric type code.
struct Column {
    QString name;
    int typeCode = 0;
};

// What the routine templates are written from.
struct TemplateInput {
    QString table;  // as the table list shows it
    QString field;  // the key field, as the field list shows it
    QString prefix; // "txt" or "str": the prefix of the variable names
    NameCase nameCase = NameCase::Normal;
    std::vector<Column> columns; // every column of the table, the first included
    QString now;                 // the moment of writing, as generalDate gives it
};

} // namespace codegen
