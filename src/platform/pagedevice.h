#pragma once

#include "platform/result.h"

#include <QString>

#include <memory>

namespace platform {

enum class PageOrientation { Portrait, Landscape };

// Error numbers of the printer, as the "Error: " box shows them.
enum PrintErrorNumber : long {
    kNoDefaultPrinter = 1,
    kDocumentNotStarted = 2,
    kPageNotStarted = 3,
    kDocumentNotSent = 4,
    kOrientationRefused = 5,
};

// A printer as the print layout sees it: text at horizontal positions in twips, line by line,
// in the current font. Every operation can fail; a failure leaves the device as it was.
class PageDevice {
public:
    virtual ~PageDevice() = default;

    // Font settings affect the text printed and measured afterwards.
    virtual Status setFontName(const QString& name) = 0;
    virtual Status setFontSize(int points) = 0;
    virtual Status setBold(bool on) = 0;
    virtual Status setItalic(bool on) = 0;
    virtual Status setUnderline(bool on) = 0;
    // Twips from the left edge of the printable area.
    virtual Status setCurrentX(double twips) = 0;
    // Prints the text and ends the line: the next line starts one line height (of the current
    // font) lower, at the left edge. An empty text gives an empty line.
    virtual Status printLine(const QString& text) = 0;
    // Prints the text and stays on the line, after the end of the text.
    virtual Status printText(const QString& text) = 0;
    // Width of the text in twips, in the current font.
    virtual Result<double> textWidth(const QString& text) = 0;
    // The next line is the top line of a new page.
    virtual Status newPage() = 0;
    // Sends the pages to the printer.
    virtual Status endDoc() = 0;
    // For documents begun afterwards.
    virtual Status setOrientation(PageOrientation orientation) = 0;
};

// Where prints go: a fresh device for each print, on the printer that is the default now.
class PageDeviceSource {
public:
    virtual ~PageDeviceSource() = default;
    virtual Result<std::unique_ptr<PageDevice>> openDefault() = 0;
};

} // namespace platform
