#pragma once

// Small pieces shared by the transfer tests: file contents, files on disk, a way to run sendFiles without a
// nested event loop, and JSON messages from text.

#include "core/json.h"
#include "result_printing.h"
#include "transfer/transfer_manager.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSet>
#include <cstdio>
#include <memory>

namespace tavro::test {

// Deterministic bytes that differ from file to file (seed) and from position to position.
inline QByteArray pattern(qint64 size, quint32 seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    quint32 x = seed * 2654435761u + 1;
    for (qint64 i = 0; i < size; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        bytes[i] = char(x);
    }
    return bytes;
}

inline QString writeFile(const QString& dir, const QString& name, const QByteArray& bytes)
{
    QDir().mkpath(dir);
    const QString path = dir + u'/' + name;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        return {};
    return path;
}

inline QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline QByteArray sha256Hex(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// Prints "received NAME SHA256" on standard output for each file `transfers` receives whole, once: how a
// host in another test process tells the test what arrived.
inline void printReceivedFiles(TransferManager& transfers, QObject* context)
{
    auto reported = std::make_shared<QSet<const Transfer*>>();
    QObject::connect(&transfers, &TransferManager::changed, context, [&transfers, reported] {
        for (const auto& t : transfers.transfers()) {
            if (t->direction != TransferDirection::Incoming || t->status != TransferStatus::Done ||
                reported->contains(t.get()))
                continue;
            reported->insert(t.get());
            std::printf("received %s %s\n", qPrintable(t->name),
                        sha256Hex(readFile(t->savedPath)).constData());
            std::fflush(stdout);
        }
    });
}

// The outcome of one sendFiles call, filled in when it completes.
struct SendResult {
    bool done = false;
    Result<> outcome;
};

inline std::shared_ptr<SendResult> startSend(TransferManager& manager, FileLink* link,
                                             const QStringList& paths, bool toDesktop = false)
{
    auto result = std::make_shared<SendResult>();
    // The wrapper runs on its own once started; it holds the result by shared pointer.
    [](QCoro::Task<Result<>> task, std::shared_ptr<SendResult> r) -> QCoro::Task<> {
        r->outcome = co_await std::move(task);
        r->done = true;
    }(manager.sendFiles(link, paths, toDesktop), result);
    return result;
}

// A JSON message from its text, for feeding a manager by hand.
inline Json json(const char* text)
{
    return Json::parse(text);
}

} // namespace tavro::test
