#pragma once

// Two TransferManagers joined in memory. Each end is a FileLink; what one end sends reaches the other
// manager through the event loop, in order, as over a network connection. Tests can watch, change or drop
// messages in flight and close the connection.

#include "transfer/file_link.h"
#include "transfer/transfer_manager.h"

#include <QObject>
#include <QtEndian>
#include <functional>
#include <optional>

namespace tavro::test {

class MemoryLink : public FileLink {
public:
    // One event as this end sent it: a JSON message, or a chunk (kind 2) with its id and data length.
    struct Sent {
        Json json; // null for a binary message
        QByteArray binary;
        std::string kind() const { return json.is_null() ? std::string("chunk") : json.value("t", ""); }
    };

    explicit MemoryLink(QString peer) : m_peer(std::move(peer)) {}

    void sendJson(const Json& message) override
    {
        if (!open)
            return;
        log.push_back({message, {}});
        std::optional<Json> out = message;
        if (jsonFilter)
            out = jsonFilter(message);
        if (out)
            deliver([this, m = *out] { m_remote->m_manager->handleJson(m_remote, m); });
    }
    void sendBinary(const QByteArray& bytes) override
    {
        if (!open)
            return;
        log.push_back({nullptr, bytes});
        std::optional<QByteArray> out = bytes;
        if (binaryFilter)
            out = binaryFilter(bytes);
        if (out)
            deliver([this, b = *out] { m_remote->m_manager->handleBinary(m_remote, b); });
    }
    QString peerName() const override { return m_peer; }
    QString resumePeer() const override { return resumeWith; }

    // The JSON messages this end sent with the given "t".
    QList<Json> sent(const std::string& kind) const
    {
        QList<Json> result;
        for (const auto& s : log) {
            if (s.kind() == kind)
                result.append(s.json);
        }
        return result;
    }
    qint64 chunkBytesSent() const
    {
        qint64 n = 0;
        for (const auto& s : log) {
            if (s.json.is_null())
                n += s.binary.size() - 5;
        }
        return n;
    }

    // Sees every message this end sends before it travels: return none to drop it, or the (changed) message.
    std::function<std::optional<Json>(const Json&)> jsonFilter;
    std::function<std::optional<QByteArray>(const QByteArray&)> binaryFilter;
    std::vector<Sent> log;
    bool open = true;
    QString resumeWith; // the other device's id when this link agreed to resume; empty: the plain protocol

private:
    friend class MemoryLinkPair;
    void deliver(std::function<void()> f)
    {
        // Messages in flight when the connection closes are lost, as on a network.
        QMetaObject::invokeMethod(
            m_context,
            [this, f = std::move(f)] {
                if (open && m_remote->open)
                    f();
            },
            Qt::QueuedConnection);
    }

    QString m_peer;
    QObject* m_context = nullptr;
    MemoryLink* m_remote = nullptr;
    TransferManager* m_manager = nullptr; // the manager this end belongs to
};

// `a` belongs to manager `ma` and sends to `mb`; `b` the other way round.
class MemoryLinkPair {
public:
    MemoryLinkPair(TransferManager& ma, TransferManager& mb,
                   const QString& nameOfA = QStringLiteral("Device A"),
                   const QString& nameOfB = QStringLiteral("Device B"))
        : a(nameOfB), b(nameOfA)
    {
        a.m_context = b.m_context = &m_context;
        a.m_remote = &b;
        b.m_remote = &a;
        a.m_manager = &ma;
        b.m_manager = &mb;
    }
    ~MemoryLinkPair() { close(); }

    // The connection closes: both ends stop sending and tell their managers.
    void close()
    {
        if (!a.open && !b.open)
            return;
        a.open = b.open = false;
        a.m_manager->linkClosed(&a);
        b.m_manager->linkClosed(&b);
    }

    MemoryLink a;
    MemoryLink b;

private:
    QObject m_context;
};

// The id of a chunk message.
inline quint32 chunkId(const QByteArray& bytes)
{
    return qFromBigEndian<quint32>(bytes.constData() + 1);
}

// A chunk message (kind 2) for `id` carrying `data`.
inline QByteArray chunk(quint32 id, const QByteArray& data)
{
    QByteArray bytes(5, Qt::Uninitialized);
    bytes[0] = 2;
    qToBigEndian<quint32>(id, bytes.data() + 1);
    return bytes + data;
}

} // namespace tavro::test
