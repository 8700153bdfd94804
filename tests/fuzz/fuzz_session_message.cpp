// A text message from a peer, as the host's session and the viewer's remote session read it: decoded, then
// every reader of every message kind, then the answer that echoes a value back ("pong" carries "ts").

#include "core/message_readers.h"
#include "core/msg.h"

#include <QByteArray>
#include <cstdint>

using namespace tavro;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<Json> message = Msg::decode(bytes);
    if (!message)
        return 0;
    (void)Msg::name(*message);
    (void)Readers::stream(*message);
    (void)Readers::cam(*message);
    (void)Readers::ack(*message);
    (void)Readers::ptr(*message);
    (void)Readers::scroll(*message);
    (void)Readers::key(*message);
    (void)Readers::text(*message);
    (void)Readers::auth(*message);
    (void)Readers::hello(*message);
    (void)Readers::welcome(*message);
    (void)Readers::reason(*message);
    (void)Readers::pongTs(*message);
    (void)Readers::fgrabCount(*message);
    Json pong = Json::object();
    pong["t"] = "pong";
    pong["ts"] = Readers::pingTs(*message);
    (void)Msg::encode(pong);
    return 0;
}
