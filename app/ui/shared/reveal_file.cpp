/*
 * Asks the file manager over D-Bus without blocking and falls back to opening the folder; the
 * reply arrives through a watcher, which needs a running event loop.
 */
#include "ui/shared/reveal_file.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace tavro {

namespace {
// A file manager started by bus activation may take a few seconds to answer; past this the folder is opened
// instead.
constexpr int showItemsTimeoutMs = 10000;

void openFolder(const QString& filePath)
{
    QProcess::startDetached(QStringLiteral("xdg-open"), {QFileInfo(filePath).absolutePath()});
}
} // namespace

void revealFile(const QString& path)
{
    // Resolved up front because the fallback may run seconds later, when a relative path could
    // mean another place.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        openFolder(absolute);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    // The call takes URLs, not paths; full encoding turns a space in the file name into %20.
    call << QStringList{QUrl::fromLocalFile(absolute).toString(QUrl::FullyEncoded)} << QString();
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, showItemsTimeoutMs));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [watcher, absolute](QDBusPendingCallWatcher*) {
                         if (watcher->isError())
                             openFolder(absolute);
                         // The watcher has no parent, so it must free itself, and only later
                         // because it is still emitting this signal.
                         watcher->deleteLater();
                     });
}

} // namespace tavro
