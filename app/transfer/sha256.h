#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

class QFile;
struct evp_md_ctx_st;

namespace tavro {

// A running SHA-256 (OpenSSL EVP) fed piece by piece while a file is read or written.
class Sha256 {
public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    void add(const char* data, qint64 length);
    // Adds the first `length` bytes of `file` (open for reading), read from its start; the file's position
    // is then `length`. False when fewer could be read.
    bool addFileStart(QFile& file, qint64 length);
    // The digest of everything added, as 64 lowercase hexadecimal digits. Ends the hash: call once.
    QString finishHex();

private:
    evp_md_ctx_st* m_ctx;
};

} // namespace tavro
