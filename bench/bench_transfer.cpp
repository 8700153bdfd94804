// Sends a 1 GiB file between two transfer managers in two processes over a WebSocket on 127.0.0.1, in both
// directions (viewer to host: the client sends, its frames are masked; host to viewer: the server sends), and
// compares the rate with single-core SHA-256 (OpenSSL EVP) measured in the same run. Also prints how much the
// resident memory of each side grew during a transfer, how busy each side was, and the rate per core of CPU
// time, which is what counts on a machine shared with other work.
//
// Each direction runs twice, over plain WebSocket and over TLS 1.3 with device identities as our peers use
// them; the TLS rows name the plain ones as their reference.
//
// Usage: bench_transfer [size in MiB, default 1024]. The second process is this program again, started
// with --peer (and --tls).

#include "core/device_identity.h"
#include "cpu_time.h"
#include "transfer/transfer_manager.h"
#include "websocket_file_link.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QWebSocket>
#include <QWebSocketServer>
#include <algorithm>
#include <cstdio>
#include <openssl/evp.h>
#include <qcoro/qcoroprocess.h>
#include <qcoro/qcorotimer.h>
#include <qcoro/qcorowebsocket.h>

using namespace tavro;
using namespace tavro::test;

using tavro::test::processCpuSeconds;

