/*
 * Tests the pure text functions used around Execute SQL. These are normaliseStatement, the
 * confirmation questions and action check, the rows-affected message, calcTimeDiff's elapsed-time
 * text, and boundRowsSent's row limit for MariaDB. Each test slot fetches one data row and
 * compares one or two function results with it.
 */
#include "exec/elapsedtime.h"
#include "exec/statementtext.h"

#include <QTest>

using namespace exec;
using namespace Qt::Literals::StringLiterals;

// What Execute SQL does to the text before it runs it, and the texts it answers with.
class TestStatementText : public QObject {
    Q_OBJECT
private slots:
    void normalise_data();
    void normalise();
    void confirmationsAndClass_data();
    void confirmationsAndClass();
    void rowsAffectedMessage_data();
    void rowsAffectedMessage();
    void calcTimeDiff_data();
    void calcTimeDiff();
    void boundRowsSent_data();
    void boundRowsSent();
};

void TestStatementText::normalise_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("normalised");
    // CRLF pairs are removed with nothing put in their place, so the blank before the break is
    // what keeps the words apart. The next row shows the words joining without it.
    QTest::newRow("two lines, blank before the break")
        << u"SELECT a,b \r\nFROM t"_s << u"SELECT a, b FROM t"_s;
    QTest::newRow("break between words joins them") << u"SELECT *\r\nFROM t"_s << u"SELECT *FROM t"_s;
    // Tab, lone line feed and lone carriage return are each deleted outright.
    QTest::newRow("tabs and bare line feeds dropped") << u"SELECT\ta\nFROM\rt"_s << u"SELECTaFROMt"_s;
    // A blank is added after every comma regardless of quotes or a blank already there, so ", "
    // becomes ",  ".
    QTest::newRow("blank after every comma, even with one there")
        << u"f(a, b),'x,y'"_s << u"f(a,  b), 'x, y'"_s;
    QTest::newRow("empty") << u""_s << u""_s;
}

void TestStatementText::normalise() {
    QFETCH(QString, text);
    QFETCH(QString, normalised);
    QCOMPARE(normaliseStatement(text), normalised);
}

void TestStatementText::confirmationsAndClass_data() {
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QStringList>("questions");
    QTest::addColumn<bool>("action");
    QTest::newRow("query") << u"SELECT * FROM t"_s << QStringList() << false;
    QTest::newRow("delete") << u"delete from t"_s << QStringList{u"Confirm DELETE?"_s} << true;
    QTest::newRow("drop table") << u"DROP TABLE t"_s << QStringList{u"Confirm DROP TABLE?"_s} << true;
    QTest::newRow("update") << u"Update t SET a = 1"_s << QStringList{u"Confirm UPDATE?"_s} << true;
    // The questions come in a fixed order, DELETE before UPDATE, whatever their order in the
    // statement.
    QTest::newRow("delete and update ask twice, in order")
        << u"UPDATE t SET a = 1 WHERE b IN (SELECT 1); DELETE FROM s"_s
        << QStringList{u"Confirm DELETE?"_s, u"Confirm UPDATE?"_s} << true;
    // Matching is case-insensitive and ignores quoting, so a keyword inside a string literal still
    // asks.
    QTest::newRow("keyword inside a literal counts")
        << u"SELECT * FROM t WHERE note = 'UPDATE pending'"_s << QStringList{u"Confirm UPDATE?"_s} << true;
    QTest::newRow("insert select") << u"INSERT INTO t SELECT * FROM s"_s << QStringList() << true;
    QTest::newRow("create") << u"CREATE TABLE t (a int)"_s << QStringList() << true;
    QTest::newRow("select into") << u"SELECT * INTO n FROM t"_s << QStringList() << true;
    QTest::newRow("select ... into, either order") << u"INTO x SELECT a"_s << QStringList() << true;
    // Each keyword must be followed by a blank, so "deleted" and "updates" match neither.
    QTest::newRow("keyword without its blank") << u"SELECT deleted FROM updates"_s << QStringList() << false;
    // Only DROP TABLE asks; DROP VIEW is neither confirmed nor counted as an action.
    QTest::newRow("drop view is no action") << u"DROP VIEW v"_s << QStringList() << false;
}

void TestStatementText::confirmationsAndClass() {
    QFETCH(QString, statement);
    QFETCH(QStringList, questions);
    QFETCH(bool, action);
    QCOMPARE(confirmationQuestions(statement), questions);
    QCOMPARE(isActionStatement(statement), action);
}

