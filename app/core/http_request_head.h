#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <optional>

namespace tavro {

// The parts of an HTTP request head that the host server and the camera feed look at. Both are read by
// programs we do not control, so the forms they send are all accepted: lines ended by CRLF or a bare LF, an
// origin-form target ("/camera.mjpg") or an absolute-form one ("http://127.0.0.1:47810/camera.mjpg"), and a
// method in any letter case (kept as sent: a caller that cares compares it itself).
struct HttpRequestHead {
    // A request head larger than this is not one of ours; callers stop reading past it.
    static constexpr qsizetype maxBytes = 8 * 1024;

    QByteArray method;
    QByteArray path; // of the target, without query or fragment; empty when the request line is malformed
    bool wantsWebSocket = false; // "Upgrade: websocket" and "Connection: … upgrade …", case-insensitive
    // The values of "Host" and "Origin" as sent (trimmed); empty when absent. A header sent twice is taken
    // for none: which one a peer meant cannot be known.
    QByteArray host;
    QByteArray origin;

    // False when the request line is not "METHOD target HTTP/1.x".
    bool valid() const { return !path.isEmpty(); }

    // The head at the start of `bytes`, once its closing empty line has arrived; none before that.
    static std::optional<HttpRequestHead> parse(QByteArrayView bytes);
    // The request line alone, without its line ending: the method and path, or an invalid head.
    static HttpRequestHead parseRequestLine(QByteArrayView line);
};

} // namespace tavro
