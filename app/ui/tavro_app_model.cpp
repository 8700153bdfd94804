/*
 * Builds the models behind the application's pages once, as its own children, and passes shared
 * changes on to them. Settings changes arrive through one signal and go to the home page's device
 * name and the setup flag. The transfers overlay starts without a manager and gets one through
 * setTransferManager().
 */
#include "ui/tavro_app_model.h"

#include "core/app_settings.h"
#include "ui/home/home_view_model.h"
#include "ui/settings/device_section_model.h"
#include "ui/settings/language_section_model.h"
#include "ui/settings/permissions_model.h"
#include "ui/settings/settings_view_model.h"
#include "ui/setup/setup_view_model.h"
#include "ui/shared/transfers_overlay_model.h"

namespace tavro {

TavroAppModel::TavroAppModel(AppSettings& settings, UiHooks hooks, QObject* parent)
    : QObject(parent), m_settings(settings), m_hooks(std::move(hooks)), m_setupDone(settings.setupDone()),
      m_device(new DeviceSectionModel(settings, m_hooks.syncAdvertising, this)),
      m_permissions(new PermissionsModel(m_hooks, this)),
      m_setup(new SetupViewModel(settings, m_hooks.applyHostSettings, this)),
      m_home(new HomeViewModel(m_hooks, this)),
      m_settingsPage(new SettingsViewModel(settings, m_hooks, this)),
      m_transfers(new TransfersOverlayModel(nullptr, this)),
      m_language(new LanguageSectionModel(settings, settings.language(), this))
{
    // Set by hand once, since the signal connected below reports only later changes.
    m_home->setDeviceName(settings.deviceName());
    m_home->setHosting({false, settings.hostEnabled(), {}, {}});
    connect(&m_settings, &AppSettings::changed, this, [this] {
        m_home->setDeviceName(m_settings.deviceName());
        const bool done = m_settings.setupDone();
        // AppSettings::changed does not say what changed, so the cached flag keeps
        // setupDoneChanged() to real changes.
        if (done == m_setupDone)
            return;
        m_setupDone = done;
        Q_EMIT setupDoneChanged();
    });
}

void TavroAppModel::showBackgroundNote()
{
    m_backgroundNote = tr("KELVANE TAVRO kept hosting while its window was closed. Quit to stop "
                          "hosting and end the program.");
    Q_EMIT backgroundNoteChanged();
}

void TavroAppModel::dismissBackgroundNote()
{
    if (m_backgroundNote.isEmpty())
        return;
    m_backgroundNote.clear();
    Q_EMIT backgroundNoteChanged();
}

bool TavroAppModel::quit()
{
    // Without a quit hook nothing happens, and false tells the caller so.
    if (!m_hooks.quitApp)
        return false;
    m_hooks.quitApp();
    return true;
}

void TavroAppModel::setTransferManager(TransferManager* manager)
{
    m_transferManager = manager;
    m_transfers->setManager(manager);
}

} // namespace tavro
