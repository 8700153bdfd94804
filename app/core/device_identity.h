#pragma once

// This device's TLS identity: an ECDSA P-256 key and a self-signed certificate valid for ten years, made at
// first start and kept in one owner-only PEM file next to the settings. Peers pin the certificate's
// fingerprint when they pair; the identity itself proves nothing until a peer has pinned it.
//
// Main thread, or any thread once loaded (it is an immutable value).

#include <QSslCertificate>
#include <QSslKey>
#include <QString>

namespace tavro {

class DeviceIdentity {
public:
    // Reads the identity at `filePath`. A missing, unreadable or damaged file is replaced by a new identity
    // (and the log says so); the program never stops for it. Null only when no identity could be made at all
    // (the random source or the key generation failed); a file that cannot be written leaves a usable
    // identity in memory for this run. `firstStart`: the device has no settings yet either, so a missing file
    // is expected and not worth a warning.
    static DeviceIdentity load(const QString& filePath, bool firstStart = false);
    // A fresh identity that is not stored (for a device whose settings cannot hold one).
    static DeviceIdentity generate();

    bool isNull() const { return m_certificate.isNull() || m_key.isNull(); }
    const QSslCertificate& certificate() const { return m_certificate; }
    const QSslKey& key() const { return m_key; }
    // Lowercase hex SHA-256 of the certificate's DER bytes (64 characters); empty when null.
    QString fingerprint() const;

    // Lowercase hex SHA-256 of `certificate`'s DER bytes; empty for a null certificate.
    static QString fingerprintOf(const QSslCertificate& certificate);
    // What a person compares: the first 8 bytes of a fingerprint as upper-case pairs, "AB:CD:…:EF".
    static QString shortForm(const QString& fingerprint);

private:
    QSslCertificate m_certificate;
    QSslKey m_key;
};

} // namespace tavro
