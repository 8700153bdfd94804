#include "program_entry.h"

#include "core/app_settings.h"
#include "ui/tavro_app_model.h"
#include "ui/ui_module.h"

#include <QApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

namespace tavro {

int runProgram(QApplication& app, const QStringList& arguments)
{
    const bool background = arguments.contains(QStringLiteral("--background"));

    auto settings = AppSettings::load();
    if (!settings)
        return 1;
    TavroAppModel model(*settings, UiHooks{});

    QQmlApplicationEngine engine;
    UiModule::prepareEngine(engine);
    engine.setInitialProperties({{QStringLiteral("app"), QVariant::fromValue(&model)}});
    engine.load(UiModule::fileUrl(QStringLiteral("TavroApp.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst());
    if (window && !background) {
        window->show();
        window->requestActivate();
    }
    return app.exec();
}

} // namespace tavro
