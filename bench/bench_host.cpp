// bench_host [seconds]: one host session streaming to a viewer in a second process on 127.0.0.1 that
// acknowledges every frame at once. The fake native layer always has a new 200 KB JPEG, so the figures are
// the session's own cost: fetching, framing, sending and pacing.
// Then the same stream while 32 strangers in a third process flood the host (its frame rate compared with
// the rate without them), the same stream while a second, approved files session sends files at full speed,
// and the host's memory while a viewer acknowledges frames it never reads.

#include "channel/native_host.h"
#include "core/app_settings.h"
#include "core/messages.h"
#include "core/msg.h"
#include "cpu_time.h"
#include "fake_native_host.h"
#include "host/host_server.h"
#include "host/session.h"
#include "scripted_approver.h"
#include "services/session_file_sender.h"
#include "transfer/file_chunk.h"
#include "transfer/sha256.h"
#include "transfer/transfer_manager.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebSocket>
#include <QtEndian>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <malloc.h>
#include <memory>
#include <random>
#include <set>
#include <turbojpeg.h>
#include <unistd.h>
#include <vector>

using namespace tavro;

using tavro::test::processCpuSeconds;
using tavro::test::threadCpuSeconds;

namespace {

double rssMiB()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

void print(const char* name, double value, const char* unit)
{
    std::printf("bench: %s = %.3f %s\n", name, value, unit);
}

// A noisy picture compressed to about `target` bytes; also reports how long one encode takes.
QByteArray noiseJpeg(int w, int h, qsizetype target, double* encodeMs)
{
    std::vector<unsigned char> rgb(size_t(w) * size_t(h) * 3);
    std::mt19937 rng(7);
    for (size_t i = 0; i < rgb.size(); i += 3) {
        // Smooth gradients with noise on top: compresses like a busy desktop, not like pure noise.
        const size_t px = i / 3;
        const int x = int(px % size_t(w)), y = int(px / size_t(w));
        const int n = int(rng() % 48);
        rgb[i] = static_cast<unsigned char>((x / 3 + n) & 0xFF);
        rgb[i + 1] = static_cast<unsigned char>((y / 2 + n) & 0xFF);
        rgb[i + 2] = static_cast<unsigned char>(((x + y) / 4 + n) & 0xFF);
    }
    tjhandle tj = tjInitCompress();
    auto encode = [&](int quality) {
        unsigned char* out = nullptr;
        unsigned long size = 0;
        tjCompress2(tj, rgb.data(), w, 0, h, TJPF_RGB, &out, &size, TJSAMP_420, quality, 0);
        QByteArray bytes(reinterpret_cast<const char*>(out), qsizetype(size));
        tjFree(out);
        return bytes;
    };
    // The highest quality that stays within the target.
    int quality = 95;
    QByteArray best = encode(quality);
    while (best.size() > target && quality > 20)
        best = encode(--quality);
    QElapsedTimer t;
    t.start();
    const int reps = 10;
    for (int r = 0; r < reps; ++r)
        encode(quality);
    *encodeMs = t.nsecsElapsed() / 1e6 / reps;
    tjDestroy(tj);
    return best;
}

// The viewer: authenticates, asks for 60 fps without adaptation and acknowledges every frame at once.
int runViewer(quint16 port)
{
    QWebSocket socket;
    QObject::connect(&socket, &QWebSocket::textMessageReceived, &socket, [&](const QString& text) {
        const auto m = Msg::decode(text);
        if (!m)
            return;
        const std::string t = Msg::name(*m);
        if (t == "hello") {
            socket.sendTextMessage(
                Msg::encode(Messages::auth(QStringLiteral("bench-viewer"), QStringLiteral("Bench"),
                                           DeviceOs::Linux, QStringLiteral("control"), {})));
        } else if (t == "welcome") {
            Json stream = Messages::stream(QualityPreset::Balanced);
            stream["fps"] = 60;
            socket.sendTextMessage(Msg::encode(stream));
        }
    });
    QObject::connect(&socket, &QWebSocket::binaryMessageReceived, &socket, [&](const QByteArray& bytes) {
        if (bytes.size() > 10 && bytes[0] == 1) {
            const quint32 seq = (quint32(quint8(bytes[2])) << 24) | (quint32(quint8(bytes[3])) << 16) |
                                (quint32(quint8(bytes[4])) << 8) | quint32(quint8(bytes[5]));
            socket.sendTextMessage(Msg::encode(Messages::ack(seq)));
        }
    });
    QObject::connect(&socket, &QWebSocket::disconnected, qApp, &QCoreApplication::quit);
    socket.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/tavro").arg(port)));
    return QCoreApplication::exec();
}

const QByteArray upgradeRequest = "GET /tavro HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\n"
                                  "Connection: Upgrade\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
                                  "Sec-WebSocket-Version: 13\r\n\r\n";

// One final text frame as a client sends it, masked with a zero key.
QByteArray clientTextFrame(const QByteArray& payload)
{
    QByteArray f("\x81", 1);
    char len[8];
    if (payload.size() < 126) {
        f.append(char(0x80 | payload.size()));
    } else if (payload.size() < 65536) {
        f.append(char(0x80 | 126));
        qToBigEndian<quint16>(quint16(payload.size()), len);
        f.append(len, 2);
    } else {
        f.append(char(0x80 | 127));
        qToBigEndian<quint64>(quint64(payload.size()), len);
        f.append(len, 8);
    }
    f.append(4, '\0');
    return f + payload;
}

// The flood: 32 strangers, 8 from each of four loopback addresses, that never authenticate, send 900 KB
// messages as fast as the host takes them and connect again whenever they are cut off.
int runFlood(quint16 port)
{
    const QByteArray big = clientTextFrame(QByteArray(900 * 1000, 'x'));
    std::function<void(int)> startOne = [&](int index) {
        auto* socket = new QTcpSocket(qApp);
        socket->bind(QHostAddress(QStringLiteral("127.0.0.%1").arg(2 + index / 8)));
        QObject::connect(socket, &QTcpSocket::connected, socket, [socket, &big] {
            socket->write(upgradeRequest);
            socket->write(big);
        });
        QObject::connect(socket, &QTcpSocket::bytesWritten, socket, [socket, &big] {
            if (socket->bytesToWrite() < qint64(big.size()))
                socket->write(big);
        });
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] { socket->readAll(); });
        QObject::connect(socket, &QTcpSocket::disconnected, qApp, [socket, index, &startOne] {
            socket->deleteLater();
            QTimer::singleShot(10, qApp, [index, &startOne] { startOne(index); });
        });
        QObject::connect(socket, &QTcpSocket::errorOccurred, socket, [socket] {
            if (socket->state() != QAbstractSocket::ConnectedState)
                socket->abort();
        });
        socket->connectToHost(QHostAddress::LocalHost, port);
    };
    for (int i = 0; i < 32; ++i)
        startOne(i);
    return QCoreApplication::exec();
}

