/*
 * Pins the pairing proof to a published HMAC-SHA256 result, then checks how it reacts to changed,
 * malformed and random input. Proof takes the key and nonce as hex text and the two ids as plain
 * text, and proofMatches computes the proof again from the receiver's own values to compare it
 * with the one given. Bad input shows up as an empty proof, not as an exception, so the comparison
 * has to refuse empty text by itself. A slot whose name ends in _data fills the table for the slot
 * of the same name, which Qt Test then runs once per row.
 */
#include "core/pairing.h"

#include <QTest>

using namespace tavro;

class PairingTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void proofIsHmacSha256OverNonceViewerHost()
    {
        // RFC 4231 test case 2: key "Jefe", data "what do ya want for nothing?", split into nonce and ids.
        const QString key = QString::fromLatin1(QByteArray("Jefe").toHex());
        // The nonce is decoded from hex before hashing, while the ids go in as their text bytes.
        // The pieces join without separators: 11 + 9 + 8 bytes give the 28 bytes of the test
        // vector.
        const QString nonce = QString::fromLatin1(QByteArray("what do ya ").toHex());
        QCOMPARE(Pairing::proof(key, nonce, QStringLiteral("want for "), QStringLiteral("nothing?")),
                 QStringLiteral("5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"));
    }

    void proofChecks_data()
    {
        QTest::addColumn<QString>("proofKey");
        QTest::addColumn<QString>("viewer");
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("matches");
        const QString key =
            QStringLiteral("00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff");
        QTest::newRow("same values") << key << "viewer-1"
                                     << "host-1" << true;
        // Swaps just the first byte, 00 for ff, so the key stays 64 digits long and valid, and the
        // mismatch comes from its value alone.
        QTest::newRow("other key") << QStringLiteral("ff") + key.mid(2) << "viewer-1"
                                   << "host-1" << false;
        QTest::newRow("other viewer") << key << "viewer-2"
                                      << "host-1" << false;
        QTest::newRow("other host") << key << "viewer-1"
                                    << "host-2" << false;
    }
    void proofChecks()
    {
        QFETCH(QString, proofKey);
        QFETCH(QString, viewer);
        QFETCH(QString, host);
        QFETCH(bool, matches);
        const QString key =
            QStringLiteral("00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff");
        const QString nonce = Pairing::randomHex(Pairing::nonceBytes);
        const QString given = Pairing::proof(proofKey, nonce, viewer, host);
        // 32 hash bytes as hex. This also keeps the false rows honest: an empty proof would fail
        // to match for the wrong reason.
        QCOMPARE(given.size(), 64);
        QCOMPARE(
            Pairing::proofMatches(given, key, nonce, QStringLiteral("viewer-1"), QStringLiteral("host-1")),
            matches);
        // Upper-case hex from a peer is the same proof.
        QCOMPARE(Pairing::proofMatches(given.toUpper(), key, nonce, QStringLiteral("viewer-1"),
                                       QStringLiteral("host-1")),
                 matches);
    }

    void badInputGivesNoProof_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("nonce");
        QTest::newRow("empty key") << QString() << "abcd";
        QTest::newRow("empty nonce") << "abcd" << QString();
        QTest::newRow("odd length") << "abc"
                                    << "abcd";
        QTest::newRow("not hex") << "zz"
                                 << "abcd";
        // Adding two digits keeps the parity of the bound, so the extra length does not itself
        // make the digit count odd.
        QTest::newRow("too long") << QString(Pairing::maxHexLength + 2, u'a') << "abcd";
    }
    void badInputGivesNoProof()
    {
        QFETCH(QString, key);
        QFETCH(QString, nonce);
        QVERIFY(Pairing::proof(key, nonce, QStringLiteral("v"), QStringLiteral("h")).isEmpty());
        // Proof returns empty text for this input, so a plain comparison would find empty equal to
        // empty and accept it.
        QVERIFY(!Pairing::proofMatches(QString(), key, nonce, QStringLiteral("v"), QStringLiteral("h")));
        // One bad value is enough to lose the proof; the other is valid hex in these rows. Empty
        // text does not count as hex.
        QVERIFY(!Pairing::isHex(key) || !Pairing::isHex(nonce));
    }

    void randomHexIsFreshAndSized()
    {
        const QString a = Pairing::randomHex(Pairing::keyBytes);
        const QString b = Pairing::randomHex(Pairing::keyBytes);
        QCOMPARE(a.size(), 2 * Pairing::keyBytes);
        QVERIFY(Pairing::isHex(a));
        QVERIFY(a != b);
    }
};

QTEST_GUILESS_MAIN(PairingTest)
#include "test_pairing.moc"
