#pragma once

// The listener of the browser viewer's port (Wire::webPort) and whether it should listen.
//
// The host server owns one and calls follow() whenever hosting or the settings change; the port listens while
// the server says it is wanted. Connections accepted here are QSslSocket objects marked with mark(), so that
// the server and its sessions can tell them from those of the session port all their lives.
//
// Main thread only.

#include "core/wire_constants.h"
#include "host/tls_capable_listener.h"

#include <QHostAddress>
#include <QString>

namespace tavro {

class WebPort {
public:
    TlsCapableListener& listener() { return m_listener; }
    // Takes effect when it next starts listening. Tests use port 0.
    void setPort(quint16 port) { m_port = port; }
    // Wanted whatever the settings say (the command line's `host --web`).
    void force() { m_forced = true; }
    bool forced() const { return m_forced; }

    // Listens on `address` when `wanted` (a failure is kept in error()), else closes. True when whether it
    // listens changed or a failure is new.
    bool follow(bool wanted, const QHostAddress& address);
    bool listening() const { return m_listener.isListening(); }
    // The port listened on (the real one when port 0 was asked for); the configured one otherwise.
    quint16 port() const { return listening() ? m_listener.serverPort() : m_port; }
    // "Could not listen on :{port} ({error})" after a failure; empty once listening.
    QString error() const { return m_error; }

    static void mark(QObject* socket);
    static bool marked(const QObject* socket);

private:
    TlsCapableListener m_listener;
    quint16 m_port = Wire::webPort;
    bool m_forced = false;
    QString m_error;
};

} // namespace tavro
