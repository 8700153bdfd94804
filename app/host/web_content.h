#pragma once

// What the web port answers to a request that is not the session's WebSocket.
//
// GET and HEAD of "/" (the page, index.html) and of the page's files, shipped inside the program as the
// resources under ":/web/" and named only with lowercase letters, digits, "-", "_", "." and "/" (no "..",
// no hidden names); "/host.json" says which host this is (its id, name, system and the fingerprint of the
// certificate it serves with), so that the page can name it before it connects and bind the verification
// code to the fingerprint the host claims. Any other path is 404, any other method 405. Every answer carries
// the same strict headers (a Content-Security-Policy that allows only this origin and no inline script,
// nosniff, no referrer, no framing, no caching) and "Connection: close".
//
// sameOrigin() decides whether a WebSocket upgrade at "/tavro" may come from this request: a browser sends
// the origin of the page that opened it, which must be this host's own page; a request without an Origin is
// not made by a page, so no other site can be behind it.
//
// Pure functions of their arguments and the resources; any thread.

#include "core/http_request_head.h"

#include <QByteArray>
#include <QString>

namespace tavro {

struct WebHostFacts {
    QString id;
    QString name;
    QString os;
    QString fingerprint; // lowercase hex SHA-256 of the certificate served on the web port
};

class WebContent {
public:
    struct Answer {
        int status = 404;
        QByteArray bytes; // the whole response: status line, headers and body
        // A file or the host's facts was served: a browser loading the page is not a connection that ended
        // before it asked to get in.
        bool served() const { return status == 200; }
    };

    // The policy sent with every answer.
    static QByteArray contentSecurityPolicy();
    static Answer answer(const HttpRequestHead& head, const WebHostFacts& facts);
    static bool sameOrigin(const HttpRequestHead& head);
    // The resource a request path names, or empty when it names none (it may still not exist).
    static QString resourceFor(const QByteArray& path);
    // The Content-Type of a resource by its name's ending; empty for an ending not served.
    static QByteArray contentType(const QString& resource);
};

} // namespace tavro
