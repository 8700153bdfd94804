// The verification code's commitment and digits: fixed answers worked out apart from this code, so that
// builds of both ends agree, and what each input changes.

#include "core/code_commitment.h"
#include "core/pairing.h"

#include <QSet>
#include <QTest>

using namespace tavro;

namespace {
const QString hostFp = QString(64, u'a');
const QString viewerFp = QString(64, u'b');
const QString viewerNonce = QStringLiteral("11").repeated(32);
const QString hostNonce = QStringLiteral("22").repeated(32);
} // namespace

class CodeCommitmentTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fixedAnswers()
    {
        // HMAC-SHA256(key Nv, "tavro code commit" ‖ fpH ‖ fpV) and SHA-256("tavro code" ‖ fpH ‖ fpV ‖ Nv ‖
        // Nh), its first 8 bytes big-endian modulo 10^6, computed with another HMAC implementation.
        QCOMPARE(CodeCommitment::commitment(viewerNonce, hostFp, viewerFp),
                 QStringLiteral("e612c935b39ae74f8d471e0e738185caf4ba0e94ea31f402c9dbdc42f87e5658"));
        QCOMPARE(CodeCommitment::code(hostFp, viewerFp, viewerNonce, hostNonce), QStringLiteral("032252"));
        QCOMPARE(CodeCommitment::code(hostFp.toUpper(), viewerFp, viewerNonce, hostNonce.toUpper()),
                 QStringLiteral("032252"));
    }

    void commitmentChecks_data()
    {
        QTest::addColumn<QString>("revealed");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("viewer");
        QTest::addColumn<bool>("matches");
        QTest::newRow("the committed values") << viewerNonce << hostFp << viewerFp << true;
        QTest::newRow("another random value") << hostNonce << hostFp << viewerFp << false;
        QTest::newRow("another host certificate") << viewerNonce << QString(64, u'c') << viewerFp << false;
        QTest::newRow("another viewer certificate") << viewerNonce << hostFp << QString(64, u'c') << false;
        QTest::newRow("roles swapped") << viewerNonce << viewerFp << hostFp << false;
        QTest::newRow("no reveal") << QString() << hostFp << viewerFp << false;
        QTest::newRow("a short reveal") << viewerNonce.left(62) << hostFp << viewerFp << false;
    }

    void commitmentChecks()
    {
        QFETCH(QString, revealed);
        QFETCH(QString, host);
        QFETCH(QString, viewer);
        QFETCH(bool, matches);
        const QString c = CodeCommitment::commitment(viewerNonce, hostFp, viewerFp);
        QCOMPARE(CodeCommitment::matches(c, revealed, host, viewer), matches);
        QCOMPARE(CodeCommitment::matches(c.toUpper(), revealed, host, viewer), matches);
    }

    void malformedInputsGiveNothing_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("viewer");
        QTest::addColumn<QString>("nv");
        QTest::addColumn<QString>("nh");
        QTest::newRow("no host certificate") << QString() << viewerFp << viewerNonce << hostNonce;
        QTest::newRow("no viewer certificate") << hostFp << QString() << viewerNonce << hostNonce;
        QTest::newRow("not hex") << hostFp << QString(64, u'x') << viewerNonce << hostNonce;
        QTest::newRow("short nonce") << hostFp << viewerFp << viewerNonce << hostNonce.left(32);
        QTest::newRow("long nonce") << hostFp << viewerFp << viewerNonce + QStringLiteral("00") << hostNonce;
    }

    void malformedInputsGiveNothing()
    {
        QFETCH(QString, host);
        QFETCH(QString, viewer);
        QFETCH(QString, nv);
        QFETCH(QString, nh);
        QVERIFY(CodeCommitment::code(host, viewer, nv, nh).isEmpty());
        if (nh == hostNonce)
            QVERIFY(CodeCommitment::commitment(nv, host, viewer).isEmpty());
    }

    void eitherRandomValueMovesTheCode()
    {
        // With the certificates fixed, a million-to-one code: fresh values on either side spread evenly, so
        // whoever chooses last among them has nothing to aim with.
        QSet<QString> byHost;
        QSet<QString> byViewer;
        for (int i = 0; i < 200; ++i) {
            byHost.insert(CodeCommitment::code(hostFp, viewerFp, viewerNonce, Pairing::randomHex(32)));
            byViewer.insert(CodeCommitment::code(hostFp, viewerFp, Pairing::randomHex(32), hostNonce));
        }
        QVERIFY(byHost.size() >= 195);
        QVERIFY(byViewer.size() >= 195);
        for (const QString& c : byHost) {
            QCOMPARE(c.size(), CodeCommitment::codeDigits);
            for (QChar d : c)
                QVERIFY(d.isDigit());
        }
    }
};

QTEST_GUILESS_MAIN(CodeCommitmentTest)
#include "test_code_commitment.moc"
