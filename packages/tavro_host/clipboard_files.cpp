#include "clipboard_files.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>

namespace tavro::ClipboardFiles {

bool available()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

QStringList read()
{
    if (!available())
        return {};
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    if (!data || !data->hasUrls())
        return {};
    QStringList paths;
    for (const QUrl& url : data->urls()) {
        if (paths.size() >= maxPaths)
            break;
        if (!url.isLocalFile())
            continue;
        const QString path = url.toLocalFile();
        // A relative path would be resolved against this program's working folder, not the owner's.
        if (QDir::isAbsolutePath(path))
            paths.append(QDir::cleanPath(path));
    }
    return paths;
}

void clear()
{
    if (available())
        QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
}

} // namespace tavro::ClipboardFiles
