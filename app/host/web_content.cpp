/*
 * Turns a parsed request head into the bytes of a whole HTTP response. answer() settles the method
 * first, then the generated "/host.json", then maps the path to a resource and its type; a path
 * that fails any of these steps ends as 404. Pages and errors alike are put together by respond(),
 * which keeps their common headers the same. No state is kept between calls.
 */
#include "host/web_content.h"

#include <QFile>
#include <algorithm>
#include <nlohmann/json.hpp>

namespace tavro {

namespace {

// Longer paths are none of the page's files.
constexpr qsizetype maxPathBytes = 128;
// The page's largest file is a few tens of kilobytes; a resource beyond this is not one to send whole.
constexpr qint64 maxFileBytes = 1024 * 1024;

// Without "%" in the set, an escape such as "%2e" is rejected here, not decoded.
bool isPathChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == '/';
}

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 405:
        return "Method Not Allowed";
    default:
        break;
    }
    // Any status other than 200 and 405 gets this phrase, so a new status needs its own case
    // above.
    return "Not Found";
}

// extraHeaders must be whole lines, each with its own CRLF, as they are inserted unchanged before
// the last header.
WebContent::Answer respond(int status, const QByteArray& type, const QByteArray& body, bool withBody,
                           const QByteArray& extraHeaders = {})
{
    QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonPhrase(status) + "\r\n";
    out += "Content-Type: " + type + "\r\n";
    // The body's size even when the body is left out: HEAD of a 300-byte file says 300 and sends
    // headers only.
    out += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    out += "Content-Security-Policy: " + WebContent::contentSecurityPolicy() + "\r\n";
    out += "X-Content-Type-Options: nosniff\r\n"
           "Referrer-Policy: no-referrer\r\n"
           "X-Frame-Options: DENY\r\n"
           "Cross-Origin-Opener-Policy: same-origin\r\n"
           "Cross-Origin-Resource-Policy: same-origin\r\n"
           "Cache-Control: no-store\r\n";
    out += extraHeaders;
    out += "Connection: close\r\n\r\n";
    if (withBody)
        out += body;
    return {status, out};
}

QByteArray hostJson(const WebHostFacts& facts)
{
    // dump() quotes and escapes the values, so a device name holding a quotation mark still gives
    // valid JSON.
    nlohmann::ordered_json j;
    j["id"] = facts.id.toStdString();
    j["name"] = facts.name.toStdString();
    j["os"] = facts.os.toStdString();
    j["fingerprint"] = facts.fingerprint.toStdString();
    return QByteArray::fromStdString(j.dump());
}

} // namespace

QByteArray WebContent::contentSecurityPolicy()
{
    return "default-src 'self'; script-src 'self'; style-src 'self'; img-src 'self' data: blob:; "
           "connect-src 'self'; media-src 'self' blob:; object-src 'none'; base-uri 'none'; "
           "form-action 'none'; frame-ancestors 'none'";
}

QString WebContent::resourceFor(const QByteArray& path)
{
    // Handled first, because the rule below against a trailing slash would reject it.
    if (path == "/")
        return QStringLiteral(":/web/index.html");
    // No segment can start with a dot, which shuts out ".." along with hidden names: "/../a.js"
    // fails on "/.", while "/app.js" becomes ":/web/app.js".
    if (path.size() > maxPathBytes || !path.startsWith('/') || path.endsWith('/') ||
        !std::all_of(path.begin(), path.end(), isPathChar) || path.contains("//") || path.contains("/."))
        return {};
    return QStringLiteral(":/web") + QString::fromLatin1(path);
}

QByteArray WebContent::contentType(const QString& resource)
{
    static const struct {
        const char* ending;
        const char* type;
    } types[] = {
        {".html", "text/html; charset=utf-8"},
        {".css", "text/css; charset=utf-8"},
        {".js", "text/javascript; charset=utf-8"},
        {".svg", "image/svg+xml"},
        {".png", "image/png"},
        {".json", "application/json"},
        {".webmanifest", "application/manifest+json"},
    };
    // The order of the table does not matter: "a.json" does not end with ".js".
    for (const auto& t : types)
        if (resource.endsWith(QLatin1String(t.ending)))
            return t.type;
    return {};
}

WebContent::Answer WebContent::answer(const HttpRequestHead& head, const WebHostFacts& facts)
{
    static const QByteArray textType = "text/plain; charset=utf-8";
    const bool get = head.method == "GET";
    if (!get && head.method != "HEAD")
        return respond(405, textType, "Method Not Allowed", true, "Allow: GET, HEAD\r\n");
    // Answered before the resources are looked at, so a shipped file of this name would not be
    // reached.
    if (head.path == "/host.json")
        return respond(200, "application/json", hostJson(facts), get);
    const QString resource = resourceFor(head.path);
    const QByteArray type = contentType(resource);
    // An ending missing from the type table is a 404 even if the resource exists, so a new kind of
    // file needs an entry there.
    if (resource.isEmpty() || type.isEmpty())
        return respond(404, textType, "Not Found", get);
    QFile file(resource);
    // Exactly 1048576 bytes are still sent; one more is a 404, as is a missing resource, which
    // fails to open.
    if (!file.open(QIODevice::ReadOnly) || file.size() > maxFileBytes)
        return respond(404, textType, "Not Found", get);
    return respond(200, type, file.readAll(), get);
}

bool WebContent::sameOrigin(const HttpRequestHead& head)
{
    if (head.origin.isEmpty())
        return true;
    return !head.host.isEmpty() && head.origin.compare("https://" + head.host, Qt::CaseInsensitive) == 0;
}

} // namespace tavro
