// Encrypted sessions between our own peers over 127.0.0.1: the real HostServer and RemoteSession talking
// TLS with each other's device certificates, pinning at pairing, refusing a changed identity, still serving
// peers that speak only the plain protocol, the verification code, the bounds on a handshake, and a reading
// relay that checks what crosses the wire.

#include "core/device_identity.h"
#include "core/messages.h"
#include "core/pairing.h"
#include "host/session.h"
#include "host_on_loopback_test.h"
#include "result_printing.h"
#include "scripted_host.h"

#include <QSignalSpy>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <deque>
#include <qcoro/qcorotask.h>

using namespace tavro;
using namespace tavro::test;
using namespace std::chrono_literals;

namespace {

// What an eavesdropper reads from the viewer's side of a plain WebSocket: the payloads of its frames with
// their masks undone (a mask hides nothing, its key travels in the frame). Garbage in, garbage out: bytes
// that are not WebSocket frames give nothing useful.
QByteArray unmaskedPayloads(const QByteArray& stream)
{
    QByteArray out;
    // Frames follow the upgrade request.
    const qsizetype head = stream.indexOf("\r\n\r\n");
    qsizetype at = stream.startsWith("GET ") && head >= 0 ? head + 4 : 0;
    while (at + 2 <= stream.size()) {
        const bool masked = quint8(stream[at + 1]) & 0x80;
        quint64 length = quint8(stream[at + 1]) & 0x7f;
        at += 2;
        if (length == 126 || length == 127) {
            const int bytes = length == 126 ? 2 : 8;
            if (at + bytes > stream.size())
                break;
            length = 0;
            for (int i = 0; i < bytes; ++i)
                length = (length << 8) | quint8(stream[at + i]);
            at += bytes;
        }
        QByteArray key(4, '\0');
        if (masked) {
            if (at + 4 > stream.size())
                break;
            key = stream.mid(at, 4);
            at += 4;
        }
        if (length > quint64(stream.size() - at))
            break;
        for (qsizetype i = 0; i < qsizetype(length); ++i)
            out.append(char(stream[at + i] ^ key[i % 4]));
        at += qsizetype(length);
    }
    return out;
}

// A TCP relay on 127.0.0.1 between a viewer and a host that keeps every byte it passes on, both ways.
class ReadingRelay : public QObject {
public:
    explicit ReadingRelay(quint16 target) : m_target(target)
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* in = m_server.nextPendingConnection()) {
                in->setParent(this);
                auto* out = new QTcpSocket(this);
                out->connectToHost(QHostAddress::LocalHost, m_target);
                pipe(in, out, upstream.emplace_back());
                pipe(out, in, downstream.emplace_back());
            }
        });
    }
    quint16 port() const { return m_server.serverPort(); }
    // Per connection, what the viewer sent and what the host sent.
    std::deque<QByteArray> upstream;
    std::deque<QByteArray> downstream;

    // Everything an eavesdropper gets: the bytes both ways, and the viewer's frames unmasked.
    QByteArray readable() const
    {
        QByteArray all;
        for (const QByteArray& b : upstream)
            all += b + unmaskedPayloads(b);
        for (const QByteArray& b : downstream)
            all += b;
        return all;
    }

private:
    void pipe(QTcpSocket* from, QTcpSocket* to, QByteArray& seen)
    {
        connect(from, &QTcpSocket::readyRead, this, [from, to, &seen] {
            if (to->state() != QAbstractSocket::ConnectedState)
                return; // read once the other side is up
            const QByteArray bytes = from->readAll();
            seen += bytes;
            to->write(bytes);
        });
        connect(to, &QTcpSocket::connected, this, [from, to, &seen] {
            const QByteArray bytes = from->readAll();
            seen += bytes;
            to->write(bytes);
        });
        connect(from, &QTcpSocket::disconnected, to, &QTcpSocket::disconnectFromHost);
    }

    QTcpServer m_server;
    quint16 m_target;
};

} // namespace

class EncryptedSessionsTest : public HostOnLoopbackTest {
    Q_OBJECT

    std::unique_ptr<RemoteSession> makeSession(quint16 port, AppSettings* settings = nullptr,
                                               const QString& id = QStringLiteral("viewer-1"))
    {
        RemoteSessionOptions options;
        options.timing = quick();
        options.settings = settings ? settings : viewerSettings.get();
        return sessionTo(port, id, options);
    }

    QString hostFingerprint() const { return host->settings->identity().fingerprint(); }

private Q_SLOTS:
    void init()
    {
        startHostAndViewer();
        if (QTest::currentTestFailed())
            return;
        QVERIFY(!hostFingerprint().isEmpty());
        QVERIFY(!viewerSettings->identity().isNull());
        QVERIFY(viewerSettings->identity().fingerprint() != hostFingerprint());
    }
    void cleanup() { endHostAndViewer(); }

