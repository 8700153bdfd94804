/*
 * Writes one log line per transfer event, most of them built around the same subject phrase so
 * that the lines of one transfer can be matched by its id. Text from outside passes through the
 * escaping in quoted, or is escaped where the line is put together.
 */
#include "transfer/transfer_log.h"

#include "core/log_categories.h"
#include "core/outside_text.h"

#include <QDateTime>

namespace tavro {

namespace {

QString quoted(const QString& text)
{
    return QStringLiteral("\"%1\"").arg(OutsideText::escaped(text));
}

// "sending "a.txt" to "laptop"" or "receiving "a.txt" from "laptop"", with the transfer's id.
QString subject(const Transfer& t)
{
    const bool out = t.direction == TransferDirection::Outgoing;
    return QStringLiteral("%1 %2 %3 %4 (transfer %5)")
        .arg(out ? QStringLiteral("sending") : QStringLiteral("receiving"), quoted(t.name),
             out ? QStringLiteral("to") : QStringLiteral("from"), quoted(t.remoteName))
        .arg(t.id);
}

} // namespace

void TransferLog::started(const Transfer& t)
{
    // QDebug would put its own quotes around the QString and escape the ones already in it;
    // noquote prints the subject as it was built.
    qCInfo(Log::transfer).noquote() << "Started" << subject(t) << "of" << t.size << "bytes";
}

void TransferLog::resumed(const Transfer& t, qint64 offset)
{
    qCInfo(Log::transfer).noquote() << "Resumed" << subject(t) << "at byte" << offset << "of" << t.size;
}

void TransferLog::paused(const Transfer& t)
{
    qCDebug(Log::transfer).noquote() << "Paused" << subject(t) << "at byte" << t.bytes
                                     << "until the device is back";
}

void TransferLog::done(const Transfer& t, qint64 startedMs)
{
    // Taken from the wall clock, like `startedMs`, so a clock change during the transfer shifts
    // the figure. 12,340 ms are written as "12.3".
    const double seconds = double(QDateTime::currentMSecsSinceEpoch() - startedMs) / 1000.0;
    qCInfo(Log::transfer).noquote() << "Completed" << subject(t) << "of" << t.size << "bytes in"
                                    << QString::number(seconds, 'f', 1) << "s";
}

void TransferLog::ended(const Transfer& t)
{
    QString line = QStringLiteral("%1 %2 at byte %3 of %4")
                       .arg(t.status == TransferStatus::Cancelled ? QStringLiteral("Cancelled")
                                                                  : QStringLiteral("Failed"),
                            subject(t))
                       .arg(t.bytes)
                       .arg(t.size);
    // A record without a reason ends its line after the size; otherwise it reads like: Failed
    // sending "a.txt" to "laptop" (transfer 7) at byte 100 of 500: Connection closed.
    if (!t.reason.isEmpty())
        line += QStringLiteral(": ") + OutsideText::escaped(t.reason);
    qCInfo(Log::transfer).noquote() << line;
}

void TransferLog::batchStopped(const QString& reason)
{
    qCInfo(Log::transfer).noquote() << "Stopped sending the remaining files:" << OutsideText::escaped(reason);
}

// `kind` and `why` are printed unescaped, so they must be this program's own words: handleJson
// passes a kind only after matching it to its fixed list.
void TransferLog::dropped(FileLink* link, const char* kind, const char* why)
{
    qCDebug(Log::transfer).noquote() << "Dropped" << kind << "from" << quoted(link->peerName()) << "-" << why;
}

} // namespace tavro
