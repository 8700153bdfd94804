/*
 * Reads the start of an HTTP request from raw bytes, keeping only the few parts the callers need.
 * parse first waits for the whole head, then checks the request line, and looks at the headers
 * only when that line is good. Its result therefore has three outcomes: nothing yet, an invalid
 * head, or a valid one.
 */
#include "core/http_request_head.h"

#include <QList>
#include <algorithm>

namespace tavro {

namespace {

// Methods we know are short; a longer word is not a request.
constexpr qsizetype kMaxMethodBytes = 16;

bool isLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool isTargetChar(char c)
{
    // Bytes from 0x80 up fail on either kind of char: signed, they are negative and below the
    // space; unsigned, they are above 0x7f.
    return c > ' ' && c < 0x7f;
}

bool hasToken(const QByteArray& value, const QByteArray& token)
{
    // Compares whole list items, so "keep-alive, Upgrade" holds "upgrade" but "upgrade-insecure"
    // does not.
    for (const QByteArray& part : value.split(','))
        if (part.trimmed().compare(token, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The path of an origin-form or absolute-form target, without query or fragment; empty when it is neither.
QByteArray targetPath(QByteArrayView target)
{
    if (target.isEmpty() || !std::all_of(target.begin(), target.end(), isTargetChar))
        return {};
    if (!target.startsWith('/')) {
        const QByteArrayView scheme("http://");
        if (target.size() <= scheme.size() ||
            target.first(scheme.size()).compare(scheme, Qt::CaseInsensitive) != 0)
            return {};
        target = target.sliced(scheme.size());
        const qsizetype pathStart = target.indexOf('/');
        if (pathStart == 0)
            return {}; // no authority
        target = pathStart < 0 ? QByteArrayView("/") : target.sliced(pathStart);
    }
    // The cut is at whichever mark comes first: "/a?b#c" ends at 2 and gives "/a".
    qsizetype end = target.size();
    for (char stop : {'?', '#'}) {
        const qsizetype at = target.indexOf(stop);
        if (at >= 0)
            end = std::min(end, at);
    }
    return target.first(end).toByteArray();
}

// The lines of `bytes` up to the first empty one, each without its line ending; none when that empty line has
// not arrived yet.
std::optional<QList<QByteArrayView>> headLines(QByteArrayView bytes)
{
    // The views point into the caller's bytes and are valid only as long as those are.
    QList<QByteArrayView> lines;
    qsizetype start = 0;
    while (true) {
        const qsizetype newline = bytes.indexOf('\n', start);
        if (newline < 0)
            return std::nullopt;
        QByteArrayView line = bytes.sliced(start, newline - start);
        if (line.endsWith('\r'))
            line.chop(1);
        // An empty line ends the head only when another line precedes it. So a returned list is
        // never empty, which parse relies on when it takes the first line.
        if (line.isEmpty() && !lines.isEmpty())
            return lines;
        lines.append(line);
        start = newline + 1;
    }
}

} // namespace

HttpRequestHead HttpRequestHead::parseRequestLine(QByteArrayView line)
{
    const QList<QByteArray> parts = line.toByteArray().split(' ');
    // Two spaces in a row make an empty fourth part, so such a line is refused.
    if (parts.size() != 3)
        return {};
    const QByteArray& method = parts[0];
    if (method.isEmpty() || method.size() > kMaxMethodBytes ||
        !std::all_of(method.begin(), method.end(), isLetter))
        return {};
    if (parts[2] != "HTTP/1.1" && parts[2] != "HTTP/1.0")
        return {};
    HttpRequestHead head;
    head.path = targetPath(parts[1]);
    if (head.path.isEmpty())
        return {};
    head.method = method;
    return head;
}

std::optional<HttpRequestHead> HttpRequestHead::parse(QByteArrayView bytes)
{
    const auto lines = headLines(bytes);
    if (!lines)
        return std::nullopt;
    HttpRequestHead head = parseRequestLine(lines->first());
    // An invalid head is returned, not nullopt, so that the caller does not wait for more bytes.
    if (!head.valid())
        return head;
    bool upgrade = false;
    bool connectionUpgrade = false;
    int hosts = 0;
    int origins = 0;
    for (qsizetype i = 1; i < lines->size(); ++i) {
        const QByteArray line = lines->at(i).toByteArray();
        const qsizetype colon = line.indexOf(':');
        // A line without a colon, or with nothing before it, is skipped and does not spoil the
        // request.
        if (colon <= 0)
            continue;
        const QByteArray name = line.left(colon).trimmed();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name.compare("upgrade", Qt::CaseInsensitive) == 0 && hasToken(value, "websocket"))
            upgrade = true;
        else if (name.compare("connection", Qt::CaseInsensitive) == 0 && hasToken(value, "upgrade"))
            connectionUpgrade = true;
        else if (name.compare("host", Qt::CaseInsensitive) == 0 && ++hosts == 1)
            head.host = value;
        else if (name.compare("origin", Qt::CaseInsensitive) == 0 && ++origins == 1)
            head.origin = value;
    }
    // Cleared after the loop, because a second copy may come anywhere in the head; two equal
    // copies count as a repeat too.
    if (hosts > 1)
        head.host.clear();
    if (origins > 1)
        head.origin.clear();
    head.wantsWebSocket = upgrade && connectionUpgrade;
    return head;
}

} // namespace tavro
