/*
 * Every device operation goes through call, which logs it in the shared PageRecord and may fail by
 * script. Only a successful call changes the device's font, x position, line or page. printText
 * and printLine add a Piece at the current page, line and x. Text advances x by widthOf, a printed
 * line moves to the next line at x 0, and newPage resets both. RecordingPrinters creates one
 * device per openDefault and keeps each record, so a test can read it after the device is gone.
 */
#include "support/recordingpagedevice.h"

namespace testsupport {

using platform::Status;

// For a bold, underlined 10-point default font this gives "Fresh Face 10 b u".
QString PageRecord::Font::toString() const {
    QString text = QStringLiteral("%1 %2").arg(name).arg(points);
    if (bold)
        text += QStringLiteral(" b");
    if (italic)
        text += QStringLiteral(" i");
    if (underline)
        text += QStringLiteral(" u");
    return text;
}

RecordingPageDevice::RecordingPageDevice(std::shared_ptr<PageRecord> record) : m_record(std::move(record)) {}

// Marks the record so a test can check that the device was destroyed.
RecordingPageDevice::~RecordingPageDevice() {
    m_record->released = true;
}

platform::Error RecordingPageDevice::failure(const QString& operation) {
    return platform::Error{77, QStringLiteral("%1 failed").arg(operation)};
}

// Every call is logged, even one that then fails. The count rises only for the operation named by
// failOn. With failAfter 2, its first two calls succeed and the third and later fail; with
// failAfter 0, every call fails.
Status RecordingPageDevice::call(const QString& operation, const QString& argument) {
    m_record->calls << (argument.isEmpty() ? operation : operation + u' ' + argument);
    if (operation == failOn && m_counts[operation]++ >= failAfter)
        return failure(operation);
    return platform::success();
}

Status RecordingPageDevice::setFontName(const QString& name) {
    auto s = call(QStringLiteral("fontName"), name);
    if (s)
        m_font.name = name;
    return s;
}

Status RecordingPageDevice::setFontSize(int points) {
    auto s = call(QStringLiteral("size"), QString::number(points));
    if (s)
        m_font.points = points;
    return s;
}

Status RecordingPageDevice::setBold(bool on) {
    auto s = call(QStringLiteral("bold"), on ? QStringLiteral("on") : QStringLiteral("off"));
    if (s)
        m_font.bold = on;
    return s;
}

Status RecordingPageDevice::setItalic(bool on) {
    auto s = call(QStringLiteral("italic"), on ? QStringLiteral("on") : QStringLiteral("off"));
    if (s)
        m_font.italic = on;
    return s;
}

Status RecordingPageDevice::setUnderline(bool on) {
    auto s = call(QStringLiteral("underline"), on ? QStringLiteral("on") : QStringLiteral("off"));
    if (s)
        m_font.underline = on;
    return s;
}

Status RecordingPageDevice::setCurrentX(double twips) {
    auto s = call(QStringLiteral("x"), QString::number(twips));
    if (s)
        m_x = twips;
    return s;
}

// With the default widths, printText("abc") at x 0 leaves x at 300. A following printLine is
// recorded at x 300, then moves to the next line with x back at 0.
void RecordingPageDevice::put(const QString& text, bool endLine) {
    m_record->pieces << PageRecord::Piece{m_page, m_line, m_x, text, m_font, endLine};
    if (endLine) {
        ++m_line;
        m_x = 0;
    } else {
        m_x += widthOf(text);
    }
}

Status RecordingPageDevice::printLine(const QString& text) {
    auto s = call(QStringLiteral("line"), text);
    if (s)
        put(text, true);
    return s;
}

Status RecordingPageDevice::printText(const QString& text) {
    auto s = call(QStringLiteral("text"), text);
    if (s)
        put(text, false);
    return s;
}

// Each successful measurement logs the font current at that moment, and the width comes from
// widthOf, so a test can change widths without touching the device.
platform::Result<double> RecordingPageDevice::textWidth(const QString& text) {
    auto s = call(QStringLiteral("measure"), text);
    if (!s)
        return s.error();
    m_record->measuredIn << m_font;
    return widthOf(text);
}

Status RecordingPageDevice::newPage() {
    auto s = call(QStringLiteral("newPage"), {});
    if (s) {
        ++m_page;
        m_line = 0;
        m_x = 0;
    }
    return s;
}

Status RecordingPageDevice::endDoc() {
    auto s = call(QStringLiteral("endDoc"), {});
    if (s)
        m_record->ended = true;
    return s;
}

Status RecordingPageDevice::setOrientation(platform::PageOrientation orientation) {
    return call(QStringLiteral("orientation"), orientation == platform::PageOrientation::Landscape
                                                   ? QStringLiteral("landscape")
                                                   : QStringLiteral("portrait"));
}

// With openError set, no record or device is created. prepare runs before the device is returned,
// so a test can set failOn or widthOf on each device.
platform::Result<std::unique_ptr<platform::PageDevice>> RecordingPrinters::openDefault() {
    if (openError)
        return *openError;
    auto record = std::make_shared<PageRecord>();
    records << record;
    auto device = std::make_unique<RecordingPageDevice>(record);
    if (prepare)
        prepare(*device);
    return std::unique_ptr<platform::PageDevice>(std::move(device));
}

} // namespace testsupport
