#pragma once

#include "core/json.h"
#include "viewer/remote_session_timing.h"

#include <QAbstractSocket>
#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class QWebSocket;

namespace tavro {

class AppSettings;

// The WebSocket of a RemoteSession to its host, one at a time: how it is opened and kept open.
//
// `open(true)` opens "wss://{host}:{port}/tavro" presenting this device's certificate, `open(false)`
// "ws://". A host that accepts the TCP connection but does not speak TLS (it closes it, answers something
// else, or leaves half the connect limit without a TLS answer) is tried again at once over "ws://", within
// the same connect limit; `opening` is emitted again before that try. While connected, a WebSocket ping
// goes out every keep-alive interval; a whole interval after a ping in which nothing at all arrived from the
// host (no pong, frame or message) drops the link.
//
// Everything is called and runs on the thread that owns the object (the main thread). The signals report on
// the socket under way; after `end` nothing more is reported about it. The link never reconnects by itself,
// nor ends itself on a failure: it reports, and its owner ends it.
class SessionLink : public QObject {
    Q_OBJECT
public:
    // `settings` holds the identity presented over TLS (none: no client certificate) and must outlive the
    // link. No incoming message or frame may exceed `maxMessageBytes`.
    SessionLink(QString host, quint16 port, const RemoteSessionTiming& timing, qint64 maxMessageBytes,
                AppSettings* settings, QObject* parent = nullptr);

    // Starts an attempt, with TLS when `tls`, under the connect limit. The previous socket, if any, must have
    // been ended.
    void open(bool tls);
    // Stops the attempt or link under way and its timers. `graceful`, on an open socket, sends the close
    // handshake and leaves the socket at most Timing::closeWait to finish it; otherwise the socket is
    // aborted. Returns that socket (null when there was none) until it is gone.
    QPointer<QWebSocket> end(bool graceful);

    bool active() const { return m_socket != nullptr; } // an attempt or open link exists
    bool isConnected() const { return m_connected; }    // and its WebSocket handshake finished
    // The current (else the last) link finished its TLS handshake, and the certificate the host presented
    // on it (empty when none).
    bool encrypted() const { return m_encrypted; }
    QString hostFingerprint() const { return m_hostFingerprint; }
    // The last failed attempt heard nothing from the host: no answer within the connect limit, or its
    // network said the host cannot be reached. False when the host took the connection and closed it.
    bool unanswered() const { return m_unanswered; }
    // Counts the sockets opened: what arrived on one link is answered only on that link.
    quint64 generation() const { return m_generation; }

    // Nothing is sent, nor queued, while not connected; a message that cannot be encoded is dropped.
    void send(const Json& message);
    void sendBinary(const QByteArray& bytes);

Q_SIGNALS:
    // A socket is about to be made: what was known of the previous one no longer holds.
    void opening();
    void connected();
    void textReceived(const QString& text);
    void binaryReceived(const QByteArray& bytes);
    // The attempt failed: the host could not be reached within the connect limit, with or without TLS.
    // `refused`: its system answered that nothing listens on the port (nothing else would answer later).
    void unreachable(bool refused);
    // The connected link ended: the host closed it, the socket failed, or (`silent`) nothing arrived from
    // the host for a whole keep-alive interval or the network failed under the socket.
    void dropped(bool silent);

private:
    void openSocket(bool tls, bool fallback);
    void watchTransport();
    void onGone();
    // The error of the socket under way, else of the TCP socket under its WebSocket.
    QAbstractSocket::SocketError socketError() const;
    void onAttemptFailed(const QString& why, bool refused = false);
    void onKeepAlive();
    QString where() const;

    const QString m_host;
    const quint16 m_port;
    const RemoteSessionTiming m_timing;
    const qint64 m_maxMessageBytes;
    AppSettings* const m_settings;

    QWebSocket* m_socket = nullptr; // the open link or the attempt under way; none while disconnected
    quint64 m_generation = 0;
    bool m_connected = false;  // m_socket finished its handshake
    bool m_pingSent = false;   // a keep-alive ping went out at the last tick
    bool m_heard = false;      // something arrived from the host since that ping
    bool m_tls = false;        // the socket under way was opened with TLS
    bool m_tcpReached = false; // its TCP connection was accepted
    bool m_unanswered = false; // see unanswered()
    bool m_encrypted = false;  // its TLS handshake finished
    QString m_hostFingerprint; // the certificate the host presented on it

    QTimer m_connectTimer;   // the limit of an attempt, the try without TLS included
    QTimer m_tlsTimer;       // how long a host that took the connection may take to start TLS
    QTimer m_keepAliveTimer; // WebSocket pings
};

} // namespace tavro
