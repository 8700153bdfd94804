#pragma once

// The proof with which a paired viewer shows that it holds the key a host gave it. Both ends compute it the
// same way; the host compares in constant time.

#include <QByteArray>
#include <QString>

namespace tavro::Pairing {

// Bytes of a fresh nonce ("hello") and of a fresh key ("pairKey", "onceKey").
inline constexpr int nonceBytes = 32;
inline constexpr int keyBytes = 32;
// Keys and nonces are 32 bytes; a longer hex text from a peer is not one of ours and is refused.
inline constexpr int maxHexLength = 128;

// A non-empty, even-length hex text of at most `maxHexLength` characters.
bool isHex(const QString& text);

// `n` bytes from the system's secure random source, as lowercase hex. Empty when the source fails.
QString randomHex(int n);

// Lowercase hex HMAC-SHA256(key, message); empty when it could not be computed.
QString hmacSha256Hex(const QByteArray& key, const QByteArray& message);
// Whether `givenHex` (in any case) is `expectedHex` (lowercase), in the same time wherever the two differ;
// false when `expectedHex` is empty.
bool sameHex(const QString& givenHex, const QString& expectedHex);

// hex HMAC-SHA256(key, nonce ‖ viewer id ‖ host id): key and nonce are the bytes their hex texts stand for,
// the two ids their UTF-8 bytes. Empty when the key or the nonce is not `isHex`.
QString proof(const QString& keyHex, const QString& nonceHex, const QString& viewerId, const QString& hostId);

// Whether `proofHex` is the proof for these values; the comparison takes the same time wherever the texts
// differ.
bool proofMatches(const QString& proofHex, const QString& keyHex, const QString& nonceHex,
                  const QString& viewerId, const QString& hostId);

} // namespace tavro::Pairing
