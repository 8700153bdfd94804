// write_seeds <corpus folder>: writes the seed inputs of the fuzz targets that take sequences or structured
// values, each made by the program's own writers (messages, the transfer engine's sender, the H.264 encoder,
// the host channel calls as the fake native layer records them), into <corpus folder>/<target>/seed-*. Run
// once when a target's input form changes; the seeds are kept with the corpus.

#include "core/messages.h"
#include "core/msg.h"
#include "encode/h264_encoder.h"
#include "fake_native_host.h"
#include "transfer/file_link.h"
#include "transfer/transfer_manager.h"
#include "variant_bytes.h"
#include "viewer/h264_unit_reader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QtEndian>
#include <avahi-common/strlst.h>
#include <cstdio>
#include <vector>

using namespace tavro;

namespace {

// Builds sample inputs in memory, one function per fuzz target, and stores them through `save`
// under this folder, which `main` must set before the first of those functions runs. Every builder
// reports success as a bool, and `main` chains them so that the first failure stops the rest. The
// framing has to match what the target splits on: 0xFF between datagrams, two big-endian length
// bytes before file and control messages, four before access units. The transfer seeds also need a
// running Qt event loop, so the application object is handed down to them.
QString root;

// Existing seeds of the same name are replaced, while others in the folder stay. A folder that
// cannot be made shows up as a failed open, and a short write counts as a failure too.
bool save(const QString& target, const QString& name, const QByteArray& bytes)
{
    QDir().mkpath(root + QLatin1Char('/') + target);
    QFile file(root + QLatin1Char('/') + target + QStringLiteral("/seed-") + name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
        return false;
    }
    return true;
}

// The result is UTF-8, so it cannot contain the 0xFF byte that separates datagrams in the
// discovery seeds.
QByteArray utf8(const Json& message)
{
    return Msg::encode(message).toUtf8();
}

bool discoverySeeds()
{
    const Messages::DiscoverySelf self{QStringLiteral("7d1e6f0a-52c4-4c1b-8f0e-2b9a4c6d8e01"),
                                       QStringLiteral("Study desktop"), DeviceOs::Linux, 47800};
    const Messages::DiscoverySelf other{QStringLiteral("c3a9e2b4-1f6d-4e8a-9b7c-5d2e1f0a3b46"),
                                        QStringLiteral("Kitchen laptop"), DeviceOs::Macos, 47900};
    const QByteArray beacon = utf8(Messages::discoveryBeacon(self));
    const QByteArray pong = utf8(Messages::discoveryPong(self, Json(qint64(1765900000000000))));
    // The order in the last seed matters. The target alternates between two senders by datagram
    // number, so datagrams 0, 1 and 2 come from the first, second and first sender: the pong
    // arrives from the same address and port as the beacon with the same identity.
    return save(QStringLiteral("fuzz_discovery_datagram"), QStringLiteral("beacon"), beacon) &&
           save(QStringLiteral("fuzz_discovery_datagram"), QStringLiteral("probe"),
                utf8(Messages::discoveryProbe(self))) &&
           save(QStringLiteral("fuzz_discovery_datagram"), QStringLiteral("ping"),
                utf8(Messages::discoveryPing(self, 1765900000000000))) &&
           save(QStringLiteral("fuzz_discovery_datagram"), QStringLiteral("beacons-pong"),
                beacon + '\xff' + utf8(Messages::discoveryBeacon(other)) + '\xff' + pong);
}

// The attributes as the discovery service publishes them, in the advertiser's order.
QByteArray txtRecord(const QList<std::pair<QByteArray, QByteArray>>& attributes)
{
    AvahiStringList* list = nullptr;
    // Adding returns the new head of the list, so it must be assigned back. The value is passed
    // with its length and need not end in a zero byte.
    for (const auto& [key, value] : attributes)
        list = avahi_string_list_add_pair_arbitrary(
            list, key.constData(), reinterpret_cast<const uint8_t*>(value.constData()), size_t(value.size()));
    // The first call, without a buffer, only measures; the second fills. An attribute takes one
    // length byte and then key=value, so v with 1 becomes the byte 3 followed by v=1, four bytes
    // in all.
    QByteArray bytes(int(avahi_string_list_serialize(list, nullptr, 0)), '\0');
    avahi_string_list_serialize(list, bytes.data(), size_t(bytes.size()));
    avahi_string_list_free(list);
    return bytes;
}

bool mdnsSeeds()
{
    // Lengths count bytes, not characters: the second name attribute has 17 characters but takes
    // 20 bytes, as ë needs two and the curly apostrophe three.
    return save(QStringLiteral("fuzz_mdns_txt"), QStringLiteral("service"),
                txtRecord({{"id", "7d1e6f0a-52c4-4c1b-8f0e-2b9a4c6d8e01"},
                           {"name", "Study desktop"},
                           {"os", "linux"},
                           {"v", "1"}})) &&
           save(QStringLiteral("fuzz_mdns_txt"), QStringLiteral("unicode-name"),
                txtRecord({{"id", "c3a9e2b4"}, {"name", "Zoë’s tablet"}, {"os", "ios"}, {"v", "1"}}));
}

// The peer that only records what the transfer engine sends it, as length-prefixed messages.
class RecordingLink : public FileLink {
public:
    // Grows with each message and is never cleared, so a seed needs a link of its own.
    QByteArray recorded;
    void sendJson(const Json& message) override { append(utf8(message)); }
    void sendBinary(const QByteArray& bytes) override { append(bytes); }
    QString peerName() const override { return QStringLiteral("Seed"); }
    void append(const QByteArray& message)
    {
        // The length has 16 bits, so a message must stay within 65535 bytes; a longer one would
        // wrap its length and put the target out of step for the rest of the input. 300 bytes are
        // written as 01 2C.
        char length[2];
        qToBigEndian<quint16>(quint16(message.size()), length);
        recorded += QByteArray(length, 2) + message;
    }
};

// Everything the sender sends for one file of `size` bytes, up to its "fend".
QByteArray sentFile(QCoreApplication& app, const QTemporaryDir& dir, const QString& name, qsizetype size)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    // An empty result means failure to the caller, which therefore expects messages even for a
    // file of zero bytes.
    if (!file.open(QIODevice::WriteOnly))
        return {};
    QByteArray content(size, '\0');
    // The remainder is taken before the letter is added: a, h, o, v, c and so on. As 7 and 26
    // share no factor, all 26 letters appear before the pattern repeats.
    for (qsizetype i = 0; i < size; ++i)
        content[i] = char('a' + i * 7 % 26);
    file.write(content);
    file.close();
    // Declared outside the block so that it outlives the sender, which holds a pointer to it, and
    // can be read afterwards.
    RecordingLink link;
    {
        TransferManager sender;
        auto sending = sender.sendFiles(&link, {path});
        // The link never answers, so nothing signals the end of the file; the loop simply runs for
        // half a second.
        QTimer::singleShot(500, &app, &QCoreApplication::quit);
        app.exec();
        // The sender gives up waiting for "fdone", and its task ends before it is dropped.
        sender.linkClosed(&link);
        QTimer::singleShot(50, &app, &QCoreApplication::quit);
        app.exec();
    }
    return link.recorded;
}

