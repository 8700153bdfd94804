/*
 * Checks which QVariant values count as host numbers and how those are cut to 64-bit and int
 * range. Each table row goes through isHostNumber first, and only accepted values go on to the two
 * conversions, which drop fractions and clamp instead of wrapping.
 */
#include "channel/host_number.h"

#include <QTest>
#include <cmath>
#include <limits>

using namespace tavro;

class HostNumberTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void numbers_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("number");
        QTest::addColumn<qint64>("integer");
        QTest::addColumn<int>("smallInteger");
        constexpr qint64 maxInt = std::numeric_limits<int>::max();
        constexpr qint64 minInt = std::numeric_limits<int>::min();
        constexpr qint64 max64 = std::numeric_limits<qint64>::max();
        QTest::newRow("int") << QVariant(-7) << true << qint64(-7) << -7;
        // This is 2^53 + 1. A detour through double would give 9007199254740992, so integers must
        // be converted directly.
        QTest::newRow("beyond a double, exact")
            << QVariant(qint64(9007199254740993)) << true << qint64(9007199254740993) << int(maxInt);
        QTest::newRow("unsigned beyond 64-bit signed")
            << QVariant(std::numeric_limits<qulonglong>::max()) << true << max64 << int(maxInt);
        QTest::newRow("short") << QVariant::fromValue(short(-3)) << true << qint64(-3) << -3;
        QTest::newRow("double toward zero") << QVariant(-2.9) << true << qint64(-2) << -2;
        QTest::newRow("float") << QVariant(2.5f) << true << qint64(2) << 2;
        // Doubles clamp at 9.2e18, a little below the qint64 maximum that the unsigned row
        // reaches.
        QTest::newRow("huge double") << QVariant(1e300) << true << qint64(9.2e18) << int(maxInt);
        QTest::newRow("huge negative double") << QVariant(-1e300) << true << qint64(-9.2e18) << int(minInt);
        QTest::newRow("infinity") << QVariant(std::numeric_limits<double>::infinity()) << true
                                  << qint64(9.2e18) << int(maxInt);
        // NaN is accepted as a number, yet converts to 0.
        QTest::newRow("not a number") << QVariant(std::nan("")) << true << qint64(0) << 0;
        QTest::newRow("text") << QVariant(QStringLiteral("12")) << false << qint64(0) << 0;
        QTest::newRow("bool") << QVariant(true) << false << qint64(0) << 0;
        QTest::newRow("null") << QVariant() << false << qint64(0) << 0;
    }
    void numbers()
    {
        QFETCH(QVariant, value);
        QFETCH(bool, number);
        QFETCH(qint64, integer);
        QFETCH(int, smallInteger);
        QCOMPARE(isHostNumber(value), number);
        // The zeros in the text, bool and null rows are therefore never compared.
        if (!number)
            return;
        QCOMPARE(truncatedHostNumber(value), integer);
        QCOMPARE(truncatedHostInt(value), smallInteger);
    }
};

QTEST_GUILESS_MAIN(HostNumberTest)
#include "test_host_number.moc"
