/*
 * Plays the viewer's side of a session over one socket. Incoming text is decoded, recorded,
 * offered to the transfer manager and then signalled; binary data ends up with the manager, in
 * `frames` or in `otherBinary`. The waiting helpers run the event loop, which is what lets these
 * handlers fill the lists meanwhile. Choose TLS before open(), and greet before a keyed auth(),
 * whose proof needs the nonce and host id from "hello".
 */
#include "test_viewer.h"

#include "core/device_identity.h"
#include "core/device_os.h"
#include "core/messages.h"
#include "core/msg.h"
#include "core/pairing.h"
#include "transfer/transfer_manager.h"

#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QTest>
#include <QTimer>
#include <QUrl>

namespace tavro {

QString textOf(const Json& message, const char* key)
{
    auto it = message.find(key);
    return it != message.end() && it->is_string() ? toQString(it->get<std::string>()) : QString();
}

qint64 intOf(const Json& message, const char* key)
{
    auto it = message.find(key);
    // Fractions pass is_number() too and are cut toward zero: 2.9 gives 2.
    return it != message.end() && it->is_number() ? it->get<qint64>() : 0;
}

TestViewer::TestViewer(QObject* parent) : QObject(parent)
{
    connect(&m_socket, &QWebSocket::textMessageReceived, this, [this](const QString& text) {
        const auto m = Msg::decode(text);
        if (!m)
            return;
        // Recorded before the manager and the signal, so a slot on textReceived already finds the
        // message in `received`. Text that does not decode leaves no trace.
        received.append(*m);
        if (m_transfers)
            m_transfers->handleJson(this, *m);
        Q_EMIT textReceived(toQString(Msg::name(*m)));
    });
    connect(&m_socket, &QWebSocket::binaryMessageReceived, this, [this](const QByteArray& bytes) {
        // The empty check protects the index. Without a manager, data starting with 2 goes on to
        // the frame decoders.
        if (m_transfers && !bytes.isEmpty() && bytes[0] == 2) {
            m_transfers->handleBinary(this, bytes);
            return;
        }
        auto f = VideoFrame::decode(bytes);
        if (!f)
            f = VideoFrame::decodeH264(bytes);
        if (!f) {
            otherBinary.append(bytes);
            return;
        }
        frames.append(*f);
        const quint32 seq = f->seq;
        // Zero acknowledges before frameReceived is emitted, a positive delay goes through a
        // timer, and a negative one sends nothing. With `this` as context, a pending timer dies
        // with the viewer.
        if (m_ackDelay == 0)
            send(Messages::ack(seq));
        else if (m_ackDelay > 0)
            QTimer::singleShot(m_ackDelay, this, [this, seq] { send(Messages::ack(seq)); });
        Q_EMIT frameReceived(seq);
    });
}

TestViewer::~TestViewer()
{
    // Done here, while the socket and lists still exist, so the manager is handed a whole link.
    if (m_transfers)
        m_transfers->linkClosed(this);
}

void TestViewer::useTls(const DeviceIdentity& identity)
{
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.setProtocol(QSsl::TlsV1_3OrLater);
    config.setLocalCertificate(identity.certificate());
    config.setPrivateKey(identity.key());
    config.setPeerVerifyMode(QSslSocket::VerifyNone);
    m_socket.setSslConfiguration(config);
    m_tls = true;
}

void TestViewer::useTlsWithoutCertificate(const QString& origin)
{
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.setProtocol(QSsl::TlsV1_3OrLater);
    config.setPeerVerifyMode(QSslSocket::VerifyNone);
    m_socket.setSslConfiguration(config);
    m_origin = origin;
    m_tls = true;
}

bool TestViewer::open(quint16 port, const QString& path, int timeoutMs)
{
    const QString scheme = m_tls ? QStringLiteral("wss") : QStringLiteral("ws");
    QNetworkRequest request(QUrl(QStringLiteral("%1://127.0.0.1:%2%3").arg(scheme).arg(port).arg(path)));
    if (!m_origin.isEmpty())
        request.setRawHeader("Origin", m_origin.toUtf8());
    m_socket.open(request);
    // A failed connection also ends the wait, rather than using up the timeout; the last isOpen()
    // tells the two outcomes apart.
    return QTest::qWaitFor([&] { return isOpen() || m_socket.state() == QAbstractSocket::UnconnectedState; },
                           timeoutMs) &&
           isOpen();
}

bool TestViewer::openAndGreet(quint16 port, int timeoutMs)
{
    if (!open(port, QStringLiteral("/tavro"), timeoutMs))
        return false;
    // The timeout applies to each step, so 5000 allows about 10 seconds in all.
    const auto hello = next("hello", timeoutMs);
    if (!hello)
        return false;
    hostId = textOf(*hello, "id");
    nonce = textOf(*hello, "nonce");
    return true;
}

void TestViewer::send(const Json& message)
{
    m_socket.sendTextMessage(Msg::encode(message));
}

void TestViewer::sendText(const QString& text)
{
    m_socket.sendTextMessage(text);
}

void TestViewer::sendBinary(const QByteArray& bytes)
{
    m_socket.sendBinaryMessage(bytes);
}

void TestViewer::auth(const QString& mode, const QString& id, const QString& name, const QString& keyHex)
{
    const QString proof = keyHex.isEmpty() ? QString() : Pairing::proof(keyHex, nonce, id, hostId);
    send(Messages::auth(id, name, DeviceOs::Linux, mode, proof));
}

std::optional<Json> TestViewer::next(const std::string& t, int timeoutMs)
{
    std::optional<Json> found;
    auto look = [&] {
        // Each name has its own position. With "welcome", "pong", "welcome" received, the first
        // next("welcome") takes index 0 and stores 1, the second takes index 2 and stores 3, and
        // next("pong") still finds index 1. Clearing `received` does not reset these positions, so
        // later messages could be passed over.
        for (qsizetype i = m_taken.value(t, 0); i < received.size(); ++i) {
            if (Msg::name(received[i]) == t) {
                m_taken[t] = i + 1;
                found = received[i];
                return true;
            }
        }
        return false;
    };
    // look() marks the message as taken when it finds it, so it must not run again after
    // succeeding; both the || and qWaitFor stop at the first true.
    if (look() || QTest::qWaitFor(look, timeoutMs))
        return found;
    return std::nullopt;
}

int TestViewer::count(const std::string& t) const
{
    int n = 0;
    for (const Json& m : received)
        if (Msg::name(m) == t)
            ++n;
    return n;
}

bool TestViewer::waitFrames(int n, int timeoutMs)
{
    return QTest::qWaitFor([&] { return frames.size() >= n; }, timeoutMs);
}

bool TestViewer::waitClosed(int timeoutMs)
{
    // Also true at once for a viewer that was never opened.
    return QTest::qWaitFor([&] { return m_socket.state() == QAbstractSocket::UnconnectedState; }, timeoutMs);
}

} // namespace tavro
