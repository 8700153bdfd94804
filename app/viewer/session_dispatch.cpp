/*
 * Looks up the handler for an incoming message and calls it on the spot, in the caller's thread.
 * Text handlers are found by message name and binary ones by first byte; registering the same name
 * or kind again replaces the earlier handler. A binary handler gets the whole message, its kind
 * byte included.
 */
#include "viewer/session_dispatch.h"

#include "core/log_categories.h"
#include "core/msg.h"
#include "core/outside_text.h"

#include <exception>

namespace tavro {

void SessionDispatch::on(const char* name, TextHandler handler)
{
    m_text[name] = std::move(handler);
}

void SessionDispatch::onKind(quint8 kind, BinaryHandler handler)
{
    m_kinds[kind] = std::move(handler);
}

void SessionDispatch::onOtherBinary(BinaryHandler handler)
{
    m_otherBinary = std::move(handler);
}

void SessionDispatch::setClaim(Claim claim)
{
    m_claim = std::move(claim);
}

void SessionDispatch::text(const QString& text) const
{
    // Checked before decoding, so an overlong text costs no parsing.
    if (text.size() > m_maxTextUnits) {
        qCDebug(Log::viewer) << "dropped a text message of" << text.size() << "units: too long";
        return;
    }
    const std::optional<Json> message = Msg::decode(text);
    if (!message) {
        qCDebug(Log::viewer) << "dropped a text message: not a message";
        return;
    }
    // Covers the claim as well as the handler: if the claim throws, no handler sees the message.
    try {
        if (m_claim && m_claim(*message))
            return;
        const auto handler = m_text.find(Msg::name(*message));
        if (handler != m_text.end())
            handler->second(*message);
    } catch (const std::exception&) {
        // A message that cannot be handled is dropped; the link goes on.
        qCDebug(Log::viewer).noquote() << "dropped a message that could not be handled:"
                                       << OutsideText::escaped(QString::fromStdString(Msg::name(*message)));
    }
}

void SessionDispatch::binary(const QByteArray& bytes) const
{
    // An empty message has no first byte to read; it goes to the handler of other binary messages,
    // if one is set.
    if (!bytes.isEmpty()) {
        const auto handler = m_kinds.find(quint8(bytes[0]));
        if (handler != m_kinds.end()) {
            handler->second(bytes);
            return;
        }
    }
    if (m_otherBinary)
        m_otherBinary(bytes);
}

} // namespace tavro
