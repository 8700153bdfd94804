/*
 * Expands clipboard paths into one flat file list, walking folders with a stack and a set of
 * visited folders that is shared by all the given paths.
 */
#include "host/selected_files.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace tavro {

QStringList collectSelectedFiles(const QStringList& paths, int limit)
{
    QStringList files;
    QSet<QString> visited; // canonical folder paths: a link back to a parent must not loop
    for (const QString& path : paths) {
        if (files.size() >= limit)
            break;
        const QFileInfo top(path);
        if (top.isFile()) {
            // Files are not deduplicated: one given both directly and through its folder is listed
            // twice.
            files.append(top.absoluteFilePath());
            continue;
        }
        if (!top.isDir())
            continue;
        // Depth-first with an explicit stack: a deep tree must not exhaust the call stack.
        QStringList stack{top.absoluteFilePath()};
        while (!stack.isEmpty() && files.size() < limit) {
            const QString dir = stack.takeLast();
            const QString canonical = QFileInfo(dir).canonicalFilePath();
            // The canonical path is empty when the folder has vanished since it was queued.
            if (canonical.isEmpty() || visited.contains(canonical))
                continue;
            visited.insert(canonical);
            const QFileInfoList entries = QDir(dir).entryInfoList(
                QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
            QStringList subdirs;
            for (const QFileInfo& e : entries) {
                if (e.isFile()) {
                    if (files.size() >= limit)
                        break;
                    files.append(e.absoluteFilePath());
                } else if (e.isDir()) {
                    subdirs.append(e.absoluteFilePath());
                }
            }
            // Pushed in reverse because takeLast() pops the end: with subfolders a and b, b goes
            // on first, so a is listed first.
            for (auto it = subdirs.crbegin(); it != subdirs.crend(); ++it)
                stack.append(*it);
        }
    }
    return files;
}

} // namespace tavro
