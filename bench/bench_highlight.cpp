// SQL highlighting: a 1 MB statement highlighted from scratch, and one click-to-compose
// insertion (a field pressed with the caret in the middle) into 1 MB of highlighted SQL text
// in the main window, until the window has drawn it. Each once as composing writes text
// (short lines) and once with the whole text on one line; the insertions also without
// highlighting, for what the window costs by itself. Then Ctrl+Z after such an insertion.
#include "app/frmmain.h"
#include "output/sqlhighlighter.h"
#include "platform/textbox.h"
#include "support/unlockedwindow.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextDocumentLayout>
#include <QTest>
#include <QTextDocument>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRuns = 9;
constexpr qsizetype kMegabyte = 1024 * 1024;

// Lines as composing writes them, with the strings, quoted names, numbers and comments a
// statement written by hand adds.
QString composedText() {
    const QString lines = QStringLiteral("SELECT Customers.Name, [Order Details].[Unit Price], COUNT(*) \r\n"
                                         "FROM Customers \r\n"
                                         "WHERE Customers.City = 'Leeds' AND Orders.Total > 100.5 \r\n"
                                         "-- the big spenders only \r\n"
                                         "GROUP BY Customers.Name \r\n"
                                         "ORDER BY \"Unit Price\" DESC /* then by name */ \r\n");
    return lines.repeated(kMegabyte / lines.size() + 1).left(kMegabyte);
}

QString oneLine(QString text) {
    return text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void report(const char* name, double value) {
    std::printf("BENCH %s %.3f ms\n", name, value);
    std::fflush(stdout);
}

double highlightMs(const QString& text) {
    QTextDocument doc;
    doc.setDocumentLayout(new QPlainTextDocumentLayout(&doc));
    doc.setPlainText(platform::TextBox::toWidgetText(text));
    output::SqlHighlighter highlighter(&doc, QApplication::palette());
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer timer;
        timer.start();
        highlighter.rehighlight();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    return median(times);
}

// One field pressed into the middle of the text, through the main window, until the
// window has handled everything the press caused.
double insertionMs(const QString& text, bool highlighted) {
    testsupport::UnlockedWindow window;
    if (!window.start({}, {QStringLiteral("Name")}))
        return -1;
    window.ui().mnuSqlHighlighting->setChecked(highlighted);
    platform::TextBox* box = window.ui().txtSQL;
    box->setText(text);
    QApplication::processEvents();
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i) {
        box->setCaret(int(box->text().size() / 2));
        QApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        window.press(QStringLiteral("lstFields"), QStringLiteral("Name"));
        QApplication::processEvents();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    return median(times);
}

// Ctrl+Z after a field was pressed into the middle of 1 MB of highlighted SQL text, until
// the window has drawn the text as it was.
double undoMs(const QString& text) {
    testsupport::UnlockedWindow window;
    if (!window.start({}, {QStringLiteral("Name")}))
        return -1;
    window.ui().mnuSqlHighlighting->setChecked(true);
    platform::TextBox* box = window.ui().txtSQL;
    box->setText(text);
    QApplication::processEvents();
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i) {
        box->setCaret(int(box->text().size() / 2));
        window.press(QStringLiteral("lstFields"), QStringLiteral("Name"));
        QApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        QApplication::processEvents();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    return box->text() == text ? median(times) : -1;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const QString lines = composedText();
    const QString line = oneLine(lines);
    report("highlight_1mb_ms", highlightMs(lines));
    report("highlight_1mb_one_line_ms", highlightMs(line));
    report("changesql_1mb_highlighted_ms", insertionMs(lines, true));
    report("changesql_1mb_window_unhighlighted_ms", insertionMs(lines, false));
    report("changesql_1mb_one_line_highlighted_ms", insertionMs(line, true));
    report("changesql_1mb_one_line_window_unhighlighted_ms", insertionMs(line, false));
    report("undo_1mb_ms", undoMs(lines));
    return 0;
}
