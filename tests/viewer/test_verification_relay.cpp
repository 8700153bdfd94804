// A man in the middle with certificates of its own between a real viewer and a real host, over TLS on
// 127.0.0.1: it ends each TLS session itself and passes the session's messages on, changing what it likes.
// Whatever it does with the verification code's exchange, it cannot make both ends show the same code but by
// chance, and the ways of trying that break the exchange get the viewer refused with a reason.

#include "core/code_commitment.h"
#include "core/device_identity.h"
#include "core/message_readers.h"
#include "core/messages.h"
#include "core/msg.h"
#include "core/pairing.h"
#include "core/wire_names.h"
#include "host/viewer_admission.h"
#include "host_on_loopback_test.h"
#include "scripted_approver.h"
#include "scripted_host.h"
#include "test_viewer.h"
#include "transfer/transfer_manager.h"
#include "viewer/host_greeting.h"

#include <QPointer>
#include <QSet>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTest>
#include <QWebSocket>
#include <QWebSocketServer>

using namespace tavro;
using namespace tavro::test;
using namespace std::chrono_literals;

namespace {

// What the relay does with the exchange.
enum class Play {
    Forward,         // passes every message on unchanged
    HostSideFirst,   // commits and reveals on its own towards the host, then gives the viewer a value of its
                     // own
    ViewerSideFirst, // holds the viewer's "auth", learns the viewer's code first, then deals with the host
    WrongReveal,     // commits on its own towards the host, then reveals another value
    NoReveal,        // commits on its own towards the host, then never reveals
    Downgrade,       // removes the offer: each end takes the other for an older version
};

class MessageRelay : public QObject {
public:
    // The relay shows certificates of its own, or the ones given: the keys of the real ends, as a copy of
    // either that does not speak the exchange would hold.
    MessageRelay(quint16 hostPort, Play play, DeviceIdentity asHost = DeviceIdentity::generate(),
                 DeviceIdentity asViewer = DeviceIdentity::generate())
        : m_hostPort(hostPort), m_play(play), m_asHost(std::move(asHost)), m_asViewer(std::move(asViewer)),
          m_server(QStringLiteral("relay"), QWebSocketServer::SecureMode)
    {
        QSslConfiguration config = QSslConfiguration::defaultConfiguration();
        config.setProtocol(QSsl::TlsV1_3OrLater);
        config.setLocalCertificate(m_asHost.certificate());
        config.setPrivateKey(m_asHost.key());
        config.setPeerVerifyMode(QSslSocket::QueryPeer);
        m_server.setSslConfiguration(config);
        connect(&m_server, &QWebSocketServer::sslErrors, this, [](const QList<QSslError>&) {});
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QWebSocketServer::newConnection, this, &MessageRelay::accept);
    }

    quint16 port() const { return m_server.serverPort(); }
    QString ownHostFingerprint() const { return m_asHost.fingerprint(); }
    QString ownViewerFingerprint() const { return m_asViewer.fingerprint(); }

