#pragma once

#include "codegen/templateinput.h"

#include <QString>

#include <vector>

namespace codegen {

// Visual Basic routine bodies for a table. The first column of the table is the record's own
// number and is never written: every template works on the second to the last column.

// Reads the record whose key field equals g<field> into one variable per column.
QString selectCode(const TemplateInput& input);
// Inserts a record from the variables; ends without a line break.
QString insertCode(const TemplateInput& input);
// Updates the record whose key field equals g<field> from the variables; ends without a
// line break.
QString updateCode(const TemplateInput& input);
// The save routine of an edit form: inserts in add mode, updates otherwise, with error
// handling.
QString addUpdateCode(const TemplateInput& input);
// The routine that loads the table into a grid and sizes its columns. probeColumns is the
// number of columns a query on the table returns; gridWidths are the widths (twips) of the
// results grid's current columns, used when the grid has exactly that many columns.
QString fillGridCode(const QString& table, const QString& field, int probeColumns,
                     const std::vector<int>& gridWidths);

} // namespace codegen
