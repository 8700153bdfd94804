#pragma once

// A FileLink over one QWebSocket, for tests and benchmarks: text messages go to the manager's handleJson,
// binary messages of kind 2 to handleBinary, and the socket's close to linkClosed. Not a QObject, so it can
// live in a header; every connection uses the socket as its context.

#include "core/msg.h"
#include "transfer/file_link.h"
#include "transfer/transfer_manager.h"

#include <QWebSocket>
#include <vector>

namespace tavro::test {

class WebSocketFileLink : public FileLink {
public:
    // `socket` must stay alive as long as this link; the link does not own it.
    WebSocketFileLink(QWebSocket* socket, TransferManager* manager, QString peer)
        : m_socket(socket), m_manager(manager), m_peer(std::move(peer))
    {
        m_connections.push_back(
            QObject::connect(socket, &QWebSocket::textMessageReceived, socket, [this](const QString& text) {
                if (const auto m = Msg::decode(text))
                    m_manager->handleJson(this, *m);
            }));
        m_connections.push_back(QObject::connect(socket, &QWebSocket::binaryMessageReceived, socket,
                                                 [this](const QByteArray& bytes) {
                                                     if (!bytes.isEmpty() && bytes.at(0) == 2)
                                                         m_manager->handleBinary(this, bytes);
                                                 }));
        m_connections.push_back(
            QObject::connect(socket, &QWebSocket::disconnected, socket, [this] { close(); }));
    }
    ~WebSocketFileLink() override
    {
        for (const auto& c : m_connections)
            QObject::disconnect(c);
        close();
    }
    WebSocketFileLink(const WebSocketFileLink&) = delete;
    WebSocketFileLink& operator=(const WebSocketFileLink&) = delete;

    void sendJson(const Json& message) override
    {
        if (m_open)
            m_socket->sendTextMessage(Msg::encode(message));
    }
    void sendBinary(const QByteArray& bytes) override
    {
        if (m_open)
            m_socket->sendBinaryMessage(bytes);
    }
    QString peerName() const override { return m_peer; }

    bool isOpen() const { return m_open; }

private:
    void close()
    {
        if (!m_open)
            return;
        m_open = false;
        m_manager->linkClosed(this);
    }

    QWebSocket* m_socket;
    TransferManager* m_manager;
    QString m_peer;
    bool m_open = true;
    std::vector<QMetaObject::Connection> m_connections;
};

} // namespace tavro::test