namespace {

constexpr qint64 MiB = 1024 * 1024;

// A field of /proc/self/status in KiB (VmRSS, VmHWM), or -1.
qint64 statusKiB(const QByteArray& field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Starts a new peak: from now on VmHWM is the largest resident size since this call.
qint64 startMemoryWatch()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
    return statusKiB("VmRSS");
}

// Seconds this process spent ready to run but waiting for a core (another program had it).
double waitSeconds()
{
    QFile f(QStringLiteral("/proc/self/schedstat"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    return f.readAll().split(' ').value(1).toDouble() / 1e9;
}

struct Usage {
    double cpu = 0;  // seconds on a core
    double wait = 0; // seconds ready to run, waiting for a core
    static Usage now() { return {processCpuSeconds(), waitSeconds()}; }
    Usage operator-(const Usage& o) const { return {cpu - o.cpu, wait - o.wait}; }
};

qint64 memoryGrowthKiB(qint64 startKiB)
{
    return std::max<qint64>(0, statusKiB("VmHWM") - startKiB);
}

// Single-core SHA-256 through EVP over 64 KiB pieces, as the transfer hashes, in bytes per second of CPU
// time (so that other programs on the machine do not lower it): the median of three runs.
double sha256MBps()
{
    QByteArray piece(65536, 'x');
    for (int i = 0; i < piece.size(); ++i)
        piece[i] = char(i * 7 + 3);
    QList<double> runs;
    for (int run = 0; run < 3; ++run) {
        EVP_MD_CTX* ctx = EVP_MD_CTX_new();
        EVP_DigestInit_ex(ctx, EVP_sha256(), nullptr);
        const double start = processCpuSeconds();
        qint64 bytes = 0;
        while (processCpuSeconds() - start < 0.7) {
            for (int i = 0; i < 64; ++i)
                EVP_DigestUpdate(ctx, piece.constData(), size_t(piece.size()));
            bytes += 64 * piece.size();
        }
        const double used = processCpuSeconds() - start;
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        EVP_DigestFinal_ex(ctx, digest, &length);
        EVP_MD_CTX_free(ctx);
        runs << double(bytes) / 1e6 / used;
    }
    std::sort(runs.begin(), runs.end());
    return runs[1];
}

bool writeTestFile(const QString& path, qint64 size)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QByteArray block(4 * MiB, Qt::Uninitialized);
    quint64 x = 0x9E3779B97F4A7C15ull;
    for (qint64 written = 0; written < size; written += block.size()) {
        auto* words = reinterpret_cast<quint64*>(block.data());
        for (qint64 i = 0; i < block.size() / 8; ++i) {
            x ^= x << 13;
            x ^= x >> 7;
            x ^= x << 17;
            words[i] = x;
        }
        if (f.write(block.constData(), std::min<qint64>(block.size(), size - written)) < 0)
            return false;
    }
    return true;
}

// TLS as the host and viewer set it up: TLS 1.3, a fresh device identity, the peer's certificate asked for
// but not checked against an authority.
QSslConfiguration tlsConfiguration()
{
    const DeviceIdentity identity = DeviceIdentity::generate();
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.setProtocol(QSsl::TlsV1_3OrLater);
    config.setLocalCertificate(identity.certificate());
    config.setPrivateKey(identity.key());
    config.setPeerVerifyMode(QSslSocket::QueryPeer);
    return config;
}

// The other process: a WebSocket server on 127.0.0.1 that receives one file, or sends `sendPath`, over the
// first connection, then reports its memory growth and ends when the connection closes.
int runPeer(QCoreApplication& app, const QString& sendPath, bool tls)
{
    QWebSocketServer server(QStringLiteral("bench peer"),
                            tls ? QWebSocketServer::SecureMode : QWebSocketServer::NonSecureMode);
    if (tls)
        server.setSslConfiguration(tlsConfiguration());
    if (!server.listen(QHostAddress::LocalHost, 0))
        return 1;
    TransferManager manager;
    std::unique_ptr<WebSocketFileLink> link;
    qint64 memoryStart = 0;
    Usage usageStart;
    QObject::connect(&server, &QWebSocketServer::newConnection, &server, [&] {
        QWebSocket* socket = server.nextPendingConnection();
        if (!socket || link)
            return;
        memoryStart = startMemoryWatch();
        usageStart = Usage::now();
        link = std::make_unique<WebSocketFileLink>(socket, &manager, QStringLiteral("bench viewer"));
        QObject::connect(socket, &QWebSocket::disconnected, &app, [&] {
            std::printf("memory-growth-kib %lld\n", memoryGrowthKiB(memoryStart));
            const Usage used = Usage::now() - usageStart;
            std::printf("cpu-seconds %f\nwait-seconds %f\n", used.cpu, used.wait);
            std::fflush(stdout);
            app.quit();
        });
        if (!sendPath.isEmpty())
            manager.sendFiles(link.get(), {sendPath});
    });
    // A received file is checked by the manager and then deleted: only the figures matter here.
    QObject::connect(&manager, &TransferManager::changed, &manager, [&] {
        for (const auto& t : manager.transfers()) {
            if (t->direction == TransferDirection::Incoming && t->status == TransferStatus::Done)
                QFile::remove(t->savedPath);
        }
    });
    std::printf("port %d\n", int(server.serverPort()));
    std::fflush(stdout);
    return app.exec();
}

struct Run {
    double mbps = 0;
    qint64 senderGrowthKiB = 0;
    qint64 receiverGrowthKiB = 0;
    double seconds = 0;
    Usage sender;
    Usage receiver;
    QString failure;
};

// One transfer with this process as the WebSocket client: it sends `path` (viewer to host) or, when `path`
// is empty, receives the file that the peer sends (host to viewer).
QCoro::Task<Run> transferOnce(const QString& path, const QString& peerFile, qint64 size,
                              const QString& peerHome, bool tls)
{
    Run run;
    QProcess peer;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), peerHome);
    env.remove(QStringLiteral("XDG_DOWNLOAD_DIR"));
    peer.setProcessEnvironment(env);
    peer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList args{QStringLiteral("--peer")};
    if (tls)
        args << QStringLiteral("--tls");
    if (!peerFile.isEmpty())
        args << peerFile;
    co_await qCoro(peer).start(QCoreApplication::applicationFilePath(), args);
    QByteArray line;
    while (!line.endsWith('\n')) {
        if (!co_await qCoro(peer).waitForReadyRead(std::chrono::seconds(10))) {
            run.failure = QStringLiteral("peer did not start");
            co_return run;
        }
        line += peer.readLine();
    }
    const int port = line.trimmed().split(' ').value(1).toInt();