// A files session as the program opens one to send files (sendFilesOverSession): one 256 MiB file, sent 64
// times over, as fast as the host takes it.
int runSender(quint16 port)
{
    QTemporaryDir dir;
    auto settings = AppSettings::load(dir.filePath(QStringLiteral("settings.ini")));
    QFile file(dir.filePath(QStringLiteral("upload.bin")));
    if (!settings || !file.open(QIODevice::WriteOnly))
        return 1;
    const QByteArray piece(1 << 20, 'z');
    for (int i = 0; i < 256; ++i)
        file.write(piece);
    file.close();
    TransferManager transfers;
    QCoro::connect(sendFilesOverSession({QStringLiteral("127.0.0.1"), port, QStringLiteral("Bench")},
                                        QStringList(64, file.fileName()), *settings, transfers),
                   qApp, [](const Result<>&) { QCoreApplication::quit(); });
    return QCoreApplication::exec();
}

// A hostile files session: 256 MiB files one after another, each chunk written as soon as the socket takes
// it, without waiting for any acknowledgement.
int runBlaster(quint16 port)
{
    constexpr qint64 fileBytes = qint64(256) << 20;
    const QByteArray piece(int(TransferManager::pieceBytes), 'z');
    QString digest;
    {
        Sha256 hash;
        for (qint64 n = 0; n < fileBytes; n += piece.size())
            hash.add(piece.constData(), piece.size());
        digest = hash.finishHex();
    }
    QByteArray message(FileChunk::headerBytes, '\0');
    message += piece;
    QWebSocket socket;
    quint32 id = 0;
    qint64 sent = 0;
    bool sending = false;
    const auto pump = [&] {
        while (sending && sent < fileBytes && socket.bytesToWrite() < 16 * message.size()) {
            FileChunk::writeHeader(message.data(), id);
            socket.sendBinaryMessage(message);
            sent += piece.size();
        }
        if (sending && sent == fileBytes) {
            socket.sendTextMessage(Msg::encode(Messages::fend(id, digest)));
            sending = false;
        }
    };
    QObject::connect(&socket, &QWebSocket::textMessageReceived, &socket, [&](const QString& text) {
        const auto m = Msg::decode(text);
        if (!m)
            return;
        const std::string t = Msg::name(*m);
        if (t == "hello") {
            socket.sendTextMessage(
                Msg::encode(Messages::auth(QStringLiteral("bench-blaster"), QStringLiteral("Blaster"),
                                           DeviceOs::Linux, QStringLiteral("files"), {})));
        } else if (t == "welcome" || t == "fdone") {
            ++id;
            sent = 0;
            sending = true;
            socket.sendTextMessage(
                Msg::encode(Messages::fstart(id, QStringLiteral("blast.bin"), fileBytes, false)));
            pump();
        }
    });
    QObject::connect(&socket, &QWebSocket::bytesWritten, &socket, [&] { pump(); });
    QObject::connect(&socket, &QWebSocket::disconnected, qApp, &QCoreApplication::quit);
    socket.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/tavro").arg(port)));
    return QCoreApplication::exec();
}