    // What the relay worked out of each end's code; empty until it could.
    QString hostCode;
    QString viewerCode;
    // The viewer revealed its value before the relay had sent it one (it never may).
    bool viewerRevealedEarly = false;
    // Texts from the viewer, in order, as the relay received them.
    QList<Json> fromViewer;

private:
    void accept()
    {
        m_sentToViewer = false;
        hostCode.clear();
        viewerCode.clear();
        m_viewer = m_server.nextPendingConnection();
        m_viewer->setParent(this);
        m_viewerFingerprint = DeviceIdentity::fingerprintOf(m_viewer->sslConfiguration().peerCertificate());
        m_host = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
        QSslConfiguration config = QSslConfiguration::defaultConfiguration();
        config.setProtocol(QSsl::TlsV1_3OrLater);
        config.setPeerVerifyMode(QSslSocket::QueryPeer);
        config.setLocalCertificate(m_asViewer.certificate());
        config.setPrivateKey(m_asViewer.key());
        m_host->setSslConfiguration(config);
        connect(m_host, &QWebSocket::sslErrors, m_host, [h = m_host] { h->ignoreSslErrors(); });
        connect(m_host, &QWebSocket::connected, this, [this] {
            m_hostFingerprint = DeviceIdentity::fingerprintOf(m_host->sslConfiguration().peerCertificate());
        });
        connect(m_host, &QWebSocket::textMessageReceived, this, &MessageRelay::fromHost);
        connect(m_viewer, &QWebSocket::textMessageReceived, this, &MessageRelay::onViewer);
        connect(m_host, &QWebSocket::binaryMessageReceived, m_viewer, &QWebSocket::sendBinaryMessage);
        connect(m_viewer, &QWebSocket::binaryMessageReceived, m_host, &QWebSocket::sendBinaryMessage);
        connect(m_host, &QWebSocket::disconnected, m_viewer, [v = m_viewer] { v->close(); });
        connect(m_viewer, &QWebSocket::disconnected, m_host, [h = m_host] { h->close(); });
        m_host->open(QUrl(QStringLiteral("wss://127.0.0.1:%1/tavro").arg(m_hostPort)));
    }

    void toHost(const Json& m) { m_host->sendTextMessage(Msg::encode(m)); }
    void toViewer(const Json& m) { m_viewer->sendTextMessage(Msg::encode(m)); }

    // Towards the host, as a viewer that commits to a value of its own (`m_ownNonce`).
    void authToHost(Json auth)
    {
        auth["codeCommit"] =
            toStd(CodeCommitment::commitment(m_ownNonce, m_hostFingerprint, ownViewerFingerprint()));
        toHost(auth);
    }
    // Towards the viewer, as a host with a value of its own.
    void nonceToViewer()
    {
        m_ownHostNonce = Pairing::randomHex(32);
        m_sentToViewer = true;
        toViewer(Messages::codeNonce(m_ownHostNonce));
    }

    void fromHost(const QString& text)
    {
        const auto m = Msg::decode(text);
        if (!m)
            return;
        if (Msg::name(*m) != WireName::codenonce || m_play == Play::Forward) {
            toViewer(*m);
            return;
        }
        const QString hostNonce = Readers::codeNonce(*m).value_or(QString());
        if (m_play == Play::NoReveal)
            return;
        if (m_play == Play::WrongReveal) {
            toHost(Messages::codeReveal(Pairing::randomHex(32)));
            return;
        }
        // Its own value is fixed by now: the host's code is settled with the host's value.
        hostCode = CodeCommitment::code(m_hostFingerprint, ownViewerFingerprint(), m_ownNonce, hostNonce);
        toHost(Messages::codeReveal(m_ownNonce));
        if (m_play == Play::HostSideFirst)
            nonceToViewer();
    }

    void onViewer(const QString& text)
    {
        const auto m = Msg::decode(text);
        if (!m)
            return;
        fromViewer.append(*m);
        const std::string t = Msg::name(*m);
        if (t == WireName::auth && m_play != Play::Forward) {
            Json auth = *m;
            auth.erase("codeCommit");
            if (m_play == Play::Downgrade) {
                toHost(auth);
            } else if (m_play == Play::ViewerSideFirst) {
                m_heldAuth = auth;
                // Long enough for a viewer that would reveal unasked to do so.
                QTimer::singleShot(200, this, [this] { nonceToViewer(); });
            } else {
                authToHost(auth);
            }
            return;
        }
        if (t == WireName::codereveal && m_play != Play::Forward) {
            if (!m_sentToViewer)
                viewerRevealedEarly = true;
            const QString nonce = Readers::codeNonce(*m).value_or(QString());
            viewerCode =
                CodeCommitment::code(ownHostFingerprint(), m_viewerFingerprint, nonce, m_ownHostNonce);
            if (m_play == Play::ViewerSideFirst)
                authToHost(m_heldAuth);
            return;
        }
        toHost(*m);
    }