void TestStatementText::rowsAffectedMessage_data() {
    QTest::addColumn<long long>("rows");
    QTest::addColumn<QString>("message");
    QTest::newRow("3") << 3LL << u"3 Rows Affected"_s;
    // There is no singular form, so 1 still reads "Rows".
    QTest::newRow("1") << 1LL << u"1 Rows Affected"_s;
    // Zero and the -1 for an unknown count both give the failure text.
    QTest::newRow("0") << 0LL << u"Unable to update database"_s;
    QTest::newRow("unknown") << -1LL << u"Unable to update database"_s;
}

void TestStatementText::rowsAffectedMessage() {
    QFETCH(long long, rows);
    QFETCH(QString, message);
    QCOMPARE(exec::rowsAffectedMessage(rows), message);
}

void TestStatementText::calcTimeDiff_data() {
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << qint64(0) << u"00:00:00"_s;
    QTest::newRow("75 seconds") << qint64(75) << u"00:01:15"_s;
    QTest::newRow("hours") << qint64(12 * 3600 + 2 * 60 + 5) << u"12:02:05"_s;
    // Hours do not wrap at 24, and a negative span is shown as zero.
    QTest::newRow("more than a day") << qint64(25 * 3600) << u"25:00:00"_s;
    QTest::newRow("negative") << qint64(-5) << u"00:00:00"_s;
}

void TestStatementText::calcTimeDiff() {
    QFETCH(qint64, seconds);
    QFETCH(QString, text);
    QCOMPARE(exec::calcTimeDiff(seconds), text);
}

void TestStatementText::boundRowsSent_data() {
    QTest::addColumn<QString>("dbms");
    QTest::addColumn<QString>("query");
    QTest::addColumn<bool>("bounded");
    const QString maria = u"MariaDB"_s;
    // Only the exact DBMS text "MariaDB" gets the prefix. Statements whose first word is SELECT,
    // WITH or VALUES, or that start with "(", are bounded, after leading blanks and comments are
    // skipped and in any letter case.
    QTest::newRow("select") << maria << u"SELECT * FROM big"_s << true;
    QTest::newRow("lower case, blanks and comments first")
        << maria << u"  /* one */ /*!40001 two */ select * from big"_s << true;
    QTest::newRow("with") << maria << u"WITH x AS (SELECT 1) SELECT * FROM x"_s << true;
    QTest::newRow("values") << maria << u"values (1), (2)"_s << true;
    QTest::newRow("parenthesised union") << maria << u"(SELECT 1) UNION (SELECT 2)"_s << true;
    // A query's own LIMIT still gets the prefix.
    QTest::newRow("a LIMIT of its own") << maria << u"SELECT * FROM big LIMIT 5"_s << true;
    // The server refuses the prefix before EXECUTE and some others; they go as they are.
    QTest::newRow("execute") << maria << u"EXECUTE ps"_s << false;
    QTest::newRow("show") << maria << u"SHOW TABLES"_s << false;
    QTest::newRow("a prefix of the user's own")
        << maria << u"SET STATEMENT max_statement_time=1 FOR SELECT 1"_s << false;
    // The first word must match whole, so SELECTED is not bounded.
    QTest::newRow("selected, a word that only begins so") << maria << u"SELECTED"_s << false;
    // An unclosed comment leaves no first word, so the text goes unchanged.
    QTest::newRow("comment never closed") << maria << u"/* SELECT 1"_s << false;
    QTest::newRow("empty") << maria << QString() << false;
    QTest::newRow("postgresql") << u"PostgreSQL"_s << u"SELECT * FROM big"_s << false;
    QTest::newRow("sqlite") << u"SQLite"_s << u"SELECT * FROM big"_s << false;
}

void TestStatementText::boundRowsSent() {
    QFETCH(QString, dbms);
    QFETCH(QString, query);
    QFETCH(bool, bounded);
    // The prefix sets sql_select_limit to the limit passed, 100 here, for that one statement.
    // Texts that are not bounded are returned as given.
    const QString prefix = u"/*M!100102 SET STATEMENT sql_select_limit=100 FOR */ "_s;
    QCOMPARE(exec::boundRowsSent(query, 100, dbms), bounded ? prefix + query : query);
}

QTEST_GUILESS_MAIN(TestStatementText)
#include "tst_statementtext.moc"
