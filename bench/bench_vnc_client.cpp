// A headless VNC client for bench_e2e's comparison with x11vnc: connects to ADDRESS PORT (retrying while the
// server starts), asks for Tight with JPEG at a middle quality as a LAN viewer would, and after every
// complete frame-buffer update reads the animation's frame-counter pattern. Prints "connected", then one line
// "shown MARKER NANOSECONDS" (steady clock) per update that brought a new repaint. Runs until terminated.
// With SAVE_DIR, it also keeps at most one such frame buffer a second there, as raw 32-bit pixels in a file
// named NANOSECONDS_MARKER.rgb32, the newest twelve only, so that their quality can be measured afterwards.
//
//   bench_vnc_client ADDRESS PORT SCREEN_W SCREEN_H [SAVE_DIR]
//
// A program of its own: libvncclient carries TurboJPEG functions of its own that would take the place of the
// application's.

#include "repainting_window.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <optional>
#include <rfb/rfbclient.h>
#include <thread>

namespace {

QSize screen;
std::optional<int> lastShown;
QString saveDir;
std::deque<QString> saved;
long long lastSavedNs = 0;
constexpr size_t keptPictures = 12;

// The file holds Format_RGB32 pixels whatever the order the server was asked for.
void save(const rfbClient* client, const QImage& picture, int marker, long long ns)
{
    if (saveDir.isEmpty() || ns - lastSavedNs < 1000000000LL)
        return;
    lastSavedNs = ns;
    const QImage rgb = client->format.redShift == 16 ? picture : picture.rgbSwapped();
    const QString path = QDir(saveDir).filePath(QStringLiteral("%1_%2.rgb32").arg(ns).arg(marker));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(reinterpret_cast<const char*>(rgb.constBits()), rgb.sizeInBytes());
    saved.push_back(path);
    if (saved.size() > keptPictures) {
        QFile::remove(saved.front());
        saved.pop_front();
    }
}

void quiet(const char*, ...) {}

void onUpdate(rfbClient* client)
{
    const QImage picture(client->frameBuffer, client->width, client->height, client->width * 4,
                         QImage::Format_RGB32);
    const auto marker = tavro::bench::RepaintingWindow::readMarker(picture, screen);
    if (!marker || marker == lastShown)
        return;
    lastShown = marker;
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    const auto ns = static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
    std::printf("shown %d %lld\n", *marker, ns);
    std::fflush(stdout);
    save(client, picture, *marker, ns);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5 && argc != 6) {
        std::fprintf(stderr, "usage: bench_vnc_client ADDRESS PORT SCREEN_W SCREEN_H [SAVE_DIR]\n");
        return 2;
    }
    screen = QSize(std::atoi(argv[3]), std::atoi(argv[4]));
    if (argc == 6)
        saveDir = QString::fromLocal8Bit(argv[5]);
    rfbClientLog = rfbClientErr = quiet;
    rfbClient* client = nullptr;
    for (int attempt = 0; attempt < 40 && !client; ++attempt) {
        client = rfbGetClient(8, 3, 4);
        client->serverHost = strdup(argv[1]);
        client->serverPort = std::atoi(argv[2]);
        client->appData.encodingsString = "tight copyrect zrle hextile zlib raw";
        client->appData.compressLevel = 1;
        client->appData.qualityLevel = 7;
        client->FinishedFrameBufferUpdate = onUpdate;
        if (!rfbInitClient(client, nullptr, nullptr)) {
            client = nullptr; // freed by rfbInitClient
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
        }
    }
    if (!client) {
        std::fprintf(stderr, "bench_vnc_client: cannot connect to %s:%s\n", argv[1], argv[2]);
        return 1;
    }
    std::printf("connected\n");
    std::fflush(stdout);
    for (;;) {
        const int n = WaitForMessage(client, 100000);
        if (n < 0 || (n > 0 && !HandleRFBServerMessage(client)))
            break;
    }
    rfbClientCleanup(client);
    return 0;
}
