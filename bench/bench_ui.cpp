// The window of the program left open on each page, as a user leaves it all day with hosting on: the CPU the
// process spends in 10 s with nothing happening, on a private Xvfb with the software scene graph (what a
// machine without a GPU driver gets; QT_QUICK_BACKEND=rhi measures Qt Quick's default renderer there, OpenGL
// over Mesa's llvmpipe, which redraws the whole window at every frame). The radar's cost is the Devices
// page's figure less the Settings page's.

#include "core/app_settings.h"
#include "cpu_time.h"
#include "ui/home/home_view_model.h"
#include "ui/tavro_app_model.h"
#include "ui/ui_module.h"
#include "xvfb_server.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <memory>

using namespace tavro;

using tavro::test::processCpuSeconds;

namespace {

constexpr int settleMs = 1500;
constexpr int measureMs = 10000;

// Turns the event loop for `ms` and gives the process's CPU meanwhile, in percent of one core.
double idleCpuPercent(QGuiApplication& app, int ms)
{
    QTimer::singleShot(settleMs, &app, [&] { app.exit(); });
    app.exec();
    const double before = processCpuSeconds();
    QElapsedTimer clock;
    clock.start();
    QTimer::singleShot(ms, &app, [&] { app.exit(); });
    app.exec();
    return (processCpuSeconds() - before) / (double(clock.nsecsElapsed()) / 1e9) * 100;
}

// The window's root (TavroApp) made for `model`, shown at the default size.
std::unique_ptr<QQuickWindow> showApp(QQmlEngine& engine, TavroAppModel& model)
{
    QQmlComponent component(&engine, UiModule::fileUrl(QStringLiteral("TavroApp.qml")));
    std::unique_ptr<QObject> root(
        component.createWithInitialProperties({{QStringLiteral("app"), QVariant::fromValue(&model)}}));
    auto* window = qobject_cast<QQuickWindow*>(root.get());
    if (!window) {
        std::fprintf(stderr, "bench_ui: no window: %s\n", qPrintable(component.errorString()));
        return nullptr;
    }
    root.release();
    window->resize(1100, 760);
    window->show();
    return std::unique_ptr<QQuickWindow>(window);
}

void line(const QByteArray& name, double value)
{
    std::printf("bench: %s = %.2f %% of a core\n", name.constData(), value);
}

} // namespace

int main(int argc, char** argv)
{
    test::XvfbServer xvfb(QSize(1280, 800));
    if (xvfb.name().isEmpty()) {
        std::fprintf(stderr, "bench_ui: Xvfb did not start\n");
        return 1;
    }
    qputenv("DISPLAY", xvfb.name());
    qputenv("QT_QPA_PLATFORM", "xcb");
    if (!qEnvironmentVariableIsSet("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    qputenv("TAVRO_REDUCED_MOTION", "0");
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    QGuiApplication app(argc, argv);
    QQmlEngine engine;
    UiModule::prepareEngine(engine);

    auto settings = AppSettings::load(home.filePath(QStringLiteral("settings.ini")));
    if (!settings) {
        std::fprintf(stderr, "bench_ui: no settings\n");
        return 1;
    }

    {
        TavroAppModel model(*settings, UiHooks{});
        auto window = showApp(engine, model);
        if (!window)
            return 1;
        line("ui_idle_cpu_setup", idleCpuPercent(app, measureMs));
    }

    settings->setSetupDone();
    TavroAppModel model(*settings, UiHooks{});
    // Listening, as the program is from its start: the hosting pill shows its pulse.
    model.home()->setHosting({true, true, {}, {}});
    auto window = showApp(engine, model);
    if (!window)
        return 1;
    auto* shell = window->findChild<QQuickItem*>(QStringLiteral("shell"));
    if (!shell) {
        std::fprintf(stderr, "bench_ui: no shell\n");
        return 1;
    }
    const double devices = idleCpuPercent(app, measureMs);
    line("ui_idle_cpu_devices", devices);
    QMetaObject::invokeMethod(shell, "select", Q_ARG(QVariant, 1));
    const double settingsPage = idleCpuPercent(app, measureMs);
    line("ui_idle_cpu_settings", settingsPage);
    std::printf("bench: ui_idle_cpu_radar = %.2f %% of a core (ref target = 3.00 %% of a core, ratio %.2f)\n",
                devices - settingsPage, (devices - settingsPage) / 3.0);
    QMetaObject::invokeMethod(shell, "select", Q_ARG(QVariant, 0));
    window->hide();
    line("ui_idle_cpu_devices_hidden", idleCpuPercent(app, measureMs));
    return 0;
}
