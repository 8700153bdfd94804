#include "channel/host_caps.h"
#include "channel/native_host.h"
#include "cli/commands.h"
#include "cli/stdin_approver.h"
#include "cli/termination_signals.h"
#include "core/app_settings.h"
#include "core/log_categories.h"
#include "core/next_signal.h"
#include "core/outside_text.h"
#include "core/platform_info.h"
#include "host/host_server.h"
#include "services/app_services.h"
#include "services/single_instance.h"

#include <QCoroTask>
#include <QPointer>
#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace tavro::Commands {

namespace {
// Prints who controls or watches this device whenever that changes.
class ViewerReporter : public QObject {
public:
    explicit ViewerReporter(HostServer& server) : m_server(server)
    {
        connect(&server, &HostServer::changed, this, &ViewerReporter::report);
        connect(&server, &HostServer::viewerTurnedAway, this, [](const QString& who) {
            out() << "not taking requests from " << who << " for a minute" << Qt::endl;
        });
    }
    void report()
    {
        const QString controller = m_server.controllerName();
        if (controller != m_controller) {
            if (!m_controller.isEmpty())
                out() << "viewer left: " << OutsideText::escaped(m_controller) << Qt::endl;
            if (!controller.isEmpty())
                out() << "controlled by " << OutsideText::escaped(controller) << Qt::endl;
            m_controller = controller;
        }
        const QString camera = m_server.cameraViewerName();
        if (camera != m_camera) {
            if (!m_camera.isEmpty())
                out() << "camera viewer left: " << OutsideText::escaped(m_camera) << Qt::endl;
            if (!camera.isEmpty())
                out() << "camera shared with " << OutsideText::escaped(camera) << Qt::endl;
            m_camera = camera;
        }
    }

private:
    HostServer& m_server;
    // The names last reported, kept unescaped so that they compare equal to what the server
    // returns.
    QString m_controller;
    QString m_camera;
};

void printScreenSharing(const HostCaps& caps)
{
    if (caps.canCapture)
        out() << "screen: shared" << Qt::endl;
    else
        out() << "screen: not shared ("
              << OutsideText::escaped(caps.captureReason.isEmpty() ? QStringLiteral("no reason given")
                                                                   : caps.captureReason)
              << ")" << Qt::endl;
    if (caps.canInput)
        out() << "input: allowed" << Qt::endl;
    else
        out() << "input: not allowed ("
              << OutsideText::escaped(caps.inputReason.isEmpty() ? QStringLiteral("no reason given")
                                                                 : caps.inputReason)
              << ")" << Qt::endl;
}

// Qt's X11 platform ends the process with exit(1) on the main thread when its display connection breaks
// (the X server or the session ended), while the native layer's threads still run and static objects would
// be destroyed under them. While the host runs, and once a termination signal arrived until the process has
// ended, such an exit ends the process at once instead: with status 0 when the signal asked for the stop
// (the display commonly ends with it, as at the end of a session), as a stop by signal ends, else 1.
class DisplayLossExit {
public:
    DisplayLossExit()
    {
        static const bool registered = std::atexit(&DisplayLossExit::onExit) == 0;
        (void)registered;
        s_armed = true;
    }
    ~DisplayLossExit()
    {
        if (!TerminationSignals::arrived())
            s_armed = false;
    }
    DisplayLossExit(const DisplayLossExit&) = delete;
    DisplayLossExit& operator=(const DisplayLossExit&) = delete;

private:
    static inline std::atomic<bool> s_armed{false};

    static void onExit()
    {
        if (!s_armed.load())
            return;
        std::fflush(nullptr);
        std::_Exit(TerminationSignals::arrived() ? 0 : 1);
    }
};

// Outside a coroutine: GCC 12 cannot compile QStringLiteral inside one.
QString captureWhich()
{
    return QStringLiteral("capture");
}

// A Wayland desktop shares its screen (and input) only after its own dialog, which whoever starts `host` in
// their session is there to answer; a consent from an earlier start is kept where the desktop can keep it.
// Not awaited: hosting and its end do not wait for the answer.
QCoro::Task<> askToShareScreen(QPointer<AppServices> services)
{
    out() << "screen: asking the desktop to share it; answer its dialog" << Qt::endl;
    NativeHost& native = services->native();
    (void)co_await native.requestPermission(captureWhich());
    if (!services)
        co_return;
    co_await services->refreshCaps();
    if (services)
        printScreenSharing(services->caps().value());
}
} // namespace

