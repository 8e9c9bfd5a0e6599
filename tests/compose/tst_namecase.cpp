/*
 * Checks two compose functions. nameCaseFromChecks turns a pair of upper/lower check states into a
 * NameCase, and applyNameCase rewrites a name's letter case. Each test slot reads its data rows
 * through QFETCH.
 */
#include "compose/namecase.h"

#include <QTest>

// Registers NameCase with Qt's meta-type system so it can be used as a QTest data column.
Q_DECLARE_METATYPE(compose::NameCase)

class TestNameCase : public QObject {
    Q_OBJECT
private slots:
    void readsTheSettingFromTheChecks_data();
    void readsTheSettingFromTheChecks();
    void convertsOnlyLetters_data();
    void convertsOnlyLetters();
};

void TestNameCase::readsTheSettingFromTheChecks_data() {
    QTest::addColumn<bool>("upper");
    QTest::addColumn<bool>("lower");
    QTest::addColumn<compose::NameCase>("expected");
    QTest::newRow("none") << false << false << compose::NameCase::Normal;
    QTest::newRow("upper") << true << false << compose::NameCase::Upper;
    QTest::newRow("lower") << false << true << compose::NameCase::Lower;
    // When both checks are set, Upper is expected to take precedence over Lower.
    QTest::newRow("both, upper wins") << true << true << compose::NameCase::Upper;
}

void TestNameCase::readsTheSettingFromTheChecks() {
    QFETCH(bool, upper);
    QFETCH(bool, lower);
    QFETCH(compose::NameCase, expected);
    QCOMPARE(compose::nameCaseFromChecks(upper, lower), expected);
}

void TestNameCase::convertsOnlyLetters_data() {
    QTest::addColumn<compose::NameCase>("nameCase");
    QTest::addColumn<QString>("expected");
    // Brackets, blank, underscore and digit are expected to pass through unchanged in every case;
    // only letters change.
    QTest::newRow("normal") << compose::NameCase::Normal << QStringLiteral("[Order Details_2]");
    QTest::newRow("upper") << compose::NameCase::Upper << QStringLiteral("[ORDER DETAILS_2]");
    QTest::newRow("lower") << compose::NameCase::Lower << QStringLiteral("[order details_2]");
}

void TestNameCase::convertsOnlyLetters() {
    QFETCH(compose::NameCase, nameCase);
    QFETCH(QString, expected);
    QCOMPARE(compose::applyNameCase(QStringLiteral("[Order Details_2]"), nameCase), expected);
}

QTEST_APPLESS_MAIN(TestNameCase)
#include "tst_namecase.moc"
