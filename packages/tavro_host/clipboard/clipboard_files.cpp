#include "clipboard/clipboard_files.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>

namespace tavro::ClipboardFiles {

namespace {

// The URLs of GNOME's own format: a first line "copy" or "cut", then one URL a line.
QList<QUrl> gnomeCopiedFiles(const QByteArray& bytes)
{
    QList<QUrl> urls;
    const QList<QByteArray> lines = bytes.split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        if (!line.isEmpty())
            urls.append(QUrl::fromEncoded(line, QUrl::StrictMode));
    }
    return urls;
}

} // namespace

bool available()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

QStringList read()
{
    if (!available())
        return {};
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    return data ? fromMimeData(*data) : QStringList();
}

QStringList fromMimeData(const QMimeData& data)
{
    static const QString gnomeFormat = QStringLiteral("x-special/gnome-copied-files");
    const QList<QUrl> urls = data.hasUrls()                ? data.urls()
                             : data.hasFormat(gnomeFormat) ? gnomeCopiedFiles(data.data(gnomeFormat))
                                                           : QList<QUrl>();
    QStringList paths;
    for (const QUrl& url : urls) {
        if (paths.size() >= maxPaths)
            break;
        // A file URL naming another machine is no file here.
        if (!url.isValid() || !url.isLocalFile() ||
            !(url.host().isEmpty() || url.host() == QStringLiteral("localhost")))
            continue;
        QUrl local = url;
        local.setHost(QString());
        const QString path = local.toLocalFile();
        // A relative path would be resolved against this program's working folder, not the owner's.
        if (QDir::isAbsolutePath(path))
            paths.append(QDir::cleanPath(path));
    }
    return paths;
}

} // namespace tavro::ClipboardFiles
