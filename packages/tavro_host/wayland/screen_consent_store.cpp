/*
 * Keeps one string in an INI file under a fixed key. Each call opens the file anew, so the object
 * itself holds nothing but the path.
 */
#include "wayland/screen_consent_store.h"

#include "core/app_settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace tavro {

namespace {
const QString tokenKey = QStringLiteral("portal/restoreToken");
// Tokens the portals make are short; anything longer did not come from one.
constexpr qsizetype maxTokenLength = 1024;
} // namespace

ScreenConsentStore::ScreenConsentStore(QString filePath)
    : m_path(filePath.isEmpty() ? defaultFilePath() : std::move(filePath))
{
}

QString ScreenConsentStore::defaultFilePath()
{
    return QFileInfo(AppSettings::defaultFilePath()).dir().filePath(QStringLiteral("screen-consent.ini"));
}

QString ScreenConsentStore::token() const
{
    const QSettings store(m_path, QSettings::IniFormat);
    const QString token = store.value(tokenKey).toString();
    // A value of 1024 characters is returned, one of 1025 reads as none.
    return token.size() <= maxTokenLength ? token : QString();
}

bool ScreenConsentStore::setToken(const QString& token)
{
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QSettings store(m_path, QSettings::IniFormat);
    if (token.isEmpty())
        store.remove(tokenKey);
    else
        store.setValue(tokenKey, token);
    // Writes now rather than on destruction: the permissions need an existing file, and the status
    // returned below must cover this write.
    store.sync();
    QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return store.status() == QSettings::NoError;
}

} // namespace tavro
