/*
 * Computes and checks the keyed proof a viewer sends to its host. proof() turns key and nonce from
 * hex into bytes, appends the two ids and hands the result to hmacSha256Hex(). proofMatches()
 * computes the same proof again and leaves the comparison to sameHex(). Failures travel as empty
 * strings, which sameHex() never accepts as the expected value.
 */
#include "core/pairing.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

namespace tavro::Pairing {

bool isHex(const QString& text)
{
    // Two digits make one byte, so an odd length cannot be whole bytes.
    if (text.isEmpty() || text.size() % 2 != 0 || text.size() > maxHexLength)
        return false;
    for (QChar c : text)
        if (!(c >= u'0' && c <= u'9') && !(c >= u'a' && c <= u'f') && !(c >= u'A' && c <= u'F'))
            return false;
    return true;
}

namespace {
QByteArray fromHex(const QString& hex)
{
    // QByteArray::fromHex skips characters that are not hex digits, so the text is checked first.
    return isHex(hex) ? QByteArray::fromHex(hex.toLatin1()) : QByteArray();
}
} // namespace

QString randomHex(int n)
{
    QByteArray bytes(n, Qt::Uninitialized);
    if (n <= 0 || RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), n) != 1)
        return {};
    return QString::fromLatin1(bytes.toHex());
}

QString proof(const QString& keyHex, const QString& nonceHex, const QString& viewerId, const QString& hostId)
{
    const QByteArray key = fromHex(keyHex);
    const QByteArray nonce = fromHex(nonceHex);
    // Empty bytes mean isHex() refused the text; the empty proof then makes proofMatches() false.
    if (key.isEmpty() || nonce.isEmpty())
        return {};
    return hmacSha256Hex(key, nonce + viewerId.toUtf8() + hostId.toUtf8());
}

bool proofMatches(const QString& proofHex, const QString& keyHex, const QString& nonceHex,
                  const QString& viewerId, const QString& hostId)
{
    return sameHex(proofHex, proof(keyHex, nonceHex, viewerId, hostId));
}

QString hmacSha256Hex(const QByteArray& key, const QByteArray& message)
{
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int macLen = 0;
    if (!HMAC(EVP_sha256(), key.constData(), int(key.size()),
              reinterpret_cast<const unsigned char*>(message.constData()), size_t(message.size()), mac,
              &macLen))
        return {};
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(mac), int(macLen)).toHex());
}

bool sameHex(const QString& givenHex, const QString& expectedHex)
{
    const QByteArray expected = expectedHex.toLatin1();
    const QByteArray given = givenHex.toLower().toLatin1();
    // CRYPTO_memcmp reads the same number of bytes from both buffers, so the lengths must agree
    // first.
    if (expected.isEmpty() || given.size() != expected.size())
        return false;
    return CRYPTO_memcmp(expected.constData(), given.constData(), size_t(expected.size())) == 0;
}

} // namespace tavro::Pairing
