// A request on the browser viewer's port after the TLS handshake, before anyone is admitted: the head as the
// host server reads it, then the answer it would send. Every answer must be a whole response with the strict
// headers, whatever was asked.

#include "core/http_request_head.h"
#include "host/web_content.h"

#include <QByteArrayView>
#include <cstdint>
#include <cstdlib>

using namespace tavro;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto head = HttpRequestHead::parse(bytes.first(std::min(bytes.size(), HttpRequestHead::maxBytes)));
    if (!head || !head->valid())
        return 0;
    (void)WebContent::sameOrigin(*head);
    const WebHostFacts facts{QStringLiteral("id"), QStringLiteral("name \"\\\n"), QStringLiteral("linux"),
                             QString(64, QLatin1Char('a'))};
    const WebContent::Answer answer = WebContent::answer(*head, facts);
    if (!answer.bytes.startsWith("HTTP/1.1 ") ||
        !answer.bytes.contains("\r\nContent-Security-Policy: " + WebContent::contentSecurityPolicy() +
                               "\r\n") ||
        !answer.bytes.contains("\r\nX-Content-Type-Options: nosniff\r\n") ||
        !answer.bytes.contains("\r\nReferrer-Policy: no-referrer\r\n"))
        std::abort();
    if (answer.served() && head->method != "GET" && head->method != "HEAD")
        std::abort();
    return 0;
}