    void pairOverTlsAndReconnectPinned()
    {
        host->approver.setAutoAnswer(AccessDecision::AlwaysAllow);
        auto s = makeSession(host->port());
        s->connectToHost();
        QVERIFY(waitState(*s, SessionState::Streaming));
        QVERIFY(s->encrypted());
        QCOMPARE(host->approver.asked.size(), 1);
        QVERIFY(host->approver.asked.first().encrypted);
        QVERIFY(host->server->controller()->encrypted());

        // Both ends pinned the other's certificate next to the key.
        const QString hostId = host->settings->deviceId();
        QCOMPARE(viewerSettings->pinnedFingerprint(hostId), hostFingerprint());
        QVERIFY(!viewerSettings->pairingKey(hostId).isEmpty());
        const auto trusted = host->settings->trustedDevice(QStringLiteral("viewer-1"));
        QVERIFY(trusted);
        QCOMPARE(trusted->fingerprint, viewerSettings->identity().fingerprint());
        s.reset();

        // The reconnect is admitted by the pins and the key, without a prompt, and is encrypted again.
        host->approver.setAutoAnswer(std::nullopt);
        auto again = makeSession(host->port());
        again->connectToHost();
        QVERIFY(waitState(*again, SessionState::Streaming));
        QVERIFY(again->encrypted());
        QCOMPARE(host->approver.asked.size(), 1);
    }

    // A host answering with the paired id but another certificate (reinstalled, or someone else) is refused
    // before anything is sent, and neither retried nor tried without TLS.
    void changedHostIdentityIsRefused()
    {
        const QString hostId = host->settings->deviceId();
        const QString key = Pairing::randomHex(Pairing::keyBytes);
        QVERIFY(viewerSettings->setPairingKey(hostId, key, DeviceIdentity::generate().fingerprint()));
        host->settings->addTrustedDevice({QStringLiteral("viewer-1"), QStringLiteral("Viewer"), key,
                                          viewerSettings->identity().fingerprint()});

        auto s = makeSession(host->port());
        QSignalSpy reconnects(s.get(), &RemoteSession::reconnectScheduled);
        s->connectToHost();
        QVERIFY(waitState(*s, SessionState::Failed));
        QCOMPARE(s->reason(), QStringLiteral("Test Host presented a different identity. If it was "
                                             "reinstalled, forget it and pair again."));
        QTest::qWait(500);
        QCOMPARE(s->state(), SessionState::Failed);
        QCOMPARE(reconnects.size(), 0);
        QVERIFY(host->approver.asked.isEmpty());
        QVERIFY(!host->server->controller());

        // The way out the text names: with the pin (and key) forgotten, the next attempt is a first contact
        // again, asked about on the host, and pins the certificate the host has now.
        QCOMPARE(s->mismatchedHostId(), hostId);
        QVERIFY(viewerSettings->setPairingKey(s->mismatchedHostId(), {}));
        host->approver.setAutoAnswer(AccessDecision::AlwaysAllow);
        s->clearReason();
        s->connectToHost();
        QVERIFY(s->mismatchedHostId().isEmpty());
        QVERIFY(waitState(*s, SessionState::Streaming));
        QCOMPARE(host->approver.asked.size(), 1);
        QCOMPARE(viewerSettings->pinnedFingerprint(hostId), hostFingerprint());
    }

    // Someone answering at the address of a paired host with an id of its own (so no pin of its own) is
    // refused all the same when the host was chosen by its id.
    void impostorWithAnotherIdIsRefused()
    {
        QVERIFY(viewerSettings->setPairingKey(QStringLiteral("paired-host"),
                                              Pairing::randomHex(Pairing::keyBytes),
                                              DeviceIdentity::generate().fingerprint()));
        RemoteSessionOptions options;
        options.timing = quick();
        options.settings = viewerSettings.get();
        options.expectedHostId = QStringLiteral("paired-host");
        RemoteSession s(QStringLiteral("127.0.0.1"), QStringLiteral("Studio"), QStringLiteral("viewer-1"),
                        QStringLiteral("Viewer"), host->port(), options);
        s.connectToHost();
        QVERIFY(waitState(s, SessionState::Failed));
        QCOMPARE(s.reason(), RemoteSession::identityMismatchText(QStringLiteral("Studio")));
        QVERIFY(host->approver.asked.isEmpty());
    }