bool transferSeeds(QCoreApplication& app)
{
    QTemporaryDir dir;
    const QByteArray small = sentFile(app, dir, QStringLiteral("notes.txt"), 300);
    // One full piece and a remainder of 1000 bytes, so the recording holds a second, shorter
    // chunk.
    const QByteArray twoChunks =
        sentFile(app, dir, QStringLiteral("photo.jpg"), TransferManager::pieceBytes + 1000);
    const QByteArray empty = sentFile(app, dir, QStringLiteral("empty"), 0);
    RecordingLink cancel;
    cancel.append(utf8(Messages::fstart(7, QStringLiteral("../../.bashrc"), 10, true)));
    // Kind byte 2, the number 7 in four big-endian bytes as in the messages around it, then five
    // bytes of content: 1 + 4 + 5 = 10. The length is given because the zero bytes would otherwise
    // end the string early.
    cancel.append(QByteArray("\x02\x00\x00\x00\x07"
                             "hello",
                             10));
    cancel.append(utf8(Messages::fcancel(7)));
    // All recordings are checked before any is saved, so a failed one leaves this target's seeds
    // untouched.
    return !small.isEmpty() && !twoChunks.isEmpty() && !empty.isEmpty() &&
           save(QStringLiteral("fuzz_file_chunk"), QStringLiteral("small"), small) &&
           save(QStringLiteral("fuzz_file_chunk"), QStringLiteral("two-chunks"), twoChunks) &&
           save(QStringLiteral("fuzz_file_chunk"), QStringLiteral("empty"), empty) &&
           save(QStringLiteral("fuzz_file_chunk"), QStringLiteral("cancel"), cancel.recorded);
}

