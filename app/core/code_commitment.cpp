/*
 * Derives a short decimal code from two certificate fingerprints and two nonces, along with a
 * commitment that binds the viewer's nonce to those fingerprints. A viewer can send the commitment
 * first and the nonce later, and matches then recomputes the one from the other. Inputs are
 * checked as hex of a fixed length before use, and malformed ones give an empty result.
 */
#include "core/code_commitment.h"

#include "core/pairing.h"

#include <QCryptographicHash>

namespace tavro::CodeCommitment {

namespace {
bool isHexOfLength(const QString& text, int length)
{
    if (text.size() != length)
        return false;
    for (QChar c : text)
        if (!(c >= u'0' && c <= u'9') && !(c >= u'a' && c <= u'f') && !(c >= u'A' && c <= u'F'))
            return false;
    return true;
}

QByteArray bytesOf(const QString& hex)
{
    // QByteArray::fromHex skips characters that are not hex instead of failing, so callers check
    // the text first.
    return QByteArray::fromHex(hex.toLatin1());
}
} // namespace

bool isFingerprint(const QString& fingerprint)
{
    return isHexOfLength(fingerprint, 64);
}

bool isCommitment(const QString& commitmentHex)
{
    return isHexOfLength(commitmentHex, 64);
}

bool isNonce(const QString& nonceHex)
{
    return isHexOfLength(nonceHex, 2 * nonceBytes);
}

QString commitment(const QString& viewerNonceHex, const QString& hostFingerprint,
                   const QString& viewerFingerprint)
{
    if (!isNonce(viewerNonceHex) || !isFingerprint(hostFingerprint) || !isFingerprint(viewerFingerprint))
        return {};
    // The nonce is the HMAC key and the fingerprints are the message, host first; swapping them
    // would give another commitment.
    const QByteArray key = bytesOf(viewerNonceHex);
    return Pairing::hmacSha256Hex(key, QByteArrayLiteral("tavro code commit") + bytesOf(hostFingerprint) +
                                           bytesOf(viewerFingerprint));
}

bool matches(const QString& commitmentHex, const QString& viewerNonceHex, const QString& hostFingerprint,
             const QString& viewerFingerprint)
{
    return Pairing::sameHex(commitmentHex, commitment(viewerNonceHex, hostFingerprint, viewerFingerprint));
}

QString code(const QString& hostFingerprint, const QString& viewerFingerprint, const QString& viewerNonceHex,
             const QString& hostNonceHex)
{
    if (!isFingerprint(hostFingerprint) || !isFingerprint(viewerFingerprint) || !isNonce(viewerNonceHex) ||
        !isNonce(hostNonceHex))
        return {};
    // Both sides must join the parts in this order. Their fixed lengths keep the boundaries
    // unambiguous without separators.
    const QByteArray digest = QCryptographicHash::hash(
        QByteArrayLiteral("tavro code") + bytesOf(hostFingerprint) + bytesOf(viewerFingerprint) +
            bytesOf(viewerNonceHex) + bytesOf(hostNonceHex),
        QCryptographicHash::Sha256);
    // 64 bits taken modulo a million: the bias is far below one in a billion.
    quint64 n = 0;
    for (int i = 0; i < 8; ++i)
        n = (n << 8) | quint8(digest[i]);
    // Leading zeros are kept: at six digits, a remainder of 42 reads "000042".
    return QStringLiteral("%1").arg(n % 1000000, codeDigits, 10, QLatin1Char('0'));
}

} // namespace tavro::CodeCommitment