    // A pinned host id answering over the plain protocol (its TLS gone, or someone in between stripping it)
    // gets the same refusal: the pin is never traded for a plain link.
    void pinnedHostSpeakingPlainIsRefused()
    {
        ScriptedHost plain;
        plain.nonce = Pairing::randomHex(Pairing::nonceBytes);
        QVERIFY(viewerSettings->setPairingKey(plain.hostId, Pairing::randomHex(Pairing::keyBytes),
                                              hostFingerprint()));
        auto s = makeSession(plain.port());
        QSignalSpy reconnects(s.get(), &RemoteSession::reconnectScheduled);
        s->connectToHost();
        QVERIFY(waitState(*s, SessionState::Failed, 8000));
        QCOMPARE(s->reason(), RemoteSession::identityMismatchText(QStringLiteral("Test Host")));
        QVERIFY(plain.named("auth").isEmpty());
        QCOMPARE(reconnects.size(), 0);
    }

    // Without a pin, a peer that speaks only the plain protocol is still reached, and shown as not encrypted.
    void plainOnlyHostWithoutPinIsServedUnencrypted()
    {
        ScriptedHost plain;
        auto s = makeSession(plain.port());
        s->connectToHost();
        QVERIFY(waitState(*s, SessionState::Streaming, 8000));
        QVERIFY(!s->encrypted());
        QVERIFY(s->verificationCode().isEmpty());
        QCOMPARE(plain.named("auth").size(), 1);
        // The TLS attempt never became a WebSocket; only the plain one did.
        QCOMPARE(plain.connections(), 1);
    }

    // A session told to stay plain opens the plain WebSocket at once and is served as a plain peer is.
    void plainOnlySessionSpeaksThePlainProtocol()
    {
        host->approver.setAutoAnswer(AccessDecision::AllowOnce);
        ReadingRelay relay(host->port());
        RemoteSessionOptions options;
        options.timing = quick();
        options.settings = viewerSettings.get();
        options.tls = false;
        RemoteSession s(QStringLiteral("127.0.0.1"), QStringLiteral("Test Host"), QStringLiteral("viewer-1"),
                        QStringLiteral("Viewer"), relay.port(), options);
        s.connectToHost();
        QVERIFY(waitState(s, SessionState::Streaming));
        QVERIFY(!s.encrypted());
        QCOMPARE(host->approver.asked.size(), 1);
        QVERIFY(!host->approver.asked.first().encrypted);
        QCOMPARE(relay.upstream.size(), size_t(1));
        QVERIFY(relay.upstream.front().startsWith("GET /tavro"));
    }

    void plainViewerIsStillPromptedAndServed()
    {
        auto viewer = host->admit(QStringLiteral("control"));
        QVERIFY(viewer);
        QCOMPARE(host->approver.asked.size(), 1);
        QVERIFY(!host->approver.asked.first().encrypted);
        QVERIFY(host->approver.asked.first().verificationCode.isEmpty());
        QVERIFY(host->server->controller());
        QVERIFY(!host->server->controller()->encrypted());
    }

    // A device trusted over TLS is bound to its certificate: the same id and key from another certificate,
    // or over the plain protocol, are asked about again.
    void trustedIdWithAnotherCertificateIsPrompted()
    {
        host->approver.setAutoAnswer(AccessDecision::AlwaysAllow);
        auto s = makeSession(host->port());
        s->connectToHost();
        QVERIFY(waitState(*s, SessionState::Streaming));
        s.reset();
        const QString hostId = host->settings->deviceId();
        const QString key = viewerSettings->pairingKey(hostId);
        QVERIFY(!key.isEmpty());

        host->approver.setAutoAnswer(std::nullopt);
        QTemporaryDir otherDir;
        auto other = AppSettings::load(otherDir.filePath(QStringLiteral("other.ini")));
        QVERIFY(other->setPairingKey(hostId, key, hostFingerprint()));
        auto copy = makeSession(host->port(), other.get());
        copy->connectToHost();
        QTRY_COMPARE(host->approver.asked.size(), 2);
        QVERIFY(host->approver.asked.last().claimsTrusted);
        QVERIFY(!host->server->controller());

        auto plainViewer = std::make_unique<TestViewer>();
        QVERIFY(plainViewer->openAndGreet(host->port()));
        plainViewer->auth(QStringLiteral("control"), QStringLiteral("viewer-1"), QStringLiteral("Copy"), key);
        QTRY_COMPARE(host->approver.asked.size(), 3);
        QVERIFY(!plainViewer->next("welcome", 300));
    }