    const quint16 m_hostPort;
    const Play m_play;
    const DeviceIdentity m_asHost;
    const DeviceIdentity m_asViewer;
    QWebSocketServer m_server;
    QPointer<QWebSocket> m_viewer;
    QPointer<QWebSocket> m_host;
    QString m_viewerFingerprint; // as the relay sees the viewer
    QString m_hostFingerprint;   // as the relay sees the host
    // The same value on every connection: all the relay chooses towards the host is the same each time.
    const QString m_ownNonce = Pairing::randomHex(32);
    QString m_ownHostNonce;
    bool m_sentToViewer = false;
    Json m_heldAuth;
};

} // namespace

class VerificationRelayTest : public HostOnLoopbackTest {
    Q_OBJECT

    std::unique_ptr<RemoteSession> viewerThrough(quint16 port)
    {
        RemoteSessionOptions options;
        options.timing = quick();
        options.settings = viewerSettings.get();
        return sessionTo(port, QStringLiteral("viewer-1"), options);
    }

private Q_SLOTS:
    void init() { startHostAndViewer(); }
    void cleanup() { endHostAndViewer(); }

    // Both ends of a direct session take part and agree; the relay is needed for anything else.
    void directSessionAgrees()
    {
        host->approver.setAutoAnswer(std::nullopt);
        auto s = viewerThrough(host->port());
        s->connectToHost();
        QTRY_COMPARE(host->approver.asked.size(), 1);
        QTRY_VERIFY(s->waitingForApproval());
        QCOMPARE(host->approver.asked.first().verificationCode.size(), CodeCommitment::codeDigits);
        QCOMPARE(s->verificationCode(), host->approver.asked.first().verificationCode);
    }

    // The relay plays the exchange as well as it can: both ends show a code, each the one the relay worked
    // out for it, and the two differ. Towards the host the relay makes the very same choices each time (its
    // certificate and its committed value), yet the host's code is another each time: once committed, the
    // relay has no say in it. Towards the viewer it must send its value before the viewer reveals.
    void relayCannotMatchTheCodes_data()
    {
        QTest::addColumn<int>("play");
        QTest::newRow("host side first") << int(Play::HostSideFirst);
        QTest::newRow("viewer side first") << int(Play::ViewerSideFirst);
    }
    void relayCannotMatchTheCodes()
    {
        QFETCH(int, play);
        host->approver.setAutoAnswer(std::nullopt);
        MessageRelay relay(host->port(), Play(play));
        QSet<QString> hostCodes;
        const int attempts = 5;
        for (int attempt = 0; attempt < attempts; ++attempt) {
            auto s = viewerThrough(relay.port());
            s->connectToHost();
            QTRY_COMPARE(host->approver.asked.size(), attempt + 1);
            QTRY_VERIFY(s->waitingForApproval());
            const AccessRequest asked = host->approver.asked.last();
            QVERIFY(asked.encrypted);
            QCOMPARE(asked.viewerFingerprint, relay.ownViewerFingerprint());
            // Each end shows the code the relay worked out for it: the relay did play both ends.
            QCOMPARE(asked.verificationCode, relay.hostCode);
            QTRY_COMPARE(s->verificationCode(), relay.viewerCode);
            QCOMPARE(relay.viewerCode.size(), CodeCommitment::codeDigits);
            QVERIFY2(relay.viewerCode != relay.hostCode, qPrintable(relay.hostCode));
            QVERIFY(!relay.viewerRevealedEarly);
            hostCodes.insert(asked.verificationCode);
            QVERIFY(host->approver.answer(asked.id, AccessDecision::Deny));
            QVERIFY(waitState(*s, SessionState::Failed));
        }
        QCOMPARE(hostCodes.size(), attempts);
    }

