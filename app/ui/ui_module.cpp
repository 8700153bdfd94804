#include "ui/ui_module.h"

#include <QQmlEngine>
#include <QQuickStyle>

// Generated with the module: registers its C++ types with QML.
void qml_register_types_Tavro();

namespace tavro::UiModule {

namespace {
const QString resourceRoot = QStringLiteral("qrc:/qt/qml");
}

void prepareEngine(QQmlEngine& engine)
{
    // The views are themed by hand on top of the plain style; a platform style must not leak in.
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    engine.addImportPath(resourceRoot);
    // The module lives in a static library: naming its registration here keeps the linker from dropping it,
    // and the module registers itself once whoever names it.
    volatile auto keepRegistration = &qml_register_types_Tavro;
    Q_UNUSED(keepRegistration);
}

QUrl fileUrl(const QString& relativePath)
{
    return QUrl(resourceRoot + QLatin1Char('/') + uri + QStringLiteral("/ui/") + relativePath);
}

} // namespace tavro::UiModule
