#include "ui/ui_module.h"

#include <QQmlEngine>
#include <QQuickStyle>

namespace tavro::UiModule {

namespace {
const QString resourceRoot = QStringLiteral("qrc:/qt/qml");
}

void prepareEngine(QQmlEngine& engine)
{
    // The views are themed by hand on top of the plain style; a platform style must not leak in.
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    engine.addImportPath(resourceRoot);
}

QUrl fileUrl(const QString& relativePath)
{
    return QUrl(resourceRoot + QLatin1Char('/') + uri + QStringLiteral("/ui/") + relativePath);
}

} // namespace tavro::UiModule
