#pragma once

#include "transfer/file_link.h"
#include "transfer/part_file.h"
#include "transfer/transfer.h"

#include <QDateTime>
#include <chrono>
#include <memory>

namespace tavro {

// The receiving side of one transfer, held by FileReceiver while it arrives and by ResumeBook while it is
// paused. Its ".part" file is open from "fstart" until the end or a pause; chunks are written as they
// arrive, in order, on the main thread.
struct IncomingTransfer {
    std::shared_ptr<Transfer> transfer;
    FileLink* link = nullptr; // none while paused
    qint64 startedMs = QDateTime::currentMSecsSinceEpoch();
    PartFile part;
    bool onDesktop = false; // saved on the desktop, as a file grab asked
    QString peer;           // the sender's device id when the link agreed to resume; empty: never kept
    std::chrono::steady_clock::time_point keptUntil{}; // while paused: when it is given up
};

} // namespace tavro