// The fake native layer, with the time it spends answering for pictures (the one call of every picture)
// counted apart from the session's.
class TimedFake : public FakeNativeHost {
public:
    double handlerCpuMs = 0;
    QCoro::Task<NativeResult<std::optional<CapturedFrame>>> latestFrame(qint64 afterSeq) override
    {
        // The fake answers before the task is handed back: the time of the call is its answer's.
        const double t0 = threadCpuSeconds() * 1e3;
        auto answer = FakeNativeHost::latestFrame(afterSeq);
        handlerCpuMs += threadCpuSeconds() * 1e3 - t0;
        return answer;
    }
};

// CPU time a child process has used so far, from its /proc entry (0 when it cannot be read).
struct StreamPhase {
    double fps = 0;
    double hostMainCpu = 0; // share of one core the host's main thread used
    double hostCpu = 0;     // share of one core the host process used, every thread
    double floodCpu = 0;    // share of one core the flood process used
    double uploadMiBs = 0;  // MiB per second the host received from the files session
};

enum class Load { None, Flood, Upload, HostileUpload };

// Frames the viewer process receives per second over `seconds`, after two seconds of warm-up; with `flood`,
// the flood process or the files session runs from the start.
StreamPhase streamFps(QCoreApplication& app, HostServer& server, FakeNativeHost& fake, int seconds, Load load,
                      TransferManager& transfers)
{
    const bool flood = load == Load::Flood;
    server.start();
    QProcess viewer, flooder;
    viewer.setProcessChannelMode(QProcess::ForwardedChannels);
    flooder.setProcessChannelMode(QProcess::ForwardedChannels);
    if (load != Load::None)
        flooder.start(QCoreApplication::applicationFilePath(),
                      {flood                  ? QStringLiteral("--flood")
                       : load == Load::Upload ? QStringLiteral("--send")
                                              : QStringLiteral("--blast"),
                       QString::number(server.port())});
    // Received bytes, counted as each file is saved (and then deleted, to keep the disk from filling up).
    qint64 uploaded[2] = {}, savedBytes = 0;
    const auto receivedBytes = [&] {
        qint64 bytes = savedBytes;
        for (const auto& t : transfers.transfers())
            if (t->direction == TransferDirection::Incoming && t->status == TransferStatus::Active)
                bytes += t->bytes;
        return bytes;
    };
    std::set<std::shared_ptr<Transfer>> saved;
    QObject phase;
    QObject::connect(&transfers, &TransferManager::changed, &phase, [&] {
        for (const auto& t : transfers.transfers()) {
            if (t->direction == TransferDirection::Incoming && t->status == TransferStatus::Done &&
                saved.insert(t).second) {
                savedBytes += t->bytes;
                QFile::remove(t->savedPath);
            }
        }
    });
    viewer.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--viewer"), QString::number(server.port())});
    qint64 firstSeq = 0, lastSeq = 0;
    double mainCpu[2] = {}, processCpu[2] = {}, floodCpu[2] = {};
    QElapsedTimer wall;
    // Owns this phase's timers: none of them may fire into a later phase.
    QTimer::singleShot(2000, &phase, [&] {
        uploaded[0] = receivedBytes();
        firstSeq = fake.lastScreenSeq();
        mainCpu[0] = threadCpuSeconds() * 1e3;
        processCpu[0] = processCpuSeconds() * 1e3;
        floodCpu[0] = flood ? processCpuSeconds(flooder.processId()) * 1e3 : 0;
        wall.start();
        QTimer::singleShot(seconds * 1000, &phase, [&] {
            uploaded[1] = receivedBytes();
            lastSeq = fake.lastScreenSeq();
            mainCpu[1] = threadCpuSeconds() * 1e3;
            processCpu[1] = processCpuSeconds() * 1e3;
            floodCpu[1] = flood ? processCpuSeconds(flooder.processId()) * 1e3 : 0;
            QCoreApplication::quit();
        });
    });
    app.exec();
    const double secs = wall.isValid() ? wall.nsecsElapsed() / 1e9 : 0;
    const double wallMs = secs * 1000;
    flooder.kill();
    viewer.kill();
    flooder.waitForFinished(5000);
    viewer.waitForFinished(5000);
    QCoro::waitFor(server.stop());
    if (secs <= 0)
        return {};
    return {double(lastSeq - firstSeq) / secs, (mainCpu[1] - mainCpu[0]) / wallMs,
            (processCpu[1] - processCpu[0]) / wallMs, (floodCpu[1] - floodCpu[0]) / wallMs,
            double(uploaded[1] - uploaded[0]) / secs / (1024.0 * 1024.0)};
}