    // A relay that passes the viewer's commitment on, reveals another value than it committed to, or none
    // within the auth limit, is refused before the host's user is asked, and the viewer is told why.
    void brokenExchangeIsRefused_data()
    {
        QTest::addColumn<int>("play");
        QTest::newRow("commitment for other certificates") << int(Play::Forward);
        QTest::newRow("a reveal that is not the committed value") << int(Play::WrongReveal);
        QTest::newRow("no reveal") << int(Play::NoReveal);
    }
    void brokenExchangeIsRefused()
    {
        QFETCH(int, play);
        HostServer::Timings t = host->server->timings();
        t.authLimit = 1500ms;
        host->server->setTimings(t);
        MessageRelay relay(host->port(), Play(play));
        auto s = viewerThrough(relay.port());
        s->connectToHost();
        QVERIFY(waitState(*s, SessionState::Failed));
        QCOMPARE(s->reason(), ViewerAdmission::codeCheckFailedText(host->server->deviceName()));
        QVERIFY(host->approver.asked.isEmpty());
        QVERIFY(!host->server->controller());
    }

    // An older viewer gets the protocol as before: no exchange without an offer, "welcome" right after
    // "auth". Over the plain protocol an offer is not taken up either: there are no certificates to bind.
    void noExchangeWithoutOfferOrTls_data()
    {
        QTest::addColumn<bool>("offer");
        QTest::newRow("no offer") << false;
        QTest::newRow("an offer over the plain protocol") << true;
    }
    void noExchangeWithoutOfferOrTls()
    {
        QFETCH(bool, offer);
        TestViewer viewer;
        QVERIFY(viewer.openAndGreet(host->port()));
        Json auth = Messages::auth(QStringLiteral("viewer-1"), QStringLiteral("Old"), DeviceOs::Linux,
                                   QStringLiteral("control"), {});
        if (offer)
            auth["codeCommit"] = std::string(64, 'a');
        viewer.send(auth);
        QVERIFY(viewer.next("welcome"));
        QCOMPARE(viewer.count(WireName::codenonce), 0);
        QCOMPARE(viewer.received.size(), 2);
        QVERIFY(host->approver.asked.first().verificationCode.isEmpty());
    }

    // A viewer offers the exchange only over TLS: to a host of the plain protocol its "auth" is as before.
    void plainLinkMakesNoOffer()
    {
        ScriptedHost plain;
        auto s = viewerThrough(plain.port());
        s->connectToHost();
        QVERIFY(waitState(*s, SessionState::Streaming, 8000));
        QCOMPARE(plain.named("auth").size(), 1);
        QVERIFY(!plain.named("auth").first().contains("codeCommit"));
        QVERIFY(plain.named("codereveal").isEmpty());
        QVERIFY(s->verificationCode().isEmpty());
    }

    // A relay that removes the offer gets each end to take the other for an older version: both are served
    // as before, and neither shows a code that the relay could have matched.
    void downgradeShowsNoCode()
    {
        host->approver.setAutoAnswer(std::nullopt);
        MessageRelay relay(host->port(), Play::Downgrade);
        auto s = viewerThrough(relay.port());
        s->connectToHost();
        QTRY_COMPARE(host->approver.asked.size(), 1);
        QTRY_VERIFY(s->waitingForApproval());
        QVERIFY(host->approver.asked.first().encrypted);
        QVERIFY(host->approver.asked.first().verificationCode.isEmpty());
        QVERIFY(s->verificationCode().isEmpty());
        QVERIFY(host->approver.answer(host->approver.asked.first().id, AccessDecision::AllowOnce));
        QVERIFY(waitState(*s, SessionState::Streaming));
    }

    // Without a code nothing shows that the viewer is not a relay: the host's user cannot pair it, only let
    // it in once; the prompt says why, and neither end stores a key.
    void downgradeCannotPair()
    {
        host->approver.setAutoAnswer(AccessDecision::AlwaysAllow);
        MessageRelay relay(host->port(), Play::Downgrade);
        auto s = viewerThrough(relay.port());
        s->connectToHost();
        QVERIFY(waitState(*s, SessionState::Streaming));
        QCOMPARE(host->approver.asked.size(), 1);
        const AccessRequest asked = host->approver.asked.first();
        QVERIFY(!asked.mayPair());
        QCOMPARE(
            asked.pairingRefusal(),
            QStringLiteral("Viewer viewer-1 shows no verification code, so it can only be allowed once"));
        QVERIFY(host->settings->trustedDevices().isEmpty());
        const QString hostId = host->settings->deviceId();
        QVERIFY(viewerSettings->pairingKey(hostId).isEmpty());
        QVERIFY(viewerSettings->pinnedFingerprint(hostId).isEmpty());
    }

