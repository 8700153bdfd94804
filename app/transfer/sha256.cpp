#include "transfer/sha256.h"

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
    if (m_ctx && length > 0)
        EVP_DigestUpdate(m_ctx, data, size_t(length));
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
