#pragma once

// A device's own folders in tests: a home whose settings and data folders lie below it, so that a test (or a
// program it starts) never reads or writes the real user's. The save folder is then
// "{home}/Downloads/KELVANE TAVRO".

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace tavro::test {

// The settings and data folders of the home `home`.
inline QString configFolderOf(const QString& home)
{
    return home + QStringLiteral("/config");
}
inline QString dataFolderOf(const QString& home)
{
    return home + QStringLiteral("/.local/share");
}

// `env` with HOME and the XDG folders pointed at `home`, for a program a test starts as that device.
inline QProcessEnvironment homeEnvironment(const QString& home,
                                           QProcessEnvironment env = QProcessEnvironment::systemEnvironment())
{
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), configFolderOf(home));
    env.insert(QStringLiteral("XDG_DATA_HOME"), dataFolderOf(home));
    env.remove(QStringLiteral("XDG_DOWNLOAD_DIR"));
    return env;
}

// Points this process's HOME and XDG folders at `home` for as long as it lives; the variables are as they
// were once it is gone. Construct it on the main thread before anything reads the folders. Homes nest: end
// the one made last first (reset a held one before making the next, or use std::optional::emplace).
class ScopedHome {
public:
    explicit ScopedHome(const QString& home)
    {
        for (const char* name : names)
            m_saved.append({qEnvironmentVariableIsSet(name), qgetenv(name)});
        qputenv("HOME", QFile::encodeName(home));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(configFolderOf(home)));
        qputenv("XDG_DATA_HOME", QFile::encodeName(dataFolderOf(home)));
        qunsetenv("XDG_DOWNLOAD_DIR");
    }
    ~ScopedHome()
    {
        for (qsizetype i = 0; i < m_saved.size(); ++i) {
            if (m_saved[i].first)
                qputenv(names[i], m_saved[i].second);
            else
                qunsetenv(names[i]);
        }
    }
    ScopedHome(const ScopedHome&) = delete;
    ScopedHome& operator=(const ScopedHome&) = delete;

private:
    static constexpr const char* names[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DOWNLOAD_DIR"};
    QList<std::pair<bool, QByteArray>> m_saved;
};

// A fresh temporary home that this process uses for as long as it lives.
class TestHome {
public:
    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }
    QString saveDir() const { return m_dir.path() + QStringLiteral("/Downloads/KELVANE TAVRO"); }
    // Every entry of the save folder, hidden ones and ".part" files included.
    QStringList saved() const
    {
        return QDir(saveDir()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

private:
    QTemporaryDir m_dir;
    ScopedHome m_use{m_dir.path()};
};

} // namespace tavro::test
