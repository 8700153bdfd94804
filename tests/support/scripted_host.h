#pragma once

// A host whose every answer the test chooses: a QWebSocketServer on 127.0.0.1 that records what the viewer
// sends, greets with "hello" and, unless told otherwise, answers "auth" with "welcome" and "ping" with
// "pong".

#include "core/json.h"
#include "core/messages.h"
#include "core/msg.h"

#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWebSocket>
#include <QWebSocketServer>
#include <algorithm>
#include <functional>

class ScriptedHost : public QObject {
    Q_OBJECT
public:
    explicit ScriptedHost(QObject* parent = nullptr)
        : QObject(parent), m_server(QStringLiteral("scripted"), QWebSocketServer::NonSecureMode)
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QWebSocketServer::newConnection, this, &ScriptedHost::accept);
    }

    quint16 port() const { return m_server.serverPort(); }
    void stop() { m_server.close(); }

    // Script.
    bool sendHello = true;
    QString hostId = QStringLiteral("host-1");
    QString nonce;           // sent in "hello" when not empty
    bool autoWelcome = true; // answer "auth" with `welcome`
    tavro::Messages::Welcome welcome{1920, 1080, true, true, false, std::nullopt, {}, {}, {}};
    bool answerPings = true;
    // Called for every text message after it was recorded; may answer through `send`.
    std::function<void(const tavro::Json&)> onMessage;

    int connections() const { return m_connections; }
    QWebSocket* client() const { return m_client; }
    // Text messages of the latest connection, in arrival order.
    QList<tavro::Json> received;
    QList<QByteArray> receivedBinary;
    // Every text message of every connection, in arrival order.
    QList<tavro::Json> all;

    QList<tavro::Json> named(const char* t) const
    {
        QList<tavro::Json> out;
        for (const tavro::Json& m : received)
            if (tavro::Msg::name(m) == t)
                out.append(m);
        return out;
    }

    void send(const tavro::Json& message)
    {
        if (m_client)
            m_client->sendTextMessage(tavro::Msg::encode(message));
    }
    void sendText(const QString& text)
    {
        if (m_client)
            m_client->sendTextMessage(text);
    }
    void sendBinary(const QByteArray& bytes)
    {
        if (m_client)
            m_client->sendBinaryMessage(bytes);
    }
    // Sends the frames as a real host does: at most two unacknowledged at a time.
    void sendPaced(const QList<QByteArray>& frames)
    {
        m_paced += frames;
        pump();
    }

    void closeClient()
    {
        if (m_client)
            m_client->close();
    }
    void abortClient()
    {
        if (m_client)
            m_client->abort();
    }

Q_SIGNALS:
    void clientConnected();
    void textReceived(const tavro::Json& message);
    void clientGone();

private:
    void accept()
    {
        while (QWebSocket* s = m_server.nextPendingConnection()) {
            s->setParent(this);
            ++m_connections;
            m_client = s;
            received.clear();
            receivedBinary.clear();
            m_inFlight = 0;
            connect(s, &QWebSocket::textMessageReceived, this, [this, s](const QString& text) {
                if (s != m_client)
                    return;
                const auto m = tavro::Msg::decode(text);
                if (!m)
                    return;
                received.append(*m);
                all.append(*m);
                const std::string t = tavro::Msg::name(*m);
                if (t == "auth" && autoWelcome)
                    send(tavro::Messages::welcome(welcome));
                if (t == "ack") {
                    m_inFlight = std::max(0, m_inFlight - 1);
                    pump();
                }
                if (t == "ping" && answerPings)
                    send(tavro::Messages::pong(m->value("ts", tavro::Json())));
                if (onMessage)
                    onMessage(*m);
                Q_EMIT textReceived(*m);
            });
            connect(s, &QWebSocket::binaryMessageReceived, this, [this, s](const QByteArray& b) {
                if (s == m_client)
                    receivedBinary.append(b);
            });
            connect(s, &QWebSocket::disconnected, this, [this, s] {
                if (s == m_client)
                    Q_EMIT clientGone();
                s->deleteLater();
            });
            Q_EMIT clientConnected();
            if (sendHello)
                send(tavro::Messages::hello(hostId, QStringLiteral("Scripted"), tavro::DeviceOs::Linux,
                                            nonce));
        }
    }

    void pump()
    {
        while (m_inFlight < 2 && !m_paced.isEmpty()) {
            sendBinary(m_paced.takeFirst());
            ++m_inFlight;
        }
    }

    QWebSocketServer m_server;
    QPointer<QWebSocket> m_client;
    QList<QByteArray> m_paced;
    int m_inFlight = 0;
    int m_connections = 0;
};
