#pragma once

#include "platform/result.h"

#include <QString>

namespace exec {
class GridModel;
}
namespace platform {
class PageDevice;
}

namespace output {

// Prints the query on the device: "SQL Query" and the SQL text (CR LF line breaks) line by
// line, "Query Results" and the grid as a table, a new page after every 80th data row with
// the heading line again, then ends the document. Stops at the first failure of the device
// and returns it; the document is then left as it is.
platform::Status printQuery(platform::PageDevice& device, const QString& sqlText,
                            const exec::GridModel& grid);

} // namespace output
