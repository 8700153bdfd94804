/*
 * Makes, checks, stores and reloads the key and certificate that a device shows its peers. OpenSSL
 * builds the pair as one PEM text, Qt's classes parse it, and OpenSSL then confirms that the two
 * halves belong together. A stored pair and a fresh one pass through the same parse and check, so
 * an identity gets either both parts or neither. load falls back from the file to a new pair, and
 * from a failed save to a pair held in memory.
 */
#include "core/device_identity.h"

#include "core/log_categories.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSaveFile>
#include <memory>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

namespace tavro {

namespace {

// Long enough that no user meets an expired identity; peers pin the fingerprint, not the dates.
constexpr long validSeconds = 10L * 366 * 24 * 60 * 60;

// The free function is part of the type, so each handle is released on every early return below
// without a word of cleanup code.
template <typename T, void (*Free)(T*)> struct Deleter {
    void operator()(T* p) const { Free(p); }
};
using PKey = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY, EVP_PKEY_free>>;
using Cert = std::unique_ptr<X509, Deleter<X509, X509_free>>;
using Bio = std::unique_ptr<BIO, Deleter<BIO, BIO_free_all>>;

QByteArray bioBytes(BIO* bio)
{
    // BIO_get_mem_data points into the BIO's own buffer, so the bytes are copied out before the
    // BIO is freed.
    char* data = nullptr;
    const long n = BIO_get_mem_data(bio, &data);
    return n > 0 ? QByteArray(data, int(n)) : QByteArray();
}

// The key and the certificate as one PEM text (key first); empty on any failure.
QByteArray makePem()
{
    PKey key(EVP_EC_gen("P-256"));
    Cert cert(X509_new());
    if (!key || !cert)
        return {};
    unsigned char serial[16];
    ASN1_INTEGER* sn = X509_get_serialNumber(cert.get());
    std::unique_ptr<BIGNUM, Deleter<BIGNUM, BN_free>> bn(BN_new());
    // 8 * 16 - 1 asks for 127 random bits: the number fits 16 bytes with its top bit clear, as a
    // positive DER integer needs. `sn` belongs to the certificate and is not freed here.
    if (!bn || BN_rand(bn.get(), 8 * int(sizeof serial) - 1, BN_RAND_TOP_ANY, BN_RAND_BOTTOM_ANY) != 1 ||
        !BN_to_ASN1_INTEGER(bn.get(), sn))
        return {};
    X509_NAME* name = X509_get_subject_name(cert.get());
    const auto cn = reinterpret_cast<const unsigned char*>("KELVANE TAVRO device");
    // Version 2 means X.509 v3, as the field counts from zero. The start lies an hour back, so a
    // peer whose clock is slightly slow does not see a certificate from the future. Subject and
    // issuer are the same name, which makes it self-signed. Signing comes last because the
    // signature covers all the fields set before it.
    if (X509_set_version(cert.get(), 2) != 1 || !X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600) ||
        !X509_gmtime_adj(X509_getm_notAfter(cert.get()), validSeconds) ||
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, cn, -1, -1, 0) != 1 ||
        X509_set_issuer_name(cert.get(), name) != 1 || X509_set_pubkey(cert.get(), key.get()) != 1 ||
        X509_sign(cert.get(), key.get(), EVP_sha256()) <= 0)
        return {};
    Bio bio(BIO_new(BIO_s_mem()));
    if (!bio || PEM_write_bio_PrivateKey(bio.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1 ||
        PEM_write_bio_X509(bio.get(), cert.get()) != 1)
        return {};
    return bioBytes(bio.get());
}

struct Parsed {
    QSslCertificate certificate;
    QSslKey key;
};

Parsed parsePem(const QByteArray& pem)
{
    Parsed p;
    p.key = QSslKey(pem, QSsl::Ec, QSsl::Pem, QSsl::PrivateKey);
    const QList<QSslCertificate> certs = QSslCertificate::fromData(pem, QSsl::Pem);
    // No certificate, or more than one, leaves the field null, and keyMatches then refuses the
    // pair.
    if (certs.size() == 1)
        p.certificate = certs.first();
    return p;
}

// A key and a certificate that do not belong together would fail every handshake.
bool keyMatches(const Parsed& p)
{
    if (p.key.isNull() || p.certificate.isNull())
        return false;
    // Qt's objects are written out again as PEM and DER so that OpenSSL can compare them.
    // BIO_new_mem_buf does not copy, so `pem` has to outlive `bio`.
    const QByteArray pem = p.key.toPem();
    Bio bio(BIO_new_mem_buf(pem.constData(), int(pem.size())));
    PKey key(bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr) : nullptr);
    const QByteArray der = p.certificate.toDer();
    // d2i_X509 moves this pointer past what it reads, hence a variable of its own.
    auto* data = reinterpret_cast<const unsigned char*>(der.constData());
    Cert cert(d2i_X509(nullptr, &data, long(der.size())));
    return key && cert && X509_check_private_key(cert.get(), key.get()) == 1;
}

} // namespace

