// Start-up of the real program, offscreen: from launching the process until its start-up
// has finished (window shown and painted, store opened, data sources listed), which the
// program reports on its standard output when QUORVEX_QUIT_AFTER_STARTUP is set.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRuns = 7;

// Seconds until the program said it had started, or a negative number when it did not.
double timeOneStart(const QString& program) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QUORVEX_QUIT_AFTER_STARTUP"), QStringLiteral("1"));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer timer;
    timer.start();
    process.start(program, {});
    QByteArray output;
    while (!output.contains("quorvex: started") && process.waitForReadyRead(30000))
        output += process.readAllStandardOutput();
    const double seconds = output.contains("quorvex: started") ? double(timer.nsecsElapsed()) / 1e9 : -1.0;
    process.waitForFinished(30000);
    return seconds;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString program = QStringLiteral(QUORVEX_PROGRAM);
    // The first start fills the file cache; it is not counted.
    if (timeOneStart(program) < 0) {
        std::fprintf(stderr, "the program did not start: %s\n", qPrintable(program));
        return 0;
    }
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i) {
        const double seconds = timeOneStart(program);
        if (seconds < 0) {
            std::fprintf(stderr, "the program did not start\n");
            return 0;
        }
        times.push_back(seconds);
    }
    std::sort(times.begin(), times.end());
    std::printf("BENCH startup_s %.3f s\n", times[times.size() / 2]);
    return 0;
}
