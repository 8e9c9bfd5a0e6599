/*
 * Checks platform::TextBox against its document: setText must replace only the span that differs,
 * with every line break written as CR LF, and Undo and Redo must restore that same span. Undo
 * entries follow UndoStep scopes and are split by typing, by nested steps and by writes from a
 * nested event loop. Ctrl+Z undoes, and both Ctrl+Shift+Z and Ctrl+Y redo. Caret and selection are
 * set and read in text positions, where CR LF counts as two, while the widget's own cursor counts
 * the break as one. Each test starts from a fresh box whose history is cleared after the first
 * text.
 */
#include "platform/textbox.h"

#include <QEventLoop>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

#include <memory>
#include <vector>

using namespace Qt::Literals::StringLiterals;

class TestTextBox : public QObject {
    Q_OBJECT
private slots:
    void setTextWritesOnlyWhatChanged_data();
    void setTextWritesOnlyWhatChanged();
    void undoTakesBackOneActionAtATime_data();
    void undoTakesBackOneActionAtATime();
    void redoKeys_data();
    void redoKeys();
    void positionsCountALineBreakAsTwo_data();
    void positionsCountALineBreakAsTwo();
};

void TestTextBox::setTextWritesOnlyWhatChanged_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    // The change the document reports: position, characters removed, characters added.
    QTest::addColumn<QList<int>>("change");
    // Each repeat is 33 characters with two CR LF breaks, so text position 310 lies 13 characters
    // into the tenth repeat, just after "SELECT Name, ". The widget counts each break once, 31 per
    // repeat, so the change is reported at 9 * 31 + 13 = 292.
    const QString big = QStringLiteral("SELECT Name, Age \r\nFROM Person \r\n").repeated(20000);
    QTest::newRow("insertion into a long text")
        << big << big.left(310) + QStringLiteral("Size, ") + big.mid(310) << QList<int>{292, 0, 6};
    // The common start "SELECT a " is 9 characters, and the new CR LF is one paragraph break in
    // the document, so one character is added at 9.
    QTest::newRow("line break added")
        << QStringLiteral("SELECT a FROM t") << QStringLiteral("SELECT a \r\nFROM t") << QList<int>{9, 0, 1};
    // Before, the document holds a, a break and b (3 positions). After, the lone CR and the lone
    // LF each become a break, giving a, break, b, break, c, so 2 characters are added at 3.
    QTest::newRow("lone CR and LF become line breaks")
        << QStringLiteral("a\r\nb") << QStringLiteral("a\rb\nc") << QList<int>{3, 0, 2};
    QTest::newRow("from empty") << QString() << QStringLiteral("SELECT") << QList<int>{0, 0, 6};
    QTest::newRow("to empty") << QStringLiteral("SELECT") << QString() << QList<int>{0, 6, 0};
    // Identical text emits no contentsChange and so leaves nothing to undo.
    QTest::newRow("same text") << QStringLiteral("SELECT") << QStringLiteral("SELECT") << QList<int>();
    // The matching start is taken in full, so the two new letters are placed at the end rather
    // than somewhere inside the run.
    QTest::newRow("repeated letters")
        << QStringLiteral("aaaa") << QStringLiteral("aaaaaa") << QList<int>{4, 0, 2};
    // Both emoji are surrogate pairs that share their first code unit, so a diff by code units
    // would start at 2. The change must instead start at 1 and replace both units of the pair.
    QTest::newRow("a character of two code units is never split")
        << QStringLiteral("x😀y") << QStringLiteral("x😁y") << QList<int>{1, 2, 2};
}

