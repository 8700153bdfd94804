/*
 * Computes one SHA-256 through an OpenSSL context: bytes enter through add, directly or from the
 * start of a file, and finishHex closes the hash and returns it as text.
 */
#include "transfer/sha256.h"

#include <QFile>
#include <algorithm>
#include <openssl/evp.h>

namespace tavro {

Sha256::Sha256() : m_ctx(EVP_MD_CTX_new())
{
    if (m_ctx)
        EVP_DigestInit_ex(m_ctx, EVP_sha256(), nullptr);
}

Sha256::~Sha256()
{
    EVP_MD_CTX_free(m_ctx);
}

void Sha256::add(const char* data, qint64 length)
{
    // Without a context this does nothing; the failure shows only in finishHex, as an empty text.
    if (m_ctx && length > 0)
        EVP_DigestUpdate(m_ctx, data, size_t(length));
}

bool Sha256::addFileStart(QFile& file, qint64 length)
{
    if (!file.seek(0))
        return false;
    QByteArray buffer(1024 * 1024, Qt::Uninitialized);
    for (qint64 done = 0; done < length;) {
        // The last read is cut to what is left, so bytes past `length` stay out of the hash: for
        // 1,500,000 bytes the reads ask for 1,048,576 and then at most 451,424.
        const qint64 got = file.read(buffer.data(), std::min<qint64>(buffer.size(), length - done));
        if (got <= 0)
            return false;
        add(buffer.constData(), got);
        done += got;
    }
    return true;
}

QString Sha256::finishHex()
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // A failed context gives an empty text, which never matches a real digest.
    if (!m_ctx || EVP_DigestFinal_ex(m_ctx, digest, &length) != 1)
        return {};
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(digest), int(length)).toHex());
}

} // namespace tavro
