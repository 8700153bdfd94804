#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QString>

// Pictures the ui tests leave for a reviewer to look at: <build>/tests/ui/artifacts/<name>.
inline QString artifactPath(const QString& name)
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + name;
}
