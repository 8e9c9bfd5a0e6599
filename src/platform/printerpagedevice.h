#pragma once

#include "platform/pagedevice.h"

#include <QFont>
#include <QPainter>

#include <memory>

class QPrinter;

namespace platform {

// A page device that paints on a QPrinter. The document starts with the first text or page
// and is sent by endDoc. A device released with its document still open sends the pages
// printed so far: the printer path cannot take a begun document back.
class PrinterPageDevice final : public PageDevice {
public:
    // A fresh device prints in "Times New Roman", the face of the query print.
    static constexpr const char* kFreshFace = "Times New Roman";
    static constexpr int kFreshPoints = 10;

    explicit PrinterPageDevice(std::unique_ptr<QPrinter> printer);
    ~PrinterPageDevice() override;
    PrinterPageDevice(const PrinterPageDevice&) = delete;
    PrinterPageDevice& operator=(const PrinterPageDevice&) = delete;

    Status setFontName(const QString& name) override;
    Status setFontSize(int points) override;
    Status setBold(bool on) override;
    Status setItalic(bool on) override;
    Status setUnderline(bool on) override;
    Status setCurrentX(double twips) override;
    Status printLine(const QString& text) override;
    Status printText(const QString& text) override;
    Result<double> textWidth(const QString& text) override;
    Status newPage() override;
    Status endDoc() override;
    Status setOrientation(PageOrientation orientation) override;

private:
    Status start();
    Status print(const QString& text, bool endLine);
    double toPixels(double twips) const;
    double toTwips(double pixels) const;

    std::unique_ptr<QPrinter> m_printer;
    QPainter m_painter;
    QFont m_font;
    double m_x = 0;   // twips
    double m_top = 0; // device pixels from the top of the printable area
    bool m_lineUsed = false;
};

// The system's default printer, looked up anew for each print.
class DefaultPrinterSource final : public PageDeviceSource {
public:
    Result<std::unique_ptr<PageDevice>> openDefault() override;
};

} // namespace platform
