/*
 * Lays out a printout of a query and its results on a page device through Pen. Pen records the
 * first failed device call and turns every later call into a no-op, so the layout code never
 * checks individual calls and reads the status once at the end. printQuery first measures the
 * column positions. It then prints the SQL title and lines, the results title, the heading row
 * from grid row 0, and the data rows from 1 to the last filled row. The heading repeats after
 * every 80th data row, and the document is ended last.
 */
#include "output/printlayout.h"

#include "exec/gridmodel.h"
#include "platform/pagedevice.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace output {

namespace {

using platform::Status;

const QString kFace = QStringLiteral("Times New Roman");
constexpr int kTitlePoints = 10;
constexpr int kTextPoints = 8;
constexpr double kTitleX = 400;
constexpr double kTextX = 800;
// Columns 0 to 50 are printed, so at most 51 columns: a grid with 60 columns prints its first 51.
constexpr int kLastPrintedColumn = 50;
constexpr int kRowsPerPage = 80;
// Rows 0 to 80 are measured, the heading row included. Rows further down do not widen their
// column.
constexpr int kMeasuredRows = 80;

// Forwards to the device until the first failure; after it every call does nothing, so the
// print stops where the device failed.
class Pen {
public:
    explicit Pen(platform::PageDevice& device) : m_device(device) {}

    bool ok() const { return !m_failure; }
    Status status() const { return m_failure ? Status(*m_failure) : platform::success(); }

    void fontName(const QString& name) {
        run([&] { return m_device.setFontName(name); });
    }
    void fontSize(int points) {
        run([&] { return m_device.setFontSize(points); });
    }
    void bold(bool on) {
        run([&] { return m_device.setBold(on); });
    }
    void italic(bool on) {
        run([&] { return m_device.setItalic(on); });
    }
    void underline(bool on) {
        run([&] { return m_device.setUnderline(on); });
    }
    void x(double twips) {
        run([&] { return m_device.setCurrentX(twips); });
    }
    void line(const QString& text = {}) {
        run([&] { return m_device.printLine(text); });
    }
    void text(const QString& text) {
        run([&] { return m_device.printText(text); });
    }
    void newPage() {
        run([&] { return m_device.newPage(); });
    }
    void endDoc() {
        run([&] { return m_device.endDoc(); });
    }
    // Returns 0 once a failure is recorded, or when this measurement fails and records it.
    // columnPositions then stops at its next column check.
    double width(const QString& text) {
        if (!ok())
            return 0;
        auto measured = m_device.textWidth(text);
        if (!measured) {
            m_failure = measured.error();
            return 0;
        }
        return *measured;
    }

private:
    template <typename Call> void run(Call call) {
        if (!ok())
            return;
        if (Status done = call(); !done)
            m_failure = done.error();
    }

