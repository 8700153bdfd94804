/*
 * Recognises a complete HTTP request head at the front of a byte buffer and reduces it to method,
 * path and a WebSocket flag; the buffer is only read, so parsing can be tried again as more bytes
 * arrive.
 */
#include "host/http_request_head.h"

#include <QList>

namespace tavro {

namespace {
bool hasToken(const QByteArray& value, const QByteArray& token)
{
    for (const QByteArray& part : value.split(','))
        if (part.trimmed().compare(token, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}
} // namespace

std::optional<HttpRequestHead> HttpRequestHead::parse(QByteArrayView bytes)
{
    const qsizetype end = bytes.indexOf(QByteArrayView("\r\n\r\n"));
    if (end < 0)
        return std::nullopt;
    // Splitting on '\n' alone leaves a '\r' on the lines before the last; the trimmed() calls
    // below remove it.
    const QList<QByteArray> lines = bytes.first(end).toByteArray().split('\n');
    HttpRequestHead head;
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    // A doubled space counts as malformed too, since split() turns it into an empty fourth part.
    if (requestLine.size() != 3 || !requestLine[2].startsWith("HTTP/"))
        return head;
    head.method = requestLine[0];
    const QByteArray target = requestLine[1];
    const qsizetype query = target.indexOf('?');
    head.path = query < 0 ? target : target.left(query);
    // The flags are only ever set, so tokens may be spread over repeated header lines:
    // "keep-alive, Upgrade" matches on its second part.
    bool upgrade = false;
    bool connectionUpgrade = false;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        const QByteArray name = line.left(colon).trimmed();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name.compare("upgrade", Qt::CaseInsensitive) == 0 && hasToken(value, "websocket"))
            upgrade = true;
        else if (name.compare("connection", Qt::CaseInsensitive) == 0 && hasToken(value, "upgrade"))
            connectionUpgrade = true;
    }
    head.wantsWebSocket = upgrade && connectionUpgrade;
    return head;
}

} // namespace tavro
