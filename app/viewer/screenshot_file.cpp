/*
 * Names screenshots and writes them as PNG files, keeping no state between calls. save() gets its
 * folder from the caller, who can take it from folder(); it builds the name with fileName(), looks
 * for a free path and writes there.
 */
#include "viewer/screenshot_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace tavro {

QString ScreenshotFile::fileName(const QString& peerName, const QDateTime& when)
{
    QString name;
    for (const QChar c : peerName) {
        // Counts kept characters, so dropped ones do not use up the limit.
        if (name.size() >= maxNameLength)
            break;
        if (c.isLetterOrNumber() || c == u' ' || c == u'-' || c == u'_')
            name.append(c);
    }
    // Filtering can leave double spaces: "a/ /b c" loses its slashes, "a - / b" would keep two
    // spaces in a row. A name of spaces alone ends up empty here.
    name = name.simplified();
    if (name.isEmpty())
        name = QStringLiteral("host");
    return QStringLiteral("Screenshot of %1 %2.png")
        .arg(name, when.toString(QStringLiteral("yyyy-MM-dd HH.mm.ss")));
}

QString ScreenshotFile::folder()
{
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return !pictures.isEmpty() && QFileInfo(pictures).isDir() ? pictures : QDir::homePath();
}

Result<QString> ScreenshotFile::save(const QImage& picture, const QString& peerName, const QString& folder,
                                     const QDateTime& when)
{
    if (picture.isNull())
        return Error(QCoreApplication::translate("ScreenshotFile", "There is no picture yet"));
    const QDir dir(folder);
    const QString base = fileName(peerName, when);
    QString path = dir.filePath(base);
    // The plain name is tried first, then " (2)" up to " (99)"; when all are taken, n reaches 100
    // and nothing is written.
    for (int n = 2; QFileInfo::exists(path); ++n) {
        if (n > 99)
            return Error(
                QCoreApplication::translate("ScreenshotFile", "Too many screenshots in the same second"));
        path = dir.filePath(base.chopped(4) + QStringLiteral(" (%1).png").arg(n));
    }
    // QSaveFile writes to a temporary file that commit() renames, so a failed write leaves no
    // partial picture at `path`.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !picture.save(&file, "PNG") || !file.commit())
        return Error(QCoreApplication::translate("ScreenshotFile", "Could not write %1").arg(path));
    return path;
}

} // namespace tavro
