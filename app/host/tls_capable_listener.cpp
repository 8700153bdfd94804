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
    // Without it the last segment of each picture waits for the acknowledgement of the one before: on a link
    // with a round trip of tens of milliseconds that alone caps the picture rate. Encryption starts later on
    // this same descriptor, so TLS sessions have it too.
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    addPendingConnection(socket);
}

} // namespace tavro
