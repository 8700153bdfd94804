/*
 * Text messages and binary data go into two separate public lists, each in call order, so a test
 * can check either stream but not how the two were interleaved.
 */
#pragma once

#include "core/json.h"
#include "transfer/file_link.h"

#include <QList>
#include <string>
#include <vector>

namespace tavro::test {

// A link whose other side never answers: it only records what the manager sends.
class RecordingLink : public FileLink {
public:
    explicit RecordingLink(QString peer = QStringLiteral("Recorder")) : m_peer(std::move(peer)) {}
    void sendJson(const Json& message) override { json.push_back(message); }
    void sendBinary(const QByteArray& bytes) override { binary.push_back(bytes); }
    QString peerName() const override { return m_peer; }

    // Gives copies in sending order; a message without "t" reads as "", so it matches only an
    // empty `kind`.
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

} // namespace tavro::test
