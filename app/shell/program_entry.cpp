#include "shell/program_entry.h"

#include "core/app_settings.h"
#include "core/log_categories.h"
#include "services/app_services.h"
#include "services/single_instance.h"
#include "shell/app_ui_wiring.h"
#include "shell/desktop_shell.h"
#include "ui/approval/approval_prompt_model.h"
#include "ui/tavro_app_model.h"
#include "ui/ui_language.h"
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
    // Before the services: the host server asks it about every viewer that is not trusted.
    std::unique_ptr<ApprovalPromptModel> approvals;
    std::unique_ptr<AppServices> services;
    std::unique_ptr<DesktopShell> shell;
    std::unique_ptr<TavroAppModel> model;
};

QCoro::Task<> start(QQuickWindow* window, Running& running)
{
    AppServices::Options options;
    options.approver = running.approvals.get();
    running.services = co_await AppServices::start(options);
    if (!running.services) {
        QTextStream(stderr) << "kelvane-tavro: cannot open the settings store "
                            << AppSettings::defaultFilePath() << Qt::endl;
        QCoreApplication::exit(1);
        co_return;
    }
    AppServices& services = *running.services;
    const QString backend = services.caps().value().backend;
    qCInfo(Log::shell, "screen and input: %s",
           backend.isEmpty() ? "unavailable (viewing and files only)" : qUtf8Printable(backend));
    running.shell = std::make_unique<DesktopShell>(services, window);
    running.shell->init();
    DesktopShell* shell = running.shell.get();
    running.model = makeAppModel(
        services,
        [shell] {
            // A new copy starts once this one has let go of its port.
            QProcess::startDetached(QStringLiteral("/bin/sh"),
                                    {QStringLiteral("-c"), QStringLiteral("sleep 1; exec \"$1\""),
                                     QStringLiteral("relaunch"), QCoreApplication::applicationFilePath()});
            shell->quit();
        },
        [shell] { shell->quit(); });
    QObject::connect(shell, &DesktopShell::returnedFromBackground, running.model.get(),
                     &TavroAppModel::showBackgroundNote);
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

    // A second start shows the running copy's window (the only way back to it without a tray) and ends; a
    // second start at sign-in ("--background") just ends.
    const bool background = startsInBackground(arguments);
    qCInfo(Log::shell, "kelvane-tavro %s starting %s on %s", TAVRO_VERSION,
           background ? "in the background, its window hidden" : "with its window",
           qUtf8Printable(QGuiApplication::platformName()));
    SingleInstance instance(AppSettings::defaultFilePath());
    if (const auto running = instance.askRunning(background ? SingleInstance::Request::Probe
                                                            : SingleInstance::Request::Show)) {
        if (*running == SingleInstance::Role::Window)
            return 0;
        QTextStream(stderr) << "kelvane-tavro: \"kelvane-tavro host\" already hosts this computer for this "
                               "user; stop it first"
                            << Qt::endl;
        return 1;
    }
    if (!instance.claim(SingleInstance::Role::Window))
        QTextStream(stderr) << "kelvane-tavro: cannot create " << instance.socketPath()
                            << "; starting the program again will not find this window" << Qt::endl;

    // Before the first window and the first text: texts made earlier would stay English.
    const QString language = AppSettings::storedLanguage(AppSettings::defaultFilePath());
    const QString shown = UiLanguage::install(app, UiLanguage::localeFor(language));
    qCInfo(Log::shell, "texts in %s", shown.isEmpty() ? "English" : qUtf8Printable(shown));

    QQmlApplicationEngine engine;
    UiModule::prepareEngine(engine);
    engine.load(UiModule::fileUrl(QStringLiteral("TavroApp.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst());
    if (!window)
        return 1;
    if (!background) {
        window->show();
        window->requestActivate();
    }
    qCDebug(Log::shell, "the window is loaded%s", background ? " and stays hidden" : " and shown");
    Running running;
    QObject::connect(&instance, &SingleInstance::showRequested, window, [window, &running] {
        // Once the shell runs it shows the window, and offers a way to quit when it was hosting hidden.
        if (running.shell) {
            running.shell->show();
            return;
        }
        window->show();
        window->raise();
        window->requestActivate();
    });
    running.approvals = std::make_unique<ApprovalPromptModel>();
    window->setProperty("approvals", QVariant::fromValue(running.approvals.get()));
    start(window, running);
    const int status = app.exec();
    qCInfo(Log::shell, "ending with status %d", status);
    // The views refer to the model and the services: let them go first.
    window->setProperty("app", QVariant());
    window->setProperty("approvals", QVariant());
    running.shell.reset();
    running.model.reset();
    running.services.reset();
    running.approvals.reset();
    return status;
}

} // namespace tavro
