#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <optional>

namespace tavro {

// The parts of an HTTP request head the host server looks at.
struct HttpRequestHead {
    QByteArray method;
    QByteArray path;             // without the query
    bool wantsWebSocket = false; // "Upgrade: websocket" and "Connection: … upgrade …", case-insensitive

    // The head at the start of `bytes`, once its closing empty line has arrived; none before that. A head
    // that does not parse gives an empty method and path (answered 404 like any other request).
    static std::optional<HttpRequestHead> parse(QByteArrayView bytes);
};

} // namespace tavro
