// One click-to-compose insertion (a field pressed with the caret in the middle of the text)
// into SQL texts of 100 KB and 1 MB of characters.
#include "compose/changesql.h"

#include <QElapsedTimer>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRuns = 21;

// Lines such as composing writes them, with the blanks and empty lines the clean-up folds.
QString textOf(qsizetype characters) {
    const QString lines = QStringLiteral("SELECT Name, Age  \r\nFROM Person \r\n\r\nWHERE Age > 18 \r\n");
    return lines.repeated(characters / lines.size() + 1).left(characters);
}

double insertionMs(const QString& text) {
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i) {
        compose::SqlEdit edit{text, int(text.size() / 2), int(text.size() / 2), 0};
        compose::ComposeState state{QString(), true};
        QElapsedTimer timer;
        timer.start();
        compose::changeSql(edit, state, QStringLiteral("Name"), true);
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main() {
    std::printf("BENCH changesql_100kb_ms %.3f ms\n", insertionMs(textOf(100 * 1024)));
    std::printf("BENCH changesql_1mb_ms %.3f ms\n", insertionMs(textOf(1024 * 1024)));
    return 0;
}
