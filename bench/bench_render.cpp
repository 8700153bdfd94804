// The viewer page drawing a live stream: a host on 127.0.0.1 (on a thread of its own) offers 1920x1080
// JPEG frames 60 times a second, at most two unacknowledged as a real host sends them, and the viewer page
// decodes, uploads and presents them in a window on a private Xvfb with the software scene graph. Prints the
// pictures presented per second against the frames that arrived, and how late a 1 ms timer fires on the
// page's event loop meanwhile.

#include "core/app_settings.h"
#include "core/messages.h"
#include "core/msg.h"
#include "core/video_frame.h"
#include "ui/tavro_app_model.h"
#include "ui/ui_module.h"
#include "ui/viewer/remote_image_item.h"
#include "ui/viewer/viewer_page_model.h"
#include "xvfb_server.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QWebSocket>
#include <QWebSocketServer>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <turbojpeg.h>
#include <vector>

using namespace tavro;

namespace {

constexpr int width = 1920;
constexpr int height = 1080;
constexpr int offeredFps = 60;
constexpr int jpegQuality = 70;
constexpr int pictures = 12; // distinct pictures, so that every frame is a real decode and upload
constexpr int warmupMs = 2000;
constexpr int measureMs = 6000;

QByteArray encodeJpeg(const QImage& source)
{
    const QImage image = source.convertToFormat(QImage::Format_RGB888);
    tjhandle h = tjInitCompress();
    unsigned char* out = nullptr;
    unsigned long size = 0;
    const int rc = tjCompress2(h, image.constBits(), image.width(), int(image.bytesPerLine()), image.height(),
                               TJPF_RGB, &out, &size, TJSAMP_420, jpegQuality, 0);
    QByteArray bytes = rc == 0 ? QByteArray(reinterpret_cast<const char*>(out), int(size)) : QByteArray();
    tjFree(out);
    tjDestroy(h);
    return bytes;
}

// A desktop with windows and text; a window moves from picture to picture.
QImage desktop(int n)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient wallpaper(0, 0, width, height);
    wallpaper.setColorAt(0, QColor(32, 58, 112));
    wallpaper.setColorAt(1, QColor(200, 120, 90));
    p.fillRect(image.rect(), wallpaper);
    QFont font;
    font.setPixelSize(18);
    p.setFont(font);
    for (int w = 0; w < 3; ++w) {
        const QRect r(120 + w * 420 + n * 12, 100 + w * 140, 900, 560);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(250, 250, 252));
        p.drawRoundedRect(r, 10, 10);
        p.setBrush(QColor(220, 220, 226));
        p.drawRoundedRect(QRect(r.left(), r.top(), r.width(), 36), 10, 10);
        p.setPen(QColor(40, 40, 48));
        for (int line = 0; line < 20; ++line)
            p.drawText(r.left() + 24, r.top() + 70 + line * 24,
                       QStringLiteral("Line %1 of a document that is being read on another screen %2")
                           .arg(line)
                           .arg(n));
    }
    return image;
}

// The host side on its own thread: greets, admits, and sends the next frame every 1/60 s while fewer than
// two are unacknowledged.
class FrameHost : public QObject {
public:
    explicit FrameHost(QList<QByteArray> jpegs) : m_jpegs(std::move(jpegs)) {}

    quint16 listen()
    {
        m_server = new QWebSocketServer(QStringLiteral("bench"), QWebSocketServer::NonSecureMode, this);
        m_server->listen(QHostAddress::LocalHost, 0);
        connect(m_server, &QWebSocketServer::newConnection, this, &FrameHost::accept);
        m_tick = new QTimer(this);
        m_tick->setTimerType(Qt::PreciseTimer);
        m_tick->setInterval(1);
        connect(m_tick, &QTimer::timeout, this, &FrameHost::tick);
        return m_server->serverPort();
    }

