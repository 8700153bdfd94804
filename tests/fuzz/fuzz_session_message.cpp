// A text message from a peer, as the host's session and the viewer's remote session read it: decoded, then
// every reader of every message kind, then the answer that echoes a value back ("pong" carries "ts"), and
// the verification code's check and digits over what "auth", "codenonce" and "codereveal" carried.

#include "core/code_commitment.h"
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
    const auto auth = Readers::auth(*message);
    const std::optional<QString> nonce = Readers::codeNonce(*message);
    if (auth || nonce) {
        const QString fingerprint(64, u'a');
        const QString value = nonce.value_or(QString());
        (void)CodeCommitment::matches(auth ? auth->codeCommit : QString(), value, fingerprint, fingerprint);
        (void)CodeCommitment::code(fingerprint, fingerprint, value, value);
    }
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
