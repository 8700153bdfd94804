#pragma once

// A TCP listener whose connections are QSslSocket objects that start unencrypted. The host server looks at
// the first byte a viewer sends and, for a TLS handshake, starts encryption on the same socket; every other
// connection stays plain, exactly as a plain QTcpSocket would behave. Every accepted connection has
// TCP_NODELAY set before it is handed out.
//
// Main thread only. Connections are handed out through QTcpServer::nextPendingConnection as QTcpSocket
// pointers; qobject_cast them to QSslSocket.

#include <QTcpServer>

namespace tavro {

class TlsCapableListener : public QTcpServer {
    Q_OBJECT
public:
    using QTcpServer::QTcpServer;

protected:
    void incomingConnection(qintptr descriptor) override;
};

} // namespace tavro