    void sameVerificationCodeOnBothSides()
    {
        host->approver.setAutoAnswer(std::nullopt);
        auto s = makeSession(host->port());
        QSignalSpy asked(&host->approver, &ScriptedApprover::wasAsked);
        s->connectToHost();
        QVERIFY(asked.wait(5000));
        QTRY_VERIFY(s->waitingForApproval());
        const QString code = host->approver.asked.first().verificationCode;
        QCOMPARE(code.size(), 6);
        QCOMPARE(s->verificationCode(), code);
        // Both random values count: the next session between the same two certificates shows another code
        // (but once in a million).
        QVERIFY(host->approver.answer(host->approver.asked.first().id, AccessDecision::Deny));
        QVERIFY(waitState(*s, SessionState::Failed));
        auto again = makeSession(host->port());
        again->connectToHost();
        QTRY_COMPARE(host->approver.asked.size(), 2);
        QTRY_VERIFY(again->waitingForApproval());
        QCOMPARE(again->verificationCode(), host->approver.asked.last().verificationCode);
        QVERIFY(again->verificationCode() != code);
    }

    // A handshake that starts and never finishes holds a slot like a request head does, and is cut off at
    // the same limit.
    void stalledHandshakeIsBoundedByTheHeadLimits()
    {
        HostServer::Timings t;
        t.authLimit = 400ms;
        host->server->setTimings(t);
        QList<QTcpSocket*> stalled;
        for (int i = 0; i < HostServer::maxUnauthenticatedPerAddress; ++i) {
            auto* c = new QTcpSocket(this);
            c->connectToHost(QHostAddress::LocalHost, host->port());
            QVERIFY(c->waitForConnected(2000));
            c->write(QByteArray::fromHex("160301")); // a TLS record header, then silence
            stalled.append(c);
        }
        QTRY_COMPARE(host->server->unauthenticatedCount(), HostServer::maxUnauthenticatedPerAddress);
        // The next one from the same address is turned away at once.
        QTcpSocket extra;
        extra.connectToHost(QHostAddress::LocalHost, host->port());
        QVERIFY(extra.waitForConnected(2000));
        QTRY_COMPARE_WITH_TIMEOUT(extra.state(), QAbstractSocket::UnconnectedState, 1000);
        // The stalled ones are closed once the limit has passed.
        QElapsedTimer clock;
        clock.start();
        for (QTcpSocket* c : stalled)
            QTRY_COMPARE_WITH_TIMEOUT(c->state(), QAbstractSocket::UnconnectedState, 3000);
        QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(host->server->unauthenticatedCount(), 0);
        qDeleteAll(stalled);
    }

    // What crosses the wire of an encrypted session shows neither the text typed nor the pictures; over the
    // plain protocol the same relay sees both, which shows that it reads what it should.
    void wireShowsNoTypedTextNorPictures_data()
    {
        QTest::addColumn<bool>("plain");
        QTest::newRow("tls") << false;
        QTest::newRow("plain control") << true;
    }
    void wireShowsNoTypedTextNorPictures()
    {
        QFETCH(bool, plain);
        host->fake.setFrameSize(320, 200);
        ReadingRelay relay(host->port());
        std::unique_ptr<RemoteSession> s;
        std::unique_ptr<TestViewer> plainViewer;
        const QString secret = QStringLiteral("correct horse battery staple");
        if (plain) {
            plainViewer = std::make_unique<TestViewer>();
            QVERIFY(plainViewer->openAndGreet(relay.port()));
            plainViewer->auth(QStringLiteral("control"));
            QVERIFY(plainViewer->next("welcome"));
            plainViewer->setAckDelay(0);
            plainViewer->send(Messages::stream(QualityPreset::Auto));
            QVERIFY(plainViewer->waitFrames(3));
            plainViewer->send(Messages::text(secret));
        } else {
            s = makeSession(relay.port());
            s->connectToHost();
            QVERIFY(waitState(*s, SessionState::Streaming));
            QVERIFY(s->encrypted());
            QTRY_VERIFY(s->framesTotal() >= 3);
            s->text(secret);
        }
        QTRY_VERIFY(host->fake.count(QStringLiteral("text")) >= 1);
        // The head of a picture as it arrived: its start of image and first marker, then the header after.
        const QByteArray jpeg =
            plain ? plainViewer->frames.last().data.toByteArray() : s->lastEncoded().toByteArray();
        QVERIFY(jpeg.startsWith(QByteArray::fromHex("ffd8ff")));
        const QByteArray seen = relay.readable();
        QCOMPARE(seen.contains(secret.toUtf8()), plain);
        QCOMPARE(seen.contains(jpeg.left(4)), plain);
        QCOMPARE(seen.contains(jpeg.left(24)), plain);
    }
};

QTEST_GUILESS_MAIN(EncryptedSessionsTest)
#include "test_encrypted_sessions.moc"
