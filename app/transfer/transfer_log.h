#pragma once

#include "transfer/file_link.h"
#include "transfer/transfer.h"

namespace tavro {

// The lines of Log::transfer: what a user whose transfer failed can send. Outcomes at info, details at
// debug. Names, peer names and reasons come from outside and are escaped; file contents and digests never
// appear. Main thread.
class TransferLog {
public:
    // The file went out (its "fstart") or its ".part" file was created.
    static void started(const Transfer& transfer);
    // The file goes on from `offset` after a pause.
    static void resumed(const Transfer& transfer, qint64 offset);
    // A drop paused the file; it waits for its device.
    static void paused(const Transfer& transfer);
    // Confirmed ("fdone" sent or received). `startedMs`: when it started, in milliseconds since the epoch.
    static void done(const Transfer& transfer, qint64 startedMs);
    // Failed or cancelled, with the record's reason.
    static void ended(const Transfer& transfer);
    // A sendFiles call stopped before its remaining files, and why (e.g. a file whose size cannot be read).
    static void batchStopped(const QString& reason);
    // A message from `link` of type `kind` was refused or dropped, and `why`.
    static void dropped(FileLink* link, const char* kind, const char* why);
};

} // namespace tavro