QCoro::Task<int> host(QStringList args)
{
    const QString name = QStringLiteral("host");
    if (args.contains(QStringLiteral("--help"))) {
        out()
            << "usage: kelvane-tavro host [--web] [--verbose]\n"
               "Hosts this device with no window and no tray, on port 47800 of every IPv4 interface, and\n"
               "makes it findable on the local network. Each access request is printed as one line that\n"
               "starts with \"request N:\"; answer it with one line on standard input: \"N once\", \"N "
               "always\"\n"
               "or \"N no\" (a bare \"once\", \"always\" or \"no\" answers the oldest waiting request). An\n"
               "answer for a request no longer waiting is ignored. Names and ids sent by other devices are\n"
               "printed with control characters escaped (\\xHH, \\u{HHHH}, backslash doubled). At the end "
               "of\n"
               "input, or without an answer within 30 seconds, the request is denied: only devices paired\n"
               "before get in. A viewer that uses the id of a trusted device without proving it is "
               "announced\n"
               "as claiming to be a device you trusted before.\n"
               "A device whose requests went unanswered or denied three times within a minute is turned\n"
               "away unasked for a minute; a line starting with \"not taking requests from\" says so.\n"
               "On a Wayland desktop the screen is shared once the desktop's own dialog allows it; unless\n"
               "it was allowed before, that dialog is opened at the start.\n"
               "--web also serves the browser viewer: https://ADDRESS:47802/ on the same interfaces, with\n"
               "this device's certificate, whatever Settings say. Browsers ask for access like any viewer.\n"
               "Ends cleanly on SIGINT or SIGTERM.\n"
            << verboseHelp;
        out().flush();
        co_return 0;
    }
    const bool web = args.removeAll(QStringLiteral("--web")) > 0;
    if (!args.isEmpty())
        co_return usageError(name, QStringLiteral("unknown argument %1").arg(args[0]));

    // Beside a running copy this one could not listen, and both would write the same store.
    SingleInstance instance(AppSettings::defaultFilePath());
    if (const auto running = instance.askRunning(SingleInstance::Request::Probe)) {
        err() << "kelvane-tavro host: "
              << (*running == SingleInstance::Role::Host
                      ? "another \"kelvane-tavro host\" already runs for this user"
                      : "KELVANE TAVRO already runs for this user; it hosts while its Hosting switch is on. "
                        "Quit it first to host from the command line")
              << Qt::endl;
        co_return 1;
    }
    if (!instance.claim(SingleInstance::Role::Host))
        err() << "kelvane-tavro host: cannot create " << instance.socketPath()
              << "; a second copy started later will not see this one" << Qt::endl;

    qCDebug(Log::cli, "host: starting the services; access requests are answered on standard input");
    DisplayLossExit displayLoss;
    TerminationSignals signals;
    StdinApprover approver;
    AppServices::Options options;
    options.alwaysHost = true;
    options.observeLifecycle = false;
    options.approver = &approver;
    auto services = co_await AppServices::start(options);
    if (!services)
        co_return usageError(
            name, QStringLiteral("cannot open the settings store %1").arg(AppSettings::defaultFilePath()));
    HostServer& server = services->server();
    if (!server.listening()) {
        err() << "kelvane-tavro host: " << server.lastError() << Qt::endl;
        co_return 1;
    }
    const AppSettings& settings = services->settings();
    out() << "hosting as \"" << OutsideText::escaped(settings.deviceName()) << "\" (id "
          << OutsideText::escaped(settings.deviceId()) << ")" << Qt::endl;
    QStringList addresses = PlatformInfo::localIPv4s();
    if (addresses.isEmpty())
        addresses.append(QStringLiteral("0.0.0.0"));
    for (const QString& a : addresses)
        out() << "listening on " << a << ':' << server.port() << Qt::endl;
    if (web) {
        server.forceWebViewing();
        if (!server.webListening()) {
            err() << "kelvane-tavro host: " << server.webError() << Qt::endl;
            co_return 1;
        }
        for (const QString& a : addresses)
            out() << "browser viewer: https://" << a << ':' << server.webPort() << '/' << Qt::endl;
        out() << "certificate fingerprint: " << settings.identity().fingerprint() << Qt::endl;
    }
    const QString backend = services->caps().value().backend;
    out() << "screen and input: " << (backend.isEmpty() ? QStringLiteral("unavailable") : backend)
          << Qt::endl;
    if (backend == QLatin1String("wayland") && !services->caps().value().canCapture)
        askToShareScreen(services.get());
    ViewerReporter reporter(server);

    // A second signal (an impatient Ctrl+C) must not resume this a second time.
    if (signals.first() == 0)
        co_await nextSignal(&signals, &TerminationSignals::received);
    qCDebug(Log::cli, "host: signal %d received; stopping the server", signals.first());
    out() << "stopping (signal " << signals.first() << ")" << Qt::endl;
    co_await server.stop();
    out() << "stopped" << Qt::endl;
    co_return 0;
}

} // namespace tavro::Commands