void TestTextBox::setTextWritesOnlyWhatChanged() {
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QList<int>, change);
    platform::TextBox box;
    box.setText(before);
    // Clearing here makes the first Undo return to before rather than to an empty box.
    box.clearHistory();
    const QString shownBefore = box.text();
    QSignalSpy changes(box.document(), &QTextDocument::contentsChange);
    // Flattens each contentsChange emission into position, removed and added, then clears the spy
    // so every check sees only the signals since the previous check.
    auto reported = [&changes] {
        QList<int> seen;
        for (const auto& args : changes)
            seen << args[0].toInt() << args[1].toInt() << args[2].toInt();
        changes.clear();
        return seen;
    };
    box.setText(after);

    // Builds the expected text in three steps: CR LF becomes LF, then a lone CR becomes LF, then
    // every LF becomes CR LF. Turning CR into LF first would split each CR LF into two breaks.
    const QString shownAfter = QString(after)
                                   .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                                   .replace(QChar(13), QChar(10))
                                   .replace(QChar(10), QStringLiteral("\r\n"));
    QCOMPARE(box.text(), shownAfter);
    // setText leaves the caret at 0 with no selection.
    QCOMPARE(box.caret(), 0);
    QCOMPARE(box.selLength(), 0);
    QCOMPARE(reported(), change);
    // Undo and Redo write back the same part only.
    QCOMPARE(box.document()->isUndoAvailable(), !change.isEmpty());
    box.undo();
    QCOMPARE(box.text(), shownBefore);
    // Undo reports the same position with the removed and added counts swapped.
    QCOMPARE(reported(), change.isEmpty() ? change : (QList<int>{change[0], change[2], change[1]}));
    box.redo();
    QCOMPARE(box.text(), shownAfter);
    QCOMPARE(reported(), change);
}

void TestTextBox::undoTakesBackOneActionAtATime_data() {
    QTest::addColumn<QString>("script");
    // The texts after each Undo, until there is nothing left to undo.
    QTest::addColumn<QStringList>("undone");
    // Script: "[" and "]" open and close an UndoStep; "w:x" writes the text x; "t:x" types x at
    // the end; "l:x" writes x from an event loop the action waits in; "c" clears the history.
    QTest::newRow("a write") << u"w:a"_s << QStringList{u"start"_s};
    // Writing the text the box already shows adds no entry, so there is nothing to undo.
    QTest::newRow("writing the same text is no step") << u"w:start"_s << QStringList();
    QTest::newRow("writes without a step") << u"w:a w:ab"_s << QStringList{u"a"_s, u"start"_s};
    QTest::newRow("writes of one step") << u"[ w:a w:ab w:abc ]"_s << QStringList{u"start"_s};
    QTest::newRow("one step, then another")
        << u"[ w:a w:ab ] [ w:x w:xy ]"_s << QStringList{u"ab"_s, u"start"_s};
    QTest::newRow("keys typed after a write: a step of their own")
        << u"w:a t:xyz"_s << QStringList{u"a"_s, u"start"_s};
    // Typed keys end the step's entry, so the write before the typing, the typing itself and the
    // write after it undo one by one.
    QTest::newRow("typing between writes of a step")
        << u"[ w:a t:Z w:b ]"_s << QStringList{u"aZ"_s, u"a"_s, u"start"_s};
    // A write made from an event loop nested inside the step gets an entry of its own, and the
    // write after it is separate again.
    QTest::newRow("a write while the step's action waits")
        << u"[ w:a l:b w:c ]"_s << QStringList{u"b"_s, u"a"_s, u"start"_s};
    // Opening an inner step splits the outer one, so a, b and c are three entries.
    QTest::newRow("a step inside a step")
        << u"[ w:a [ w:b ] w:c ]"_s << QStringList{u"b"_s, u"a"_s, u"start"_s};
    // Clearing drops the entries of a and b. The writes of c and d, made after the clear in the
    // same step, form the single entry left, and undoing it returns to b.
    QTest::newRow("history cleared") << u"w:a [ w:b c w:c w:d ]"_s << QStringList{u"b"_s};
}