// A few small pictures of a moving gradient, encoded as one stream: length-prefixed access units.
QByteArray stream(const std::vector<QSize>& sizes)
{
    // One encoder serves all the pictures, so its state carries over from one to the next, even
    // across a change of size.
    H264Encoder encoder;
    QByteArray out;
    int n = 0;
    for (const QSize size : sizes) {
        std::vector<uint8_t> bgrx(size_t(size.width()) * size_t(size.height()) * 4);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) {
                // Rows are packed without padding, four bytes per pixel: at width 64, x = 2 and y
                // = 1 give (64 + 2) * 4 = 264. The stride passed to the encoder must agree with
                // this.
                uint8_t* px = &bgrx[(size_t(y) * size_t(size.width()) + size_t(x)) * 4];
                // The sums wrap at 256. Adding 8 per picture moves this channel's pattern two
                // pixels left, as 4 * x + 8 = 4 * (x + 2); the channel at index 2 moves by eight
                // and the one at index 1 stands still.
                px[0] = uint8_t(x * 4 + n * 8);
                px[1] = uint8_t(y * 4);
                px[2] = uint8_t((x + y) * 2 + n * 16);
                px[3] = 0;
            }
        const auto frame = encoder.encode(bgrx.data(), size.width(), size.height(), size.width() * 4, false);
        if (!frame)
            return {};
        char length[4];
        qToBigEndian<quint32>(quint32(frame->bytes.size()), length);
        out += QByteArray(length, 4) + frame->bytes;
        ++n;
    }
    return out;
}

bool h264Seeds()
{
    const QByteArray three = stream({QSize(64, 48), QSize(64, 48), QSize(64, 48)});
    const QByteArray resized = stream({QSize(32, 32), QSize(48, 16)});
    // A picture, then a unit of nothing but start codes, just past the reader's bound.
    const QByteArray empty = QByteArray::fromHex("00000100").repeated(H264UnitReader::maxNalUnits + 1);
    char length[4];
    qToBigEndian<quint32>(quint32(empty.size()), length);
    // What `stream` returns already carries its lengths, so only the handmade unit needs a prefix
    // here.
    const QByteArray emptyNalUnits = stream({QSize(32, 32)}) + QByteArray(length, 4) + empty;
    return !three.isEmpty() && !resized.isEmpty() &&
           save(QStringLiteral("fuzz_h264_stream"), QStringLiteral("three-pictures"), three) &&
           save(QStringLiteral("fuzz_h264_stream"), QStringLiteral("resized"), resized) &&
           save(QStringLiteral("fuzz_h264_stream"), QStringLiteral("empty-nal-units"), emptyNalUnits);
}

// The host channel calls the application makes, as method name and arguments under the contract's names.
bool hostArgumentSeeds()
{
    FakeNativeHost fake;
    NativeHost& native = fake;
    (void)native.startCapture(30, 1920, 70);
    (void)native.latestFrame(41);
    (void)native.startCamera(24, QStringLiteral("/dev/video0"), 1280, 60);
    (void)native.pointer(PointerKind::Down, RemoteButton::Right, 0.25, 0.75);
    (void)native.scroll(0.5, 0.5, -120, 4800);
    (void)native.key(QStringLiteral("ArrowLeft"), true);
    (void)native.text(QStringLiteral("héllo\r\nwörld 😀"));
    (void)native.requestPermission(QStringLiteral("camera"));
    (void)native.clipboardFiles(true);
    // The method names the file, so a second call of the same method would overwrite the first
    // one's seed. Method first, then arguments, is the order in which the target reads them.
    for (const FakeNativeHost::Call& call : fake.calls())
        if (!save(QStringLiteral("fuzz_host_arguments"), call.method,
                  VariantBytes::write(call.method) + VariantBytes::write(call.args)))
            return false;
    // A fake that recorded nothing counts as a failure, not as an empty success.
    return !fake.calls().isEmpty();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: write_seeds <corpus folder>\n");
        return 2;
    }
    root = QString::fromLocal8Bit(argv[1]);
    // Evaluation stops at the first false, so seeds already written stay on disk when a later
    // group fails.
    const bool ok =
        discoverySeeds() && mdnsSeeds() && transferSeeds(app) && h264Seeds() && hostArgumentSeeds();
    return ok ? 0 : 1;
}
