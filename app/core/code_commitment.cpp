#include "core/code_commitment.h"

#include <QCryptographicHash>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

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
    const QByteArray key = bytesOf(viewerNonceHex);
    const QByteArray message =
        QByteArrayLiteral("tavro code commit") + bytesOf(hostFingerprint) + bytesOf(viewerFingerprint);
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int macLen = 0;
    if (!HMAC(EVP_sha256(), key.constData(), int(key.size()),
              reinterpret_cast<const unsigned char*>(message.constData()), size_t(message.size()), mac,
              &macLen))
        return {};
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(mac), int(macLen)).toHex());
}

bool matches(const QString& commitmentHex, const QString& viewerNonceHex, const QString& hostFingerprint,
             const QString& viewerFingerprint)
{
    const QByteArray expected = commitment(viewerNonceHex, hostFingerprint, viewerFingerprint).toLatin1();
    const QByteArray given = commitmentHex.toLower().toLatin1();
    if (expected.isEmpty() || given.size() != expected.size())
        return false;
    return CRYPTO_memcmp(expected.constData(), given.constData(), size_t(expected.size())) == 0;
}

QString code(const QString& hostFingerprint, const QString& viewerFingerprint, const QString& viewerNonceHex,
             const QString& hostNonceHex)
{
    if (!isFingerprint(hostFingerprint) || !isFingerprint(viewerFingerprint) || !isNonce(viewerNonceHex) ||
        !isNonce(hostNonceHex))
        return {};
    const QByteArray digest = QCryptographicHash::hash(
        QByteArrayLiteral("tavro code") + bytesOf(hostFingerprint) + bytesOf(viewerFingerprint) +
            bytesOf(viewerNonceHex) + bytesOf(hostNonceHex),
        QCryptographicHash::Sha256);
    // 64 bits taken modulo a million: the bias is far below one in a billion.
    quint64 n = 0;
    for (int i = 0; i < 8; ++i)
        n = (n << 8) | quint8(digest[i]);
    return QStringLiteral("%1").arg(n % 1000000, codeDigits, 10, QLatin1Char('0'));
}

} // namespace tavro::CodeCommitment