DeviceIdentity DeviceIdentity::generate()
{
    DeviceIdentity id;
    // When makePem fails, its empty text parses to null parts, so the check fails and the identity
    // stays null.
    const Parsed p = parsePem(makePem());
    if (keyMatches(p)) {
        id.m_certificate = p.certificate;
        id.m_key = p.key;
    }
    return id;
}

DeviceIdentity DeviceIdentity::load(const QString& filePath, bool firstStart)
{
    QFile file(filePath);
    // A real identity file is under a kilobyte; anything far bigger is not ours.
    constexpr qint64 maxFileBytes = 64 * 1024;
    // The branches only choose the log line; unless a good pair was returned, all of them go on to
    // make a new one.
    if (file.open(QIODevice::ReadOnly)) {
        if (file.size() <= maxFileBytes) {
            const Parsed p = parsePem(file.read(maxFileBytes));
            if (keyMatches(p)) {
                DeviceIdentity id;
                id.m_certificate = p.certificate;
                id.m_key = p.key;
                return id;
            }
        }
        qCWarning(Log::core) << "The device identity in" << filePath
                             << "is damaged; a new one is made and paired devices must pair again";
    } else if (file.exists()) {
        qCWarning(Log::core) << "The device identity in" << filePath
                             << "cannot be read; a new one is made and paired devices must pair again";
    } else if (firstStart) {
        qCDebug(Log::core) << "First start: a new device identity is made in" << filePath;
    } else {
        qCWarning(Log::core) << "The device identity in" << filePath
                             << "is missing; a new one is made and paired devices must pair again";
    }
    // Closed before the same path is replaced below, since Windows does not replace a file that is
    // still open.
    file.close();

    const QByteArray pem = makePem();
    DeviceIdentity id;
    const Parsed p = parsePem(pem);
    if (!keyMatches(p)) {
        qCWarning(Log::core) << "No device identity could be made: sessions run without encryption";
        return id;
    }
    id.m_certificate = p.certificate;
    id.m_key = p.key;
    // QSaveFile does not create missing folders.
    QDir().mkpath(QFileInfo(filePath).absolutePath());
    // Writes to a temporary file that takes the real name only in commit, so a failed write leaves
    // the old file as it was.
    QSaveFile out(filePath);
    // Owner-only before the key is written, so that it is never readable by others, not even briefly.
    if (!out.open(QIODevice::WriteOnly) ||
        !out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        out.write(pem) != pem.size() || !out.commit())
        qCWarning(Log::core) << "The device identity could not be stored in" << filePath
                             << "; it lasts until the program ends";
    return id;
}

QString DeviceIdentity::fingerprint() const
{
    return isNull() ? QString() : fingerprintOf(m_certificate);
}

QString DeviceIdentity::fingerprintOf(const QSslCertificate& certificate)
{
    if (certificate.isNull())
        return {};
    return QString::fromLatin1(certificate.digest(QCryptographicHash::Sha256).toHex());
}

QString DeviceIdentity::shortForm(const QString& fingerprint)
{
    // 16 hex digits are 8 bytes, so the text has 23 characters with its colons; an empty
    // fingerprint gives an empty text.
    const QByteArray bytes = QByteArray::fromHex(fingerprint.left(16).toLatin1());
    return QString::fromLatin1(bytes.toHex(':').toUpper());
}

} // namespace tavro
