#pragma once

// Pictures the view tests leave for a reviewer to look at: artifacts/<name> beside the test's executable
// (<build>/tests/<area>/artifacts/). The folder is made when missing.

#include <QCoreApplication>
#include <QDir>
#include <QString>

namespace tavro::test {

inline QString artifactPath(const QString& name)
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + name;
}

} // namespace tavro::test