    // Closes the server and the link (on the host's thread).
    void stop()
    {
        delete m_tick;
        delete m_client;
        delete m_server;
        m_tick = nullptr;
        m_client = nullptr;
        m_server = nullptr;
    }

    std::atomic<int> sent{0};

private:
    void accept()
    {
        while (QWebSocket* s = m_server->nextPendingConnection()) {
            m_client = s;
            connect(s, &QWebSocket::textMessageReceived, this, [this](const QString& text) {
                const auto m = Msg::decode(text);
                if (!m)
                    return;
                const std::string t = Msg::name(*m);
                if (t == "auth")
                    m_client->sendTextMessage(Msg::encode(
                        Messages::welcome({width, height, true, true, false, std::nullopt, {}, {}, {}})));
                else if (t == "stream") {
                    m_clock.start();
                    m_due = 0;
                    m_tick->start();
                } else if (t == "ack")
                    m_inFlight = std::max(0, m_inFlight - 1);
                else if (t == "ping")
                    m_client->sendTextMessage(Msg::encode(Messages::pong(m->value("ts", Json()))));
            });
            s->sendTextMessage(Msg::encode(
                Messages::hello(QStringLiteral("bench-host"), QStringLiteral("Bench"), DeviceOs::Linux, {})));
        }
    }

    void tick()
    {
        const double now = m_clock.nsecsElapsed() / 1e6;
        if (!m_client || now < m_due || m_inFlight >= 2)
            return;
        // A frame that could not leave on time goes as soon as it can; the schedule does not catch up in a
        // burst.
        m_due = std::max(m_due + 1000.0 / offeredFps, now);
        ++m_seq;
        m_client->sendBinaryMessage(
            VideoFrame::encode(m_seq, width, height, m_jpegs[int(m_seq % m_jpegs.size())]));
        ++m_inFlight;
        ++sent;
    }

    QList<QByteArray> m_jpegs;
    QWebSocketServer* m_server = nullptr;
    QWebSocket* m_client = nullptr;
    QTimer* m_tick = nullptr;
    QElapsedTimer m_clock;
    double m_due = 0;
    int m_inFlight = 0;
    quint32 m_seq = 0;
};

void line(const char* name, double value, const char* unit)
{
    std::printf("bench: %s = %.1f %s\n", name, value, unit);
}

} // namespace

