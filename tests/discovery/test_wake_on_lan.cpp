/*
 * Checks the Wake-on-LAN helpers as pure functions on bytes and text. One test takes a magic
 * packet apart; the other runs a table of spellings through parseMac and feeds each accepted
 * result to formatMac, so the two must agree.
 */
#include "discovery/wake_on_lan.h"

#include <QTest>

using namespace tavro;

// The packet is built and checked here, never sent: it is a broadcast, and goes out only on the test LAN.
class WakeOnLanTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void magicPacketBytes()
    {
        const QByteArray mac = QByteArray::fromHex("525400a1b2c3");
        const QByteArray packet = WakeOnLan::magicPacket(mac);
        // 6 bytes of 0xFF plus 16 copies of the 6-byte address: 6 + 96 = 102.
        QCOMPARE(packet.size(), 102);
        QCOMPARE(packet.left(6), QByteArray(6, char(0xFF)));
        for (int n = 0; n < 16; ++n)
            QCOMPARE(packet.mid(6 + n * 6, 6), mac);
        QCOMPARE(WakeOnLan::port, quint16(9));
    }

    void parseMac_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes"); // empty: refused
        QTest::newRow("lower") << "52:54:00:a1:b2:c3" << QByteArray::fromHex("525400a1b2c3");
        QTest::newRow("upper") << "52:54:00:A1:B2:C3" << QByteArray::fromHex("525400a1b2c3");
        QTest::newRow("dashes") << "52-54-00-a1-b2-c3" << QByteArray::fromHex("525400a1b2c3");
        QTest::newRow("short") << "52:54:00:a1:b2:c" << QByteArray();
        QTest::newRow("long") << "52:54:00:a1:b2:c3:" << QByteArray();
        QTest::newRow("not hex") << "52:54:00:a1:b2:g3" << QByteArray();
        QTest::newRow("sign") << "52:54:00:a1:b2:+3" << QByteArray();
        // Has the 17 characters of a valid address, so a length check alone would not refuse it.
        QTest::newRow("no separators") << "525400a1b2c3zzzzz" << QByteArray();
        QTest::newRow("empty") << "" << QByteArray();
    }

    void parseMac()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        const auto parsed = WakeOnLan::parseMac(text);
        QCOMPARE(parsed.value_or(QByteArray()), bytes);
        // The formatted text is lower case with colons, whichever spelling was parsed.
        if (parsed)
            QCOMPARE(WakeOnLan::formatMac(*parsed),
                     text.toLower().replace(QLatin1Char('-'), QLatin1Char(':')));
    }
};

QTEST_GUILESS_MAIN(WakeOnLanTest)
#include "test_wake_on_lan.moc"
