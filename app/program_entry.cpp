/*
 * Loads the QML window, brings the services up in a coroutine and takes everything down when the
 * event loop ends. runProgram owns a Running, which start fills in order: services, shell, model.
 * The window gets the model as its `app` property last, so it can be on screen before it has one.
 */
#include "program_entry.h"

#include "app_services.h"
#include "core/app_settings.h"
#include "desktop_shell.h"
#include "discovery/discovery_service.h"
#include "host/native_host.h"
#include "ui/settings/permissions_model.h"
#include "ui/tavro_app_model.h"
#include "ui/ui_module.h"

#include <QApplication>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTextStream>

namespace tavro {

namespace {

// Everything the running program holds once the services are up.
struct Running {
    // Declared first and so destroyed last by default, because the shell and the model are both
    // built on it.
    std::unique_ptr<AppServices> services;
    std::unique_ptr<DesktopShell> shell;
    std::unique_ptr<TavroAppModel> model;
};

// The hooks keep references to both arguments, so none may be called once either is gone.
UiHooks hooksFor(AppServices& services, DesktopShell& shell)
{
    UiHooks hooks;
    hooks.applyHostSettings = [&services]() { return services.applyHostSettings(); };
    hooks.syncAdvertising = [&services] { services.discovery().syncAdvertising(); };
    // This lambda is a coroutine whose capture lives in the closure, not in the coroutine frame:
    // the stored hook must outlive a pending request.
    hooks.requestPermission = [&services](QString which) -> QCoro::Task<> {
        co_await services.native().requestPermission(which);
        co_await services.refreshCaps();
    };
    // "relaunch" fills the shell's $0 and the program path arrives as $1, so a path with spaces
    // needs no escaping. No arguments are passed on, so the new copy shows its window even if this
    // one began with --background.
    hooks.relaunchApp = [&shell] {
        // A new copy starts once this one has let go of its port.
        QProcess::startDetached(QStringLiteral("/bin/sh"),
                                {QStringLiteral("-c"), QStringLiteral("sleep 1; exec \"$1\""),
                                 QStringLiteral("relaunch"), QCoreApplication::applicationFilePath()});
        shell.quit();
    };
    return hooks;
}

QCoro::Task<> start(QQuickWindow* window, Running& running)
{
    running.services = co_await AppServices::start();
    if (!running.services) {
        QTextStream(stderr) << "kelvane-tavro: cannot open the settings store " << AppSettings::defaultFilePath()
                            << Qt::endl;
        QCoreApplication::exit(1);
        co_return;
    }
    AppServices& services = *running.services;
    running.shell = std::make_unique<DesktopShell>(services, window);
    running.shell->init();
    running.model = std::make_unique<TavroAppModel>(services.settings(), hooksFor(services, *running.shell));
    running.model->setTransferManager(&services.transfers());
    PermissionsModel* permissions = running.model->permissions();
    const auto pushGrants = [&services, permissions] {
        permissions->setGrants(services.caps().canCapture(), services.caps().canInput(), services.caps().canCamera());
    };
    QObject::connect(&services.caps(), &HostCapsHolder::changed, permissions, pushGrants);
    // The signal reports later changes only, so the present grants are pushed once by hand.
    pushGrants();
    window->setProperty("app", QVariant::fromValue(running.model.get()));
}

} // namespace

bool startsInBackground(const QStringList& arguments)
{
    return arguments.contains(QStringLiteral("--background"), Qt::CaseSensitive);
}

int runProgram(QApplication& app, const QStringList& arguments)
{
    // The tray keeps the program alive while the window is hidden; only the shell's quit ends it.
    QApplication::setQuitOnLastWindowClosed(false);

    QQmlApplicationEngine engine;
    UiModule::prepareEngine(engine);
    engine.load(UiModule::fileUrl(QStringLiteral("TavroApp.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst());
    if (!window)
        return 1;
    if (!startsInBackground(arguments)) {
        window->show();
        window->requestActivate();
    }

    Running running;
    // Runs up to its first real wait and then returns; the rest resumes inside app.exec(), so
    // `window` and `running` must stay alive until the loop ends.
    start(window, running);
    const int status = app.exec();
    // The views refer to the model and the services: let them go first.
    window->setProperty("app", QVariant());
    running.shell.reset();
    running.model.reset();
    running.services.reset();
    return status;
}

} // namespace tavro
