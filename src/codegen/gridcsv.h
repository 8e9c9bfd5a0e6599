#pragma once

#include <QString>

namespace exec {
class GridModel;
}

namespace codegen {

// The results grid as CSV (RFC 4180): the header row and the data rows of the result, every
// column of the grid, fields separated by commas and rows ended by CR LF. A field holding a
// comma, a quote, a CR or an LF is quoted, its quotes doubled. The empty rows below a short
// result are not written: rows up to the last one the result filled (a row of nulls
// included) when the grid knows it, otherwise up to the last row with any text. The
// "0 Records" marker of an empty result gives the header row alone.
QString gridCsv(const exec::GridModel& grid);

} // namespace codegen
