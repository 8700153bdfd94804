#pragma once

#include "core/quality_preset.h"

#include <QList>
#include <QObject>
#include <QSettings>
#include <memory>
#include <optional>

namespace tavro {

// A device this host admits without asking: its id, the name it had when approved, and the pairing key
// (hex) its proofs are made with.
struct TrustedDevice {
    QString id;
    QString name;
    QString key;
    bool operator==(const TrustedDevice&) const = default;
};

// Everything the program remembers between runs. Getters read the store's in-memory copy on every call;
// setters write through at once and notify `changed` only after the write reached the disk. A setter that
// returns false wrote nothing durable and notified nobody. Applying a setting to the system is the caller's
// job.
class AppSettings : public QObject {
    Q_OBJECT
public:
    // Opens the store at `filePath` (default: $XDG_CONFIG_HOME/kelvane-tavro/settings.ini), creates the
    // device id and the default device name on first run. Never notifies. Null when the store cannot be
    // written.
    static std::unique_ptr<AppSettings> load(const QString& filePath = {});
    static QString defaultFilePath();

    QString deviceId() const;
    QString deviceName() const;
    bool hostEnabled() const;
    bool allowCamera() const;
    bool keepAwake() const;
    bool lidClosedAwake() const;
    bool autoStart() const;
    bool setupDone() const;
    QualityPreset quality() const;
    bool trackpadMode() const;
    bool hideLocalCursor() const;
    // On a desktop without a system tray: whether closing the window while hosting keeps hosting (true) or
    // quits, once the user has chosen; none before.
    std::optional<bool> closeKeepsHosting() const;

    // Stores the name trimmed, or "My device" when nothing is left.
    bool setDeviceName(const QString& name);
    bool setHostEnabled(bool on);
    bool setAllowCamera(bool on);
    bool setKeepAwake(bool on);
    bool setLidClosedAwake(bool on);
    bool setAutoStart(bool on);
    bool setSetupDone();
    bool setQuality(QualityPreset preset);
    bool setTrackpadMode(bool on);
    bool setHideLocalCursor(bool on);
    bool setCloseKeepsHosting(bool keep);

    // Host side of pairing: the devices admitted without a prompt.
    QList<TrustedDevice> trustedDevices() const;
    std::optional<TrustedDevice> trustedDevice(const QString& id) const;
    // Adds or replaces the record with the same id.
    bool addTrustedDevice(const TrustedDevice& device);
    bool forgetTrustedDevice(const QString& id);

    // Viewer side of pairing: the key (hex) a host gave this device, by the host's id; empty when none.
    QString pairingKey(const QString& hostId) const;
    bool setPairingKey(const QString& hostId, const QString& keyHex);

    QString filePath() const { return m_store->fileName(); }

Q_SIGNALS:
    void changed();

private:
    explicit AppSettings(std::unique_ptr<QSettings> store);
    bool set(const QString& key, const QVariant& value);
    bool write(const QString& key, const QVariant& value);
    bool readBool(const QString& key, bool fallback) const;

    std::unique_ptr<QSettings> m_store;
};

} // namespace tavro
