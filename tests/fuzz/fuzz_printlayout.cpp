// Printing any SQL text and grid on a device that may fail at any call.
#include "fuzzgrid.h"

#include "output/printlayout.h"
#include "platform/pagedevice.h"

namespace {

using platform::Status;

// Keeps the printed lines; fails the call with the chosen number, and counts every call
// after it, which must not come.
class Device : public platform::PageDevice {
public:
    // A failing call of 0 never matches, since the first call counts as 1, so no call fails.
    explicit Device(int failingCall) : m_failingCall(failingCall) {}

    Status setFontName(const QString&) override { return call(); }
    Status setFontSize(int) override { return call(); }
    Status setBold(bool) override { return call(); }
    Status setItalic(bool) override { return call(); }
    Status setUnderline(bool) override { return call(); }
    // Every x position must be non-negative and below 1e9 twips.
    Status setCurrentX(double twips) override {
        FUZZ_CHECK(twips >= 0 && twips < 1e9);
        return call();
    }
    // printText only adds to the pending line and printLine closes it, so lines holds whole
    // printed lines, however they were pieced together.
    Status printLine(const QString& text) override {
        m_line += text;
        lines << m_line;
        m_line.clear();
        return call();
    }
    Status printText(const QString& text) override {
        m_line += text;
        return call();
    }
    // Measuring counts as a call and can fail like any other; a successful one gives 120 twips a
    // character.
    platform::Result<double> textWidth(const QString& text) override {
        if (Status done = call(); !done)
            return done.error();
        return 120.0 * double(text.size());
    }
    Status newPage() override { return call(); }
    Status endDoc() override {
        // Counted before the call, so a failing endDoc still shows in documentsEnded.
        ++documentsEnded;
        return call();
    }
    Status setOrientation(platform::PageOrientation) override { return call(); }

    QStringList lines;
    int documentsEnded = 0;
    int callsAfterFailure = 0;
    bool failed = false;

private:
    // Every call is numbered; with failing call 3 the third call returns error 3, and every call
    // after it adds to callsAfterFailure.
    Status call() {
        if (failed)
            ++callsAfterFailure;
        if (++m_calls == m_failingCall) {
            failed = true;
            return platform::Error{3, QStringLiteral("out of paper")};
        }
        return platform::success();
    }

    int m_failingCall;
    int m_calls = 0;
    QString m_line;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    exec::GridModel grid;
    fuzz::fillGrid(input, grid, 120);
    const QString sqlText = fuzz::text(input, 4096);
    // Half the runs fail one call from 1 to 4000; the others let every call succeed.
    const int failingCall = input.ConsumeBool() ? input.ConsumeIntegralInRange(1, 4000) : 0;

    Device device(failingCall);
    const Status printed = output::printQuery(device, sqlText, grid);
    // The print must stop at the first failure and return the device's own error number.
    FUZZ_CHECK(device.callsAfterFailure == 0);
    FUZZ_CHECK(printed.ok() == !device.failed);
    if (device.failed) {
        FUZZ_CHECK(printed.error().number == 3);
        return 0;
    }
    // A print that succeeds ends its document exactly once.
    FUZZ_CHECK(device.documentsEnded == 1);
    // Every line of the SQL text is printed, in order, after the title.
    QString withoutCr = sqlText;
    withoutCr.remove(QChar(13));
    // CR dropped and cut at LF, with a final empty piece removed: "a\r\nb\r\n" gives "a" and "b".
    QStringList sqlLines = withoutCr.split(QChar(10));
    if (sqlLines.last().isEmpty())
        sqlLines.removeLast();
    const qsizetype first = device.lines.indexOf(QStringLiteral("SQL Query")) + 2;
    FUZZ_CHECK(first == 2);
    for (qsizetype i = 0; i < sqlLines.size(); ++i)
        FUZZ_CHECK(device.lines.value(first + i) == sqlLines[i]);
    return 0;
}
