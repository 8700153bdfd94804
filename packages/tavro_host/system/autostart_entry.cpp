/*
 * Switches start at sign-in on or off by writing or removing one desktop entry. `set` checks the
 * executable's path, has `contents` build the text, with the path quoted by `execArgument`, and
 * replaces the file at `path` in one step. Failures are logged and returned as false.
 */
#include "system/autostart_entry.h"

#include "api/native_log.h"
#include "core/outside_text.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

namespace tavro {

AutostartEntry::AutostartEntry(QString configDir, QString executable)
    : m_configDir(configDir.isEmpty()
                      ? QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                      : std::move(configDir)),
      m_executable(executable.isEmpty() ? QCoreApplication::applicationFilePath() : std::move(executable))
{
}

QString AutostartEntry::path() const
{
    return m_configDir + QStringLiteral("/autostart/") + fileName;
}

bool AutostartEntry::set(bool on)
{
    const QString file = path();
    const QString shown = OutsideText::escaped(file);
    if (!on) {
        // A file that is already missing counts as removed, so switching off twice succeeds.
        const bool removed = !QFile::exists(file) || QFile::remove(file);
        if (removed)
            qCInfo(Log::nativeSystem, "start at sign-in off: %s removed", qPrintable(shown));
        else
            qCWarning(Log::nativeSystem, "start at sign-in: %s could not be removed", qPrintable(shown));
        return removed;
    }
    // Without its own path the program could not be started again; a line break would end the Exec line.
    if (m_configDir.isEmpty() || !QDir::isAbsolutePath(m_executable) ||
        m_executable.contains(QLatin1Char('\n')) || m_executable.contains(QLatin1Char('\r'))) {
        qCWarning(Log::nativeSystem, "start at sign-in: this program's path %s cannot be written in an entry",
                  qPrintable(OutsideText::escaped(m_executable)));
        return false;
    }
    // QSaveFile writes to a temporary file and replaces the entry only on `commit`, so a failure
    // leaves an earlier entry untouched. The folder is made before `open`, which needs it.
    QSaveFile out(file);
    if (!QDir().mkpath(m_configDir + QStringLiteral("/autostart")) || !out.open(QIODevice::WriteOnly)) {
        qCWarning(Log::nativeSystem, "start at sign-in: %s could not be written", qPrintable(shown));
        return false;
    }
    // The result is not checked here because a failed write makes `commit` return false.
    out.write(contents(m_executable));
    const bool written = out.commit();
    if (written)
        qCInfo(Log::nativeSystem, "start at sign-in on: %s written", qPrintable(shown));
    else
        qCWarning(Log::nativeSystem, "start at sign-in: %s could not be written", qPrintable(shown));
    return written;
}

QByteArray AutostartEntry::contents(const QString& executable)
{
    // Added after the quoting, so that it stays an argument of its own.
    const QString exec = execArgument(executable) + QStringLiteral(" --background");
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=KELVANE TAVRO\n"
                          "Comment=Run in the background after you sign in\n"
                          "Exec=%1\n"
                          "Icon=kelvane-tavro\n"
                          "Terminal=false\n"
                          "X-GNOME-Autostart-enabled=true\n")
        .arg(exec)
        .toUtf8();
}

QString AutostartEntry::execArgument(const QString& argument)
{
    // Exec quoting: reserved characters need double quotes, inside which ", `, $ and \ take a backslash.
    // Then the entry's own string syntax doubles every backslash, and "%" is written "%%" as field codes
    // start with it.
    static const QString reserved = QStringLiteral(" \t\"'\\><~|&;$*?#()`");
    // An empty argument needs quotes too, or it would vanish from the line.
    bool quote = argument.isEmpty();
    for (QChar c : argument)
        quote = quote || reserved.contains(c);
    QString out;
    if (quote)
        out += QLatin1Char('"');
    // `/opt/my app` only gains quotes, while `50%` becomes `50%%` without any, as a percent sign
    // is not in `reserved`.
    for (QChar c : argument) {
        if (quote && (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
                      c == QLatin1Char('\\')))
            out += QLatin1Char('\\');
        if (c == QLatin1Char('%'))
            out += QLatin1Char('%');
        out += c;
    }
    if (quote)
        out += QLatin1Char('"');
    // Has to come last, as it also doubles the backslashes added above: `/a$b` becomes `"/a\$b"`,
    // then `"/a\\$b"`. A single backslash in the path ends up as four.
    out.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    return out;
}

} // namespace tavro