    TransferManager manager;
    QWebSocket socket;
    if (tls) {
        socket.setSslConfiguration(tlsConfiguration());
        QObject::connect(&socket, &QWebSocket::sslErrors, &socket, [&socket] { socket.ignoreSslErrors(); });
    }
    // Linked before it opens: the peer may start sending at once.
    WebSocketFileLink link(&socket, &manager, QStringLiteral("bench host"));
    const QUrl url(QStringLiteral("%1://127.0.0.1:%2/tavro")
                       .arg(tls ? QLatin1String("wss") : QLatin1String("ws"))
                       .arg(port));
    if (!co_await qCoro(socket).open(url, std::chrono::seconds(10))) {
        run.failure = QStringLiteral("cannot connect");
        co_return run;
    }
    const qint64 memoryStart = startMemoryWatch();
    const Usage usageStart = Usage::now();
    QElapsedTimer timer;
    timer.start();
    if (!path.isEmpty()) {
        const QStringList files{path};
        const Result<> sent = co_await manager.sendFiles(&link, files);
        if (!sent)
            run.failure = sent.error().text();
    } else {
        // Polled: a bench-only wait, fine enough for a transfer of seconds.
        while (manager.transfers().isEmpty() || !manager.transfers().first()->finished()) {
            if (timer.elapsed() > 120000) {
                run.failure = QStringLiteral("nothing arrived");
                break;
            }
            co_await QCoro::sleepFor(std::chrono::milliseconds(5));
        }
    }
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    const qint64 ownGrowth = memoryGrowthKiB(memoryStart);
    const Usage own = Usage::now() - usageStart;
    const auto t = manager.transfers().value(0);
    if (run.failure.isEmpty() && (!t || t->status != TransferStatus::Done || t->size != size))
        run.failure =
            t ? QStringLiteral("transfer ended %1: %2").arg(transferStatusName(t->status), t->reason)
              : QStringLiteral("no transfer");
    if (t && !t->savedPath.isEmpty())
        QFile::remove(t->savedPath);
    run.mbps = double(size) / 1e6 / seconds;
    run.seconds = seconds;

    socket.close();
    co_await qCoro(peer).waitForFinished(std::chrono::seconds(30));
    qint64 peerGrowth = -1;
    Usage peerUsage;
    for (const QByteArray& l : peer.readAllStandardOutput().split('\n')) {
        if (l.startsWith("memory-growth-kib "))
            peerGrowth = l.mid(18).toLongLong();
        if (l.startsWith("cpu-seconds "))
            peerUsage.cpu = l.mid(12).toDouble();
        if (l.startsWith("wait-seconds "))
            peerUsage.wait = l.mid(13).toDouble();
    }
    run.senderGrowthKiB = path.isEmpty() ? peerGrowth : ownGrowth;
    run.receiverGrowthKiB = path.isEmpty() ? ownGrowth : peerGrowth;
    run.sender = path.isEmpty() ? peerUsage : own;
    run.receiver = path.isEmpty() ? own : peerUsage;
    co_return run;
}

