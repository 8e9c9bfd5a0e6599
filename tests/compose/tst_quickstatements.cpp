/*
 * Checks that each quick-statement builder returns the complete SQL text, with a blank before each
 * CRLF break. Each data row holds the built text and the expected text, and the test slot compares
 * the two.
 */
#include "compose/quickstatements.h"

#include <QTest>

class TestQuickStatements : public QObject {
    Q_OBJECT
private slots:
    void buildsTheWholeText_data();
    void buildsTheWholeText();
};

void TestQuickStatements::buildsTheWholeText_data() {
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("expected");
    QTest::newRow("list records") << compose::listRecordsSql(QStringLiteral("Person"))
                                  << QStringLiteral("SELECT TOP 100 * \r\nFROM Person");
    // The table name is inserted as given, so a bracketed name keeps its brackets.
    QTest::newRow("list records, bracketed name")
        << compose::listRecordsSql(QStringLiteral("[Order Details]"))
        << QStringLiteral("SELECT TOP 100 * \r\nFROM [Order Details]");
    QTest::newRow("count") << compose::countSql(QStringLiteral("Person"))
                           << QStringLiteral("SELECT Count(*) \r\nFROM Person");
    // The grouped counts also end with " \r\n" after ORDER BY. The plain list and count statements
    // end right after the table name.
    QTest::newRow("count by") << compose::countBySql(QStringLiteral("City"), QStringLiteral("Person"))
                              << QStringLiteral("SELECT City, Count(*) \r\nFROM Person \r\nGROUP BY City \r\n"
                                                "ORDER BY City \r\n");
    QTest::newRow("count by desc") << compose::countByDescSql(QStringLiteral("[Unit Price]"),
                                                              QStringLiteral("[Order Details]"))
                                   << QStringLiteral(
                                          "SELECT [Unit Price], Count(*) \r\nFROM [Order Details] \r\n"
                                          "GROUP BY [Unit Price] \r\nORDER BY Count(*) DESC \r\n");
    // An empty table name leaves two blanks after FROM, and the text is still built without any
    // check.
    QTest::newRow("count by without a table") << compose::countBySql(QStringLiteral("City"), QString())
                                              << QStringLiteral("SELECT City, Count(*) \r\nFROM  \r\n"
                                                                "GROUP BY City \r\nORDER BY City \r\n");
}

// The statements are built in the data function, so this slot only compares the two strings.
void TestQuickStatements::buildsTheWholeText() {
    QFETCH(QString, statement);
    QFETCH(QString, expected);
    QCOMPARE(statement, expected);
}

QTEST_APPLESS_MAIN(TestQuickStatements)
#include "tst_quickstatements.moc"
