#pragma once

#include "platform/pagedevice.h"

#include <QHash>
#include <QList>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace testsupport {

// What a recording page device saw. Kept apart from the device so it outlives it.
struct PageRecord {
    struct Font {
        QString name;
        int points = 0;
        bool bold = false;
        bool italic = false;
        bool underline = false;
        // "Times New Roman 8", with " b", " i", " u" for bold, italic and underline.
        QString toString() const;
    };
    // A text put on the page, at its page, line (0 = top line of the page) and position.
    struct Piece {
        int page = 1;
        int line = 0;
        double x = 0;
        QString text;
        Font font;
        bool endsLine = false;
    };

    QStringList calls;      // every operation in order: "size 8", "x 800", "line SELECT", "line", ...
    QList<Piece> pieces;    // every printText and printLine
    QList<Font> measuredIn; // the font of every measurement
    bool ended = false;
    bool released = false;
};

// A page device that records positions, fonts, lines and pages. Widths come from widthOf
// (100 twips a character unless set). failOn names an operation ("fontName", "size", "bold",
// "italic", "underline", "x", "line", "text", "measure", "newPage", "endDoc", "orientation")
// that fails after failAfter successful calls of it.
class RecordingPageDevice final : public platform::PageDevice {
public:
    static constexpr const char* kFreshFace = "Fresh Face";

    explicit RecordingPageDevice(std::shared_ptr<PageRecord> record);
    ~RecordingPageDevice() override;

    std::function<double(const QString&)> widthOf = [](const QString& text) { return 100.0 * text.size(); };
    QString failOn;
    int failAfter = 0;

    platform::Status setFontName(const QString& name) override;
    platform::Status setFontSize(int points) override;
    platform::Status setBold(bool on) override;
    platform::Status setItalic(bool on) override;
    platform::Status setUnderline(bool on) override;
    platform::Status setCurrentX(double twips) override;
    platform::Status printLine(const QString& text) override;
    platform::Status printText(const QString& text) override;
    platform::Result<double> textWidth(const QString& text) override;
    platform::Status newPage() override;
    platform::Status endDoc() override;
    platform::Status setOrientation(platform::PageOrientation orientation) override;

    // The error a scripted failure returns.
    static platform::Error failure(const QString& operation);

private:
    platform::Status call(const QString& operation, const QString& argument);
    void put(const QString& text, bool endLine);

    std::shared_ptr<PageRecord> m_record;
    QHash<QString, int> m_counts;
    PageRecord::Font m_font{QString::fromLatin1(kFreshFace), 10};
    double m_x = 0;
    int m_page = 1;
    int m_line = 0;
};

// A printer source for window tests: each print gets a recording device; openError makes the
// lookup of the default printer fail instead.
class RecordingPrinters final : public platform::PageDeviceSource {
public:
    platform::Result<std::unique_ptr<platform::PageDevice>> openDefault() override;

    std::optional<platform::Error> openError;
    // Applied to every device before it is handed out.
    std::function<void(RecordingPageDevice&)> prepare;
    QList<std::shared_ptr<PageRecord>> records;
};

} // namespace testsupport
