#pragma once

#include <QString>
#include <QUrl>

class QQmlEngine;

namespace tavro::UiModule {

// The QML module of the application: import "Tavro"; its files live in the program's resources.
inline const QString uri = QStringLiteral("Tavro");

// Makes `engine` able to import the module and selects the application's control style. Call before the
// engine loads anything.
void prepareEngine(QQmlEngine& engine);

// The URL of one of the module's QML files by its path inside app/ui, e.g. "TavroApp.qml" or
// "setup/SetupPage.qml".
QUrl fileUrl(const QString& relativePath);

} // namespace tavro::UiModule
