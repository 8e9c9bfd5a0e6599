// A saved slot's grid text put back into the grid's data rows, and read out again, as a
// load and the next save do it.
#include "fuzzgrid.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    exec::GridModel grid;
    const int columns = input.ConsumeIntegralInRange(0, 101);
    grid.setCols(columns);
    const QString clipText = fuzz::text(input, 8192);

    const int lastRow = exec::GridModel::kRows - 1;
    grid.select(1, 0, lastRow, std::max(columns - 1, 0));
    grid.setClip(clipText);
    grid.select(1, 0, lastRow, std::max(columns - 1, 0));
    const QString saved = grid.clip();
    if (columns == 0) {
        FUZZ_CHECK(saved.isEmpty());
        return 0;
    }

    // Each cell the text reaches holds its piece of the text; the rest stay empty.
    const QStringList lines = clipText.split(QChar(13));
    for (int r = 1; r <= lastRow; ++r) {
        const QStringList cells = r - 1 < lines.size() ? lines[r - 1].split(QChar(9)) : QStringList();
        for (int c = 0; c < columns; ++c)
            FUZZ_CHECK(grid.text(r, c) == (c < cells.size() ? cells[c] : QString()));
    }
    // What the next save writes loads back into the same grid.
    exec::GridModel again;
    again.setCols(columns);
    again.select(1, 0, lastRow, columns - 1);
    again.setClip(saved);
    again.select(1, 0, lastRow, columns - 1);
    FUZZ_CHECK(again.clip() == saved);
    // A text that fits the grid and whose cells hold no separator comes back as it was.
    if (lines.size() == lastRow) {
        bool fits = true;
        for (const QString& line : lines)
            fits = fits && line.count(QChar(9)) == columns - 1 && !line.contains(QChar(10));
        if (fits)
            FUZZ_CHECK(saved == clipText);
    }
    return 0;
}
