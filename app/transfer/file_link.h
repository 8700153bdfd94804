#pragma once

#include "core/json.h"

#include <QByteArray>
#include <QString>

namespace tavro {

// What a session connection offers the transfer engine. Both the host session and the viewer's remote
// session implement it. The engine keeps links by pointer only and compares them by identity; a link that
// closes calls TransferManager::linkClosed(this) before it is destroyed.
class FileLink {
public:
    virtual ~FileLink() = default;
    // Sends one JSON text message; dropped silently on a closed connection.
    virtual void sendJson(const Json& message) = 0;
    // Sends one binary message; dropped silently on a closed connection.
    virtual void sendBinary(const QByteArray& bytes) = 0;
    // The other side's display name.
    virtual QString peerName() const = 0;
    // The other side's device id when both sides agreed on this link to resume interrupted transfers; empty
    // otherwise. Fixed from the moment the link calls TransferManager::linkReady until it closes.
    virtual QString resumePeer() const { return {}; }
};

} // namespace tavro