void printRun(const char* name, const Run& run, double sha)
{
    if (!run.failure.isEmpty()) {
        std::printf("bench_transfer: %s failed: %s\n", name, qPrintable(run.failure));
        return;
    }
    std::printf("bench: %s = %.1f MB/s (ref sha256_single_core = %.1f MB/s, ratio %.2f)\n", name, run.mbps,
                sha, run.mbps / sha);
    std::printf("bench: %s_sender_memory_growth = %.1f MiB\n", name, double(run.senderGrowthKiB) / 1024.0);
    std::printf("bench: %s_receiver_memory_growth = %.1f MiB\n", name,
                double(run.receiverGrowthKiB) / 1024.0);
    // On a shared machine other programs hold the cores for part of the time: how busy each side was, how
    // long it waited for a core, and the rate that the CPU time of the busier side allows on a core of its
    // own.
    std::printf("bench: %s_sender_cpu = %.0f %%\n", name, run.sender.cpu / run.seconds * 100);
    std::printf("bench: %s_receiver_cpu = %.0f %%\n", name, run.receiver.cpu / run.seconds * 100);
    std::printf("bench: %s_waiting_for_a_core = %.0f %%\n", name,
                std::max(run.sender.wait, run.receiver.wait) / run.seconds * 100);
    const double perCore = run.mbps * run.seconds / std::max(run.sender.cpu, run.receiver.cpu);
    std::printf("bench: %s_per_core = %.1f MB/s (ref sha256_single_core = %.1f MB/s, ratio %.2f)\n", name,
                perCore, sha, perCore / sha);
}

// A TLS run against the plain run of the same direction in this process's run.
void printTlsRun(const char* name, const Run& run, const char* plainName, const Run& plain)
{
    if (!run.failure.isEmpty()) {
        std::printf("bench_transfer: %s failed: %s\n", name, qPrintable(run.failure));
        return;
    }
    if (!plain.failure.isEmpty())
        return;
    std::printf("bench: %s = %.1f MB/s (ref %s = %.1f MB/s, ratio %.2f)\n", name, run.mbps, plainName,
                plain.mbps, run.mbps / plain.mbps);
    std::printf("bench: %s_sender_cpu = %.0f %%\n", name, run.sender.cpu / run.seconds * 100);
    std::printf("bench: %s_receiver_cpu = %.0f %%\n", name, run.receiver.cpu / run.seconds * 100);
    std::printf("bench: %s_waiting_for_a_core = %.0f %%\n", name,
                std::max(run.sender.wait, run.receiver.wait) / run.seconds * 100);
}

QCoro::Task<int> runBench(qint64 size)
{
    QTemporaryDir dir;
    const QString home = dir.path() + QStringLiteral("/home");
    QDir().mkpath(home);
    qputenv("HOME", home.toUtf8());
    qunsetenv("XDG_DOWNLOAD_DIR");
    const QString file = dir.path() + QStringLiteral("/bench.bin");
    if (!writeTestFile(file, size)) {
        std::printf("bench_transfer: cannot write %s\n", qPrintable(file));
        co_return 1;
    }

    const double sha = sha256MBps();
    std::printf("bench: sha256_single_core = %.1f MB/s\n", sha);
    std::fflush(stdout);
    const Run up = co_await transferOnce(file, {}, size, home, false);
    printRun("transfer_viewer_to_host", up, sha);
    std::fflush(stdout);
    const Run down = co_await transferOnce({}, file, size, home, false);
    printRun("transfer_host_to_viewer", down, sha);
    std::fflush(stdout);
    const Run upTls = co_await transferOnce(file, {}, size, home, true);
    printTlsRun("transfer_viewer_to_host_tls", upTls, "transfer_viewer_to_host", up);
    std::fflush(stdout);
    const Run downTls = co_await transferOnce({}, file, size, home, true);
    printTlsRun("transfer_host_to_viewer_tls", downTls, "transfer_host_to_viewer", down);
    co_return up.failure.isEmpty() && down.failure.isEmpty() && upTls.failure.isEmpty() &&
            downTls.failure.isEmpty()
        ? 0
        : 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.value(1) == QLatin1String("--peer")) {
        const bool tls = args.value(2) == QLatin1String("--tls");
        return runPeer(app, args.value(tls ? 3 : 2), tls);
    }

    const qint64 size = (args.size() > 1 ? args[1].toLongLong() : 1024) * MiB;
    int status = 1;
    auto task = [](qint64 n, int* out) -> QCoro::Task<> {
        *out = co_await runBench(n);
        QCoreApplication::quit();
    }(size, &status);
    app.exec();
    return status;
}
