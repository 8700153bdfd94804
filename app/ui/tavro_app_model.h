#pragma once

#include "ui/home/home_view_model.h"
#include "ui/settings/settings_view_model.h"
#include "ui/ui_hooks.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace tavro {

class AppSettings;
class DeviceSectionModel;
class LanguageSectionModel;
class PermissionsModel;
class SetupViewModel;
class TransferManager;
class TransfersOverlayModel;

// The view-model behind `TavroApp`, the root of the views: whether setup is done (the frame shows the setup
// page until it is, then the shell) and the models the pages share. Built once by the program entry over the
// settings and the services' hooks; lives on the main thread as long as the views.
class TavroAppModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the program entry")
    Q_PROPERTY(bool setupDone READ setupDone NOTIFY setupDoneChanged)
    Q_PROPERTY(tavro::DeviceSectionModel* device READ device CONSTANT)
    Q_PROPERTY(tavro::PermissionsModel* permissions READ permissions CONSTANT)
    Q_PROPERTY(tavro::SetupViewModel* setup READ setup CONSTANT)
    Q_PROPERTY(tavro::HomeViewModel* home READ home CONSTANT)
    Q_PROPERTY(tavro::SettingsViewModel* settingsPage READ settingsPage CONSTANT)
    // The rows of the transfers overlay; empty until a transfer manager is set.
    Q_PROPERTY(tavro::TransfersOverlayModel* transfers READ transfers CONSTANT)
    // The Settings page's language choice, over the language stored when the program started.
    Q_PROPERTY(tavro::LanguageSectionModel* language READ language CONSTANT)
    // Shown at the top of the window when it came back after hosting on with the window closed, with "Quit"
    // beside it; empty otherwise.
    Q_PROPERTY(QString backgroundNote READ backgroundNote NOTIFY backgroundNoteChanged)
public:
    // `settings` must outlive this object.
    TavroAppModel(AppSettings& settings, UiHooks hooks, QObject* parent = nullptr);

    bool setupDone() const { return m_setupDone; }
    DeviceSectionModel* device() const { return m_device; }
    PermissionsModel* permissions() const { return m_permissions; }
    SetupViewModel* setup() const { return m_setup; }
    HomeViewModel* home() const { return m_home; }
    SettingsViewModel* settingsPage() const { return m_settingsPage; }
    TransfersOverlayModel* transfers() const { return m_transfers; }
    LanguageSectionModel* language() const { return m_language; }

    QString backgroundNote() const { return m_backgroundNote; }
    // The window came back from hosting in the background (the desktop shell says so).
    void showBackgroundNote();
    Q_INVOKABLE void dismissBackgroundNote();
    // Ctrl+Q and the note's "Quit": ends the program through the quit hook. False when there is none (the
    // views then close the window instead).
    Q_INVOKABLE bool quit();

    // The manager whose transfers the overlay shows (null: none). It may be set at any time and is not owned.
    void setTransferManager(TransferManager* manager);

    // For the pages that open sessions (the viewer page): the settings and the program's transfer manager
    // (none until the services set it; sessions then drop file traffic).
    AppSettings& settings() const { return m_settings; }
    TransferManager* transferManager() const { return m_transferManager; }

Q_SIGNALS:
    void setupDoneChanged();
    void backgroundNoteChanged();

private:
    AppSettings& m_settings;
    UiHooks m_hooks;
    bool m_setupDone;
    DeviceSectionModel* m_device;
    PermissionsModel* m_permissions;
    SetupViewModel* m_setup;
    HomeViewModel* m_home;
    SettingsViewModel* m_settingsPage;
    TransfersOverlayModel* m_transfers;
    LanguageSectionModel* m_language;
    TransferManager* m_transferManager = nullptr;
    QString m_backgroundNote;
};

} // namespace tavro
