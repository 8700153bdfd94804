#include "transfer/file_names.h"

#include "core/outside_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>
#include <algorithm>

namespace tavro {

namespace {

// File names keep their last 180 UTF-16 units (so the extension survives) ...
constexpr int maxNameUnits = 180;
// ... and at most 200 UTF-8 bytes, so that " (n)" and ".part" still fit in a Linux file name (255 bytes).
constexpr int maxNameBytes = 200;
// What partPath adds. Case matters: only this exact ending is ours, so that start-up leaves "X.PART" alone.
constexpr QLatin1StringView partSuffix(".part");

} // namespace

QString FileNames::sanitize(const QString& name)
{
    const QString last = name.mid(std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\')) + 1);
    QString s;
    s.reserve(last.size());
    for (const uint code : last.toUcs4()) {
        const char32_t c = code;
        if (OutsideText::isInvisibleControl(c) ||
            (c < 0x80 && QStringView(u"<>:\"|?*").contains(QChar(char16_t(c)))))
            s += u'_';
        else
            s += QString::fromUcs4(&c, 1);
    }
    // Cut first, keeping the end: the cut may expose leading dots or spaces, which the steps below remove.
    if (s.size() > maxNameUnits)
        s = s.right(maxNameUnits);
    while (s.toUtf8().size() > maxNameBytes)
        s.remove(0, 1);
    if (!s.isEmpty() && s.front().isLowSurrogate())
        s.remove(0, 1);
    s = s.trimmed();
    qsizetype dots = 0;
    while (dots < s.size() && s.at(dots) == u'.')
        ++dots;
    s.remove(0, dots);
    s = s.trimmed();
    if (s.isEmpty())
        return QStringLiteral("file");
    // Only our unfinished files end in ".part": start-up deletes those, so a received one must not.
    if (s.endsWith(partSuffix))
        s[s.size() - partSuffix.size()] = u'_';
    static const QStringList reserved{QStringLiteral("CON"),  QStringLiteral("PRN"),  QStringLiteral("AUX"),
                                      QStringLiteral("NUL"),  QStringLiteral("COM1"), QStringLiteral("COM2"),
                                      QStringLiteral("COM3"), QStringLiteral("LPT1"), QStringLiteral("LPT2"),
                                      QStringLiteral("LPT3")};
    if (reserved.contains(s.section(u'.', 0, 0).toUpper()))
        s.prepend(u'_');
    return s;
}

QString FileNames::uniquePath(const QString& directory, const QString& name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString base = dot > 0 ? name.left(dot) : name;
    const QString extension = dot > 0 ? name.mid(dot) : QString();
    // A dangling link counts as taken too: the name is in use.
    const auto used = [](const QString& path) {
        const QFileInfo info(path);
        return info.exists() || info.isSymLink();
    };
    const auto taken = [&used](const QString& candidate) {
        return used(candidate) || used(partPath(candidate));
    };
    QString candidate = directory + u'/' + name;
    for (int n = 1; taken(candidate); ++n)
        candidate = QStringLiteral("%1/%2 (%3)%4").arg(directory, base).arg(n).arg(extension);
    return candidate;
}

QString FileNames::partPath(const QString& path)
{
    return path + partSuffix;
}

int FileNames::removeStaleParts(const QString& dir)
{
    int removed = 0;
    const QFileInfoList parts = QDir(dir).entryInfoList(
        {QString(u'*') + partSuffix}, QDir::Files | QDir::Hidden | QDir::System | QDir::CaseSensitive);
    for (const QFileInfo& part : parts)
        removed += part.fileName().endsWith(partSuffix) && QFile::remove(part.filePath()) ? 1 : 0;
    return removed;
}

QString FileNames::defaultSaveDir()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (base.isEmpty())
        base = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString dir = base + QStringLiteral("/KELVANE TAVRO");
    QDir().mkpath(dir);
    return dir;
}

std::optional<QString> FileNames::desktopDirectory()
{
    const QString home = qEnvironmentVariable("HOME");
    if (home.isEmpty())
        return std::nullopt;
    const QString desktop = home + QStringLiteral("/Desktop");
    if (!QFileInfo(desktop).isDir())
        return std::nullopt;
    return desktop;
}

std::optional<QString> FileNames::ensureFolder(const QString& dir, QString* error)
{
    if (QFileInfo(dir).isDir() || (QDir().mkpath(dir) && QFileInfo(dir).isDir()))
        return dir;
    *error = QStringLiteral("cannot create the folder %1").arg(dir);
    return std::nullopt;
}

} // namespace tavro
