#pragma once

// Small pieces shared by the transfer tests: a private home folder, file contents, a link that only records,
// and a way to run sendFiles without a nested event loop.

#include "core/json.h"
#include "transfer/file_link.h"
#include "transfer/transfer_manager.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <vector>

namespace tavro::testing {

// Points HOME and the XDG folders at a fresh temporary folder for as long as it lives, so that the save
// folder is "{home}/Downloads/KELVANE TAVRO".
class TestHome {
public:
    TestHome()
    {
        m_saved = {qgetenv("HOME"), qgetenv("XDG_CONFIG_HOME"), qgetenv("XDG_DATA_HOME")};
        qputenv("HOME", m_dir.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (m_dir.path() + QStringLiteral("/.config")).toUtf8());
        qputenv("XDG_DATA_HOME", (m_dir.path() + QStringLiteral("/.local/share")).toUtf8());
        qunsetenv("XDG_DOWNLOAD_DIR");
    }
    ~TestHome()
    {
        qputenv("HOME", m_saved[0]);
        qputenv("XDG_CONFIG_HOME", m_saved[1]);
        qputenv("XDG_DATA_HOME", m_saved[2]);
    }
    QString path() const { return m_dir.path(); }
    QString saveDir() const { return m_dir.path() + QStringLiteral("/Downloads/KELVANE TAVRO"); }
    // Every entry of the save folder, hidden ones and ".part" files included.
    QStringList saved() const
    {
        return QDir(saveDir()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

private:
    QTemporaryDir m_dir;
    QList<QByteArray> m_saved;
};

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

// A link whose other side never answers: it only records what the manager sends.
class RecordingLink : public FileLink {
public:
    explicit RecordingLink(QString peer = QStringLiteral("Recorder")) : m_peer(std::move(peer)) {}
    void sendJson(const Json& message) override { json.push_back(message); }
    void sendBinary(const QByteArray& bytes) override { binary.push_back(bytes); }
    QString peerName() const override { return m_peer; }

    QList<Json> sent(const std::string& kind) const
    {
        QList<Json> result;
        for (const auto& j : json) {
            if (j.value("t", "") == kind)
                result.append(j);
        }
        return result;
    }

    std::vector<Json> json;
    std::vector<QByteArray> binary;

private:
    QString m_peer;
};

// The outcome of one sendFiles call, filled in when it completes.
struct SendResult {
    bool done = false;
    QString error;
};

inline std::shared_ptr<SendResult> startSend(TransferManager& manager, FileLink* link,
                                             const QStringList& paths, bool toDesktop = false)
{
    auto result = std::make_shared<SendResult>();
    // The wrapper runs on its own once started; it holds the result by shared pointer.
    [](QCoro::Task<QString> task, std::shared_ptr<SendResult> r) -> QCoro::Task<> {
        r->error = co_await std::move(task);
        r->done = true;
    }(manager.sendFiles(link, paths, toDesktop), result);
    return result;
}

// A JSON message from its text, for feeding a manager by hand.
inline Json json(const char* text)
{
    return Json::parse(text);
}

} // namespace tavro::testing
