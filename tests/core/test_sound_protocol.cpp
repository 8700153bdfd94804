// The sound packet on the wire and the negotiation's keys: exact bytes each way, every malformed or
// oversized packet refused, "sound" after every other key in "auth" and "welcome", and the plain protocol
// unchanged when nothing is offered.

#include "core/message_readers.h"
#include "core/messages.h"
#include "core/msg.h"
#include "core/sound_packet.h"
#include "core/wire_constants.h"

#include <QTest>

using namespace tavro;

// Runs SoundPacket through its binary encode and decode, then the JSON messages that offer, agree
// and switch sound. The message cases build with Messages, turn the result into text with
// Msg::encode, and go back through Msg::decode and Readers, so writer and reader are held to the
// same text. A slot ending in _data fills a table, and Qt Test runs the slot named without that
// suffix once for each row. The class keeps no state between cases, so each can run alone or in
// any order.
Q_DECLARE_METATYPE(tavro::SoundPacket)

class SoundProtocolTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void packetBytes()
    {
        // Distinct bytes in the first number expose a wrong byte order, and -2 shows that the
        // second travels as signed 64-bit two's complement: ff seven times, then fe.
        const SoundPacket p{0x01020304, -2, QByteArrayLiteral("\xfc\x01")};
        const QByteArray bytes = p.encode();
        QCOMPARE(bytes.toHex(), QByteArray("06"
                                           "01020304"
                                           "fffffffffffffffe"
                                           "fc01"));
        QCOMPARE(SoundPacket::decode(bytes), p);
        // A payload of exactly maxPayloadBytes is still accepted; with the "one byte over" row
        // below, this pins the limit from both sides.
        const SoundPacket largest{7, 123456789, QByteArray(SoundPacket::maxPayloadBytes, 'x')};
        QCOMPARE(SoundPacket::decode(largest.encode()), largest);
    }

    void refused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // A valid header is 1 + 4 + 8 = 13 bytes, so left(12) below is one byte short and the
        // header alone is a packet with an empty payload.
        const QByteArray header = QByteArray::fromHex("06"
                                                      "00000001"
                                                      "0000000000000010");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("kind only") << QByteArray(1, char(Wire::soundKind));
        QTest::newRow("short header") << header.left(12);
        QTest::newRow("no payload") << header;
        // Only the kind byte differs from a valid packet with a one-byte payload, so nothing else
        // can be the cause of the refusal.
        QTest::newRow("another kind") << QByteArray(1, char(Wire::clipboardKind)) + header.mid(1) + "x";
        QTest::newRow("one byte over") << header + QByteArray(SoundPacket::maxPayloadBytes + 1, 'x');
        QTest::newRow("a megabyte") << header + QByteArray(1 << 20, 'x');
    }
    void refused()
    {
        QFETCH(QByteArray, bytes);
        QVERIFY(!SoundPacket::decode(bytes));
    }

    void nothingToEncodeIsNothing()
    {
        // Encode applies the same payload limits as decode: it returns an empty array, not a bare
        // header, so a caller must take an empty result as nothing to send.
        const SoundPacket empty{1, 2, {}};
        const SoundPacket over{1, 2, QByteArray(SoundPacket::maxPayloadBytes + 1, 'x')};
        QVERIFY(empty.encode().isEmpty());
        QVERIFY(over.encode().isEmpty());
    }

    void offeredAfterEveryOtherKey()
    {
        // With linkWindow set as well, the order of the two keys shows; the closing brace in the
        // expected ending proves that no key follows "sound".
        Messages::AuthOffer offer;
        offer.linkWindow = true;
        offer.sound = true;
        const QString auth =
            Msg::encode(Messages::auth(QStringLiteral("id"), QStringLiteral("n"), DeviceOs::Linux,
                                       QStringLiteral("control"), {}, offer));
        QVERIFY2(auth.endsWith(QStringLiteral(R"("linkWindow":true,"sound":true})")), qPrintable(auth));
        QVERIFY(Readers::auth(Msg::decode(auth).value())->sound);

        Messages::Welcome w;
        w.linkWindow = true;
        w.sound = true;
        const QString welcome = Msg::encode(Messages::welcome(w));
        QVERIFY2(welcome.endsWith(QStringLiteral(R"("linkWindow":true,"sound":true})")), qPrintable(welcome));
        QVERIFY(Readers::welcome(Msg::decode(welcome).value())->sound);
    }

    void nothingOfferedIsThePlainProtocol()
    {
        const QString auth = Msg::encode(Messages::auth(QStringLiteral("id"), QStringLiteral("n"),
                                                        DeviceOs::Linux, QStringLiteral("control"), {}));
        // Comparing the whole text also rules out a "sound":false; an offer that isn't made leaves
        // no key at all, and the reader takes the missing key as false.
        QCOMPARE(auth, QStringLiteral(R"({"t":"auth","id":"id","name":"n","os":"linux","mode":"control"})"));
        QVERIFY(!Readers::auth(Msg::decode(auth).value())->sound);
        QVERIFY(!Msg::encode(Messages::welcome({})).contains(QStringLiteral("sound")));
    }

    void onlyExactlyTrueAgrees_data()
    {
        QTest::addColumn<QString>("json");
        QTest::newRow("string") << QStringLiteral(R"({"t":"welcome","sound":"true"})");
        QTest::newRow("number") << QStringLiteral(R"({"t":"welcome","sound":1})");
        QTest::newRow("false") << QStringLiteral(R"({"t":"welcome","sound":false})");
        QTest::newRow("object") << QStringLiteral(R"({"t":"welcome","sound":{}})");
    }
    void onlyExactlyTrueAgrees()
    {
        QFETCH(QString, json);
        const auto message = Msg::decode(json).value();
        QVERIFY(!Readers::welcome(message)->sound);
        // The auth reader gets the same message, though its "t" says "welcome", so one table
        // covers both readers.
        QVERIFY(!Readers::auth(message)->sound);
    }

    void soundSwitch_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("read");
        // Where "read" is false the reader must return nothing, and the "on" and "reason" columns
        // are just fillers.
        QTest::addColumn<bool>("on");
        QTest::addColumn<QString>("reason");
        QTest::newRow("on") << QStringLiteral(R"({"t":"sound","on":true})") << true << true << QString();
        QTest::newRow("off") << QStringLiteral(R"({"t":"sound","on":false})") << true << false << QString();
        QTest::newRow("no PipeWire") << QStringLiteral(R"({"t":"sound","on":false,"reason":"nopipewire"})")
                                     << true << false << QStringLiteral("nopipewire");
        // An unknown reason is dropped and the switch still counts, so text from the other side
        // doesn't come through as a reason.
        QTest::newRow("unknown reason") << QStringLiteral(R"({"t":"sound","on":false,"reason":"<b>x</b>"})")
                                        << true << false << QString();
        QTest::newRow("reason while on") << QStringLiteral(R"({"t":"sound","on":true,"reason":"nopipewire"})")
                                         << true << true << QString();
        QTest::newRow("no on") << QStringLiteral(R"({"t":"sound"})") << false << false << QString();
        QTest::newRow("on as text") << QStringLiteral(R"({"t":"sound","on":"false"})") << false << false
                                    << QString();
    }
    void soundSwitch()
    {
        QFETCH(QString, json);
        QFETCH(bool, read);
        QFETCH(bool, on);
        QFETCH(QString, reason);
        const auto s = Readers::soundSwitch(Msg::decode(json).value());
        QCOMPARE(s.has_value(), read);
        // A refused message has no value to look into; an unexpected refusal has already failed at
        // the comparison above.
        if (s) {
            QCOMPARE(s->on, on);
            QCOMPARE(s->reason, reason);
        }
    }

    void switchBytes()
    {
        QCOMPARE(Msg::encode(Messages::soundSwitch(true)), QStringLiteral(R"({"t":"sound","on":true})"));
        // The writer leaves out a reason when sound is on, matching the reader, which ignores one
        // there.
        QCOMPARE(Msg::encode(Messages::soundSwitch(true, QStringLiteral("nopipewire"))),
                 QStringLiteral(R"({"t":"sound","on":true})"));
        QCOMPARE(Msg::encode(Messages::soundSwitch(false, QStringLiteral("nopipewire"))),
                 QStringLiteral(R"({"t":"sound","on":false,"reason":"nopipewire"})"));
    }
};

QTEST_GUILESS_MAIN(SoundProtocolTest)
#include "test_sound_protocol.moc"
