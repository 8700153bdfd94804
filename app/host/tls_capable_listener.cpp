/*
 * Wraps each accepted descriptor in a QSslSocket; only a socket that took its descriptor is
 * queued.
 */
#include "host/tls_capable_listener.h"

#include <QSslSocket>

namespace tavro {

void TlsCapableListener::incomingConnection(qintptr descriptor)
{
    auto* socket = new QSslSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    addPendingConnection(socket);
}

} // namespace tavro