// The resident memory of live allocations: what the allocator keeps of freed memory (an earlier phase's
// buffers) is given back first, so that it neither hides growth nor shows as shrinking.
double liveRssMiB()
{
    malloc_trim(0);
    return rssMiB();
}

struct Growth {
    double endMiB = 0; // at the end of the phase, against its start
    double maxMiB = 0; // the highest of the samples taken every second, against the start
    double secs = 0;   // how long the phase really ran
    qint64 frames = 0; // frames the host made for the viewer meanwhile
    // Frames made since the viewer connected: more than none shows that it was admitted and streamed (a host
    // that stops making frames once the viewer's queue is full makes none during the phase itself).
    qint64 framesSinceConnect = 0;
};

// A viewer on a plain TCP socket that is admitted, asks for 60 fps and acknowledges every frame the host
// sent (their numbers follow each other) but never reads one: the host's memory growth over `seconds`.
Growth unreadGrowth(QCoreApplication& app, HostServer& server, FakeNativeHost& fake, int seconds)
{
    server.start();
    QTcpSocket socket;
    socket.setReadBufferSize(4096);
    QTimer acker;
    bool authSent = false;
    QObject::connect(&socket, &QTcpSocket::connected, &socket, [&] { socket.write(upgradeRequest); });
    // The host takes WebSocket messages only after its upgrade answer, and drops what a viewer sends before
    // it is admitted: "auth" waits for the answer, "stream" and the acknowledgements for "welcome". The
    // host's first messages are small, unmasked text frames: they are looked for in the bytes received
    // without reading them, so that what the viewer never reads stays queued.
    QObject::connect(&socket, &QTcpSocket::readyRead, &socket, [&] {
        const QByteArray received = socket.peek(socket.readBufferSize());
        if (!authSent && received.startsWith("HTTP/1.1 101")) {
            authSent = true;
            socket.write(
                clientTextFrame(Msg::encode(Messages::auth(QStringLiteral("unread"), QStringLiteral("Unread"),
                                                           DeviceOs::Linux, QStringLiteral("control"), {}))
                                    .toUtf8()));
        }
        if (!authSent || acker.isActive() || !received.contains("\"t\":\"welcome\""))
            return;
        Json stream = Messages::stream(QualityPreset::Balanced);
        stream["fps"] = 60;
        stream["auto"] = false;
        socket.write(clientTextFrame(Msg::encode(stream).toUtf8()));
        acker.start(5);
    });
    QObject::connect(&acker, &QTimer::timeout, &app, [&] {
        const qint64 seq = fake.lastScreenSeq();
        for (qint64 s = std::max<qint64>(1, seq - 1); s <= seq; ++s)
            socket.write(clientTextFrame(Msg::encode(Messages::ack(quint32(s))).toUtf8()));
    });
    const qint64 seqAtConnect = fake.lastScreenSeq();
    socket.connectToHost(QHostAddress::LocalHost, server.port());
    Growth growth;
    double first = 0;
    qint64 firstSeq = 0;
    QElapsedTimer wall;
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, &app,
                     [&] { growth.maxMiB = std::max(growth.maxMiB, rssMiB() - first); });
    // Owns this phase's timers: none of them may fire into a later phase.
    QObject phase;
    QTimer::singleShot(2000, &phase, [&] {
        first = liveRssMiB();
        firstSeq = fake.lastScreenSeq();
        wall.start();
        sampler.start(1000);
        QTimer::singleShot(seconds * 1000, &phase, [&] {
            growth.endMiB = liveRssMiB() - first;
            growth.frames = fake.lastScreenSeq() - firstSeq;
            growth.framesSinceConnect = fake.lastScreenSeq() - seqAtConnect;
            QCoreApplication::quit();
        });
    });
    app.exec();
    growth.secs = wall.isValid() ? wall.nsecsElapsed() / 1e9 : 0;
    sampler.stop();
    acker.stop();
    socket.abort();
    QCoro::waitFor(server.stop());
    return growth;
}