    platform::PageDevice& m_device;
    std::optional<platform::Error> m_failure;
};

int lastPrintedColumn(const exec::GridModel& grid) {
    // A grid with no columns gives -1, so no positions are made and no row text is printed.
    return std::min(grid.cols() - 1, kLastPrintedColumn);
}

// The printed width of a column from the widest of its texts: kept between 200 and 6000
// twips, and narrow columns given room to breathe.
double columnWidth(double widest) {
    // Worked values: a widest text of 0 is clamped to 200 and gives 300; 300 gives 450; 1000 gives
    // 1250; 7000 is clamped to 6000 and kept as 6000.
    double w = std::clamp(widest, 200.0, 6000.0);
    if (w < 800)
        return w * 1.5;
    if (w < 1500)
        return w * 1.25;
    return w;
}

std::vector<double> columnPositions(Pen& pen, const exec::GridModel& grid) {
    std::vector<double> positions;
    double x = kTextX;
    // Each position is a column's left edge. The first is at 800 twips, and each next edge adds
    // the previous column's width. After a failure the loop stops, so the vector can be shorter
    // than the column count.
    for (int c = 0; c <= lastPrintedColumn(grid) && pen.ok(); ++c) {
        double widest = 0;
        for (int r = 0; r <= kMeasuredRows; ++r) {
            const QString text = grid.text(r, c);
            if (!text.isEmpty())
                widest = std::max(widest, pen.width(text));
        }
        positions.push_back(x);
        x += columnWidth(widest);
    }
    return positions;
}

void title(Pen& pen, const QString& text) {
    pen.fontSize(kTitlePoints);
    pen.italic(true);
    pen.underline(true);
    pen.bold(true);
    pen.x(kTitleX);
    pen.line(text);
}

// Carriage returns are dropped and each line feed prints the text collected so far, so "a\r\nb"
// prints "a" and then "b". A blank line always follows, so empty SQL prints only that blank line.
void sqlLines(Pen& pen, const QString& sqlText) {
    QString collected;
    for (const QChar ch : sqlText) {
        if (ch == u'\r')
            continue;
        if (ch == u'\n') {
            pen.x(kTextX);
            pen.line(collected);
            collected.clear();
        } else {
            collected += ch;
        }
    }
    if (!collected.isEmpty()) {
        pen.x(kTextX);
        pen.line(collected);
    }
    pen.line();
}

void rowLine(Pen& pen, const exec::GridModel& grid, const std::vector<double>& positions, int row) {
    for (std::size_t c = 0; c < positions.size(); ++c) {
        pen.x(positions[c]);
        pen.text(grid.text(row, int(c)));
    }
    pen.line();
}

void headingLine(Pen& pen, const exec::GridModel& grid, const std::vector<double>& positions) {
    pen.fontSize(kTextPoints);
    pen.bold(true);
    pen.underline(true);
    for (std::size_t c = 0; c < positions.size(); ++c) {
        pen.x(positions[c]);
        pen.text(grid.text(0, int(c)));
    }
    // Bold and underline go off before the closing line call, so the blank line that ends the row
    // is printed plain.
    pen.bold(false);
    pen.underline(false);
    pen.line();
}

// The highest row holding text in any column, or -1 for an empty grid.
int lastFilledRow(const exec::GridModel& grid) {
    // Scans upwards from the bottom, so trailing empty rows are not printed. Empty rows above the
    // last filled one still are.
    for (int r = grid.rows() - 1; r >= 0; --r)
        for (int c = 0; c < grid.cols(); ++c)
            if (!grid.text(r, c).isEmpty())
                return r;
    return -1;
}

} // namespace

platform::Status printQuery(platform::PageDevice& device, const QString& sqlText,
                            const exec::GridModel& grid) {
    Pen pen(device);
    // Set before measuring, so the widths are taken at the 8-point size that the rows are printed
    // in.
    pen.fontSize(kTextPoints);
    // Measured in whatever face the device has now: the print names its face only below.
    const std::vector<double> positions = columnPositions(pen, grid);

    pen.fontName(kFace);
    pen.fontSize(kTitlePoints);
    pen.bold(true);
    pen.underline(true);
    pen.italic(true);
    pen.x(kTitleX);
    pen.line(QStringLiteral("SQL Query"));
    pen.line();

    pen.italic(false);
    pen.bold(false);
    pen.underline(false);
    pen.fontSize(kTextPoints);
    sqlLines(pen, sqlText);

    title(pen, QStringLiteral("Query Results"));
    // title leaves italic, underline and bold on; only italic is turned off here. headingLine sets
    // its own bold and underline.
    pen.italic(false);
    pen.line();

    const int lastRow = lastFilledRow(grid);
    headingLine(pen, grid, positions);
    // Row 0 is the heading, so data starts at row 1. A lastRow of -1 or 0 prints the heading only.
    // After rows 80, 160 and so on, a new page starts with two blank lines, the heading and a
    // blank line. A grid ending exactly at row 80 therefore ends with a page holding only the
    // heading.
    for (int r = 1; r <= lastRow && pen.ok(); ++r) {
        rowLine(pen, grid, positions, r);
        if (r % kRowsPerPage == 0) {
            pen.newPage();
            pen.line();
            pen.line();
            headingLine(pen, grid, positions);
            pen.line();
        }
    }
    // Like every Pen call, this does nothing once a failure is recorded, so a failed print is not
    // ended here.
    pen.endDoc();
    return pen.status();
}

} // namespace output
