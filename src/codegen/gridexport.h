#pragma once

#include <QString>

namespace exec {
class GridModel;
}

namespace codegen {

// The selected block of the results grid as text in columns padded with blanks: every cell
// as wide as the longest text of its column in the block, two blanks after each cell, CR LF
// after each row. The block runs from the current cell to the selection corner counting
// upwards; a corner the program set above or left of the current cell gives no rows or no
// columns. A block the user selected gives its cells whichever corner they started from.
QString gridText(const exec::GridModel& grid);

} // namespace codegen