int main(int argc, char** argv)
{
    test::XvfbServer xvfb(QSize(1280, 800));
    if (xvfb.name().isEmpty()) {
        std::fprintf(stderr, "bench_render: Xvfb did not start\n");
        return 1;
    }
    qputenv("DISPLAY", xvfb.name());
    qputenv("QT_QPA_PLATFORM", "xcb");
    // The software scene graph with its default render loop, unless the caller chose otherwise.
    if (!qEnvironmentVariableIsSet("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    qputenv("TAVRO_REDUCED_MOTION", "0");
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    QGuiApplication app(argc, argv);

    QList<QByteArray> jpegs;
    for (int i = 0; i < pictures; ++i)
        jpegs << encodeJpeg(desktop(i));

    QThread hostThread;
    FrameHost host(jpegs);
    host.moveToThread(&hostThread);
    hostThread.start();
    quint16 port = 0;
    QMetaObject::invokeMethod(
        &host, [&] { return host.listen(); }, Qt::BlockingQueuedConnection, &port);

    auto settings = AppSettings::load(home.filePath(QStringLiteral("settings.ini")));
    settings->setSetupDone();
    TavroAppModel model(*settings, UiHooks{});
    QQmlEngine engine;
    UiModule::prepareEngine(engine);
    QQmlComponent component(&engine, UiModule::fileUrl(QStringLiteral("TavroApp.qml")));
    std::unique_ptr<QObject> root(
        component.createWithInitialProperties({{QStringLiteral("app"), QVariant::fromValue(&model)}}));
    auto* window = qobject_cast<QQuickWindow*>(root.get());
    if (!window) {
        std::fprintf(stderr, "bench_render: no window\n");
        return 1;
    }
    window->resize(1280, 720);
    window->show();

    const QVariantMap peer{{QStringLiteral("id"), QStringLiteral("bench-host")},
                           {QStringLiteral("name"), QStringLiteral("Bench")},
                           {QStringLiteral("os"), QStringLiteral("linux")},
                           {QStringLiteral("address"), QStringLiteral("127.0.0.1")},
                           {QStringLiteral("port"), int(port)}};
    QVariant pageVariant;
    QMetaObject::invokeMethod(window, "openPeer", Q_RETURN_ARG(QVariant, pageVariant), Q_ARG(QVariant, peer),
                              Q_ARG(QVariant, QStringLiteral("screen")));
    auto* page = pageVariant.value<QQuickItem*>();
    auto* pageModel = page ? page->property("model").value<ViewerPageModel*>() : nullptr;
    auto* picture = page ? page->findChild<RemoteImageItem*>(QStringLiteral("remoteImage")) : nullptr;
    if (!pageModel || !picture) {
        std::fprintf(stderr, "bench_render: no viewer page\n");
        return 1;
    }

    // Pictures presented: swaps that show a picture not shown before.
    std::atomic<int> presented{0};
    int lastShown = 0; // touched only where frames are swapped
    QObject::connect(
        window, &QQuickWindow::frameSwapped, picture,
        [&] {
            const int uploads = picture->uploads();
            if (uploads != lastShown) {
                lastShown = uploads;
                ++presented;
            }
        },
        Qt::DirectConnection);

    // Responsiveness: the gaps between the firings of a 1 ms timer on the page's event loop.
    std::vector<double> lateness;
    bool measuring = false;
    QElapsedTimer sinceLast;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    probe.setInterval(1);
    QObject::connect(&probe, &QTimer::timeout, &app, [&] {
        if (measuring && sinceLast.isValid())
            lateness.push_back(std::max(0.0, sinceLast.nsecsElapsed() / 1e6 - 1.0));
        sinceLast.restart();
    });
    probe.start();

    int presentedAtStart = 0, sentAtStart = 0;
    qint64 framesAtStart = 0;
    QElapsedTimer clock;
    QTimer::singleShot(warmupMs, &app, [&] {
        presentedAtStart = presented;
        sentAtStart = host.sent;
        framesAtStart = pageModel->session()->framesTotal();
        measuring = true;
        sinceLast.invalidate();
        clock.start();
    });
    QTimer::singleShot(warmupMs + measureMs, &app, [&] { app.quit(); });
    app.exec();
    measuring = false;

    const double seconds = clock.nsecsElapsed() / 1e9;
    const double shownFps = (presented - presentedAtStart) / seconds;
    const double arrivedFps = (pageModel->session()->framesTotal() - framesAtStart) / seconds;
    const double offered = (host.sent - sentAtStart) / seconds;
    std::sort(lateness.begin(), lateness.end());
    const auto at = [&](double q) {
        return lateness.empty() ? 0.0 : lateness[std::min(lateness.size() - 1, size_t(q * lateness.size()))];
    };
    std::printf("bench: render_presented_fps = %.1f fps (ref render_arrived_fps = %.1f fps, ratio %.2f)\n",
                shownFps, arrivedFps, arrivedFps > 0 ? shownFps / arrivedFps : 0.0);
    line("render_offered_fps", offered, "fps");
    line("render_timer_late_median", at(0.5), "ms");
    line("render_timer_late_p99", at(0.99), "ms");
    line("render_timer_late_max", lateness.empty() ? 0.0 : lateness.back(), "ms");

    QMetaObject::invokeMethod(
        &host, [&] { host.stop(); }, Qt::BlockingQueuedConnection);
    root.reset();
    hostThread.quit();
    hostThread.wait();
    return 0;
}
