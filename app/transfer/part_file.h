#pragma once

#include "transfer/sha256.h"

#include <QFile>
#include <QString>
#include <optional>

namespace tavro {

// The ".part" file one received file is written to, and the digest of what was written, until its size and
// digest check out and it takes its final name. Main thread.
//
// A PartFile deletes only a file it created itself, so that a transfer can never remove someone else's file.
class PartFile {
public:
    // Chooses the final path for `name` in `dir` (FileNames::uniquePath) and creates its ".part" file, in one
    // step of the event loop so that no other transfer can choose the same path in between. NewOnly never
    // opens a file someone else made. False: nothing was created, errorString() says why.
    bool create(const QString& dir, const QString& name);
    // The path the file takes once complete; empty until create() was called.
    const QString& finalPath() const { return m_path; }
    // create() made the ".part" file (it may have been closed since).
    bool made() const { return m_made; }
    QString errorString() const { return m_file.errorString(); }

    // Writes all of `data` at the end and adds it to the digest. A write that stops short (the disk filled
    // up) is retried for the rest, which then reports the error: false, errorString() says why.
    bool append(const char* data, qint64 length);
    // Closes the file, keeping it on disk (a paused transfer): everything written is then on disk.
    void keep();
    // Opens a kept file again for writing at its end, cut to the `bytes` that were counted, with the digest
    // of those bytes. False when the file is gone, replaced or shorter: the transfer must start again.
    bool reopen(qint64 bytes);
    // Closes the file; false when something written did not reach the disk (errorString() says why).
    bool close();
    // The digest of everything written. Call once, after close().
    QString digestHex() { return m_hasher->finishHex(); }
    // Renames the closed file to finalPath(); refuses to replace a file that appeared there meanwhile.
    bool rename() { return m_file.rename(m_path); }
    // Closes and deletes the file, ignoring errors: the transfer failed or was cancelled.
    void discard();

private:
    QString m_path;
    QFile m_file;
    bool m_made = false;
    std::optional<Sha256> m_hasher{std::in_place};
};

} // namespace tavro