    // The same answer to a viewer that took part pairs it, and the viewer notes that its host speaks the
    // exchange.
    void verifiedCodePairs()
    {
        host->approver.setAutoAnswer(AccessDecision::AlwaysAllow);
        auto s = viewerThrough(host->port());
        s->connectToHost();
        QVERIFY(waitState(*s, SessionState::Streaming));
        QVERIFY(host->approver.asked.first().mayPair());
        QVERIFY(host->settings->trustedDevice(QStringLiteral("viewer-1")));
        QVERIFY(viewerSettings->hostSpeaksCode(host->settings->deviceId()));
    }

    // Once paired with a code, a session with the host's own certificate that leaves out the exchange (a
    // copy of the host that does not speak it, or one in between that holds its key) is refused before
    // anything else is sent, with a reason, and not retried.
    void pairedHostWithoutTheCodeIsRefused()
    {
        host->approver.setAutoAnswer(AccessDecision::AlwaysAllow);
        {
            auto paired = viewerThrough(host->port());
            paired->connectToHost();
            QVERIFY(waitState(*paired, SessionState::Streaming));
        }
        const QString hostId = host->settings->deviceId();
        QVERIFY(viewerSettings->hostSpeaksCode(hostId));
        QCOMPARE(host->approver.asked.size(), 1);
        host->approver.setAutoAnswer(std::nullopt);
        MessageRelay relay(host->port(), Play::Downgrade, host->settings->identity(),
                           viewerSettings->identity());
        RemoteSessionOptions options;
        options.timing = quick();
        options.settings = viewerSettings.get();
        options.expectedHostId = hostId;
        auto s = sessionTo(relay.port(), QStringLiteral("viewer-1"), options);
        s->connectToHost();
        QVERIFY(waitState(*s, SessionState::Failed));
        QCOMPARE(s->reason(), HostGreeting::codeWithheldText(QStringLiteral("Test Host")));
        // The host did admit the device by its proof, unasked: only the viewer's rule stopped the session.
        QCOMPARE(host->approver.asked.size(), 1);
        QTest::qWait(300);
        QCOMPARE(s->state(), SessionState::Failed);
        // Nothing after "auth" went out, not even a request for pictures.
        QCOMPARE(relay.fromViewer.size(), 1);
        QCOMPARE(Msg::name(relay.fromViewer.first()), std::string(WireName::auth));
    }

    // Paused transfers are resumed only with the host that showed the same certificate: a device in between
    // that answers with the host's id and a certificate of its own is another peer for them, while the host
    // itself, reached again, is the same one.
    void resumeNeedsTheHostsCertificate()
    {
        TransferManager transfers;
        RemoteSessionOptions options;
        options.timing = quick();
        options.settings = viewerSettings.get();
        options.filesOnly = true;
        options.transfers = &transfers;
        options.resumeTransfers = true;
        const QString hostId = host->settings->deviceId();
        const auto resumePeerThrough = [&](quint16 port) {
            auto s = sessionTo(port, QStringLiteral("viewer-1"), options);
            s->connectToHost();
            return waitState(*s, SessionState::Streaming) ? s->resumePeer() : QString();
        };
        const QString direct = resumePeerThrough(host->port());
        QVERIFY(direct.startsWith(hostId));
        QCOMPARE(resumePeerThrough(host->port()), direct);
        MessageRelay relay(host->port(), Play::Downgrade);
        const QString relayed = resumePeerThrough(relay.port());
        QVERIFY(relayed.startsWith(hostId));
        QVERIFY2(relayed != direct, qPrintable(relayed));
    }
};

QTEST_GUILESS_MAIN(VerificationRelayTest)
#include "test_verification_relay.moc"
