/*
 * Checks codegen::gridText, which renders the selected block of a GridModel as padded text
 * columns. Each case sets the grid width, fills three rows and one far cell, and selects a block.
 * It selects either through select, which takes the corners as given, or through selectByUser,
 * which accepts them in any order, then compares the text.
 */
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
    QTest::addColumn<bool>("byUser");
    QTest::addColumn<QString>("text");
    // A QRect built from two points keeps them unsorted, so backwards corners reach select as
    // given.
    auto corners = [](int row, int col, int rowSel, int colSel) {
        return QRect(QPoint(col, row), QPoint(colSel, rowSel));
    };
    // Each column is as wide as its longest cell in the block plus two blanks, and each line ends
    // with CR LF: here 2+2 for the counts and 7+2 for the words.
    const QString rows1To2 = QStringLiteral("12  Queries  \r\n7   Filters  \r\n");
    QTest::newRow("headings and a row") << 4 << corners(0, 0, 1, 1) << false
                                        << QStringLiteral("Count  Description  \r\n12     Queries      \r\n");
    QTest::newRow("one cell") << 4 << corners(1, 1, 1, 1) << false << QStringLiteral("Queries  \r\n");
    QTest::newRow("empty cell padded")
        << 4 << corners(1, 2, 2, 2) << false << QStringLiteral("   \r\nz  \r\n");
    QTest::newRow("empty column") << 4 << corners(1, 3, 2, 3) << false << QStringLiteral("  \r\n  \r\n");
    // Through select, rows that run backwards give no text at all, while columns that run
    // backwards give each row as an empty line.
    QTest::newRow("rows run backwards") << 4 << corners(2, 0, 1, 1) << false << QString();
    QTest::newRow("columns run backwards") << 4 << corners(1, 1, 2, 0) << false << QStringLiteral("\r\n\r\n");
    // Row 1, columns 99 to 120: the 21 empty columns each pad to two blanks before far.
    QTest::newRow("past column 100") << 130 << corners(1, 99, 1, 120) << false
                                     << QString(21 * 2, QChar(32)) + QStringLiteral("far  \r\n");
    // selectByUser sorts the corners, so all four drag directions give rows 1 to 2, columns 0 to
    // 1.
    QTest::newRow("user: top-left to bottom-right") << 4 << corners(1, 0, 2, 1) << true << rows1To2;
    QTest::newRow("user: bottom-right to top-left") << 4 << corners(2, 1, 1, 0) << true << rows1To2;
    QTest::newRow("user: bottom-left to top-right") << 4 << corners(2, 0, 1, 1) << true << rows1To2;
    QTest::newRow("user: top-right to bottom-left") << 4 << corners(1, 1, 2, 0) << true << rows1To2;
}

void TestGridExport::gridText() {
    QFETCH(int, cols);
    QFETCH(QRect, block);
    QFETCH(bool, byUser);
    QFETCH(QString, text);
    exec::GridModel grid;
    grid.setCols(cols);
    grid.setRowTexts(0, {QStringLiteral("Count"), QStringLiteral("Description"), QStringLiteral("X")});
    grid.setRowTexts(1, {QStringLiteral("12"), QStringLiteral("Queries")});
    grid.setRowTexts(2, {QStringLiteral("7"), QStringLiteral("Filters"), QStringLiteral("z")});
    grid.setText(1, 120, QStringLiteral("far"));
    if (byUser)
        grid.selectByUser(block.top(), block.left(), block.bottom(), block.right());
    else
        grid.select(block.top(), block.left(), block.bottom(), block.right());
    QCOMPARE(codegen::gridText(grid), text);
}

QTEST_GUILESS_MAIN(TestGridExport)
#include "tst_gridexport.moc"
