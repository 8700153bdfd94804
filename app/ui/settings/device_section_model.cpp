/*
 * Backs the display-name field: the settings hold the name, save() writes it and then runs the
 * advertising callback, and a cached copy of the last name filters the settings' general change
 * signal down to real renames.
 */
#include "ui/settings/device_section_model.h"

#include "core/app_settings.h"

namespace tavro {

DeviceSectionModel::DeviceSectionModel(AppSettings& settings, std::function<void()> syncAdvertising,
                                       QObject* parent)
    : QObject(parent), m_settings(settings), m_syncAdvertising(std::move(syncAdvertising)),
      m_lastName(settings.deviceName())
{
    connect(&m_settings, &AppSettings::changed, this, [this] {
        const QString name = m_settings.deviceName();
        if (name == m_lastName)
            return;
        m_lastName = name;
        Q_EMIT storedNameChanged();
    });
}

QString DeviceSectionModel::storedName() const
{
    return m_settings.deviceName();
}

bool DeviceSectionModel::save(const QString& fieldText)
{
    if (fieldText.trimmed() == m_settings.deviceName())
        return false;
    if (!m_settings.setDeviceName(fieldText))
        return false;
    // Runs after the store, so a callback that reads the settings finds the new name.
    if (m_syncAdvertising)
        m_syncAdvertising();
    return true;
}

} // namespace tavro