void TestTextBox::undoTakesBackOneActionAtATime() {
    QFETCH(QString, script);
    QFETCH(QStringList, undone);
    platform::TextBox box;
    box.setText(u"start"_s);
    box.clearHistory();
    // Each live UndoStep groups the writes made while it exists. pop_back destroys the innermost
    // one, which is how "]" closes a step.
    std::vector<std::unique_ptr<platform::TextBox::UndoStep>> steps;
    for (const QString& token : script.split(u' ')) {
        // The text after the two-character prefix such as "w:"; "[", "]" and "c" leave it unused.
        const QString text = token.mid(2);
        if (token == u"["_s) {
            steps.push_back(std::make_unique<platform::TextBox::UndoStep>(box));
        } else if (token == u"]"_s) {
            steps.pop_back();
        } else if (token == u"c"_s) {
            box.clearHistory();
        } else if (token.startsWith(u"w:"_s)) {
            box.setText(text);
        } else if (token.startsWith(u"t:"_s)) {
            // Keys go in at the end, so the typed text is appended to the current text.
            box.moveCursor(QTextCursor::End);
            QTest::keyClicks(&box, text);
        } else if (token.startsWith(u"l:"_s)) {
            QEventLoop loop;
            // The write runs inside loop.exec() while every open step is still alive, and then
            // ends the nested loop.
            QTimer::singleShot(0, &box, [&] {
                box.setText(text);
                loop.quit();
            });
            loop.exec();
        }
    }
    const QString last = box.text();
    QStringList seen;
    // Undoes until nothing is left, recording the text after each undo, then redoes everything to
    // get back to the last text.
    while (box.document()->isUndoAvailable()) {
        box.undo();
        seen << box.text();
    }
    QCOMPARE(seen, undone);
    while (box.document()->isRedoAvailable())
        box.redo();
    QCOMPARE(box.text(), last);
}

void TestTextBox::redoKeys_data() {
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("key");
    QTest::newRow("Ctrl+Shift+Z") << int(Qt::ControlModifier | Qt::ShiftModifier) << int(Qt::Key_Z);
    QTest::newRow("Ctrl+Y") << int(Qt::ControlModifier) << int(Qt::Key_Y);
}

void TestTextBox::redoKeys() {
    QFETCH(int, modifiers);
    QFETCH(int, key);
    platform::TextBox box;
    box.setText(u"SELECT 1"_s);
    box.clearHistory();
    box.setText(u"SELECT 2"_s);
    // Ctrl+Z undoes the single write back to the cleared starting text.
    QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box.text(), u"SELECT 1"_s);
    QTest::keyClick(&box, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(box.text(), u"SELECT 2"_s);
}

void TestTextBox::positionsCountALineBreakAsTwo_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    // Caret, selection start and length as read back, and the widget's own positions.
    QTest::addColumn<QList<int>>("read");
    // "ab", CR LF, CR LF, "cd": text positions 0..8, widget positions 0..6.
    QTest::newRow("start") << 0 << 0 << QList<int>{0, 0, 0, 0, 0};
    QTest::newRow("before a line break") << 2 << 0 << QList<int>{2, 2, 0, 2, 2};
    // Text position 3 falls between CR and LF. It moves forward to 4, the start of the empty line,
    // which is widget position 3.
    QTest::newRow("inside a CR LF: the next line") << 3 << 0 << QList<int>{4, 4, 0, 3, 3};
    QTest::newRow("on an empty line") << 4 << 0 << QList<int>{4, 4, 0, 3, 3};
    QTest::newRow("start of the last line") << 6 << 0 << QList<int>{6, 6, 0, 4, 4};
    QTest::newRow("end") << 8 << 0 << QList<int>{8, 8, 0, 6, 6};
    // A position past the end is clamped to the end of the text, 8.
    QTest::newRow("past the end") << 20 << 0 << QList<int>{8, 8, 0, 6, 6};
    // Text positions 1 to 7 cover b, both breaks and c. The caret ends the selection at 7, which
    // is widget position 5.
    QTest::newRow("selection over the line breaks") << 1 << 6 << QList<int>{7, 1, 6, 1, 5};
}

void TestTextBox::positionsCountALineBreakAsTwo() {
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QList<int>, read);
    platform::TextBox box;
    box.setText(QStringLiteral("ab\r\n\r\ncd"));
    // Start and length are given in text positions, and the box maps them onto the widget's
    // cursor.
    box.setSelection(start, length);
    QCOMPARE((QList<int>{box.caret(), box.selStart(), box.selLength(), box.textCursor().selectionStart(),
                         box.textCursor().position()}),
             read);
}

QTEST_MAIN(TestTextBox)
#include "tst_textbox.moc"
