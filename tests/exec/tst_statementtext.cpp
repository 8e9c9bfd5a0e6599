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
};

void TestStatementText::normalise_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("normalised");
    QTest::newRow("two lines, blank before the break")
        << u"SELECT a,b \r\nFROM t"_s << u"SELECT a, b FROM t"_s;
    QTest::newRow("break between words joins them") << u"SELECT *\r\nFROM t"_s << u"SELECT *FROM t"_s;
    QTest::newRow("tabs and bare line feeds dropped") << u"SELECT\ta\nFROM\rt"_s << u"SELECTaFROMt"_s;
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
    QTest::newRow("delete and update ask twice, in order")
        << u"UPDATE t SET a = 1 WHERE b IN (SELECT 1); DELETE FROM s"_s
        << QStringList{u"Confirm DELETE?"_s, u"Confirm UPDATE?"_s} << true;
    QTest::newRow("keyword inside a literal counts")
        << u"SELECT * FROM t WHERE note = 'UPDATE pending'"_s << QStringList{u"Confirm UPDATE?"_s} << true;
    QTest::newRow("insert select") << u"INSERT INTO t SELECT * FROM s"_s << QStringList() << true;
    QTest::newRow("create") << u"CREATE TABLE t (a int)"_s << QStringList() << true;
    QTest::newRow("select into") << u"SELECT * INTO n FROM t"_s << QStringList() << true;
    QTest::newRow("select ... into, either order") << u"INTO x SELECT a"_s << QStringList() << true;
    QTest::newRow("keyword without its blank") << u"SELECT deleted FROM updates"_s << QStringList() << false;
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
    QTest::newRow("1") << 1LL << u"1 Rows Affected"_s;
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
    QTest::newRow("more than a day") << qint64(25 * 3600) << u"25:00:00"_s;
    QTest::newRow("negative") << qint64(-5) << u"00:00:00"_s;
}

void TestStatementText::calcTimeDiff() {
    QFETCH(qint64, seconds);
    QFETCH(QString, text);
    QCOMPARE(exec::calcTimeDiff(seconds), text);
}

QTEST_GUILESS_MAIN(TestStatementText)
#include "tst_statementtext.moc"
