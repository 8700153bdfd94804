// Messages about files from an admitted peer as the transfer engine takes them: "fstart" opens a ".part"
// file, binary chunks (kind 2) are written into it, "fend" checks and renames it, and the others ("fcancel",
// ...) end it. The input is a sequence of messages, each after its length (two bytes, big-endian): one that
// begins with byte 2 is a binary message, any other a text message. Files land in a folder of their own,
// emptied after every input.

#include "core/msg.h"
#include "core/wire_constants.h"
#include "transfer/file_link.h"
#include "transfer/transfer_manager.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QtEndian>
#include <cstdint>
#include <cstdlib>

using namespace tavro;

namespace {
// The peer, which never answers.
class SilentLink : public FileLink {
public:
    void sendJson(const Json& message) override { (void)Msg::encode(message); }
    void sendBinary(const QByteArray&) override {}
    QString peerName() const override { return QStringLiteral("Peer"); }
};

QTemporaryDir& home()
{
    static QTemporaryDir dir;
    return dir;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = [] {
        // Before Qt asks where downloads go.
        setenv("HOME", home().path().toLocal8Bit().constData(), 1);
        setenv("XDG_CONFIG_HOME", home().filePath(QStringLiteral("config")).toLocal8Bit().constData(), 1);
        return home().isValid();
    }();
    static int argc = 1;
    static char name[] = "fuzz_file_chunk";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    if (!ready)
        std::abort();

    {
        TransferManager transfers;
        SilentLink link;
        const uint8_t* p = data;
        const uint8_t* end = data + size;
        while (end - p >= 2) {
            const qsizetype length = std::min<qsizetype>(qFromBigEndian<quint16>(p), end - p - 2);
            const QByteArray message(reinterpret_cast<const char*>(p + 2), length);
            p += 2 + length;
            if (!message.isEmpty() && quint8(message[0]) == Wire::fileChunkKind) {
                transfers.handleBinary(&link, message);
            } else if (const std::optional<Json> json = Msg::decode(message)) {
                transfers.handleJson(&link, *json);
            }
        }
        // Start-up deletes files ending in ".part": no received name may end so.
        for (const auto& t : transfers.transfers())
            if (t->name.endsWith(QLatin1String(".part")))
                std::abort();
        transfers.linkClosed(&link);
    }
    QDir(TransferManager::defaultSaveDir()).removeRecursively();
    return 0;
}
