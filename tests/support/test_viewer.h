#pragma once

// A scripted viewer for tests: a real QWebSocket client that records everything the host sends and can
// acknowledge frames on its own. Waiting helpers spin the event loop (test code only).

#include "core/json.h"
#include "core/video_frame.h"
#include "transfer/file_link.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QWebSocket>
#include <optional>
#include <string>

namespace tavro {

class DeviceIdentity;
class TransferManager;

// Field access for assertions: the text under `key` (empty when absent or not a text), and the integer
// (0 when absent or not a number).
QString textOf(const Json& message, const char* key);
qint64 intOf(const Json& message, const char* key);

class TestViewer : public QObject, public FileLink {
    Q_OBJECT
public:
    explicit TestViewer(QObject* parent = nullptr);
    ~TestViewer() override;

    // Hands file-transfer messages and chunks to `manager` (not owned, must outlive this viewer), as a real
    // viewer's session does; they are still recorded.
    void attachTransfers(TransferManager* manager) { m_transfers = manager; }
    void sendJson(const Json& message) override { send(message); }
    void sendBinary(const QByteArray& bytes) override;
    QString peerName() const override { return QStringLiteral("Test Host"); }

    // From now on open() speaks TLS 1.3 and presents `identity`'s certificate, as a viewer of this program
    // does; the host's certificate is not checked.
    void useTls(const DeviceIdentity& identity);
    // As useTls, presenting no certificate, as a web browser does; `origin` non-empty is sent as "Origin".
    void useTlsWithoutCertificate(const QString& origin = {});
    // Opens ws://127.0.0.1:{port}{path} (wss:// after useTls); true once connected (waits at most
    // `timeoutMs`).
    bool open(quint16 port, const QString& path = QStringLiteral("/tavro"), int timeoutMs = 5000);
    // Opens and waits for "hello" (its "id" and "nonce" are kept).
    bool openAndGreet(quint16 port, int timeoutMs = 5000);
    void close() { m_socket.close(); }
    void abort() { m_socket.abort(); }

    void send(const Json& message);
    void sendText(const QString& text);
    // Sends "auth" with this mode, id and name; with `keyHex`, the proof for the greeting's nonce.
    void auth(const QString& mode, const QString& id = QStringLiteral("viewer-1"),
              const QString& name = QStringLiteral("Test Viewer"), const QString& keyHex = {});

    // The next text message named `t` not yet taken by next(); none when none arrives in time.
    std::optional<Json> next(const std::string& t, int timeoutMs = 5000);
    int count(const std::string& t) const;
    // Waits until at least `n` frames have arrived in total.
    bool waitFrames(int n, int timeoutMs = 5000);
    bool waitClosed(int timeoutMs = 5000);

    // Acknowledge each frame this many milliseconds after it arrived; negative: never (the default).
    void setAckDelay(int ms) { m_ackDelay = ms; }

    bool isOpen() const { return m_socket.state() == QAbstractSocket::ConnectedState; }
    int closeCode() const { return int(m_socket.closeCode()); }
    QString closeReason() const { return m_socket.closeReason(); }
    QWebSocket& socket() { return m_socket; }

    QString hostId;
    QString nonce;
    QList<Json> received;     // every text message, in order
    QList<VideoFrame> frames; // every video frame (JPEG or H.264), in order
    QList<QByteArray> otherBinary;

Q_SIGNALS:
    void textReceived(const QString& t);
    void frameReceived(quint32 seq);

private:
    QWebSocket m_socket;
    TransferManager* m_transfers = nullptr;
    int m_ackDelay = -1;
    bool m_tls = false;
    QString m_origin;
    QHash<std::string, qsizetype> m_taken; // per name: index after the last message next() took
};

} // namespace tavro
