#include "platform/textbox.h"

#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>

class TestTextBox : public QObject {
    Q_OBJECT
private slots:
    void setTextWritesOnlyWhatChanged_data();
    void setTextWritesOnlyWhatChanged();
    void positionsCountALineBreakAsTwo_data();
    void positionsCountALineBreakAsTwo();
};

void TestTextBox::setTextWritesOnlyWhatChanged_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    // The change the document reports: position, characters removed, characters added.
    QTest::addColumn<QList<int>>("change");
    const QString big = QStringLiteral("SELECT Name, Age \r\nFROM Person \r\n").repeated(20000);
    QTest::newRow("insertion into a long text")
        << big << big.left(310) + QStringLiteral("Size, ") + big.mid(310) << QList<int>{292, 0, 6};
    QTest::newRow("line break added")
        << QStringLiteral("SELECT a FROM t") << QStringLiteral("SELECT a \r\nFROM t") << QList<int>{9, 0, 1};
    QTest::newRow("lone CR and LF become line breaks")
        << QStringLiteral("a\r\nb") << QStringLiteral("a\rb\nc") << QList<int>{3, 0, 2};
    QTest::newRow("from empty") << QString() << QStringLiteral("SELECT") << QList<int>{0, 0, 6};
    QTest::newRow("to empty") << QStringLiteral("SELECT") << QString() << QList<int>{0, 6, 0};
    QTest::newRow("same text") << QStringLiteral("SELECT") << QStringLiteral("SELECT") << QList<int>();
    QTest::newRow("repeated letters")
        << QStringLiteral("aaaa") << QStringLiteral("aaaaaa") << QList<int>{4, 0, 2};
    QTest::newRow("a character of two code units is never split")
        << QStringLiteral("x😀y") << QStringLiteral("x😁y") << QList<int>{1, 2, 2};
}

void TestTextBox::setTextWritesOnlyWhatChanged() {
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QList<int>, change);
    platform::TextBox box;
    box.setText(before);
    // Typing leaves something to undo; setting the text leaves nothing.
    QTest::keyClicks(&box, QStringLiteral("typed"));
    box.setText(before);
    QSignalSpy changes(box.document(), &QTextDocument::contentsChange);
    box.setText(after);

    QCOMPARE(box.text(), QString(after)
                             .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                             .replace(QChar(13), QChar(10))
                             .replace(QChar(10), QStringLiteral("\r\n")));
    QCOMPARE(box.caret(), 0);
    QCOMPARE(box.selLength(), 0);
    QVERIFY(!box.document()->isUndoAvailable());
    QVERIFY(!box.document()->isRedoAvailable());
    QList<int> reported;
    for (const auto& args : changes)
        reported << args[0].toInt() << args[1].toInt() << args[2].toInt();
    QCOMPARE(reported, change);
}

void TestTextBox::positionsCountALineBreakAsTwo_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    // Caret, selection start and length as read back, and the widget's own positions.
    QTest::addColumn<QList<int>>("read");
    // "ab", CR LF, CR LF, "cd": text positions 0..8, widget positions 0..6.
    QTest::newRow("start") << 0 << 0 << QList<int>{0, 0, 0, 0, 0};
    QTest::newRow("before a line break") << 2 << 0 << QList<int>{2, 2, 0, 2, 2};
    QTest::newRow("inside a CR LF: the next line") << 3 << 0 << QList<int>{4, 4, 0, 3, 3};
    QTest::newRow("on an empty line") << 4 << 0 << QList<int>{4, 4, 0, 3, 3};
    QTest::newRow("start of the last line") << 6 << 0 << QList<int>{6, 6, 0, 4, 4};
    QTest::newRow("end") << 8 << 0 << QList<int>{8, 8, 0, 6, 6};
    QTest::newRow("past the end") << 20 << 0 << QList<int>{8, 8, 0, 6, 6};
    QTest::newRow("selection over the line breaks") << 1 << 6 << QList<int>{7, 1, 6, 1, 5};
}

void TestTextBox::positionsCountALineBreakAsTwo() {
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QList<int>, read);
    platform::TextBox box;
    box.setText(QStringLiteral("ab\r\n\r\ncd"));
    box.setSelection(start, length);
    QCOMPARE((QList<int>{box.caret(), box.selStart(), box.selLength(), box.textCursor().selectionStart(),
                         box.textCursor().position()}),
             read);
}

QTEST_MAIN(TestTextBox)
#include "tst_textbox.moc"
