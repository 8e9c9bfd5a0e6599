/*
 * Paints text onto a QPrinter through a QPainter, keeping the horizontal place in twips and the
 * vertical place in device pixels. start() opens the painter on the first print or newPage, and
 * endDoc() closes it, which sends the pages. Both reset the position. print() is the shared path
 * of printLine and printText: it breaks the page when a fresh line would run past the bottom,
 * draws the text at its baseline, and then either moves down a line or moves x past the text. The
 * font setters only change the stored QFont, which takes effect at the next draw or measurement.
 */
#include "platform/printerpagedevice.h"

#include <QFontMetricsF>
#include <QPrinter>
#include <QPrinterInfo>

namespace platform {

namespace {
// Used by toPixels and toTwips with the printer's resolution: at 1200 dpi, 1440 twips is 1200
// pixels and 720 twips is 600 pixels.
constexpr double kTwipsPerInch = 1440.0;
} // namespace

PrinterPageDevice::PrinterPageDevice(std::unique_ptr<QPrinter> printer)
    : m_printer(std::move(printer)), m_font(QLatin1String(kFreshFace), kFreshPoints) {}

PrinterPageDevice::~PrinterPageDevice() {
    // Ending the painter sends what was painted so far, so a device released mid-document still
    // prints its pages. A device that never started has nothing to end.
    if (m_painter.isActive())
        m_painter.end();
}

Status PrinterPageDevice::setFontName(const QString& name) {
    m_font.setFamily(name);
    return success();
}

Status PrinterPageDevice::setFontSize(int points) {
    m_font.setPointSize(points);
    return success();
}

Status PrinterPageDevice::setBold(bool on) {
    m_font.setBold(on);
    return success();
}

Status PrinterPageDevice::setItalic(bool on) {
    m_font.setItalic(on);
    return success();
}

Status PrinterPageDevice::setUnderline(bool on) {
    m_font.setUnderline(on);
    return success();
}

Status PrinterPageDevice::setCurrentX(double twips) {
    m_x = twips;
    return success();
}

Status PrinterPageDevice::printLine(const QString& text) {
    return print(text, true);
}

Status PrinterPageDevice::printText(const QString& text) {
    return print(text, false);
}

Result<double> PrinterPageDevice::textWidth(const QString& text) {
    return toTwips(QFontMetricsF(m_font, m_printer.get()).horizontalAdvance(text));
}

Status PrinterPageDevice::newPage() {
    // A page break as the first call begins the document before the printer turns the page.
    if (auto started = start(); !started)
        return started;
    if (!m_printer->newPage())
        return Error{kPageNotStarted, QStringLiteral("The printer could not start a new page.")};
    m_top = 0;
    m_x = 0;
    m_lineUsed = false;
    return success();
}

Status PrinterPageDevice::endDoc() {
    // Without an open document there is nothing to send, so this succeeds and does nothing.
    if (!m_painter.isActive())
        return success();
    if (!m_painter.end())
        return Error{kDocumentNotSent, QStringLiteral("The printer could not finish the document.")};
    // Resets the position so that the next document, begun by the next print, starts at the top
    // left.
    m_top = 0;
    m_x = 0;
    m_lineUsed = false;
    return success();
}

Status PrinterPageDevice::setOrientation(PageOrientation orientation) {
    const auto qt =
        orientation == PageOrientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    if (!m_printer->setPageOrientation(qt))
        return Error{kOrientationRefused, QStringLiteral("The printer refused the page orientation.")};
    return success();
}

Status PrinterPageDevice::start() {
    // Starting is idempotent while the painter is active, so every print may call it.
    if (m_painter.isActive())
        return success();
    if (!m_painter.begin(m_printer.get()))
        return Error{kDocumentNotStarted, QStringLiteral("The printer could not start the document.")};
    m_top = 0;
    m_lineUsed = false;
    return success();
}

Status PrinterPageDevice::print(const QString& text, bool endLine) {
    if (auto started = start(); !started)
        return started;
    const QFontMetricsF metrics(m_font, m_printer.get());
    // A line that would run past the bottom of the page goes to the top of the next one.
    if (!m_lineUsed && m_top > 0 && m_top + metrics.height() > m_printer->height()) {
        if (!m_printer->newPage())
            return Error{kPageNotStarted, QStringLiteral("The printer could not start a new page.")};
        m_top = 0;
    }
    m_lineUsed = true;
    // An empty text draws nothing, yet it still uses the line, so printLine("") leaves an empty
    // line.
    if (!text.isEmpty()) {
        m_painter.setFont(m_font);
        // drawText takes the baseline point, so the top of the line plus the ascent puts the
        // glyphs inside the line.
        m_painter.drawText(QPointF(toPixels(m_x), m_top + metrics.ascent()), text);
    }
    if (endLine) {
        m_top += metrics.height();
        m_x = 0;
        m_lineUsed = false;
    } else {
        // The advance is measured in pixels and kept in twips: at 1200 dpi, a 600 px text adds 720
        // to m_x.
        m_x += toTwips(metrics.horizontalAdvance(text));
    }
    return success();
}

double PrinterPageDevice::toPixels(double twips) const {
    return twips * m_printer->resolution() / kTwipsPerInch;
}

double PrinterPageDevice::toTwips(double pixels) const {
    return pixels * kTwipsPerInch / m_printer->resolution();
}

Result<std::unique_ptr<PageDevice>> DefaultPrinterSource::openDefault() {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return Error{kNoDefaultPrinter, QStringLiteral("There is no default printer.")};
    // The printer is looked up each time, so a default changed since the last print is honoured.
    auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    printer->setDocName(QStringLiteral("Quorvex"));
    return std::unique_ptr<PageDevice>(std::make_unique<PrinterPageDevice>(std::move(printer)));
}

} // namespace platform