bool floodAndUnreadRows(QCoreApplication& app, HostServer& server, FakeNativeHost& fake, int seconds,
                        TransferManager& transfers)
{
    const StreamPhase quiet = streamFps(app, server, fake, seconds, Load::None, transfers);
    const StreamPhase flooded = streamFps(app, server, fake, seconds, Load::Flood, transfers);
    const StreamPhase upload = streamFps(app, server, fake, seconds, Load::Upload, transfers);
    const StreamPhase hostile = streamFps(app, server, fake, seconds, Load::HostileUpload, transfers);
    std::printf(
        "bench: host_fps_under_unauthenticated_flood = %.3f fps (ref host_fps_quiet = %.3f fps, ratio "
        "%.3f)\n",
        flooded.fps, quiet.fps, quiet.fps > 0 ? flooded.fps / quiet.fps : 0.0);
    // Where the two cores went: the host's main thread and process, quiet and flooded, and the flooders.
    std::printf("bench: host_main_thread_cpu_under_flood = %.3f cores (ref host_main_thread_cpu_quiet = %.3f "
                "cores)\n",
                flooded.hostMainCpu, quiet.hostMainCpu);
    std::printf(
        "bench: host_process_cpu_under_flood = %.3f cores (ref host_process_cpu_quiet = %.3f cores)\n",
        flooded.hostCpu, quiet.hostCpu);
    print("flood_process_cpu", flooded.floodCpu, "cores");
    std::printf("bench: host_fps_during_file_upload = %.3f fps (ref host_fps_quiet = %.3f fps, ratio %.3f)\n",
                upload.fps, quiet.fps, quiet.fps > 0 ? upload.fps / quiet.fps : 0.0);
    std::printf(
        "bench: host_main_thread_cpu_during_file_upload = %.3f cores (ref host_main_thread_cpu_quiet = "
        "%.3f cores)\n",
        upload.hostMainCpu, quiet.hostMainCpu);
    print("host_file_upload_rate", upload.uploadMiBs, "MiB/s");
    std::printf(
        "bench: host_fps_during_hostile_upload = %.3f fps (ref host_fps_quiet = %.3f fps, ratio %.3f)\n",
        hostile.fps, quiet.fps, quiet.fps > 0 ? hostile.fps / quiet.fps : 0.0);
    std::printf("bench: host_main_thread_cpu_during_hostile_upload = %.3f cores (ref "
                "host_main_thread_cpu_quiet = %.3f cores)\n",
                hostile.hostMainCpu, quiet.hostMainCpu);
    print("host_hostile_upload_rate", hostile.uploadMiBs, "MiB/s");
    const int unreadSeconds = 60;
    const Growth growth = unreadGrowth(app, server, fake, unreadSeconds);
    // A phase cut short, or a viewer that never got frames, says nothing about memory: no figure then.
    if (growth.secs < unreadSeconds - 1 || growth.framesSinceConnect <= 0) {
        std::printf("bench_host: the unread-acks phase is invalid (%.1f s of %d, %lld frames made)\n",
                    growth.secs, unreadSeconds, static_cast<long long>(growth.framesSinceConnect));
        return false;
    }
    print("host_rss_growth_unread_acks_60s", growth.endMiB, "MiB");
    print("host_rss_max_growth_unread_acks_60s", growth.maxMiB, "MiB");
    print("host_frames_made_unread_acks_60s", double(growth.frames), "frames");
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // A line for every uploaded file would bury the figures.
    QLoggingCategory::setFilterRules(QStringLiteral("tavro.transfer.info=false"));
    const QStringList args = app.arguments();
    if (args.size() >= 3 && args[1] == QLatin1String("--viewer"))
        return runViewer(quint16(args[2].toUInt()));
    if (args.size() >= 3 && args[1] == QLatin1String("--flood"))
        return runFlood(quint16(args[2].toUInt()));
    if (args.size() >= 3 && args[1] == QLatin1String("--send"))
        return runSender(quint16(args[2].toUInt()));
    if (args.size() >= 3 && args[1] == QLatin1String("--blast"))
        return runBlaster(quint16(args[2].toUInt()));
    const int seconds = args.size() >= 2 ? std::max(1, args[1].toInt()) : 60;

    QTemporaryDir dir;
    // Uploaded files land in this folder's downloads, not the user's.
    qputenv("HOME", dir.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toLocal8Bit());
    auto settings = AppSettings::load(dir.filePath(QStringLiteral("settings.ini")));
    if (!settings)
        return 1;
    double encodeMs = 0;
    const QByteArray jpeg = noiseJpeg(1280, 720, 200 * 1000, &encodeMs);

    TimedFake fake;
    fake.setFrameSize(1280, 720);
    fake.setFrameBytes(jpeg);
    NativeHost& native = fake;
    TransferManager transfers;
    ScriptedApprover approver(AccessDecision::AllowOnce);
    HostServer server(native, transfers, *settings);
    server.setApprover(&approver);
    // Every viewer of every phase comes from 127.0.0.1 and is asked about: the limit of prompts per address
    // would refuse the later ones.
    HostServer::Timings timings;
    timings.promptWindow = {};
    server.setTimings(timings);
    server.setListenAddress(QHostAddress::LocalHost, 0);
    server.start();
    if (!server.listening())
        return 1;

    QProcess viewer;
    viewer.setProcessChannelMode(QProcess::ForwardedChannels);
    viewer.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--viewer"), QString::number(server.port())});

    struct Mark {
        qint64 seq = 0;
        double wallMs = 0, processMs = 0, threadMs = 0, fakeMs = 0;
    } start, end;
    QElapsedTimer wall;
    wall.start();
    double rssFirst = 0, rssMax = 0, rssLast = 0;
    auto mark = [&] {
        return Mark{fake.lastScreenSeq(), wall.nsecsElapsed() / 1e6, processCpuSeconds() * 1e3,
                    threadCpuSeconds() * 1e3, fake.handlerCpuMs};
    };

    // One second of warm-up once frames flow, then the measured run with memory sampled every second.
    QTimer sampler;
    int samples = 0;
    QObject::connect(&sampler, &QTimer::timeout, &app, [&] {
        const double rss = rssMiB();
        if (samples++ == 0)
            rssFirst = rss;
        rssMax = std::max(rssMax, rss);
        rssLast = rss;
        if (samples > seconds) {
            end = mark();
            sampler.stop();
            server.stop();
        }
    });
    QTimer warmup;
    warmup.setSingleShot(true);
    QObject::connect(&warmup, &QTimer::timeout, &app, [&] {
        start = mark();
        sampler.start(1000);
    });
    QObject::connect(&fake, &FakeNativeHost::called, &app, [&](const QString& method) {
        if (method == HostMethod::startCapture && !warmup.isActive() && !sampler.isActive() && samples == 0)
            warmup.start(1000);
    });
    // Bounds this phase only: it is gone before the next phase starts.
    auto phase = std::make_unique<QObject>();
    QObject::connect(&viewer, &QProcess::finished, phase.get(), &QCoreApplication::quit);
    QTimer::singleShot((seconds + 30) * 1000, phase.get(), &QCoreApplication::quit);
    app.exec();
    phase.reset();

    const double frames = double(end.seq - start.seq);
    if (frames <= 0) {
        std::printf("bench: host frames = 0 (the viewer never streamed)\n");
        return 1;
    }
    const double secs = (end.wallMs - start.wallMs) / 1000.0;
    const double sessionMs = (end.threadMs - start.threadMs - (end.fakeMs - start.fakeMs)) / frames;
    print("host_frame_size", double(jpeg.size()) / 1000.0, "kB");
    print("host_fps", frames / secs, "fps");
    print("host_throughput", frames * double(jpeg.size()) / secs / (1024.0 * 1024.0), "MiB/s");
    print("host_cpu_per_frame", (end.processMs - start.processMs) / frames, "ms");
    std::printf(
        "bench: host_session_overhead_per_frame = %.3f ms (ref jpeg_encode_1280x720 = %.3f ms, ratio %.3f)\n",
        sessionMs, encodeMs, sessionMs / encodeMs);
    print("host_native_answer_per_frame", (end.fakeMs - start.fakeMs) / frames, "ms");
    print("host_rss_start", rssFirst, "MiB");
    print("host_rss_end", rssLast, "MiB");
    print("host_rss_max", rssMax, "MiB");
    print("host_rss_growth", rssLast - rssFirst, "MiB");
    viewer.waitForFinished(5000);

    return floodAndUnreadRows(app, server, fake, std::min(seconds, 20), transfers) ? 0 : 1;
}
