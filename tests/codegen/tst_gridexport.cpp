#include "codegen/gridexport.h"
#include "exec/gridmodel.h"

#include <QTest>

class TestGridExport : public QObject {
    Q_OBJECT
private slots:
    void gridText_data();
    void gridText();
};

void TestGridExport::gridText_data() {
    QTest::addColumn<int>("cols");
    QTest::addColumn<QRect>("block"); // current cell (left, top) and selection corner (right, bottom)
    QTest::addColumn<QString>("text");
    auto corners = [](int row, int col, int rowSel, int colSel) {
        return QRect(QPoint(col, row), QPoint(colSel, rowSel));
    };
    QTest::newRow("headings and a row")
        << 4 << corners(0, 0, 1, 1) << QStringLiteral("Count  Description  \r\n12     Queries      \r\n");
    QTest::newRow("one cell") << 4 << corners(1, 1, 1, 1) << QStringLiteral("Queries  \r\n");
    QTest::newRow("empty cell padded") << 4 << corners(1, 2, 2, 2) << QStringLiteral("   \r\nz  \r\n");
    QTest::newRow("empty column") << 4 << corners(1, 3, 2, 3) << QStringLiteral("  \r\n  \r\n");
    QTest::newRow("rows run backwards") << 4 << corners(2, 0, 1, 1) << QString();
    QTest::newRow("columns run backwards") << 4 << corners(1, 1, 2, 0) << QStringLiteral("\r\n\r\n");
    QTest::newRow("past column 100") << 130 << corners(1, 99, 1, 120)
                                     << QString(21 * 2, QChar(32)) + QStringLiteral("far  \r\n");
}

void TestGridExport::gridText() {
    QFETCH(int, cols);
    QFETCH(QRect, block);
    QFETCH(QString, text);
    exec::GridModel grid;
    grid.setCols(cols);
    grid.setRowTexts(0, {QStringLiteral("Count"), QStringLiteral("Description"), QStringLiteral("X")});
    grid.setRowTexts(1, {QStringLiteral("12"), QStringLiteral("Queries")});
    grid.setRowTexts(2, {QStringLiteral("7"), QStringLiteral("Filters"), QStringLiteral("z")});
    grid.setText(1, 120, QStringLiteral("far"));
    grid.select(block.top(), block.left(), block.bottom(), block.right());
    QCOMPARE(codegen::gridText(grid), text);
}

QTEST_GUILESS_MAIN(TestGridExport)
#include "tst_gridexport.moc"
