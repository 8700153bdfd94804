#pragma once

#include "core/device_identity.h"
#include "core/quality_preset.h"
#include "core/remembered_device.h"

#include <QFileSystemWatcher>
#include <QList>
#include <QObject>
#include <QSettings>
#include <QVariantMap>
#include <memory>
#include <optional>

namespace tavro {

// A device this host admits without asking: its id, the name it had when approved, the pairing key (hex)
// its proofs are made with, and the fingerprint of the certificate it presented then (empty when it was
// approved over a plain connection).
struct TrustedDevice {
    TrustedDevice() = default;
    TrustedDevice(QString id_, QString name_, QString key_, QString fingerprint_ = {})
        : id(std::move(id_)), name(std::move(name_)), key(std::move(key_)),
          fingerprint(std::move(fingerprint_))
    {
    }

    QString id;
    QString name;
    QString key;
    QString fingerprint;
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
    // device id and the default device name on first run, and loads (or makes) the device identity kept
    // beside it in "identity.pem". Never notifies. Null when the store cannot be written.
    static std::unique_ptr<AppSettings> load(const QString& filePath = {});
    static QString defaultFilePath();

    QString deviceId() const;
    QString deviceName() const;
    bool hostEnabled() const;
    bool allowCamera() const;
    // The host shares its clipboard with viewers that offer to (default on).
    bool shareClipboard() const;
    // The host also serves the browser viewer on Wire::webPort (default off).
    bool webViewing() const;
    // The viewer shares its clipboard with the host `hostId` (default on; the control bar's switch).
    bool clipboardWith(const QString& hostId) const;
    // The host sends what it plays to viewers that offer to play it (default on).
    bool shareSound() const;
    // The viewer plays the sound of the host `hostId` (default on; the control bar's speaker) at this volume
    // (0..100, default 100).
    bool soundWith(const QString& hostId) const;
    int soundVolumeWith(const QString& hostId) const;
    bool keepAwake() const;
    bool lidClosedAwake() const;
    bool autoStart() const;
    bool setupDone() const;
    QualityPreset quality() const;
    bool trackpadMode() const;
    bool hideLocalCursor() const;
    // On a desktop without a system tray: whether closing the window while hosting keeps hosting (true) or
    // quits, once the user has chosen; none before, or after the user asked to be asked again.
    std::optional<bool> closeKeepsHosting() const;

    // Stores the name trimmed, or "My device" when nothing is left.
    bool setDeviceName(const QString& name);
    bool setHostEnabled(bool on);
    bool setAllowCamera(bool on);
    bool setWebViewing(bool on);
    bool setShareClipboard(bool on);
    bool setClipboardWith(const QString& hostId, bool on);
    bool setShareSound(bool on);
    bool setSoundWith(const QString& hostId, bool on);
    bool setSoundVolumeWith(const QString& hostId, int volume);
    bool setKeepAwake(bool on);
    bool setLidClosedAwake(bool on);
    bool setAutoStart(bool on);
    bool setSetupDone();
    bool setQuality(QualityPreset preset);
    bool setTrackpadMode(bool on);
    bool setHideLocalCursor(bool on);
    // None forgets the answer: the next close asks again.
    bool setCloseKeepsHosting(std::optional<bool> keep);

    // The language of the window's texts as a locale name ("de", "pt_BR"); empty follows the system's
    // locale. Read once at start: a change shows after a restart.
    QString language() const;
    bool setLanguage(const QString& code);
    // The language stored in the file at `filePath`, read before anything else opens it (the translators are
    // installed before the first window); empty when there is none or no such file.
    static QString storedLanguage(const QString& filePath);

    // Host side of pairing: the devices admitted without a prompt.
    QList<TrustedDevice> trustedDevices() const;
    std::optional<TrustedDevice> trustedDevice(const QString& id) const;
    // Adds or replaces the record with the same id.
    bool addTrustedDevice(const TrustedDevice& device);
    bool forgetTrustedDevice(const QString& id);

    // Viewer side of pairing: the key (hex) a host gave this device, by the host's id; empty when none.
    QString pairingKey(const QString& hostId) const;
    // The host's certificate fingerprint pinned with that key; empty when none (paired over plain, or not).
    QString pinnedFingerprint(const QString& hostId) const;
    // Stores the key and, when not empty, the host's fingerprint; an empty key forgets both.
    bool setPairingKey(const QString& hostId, const QString& keyHex, const QString& hostFingerprint = {});
    // Whether the host pinned for `hostId` took part in the verification code's exchange on a session that
    // showed its pinned certificate: from then on a session with it that lacks the exchange is refused.
    bool hostSpeaksCode(const QString& hostId) const;
    // Notes that it did; false (nothing stored) without a pinned certificate for `hostId`. A new key (from
    // setPairingKey) starts without the note.
    bool setHostSpeaksCode(const QString& hostId);

    // Devices kept on the home page between runs (see RememberedDevice), in the order they were first added.
    QList<RememberedDevice> rememberedDevices() const;
    std::optional<RememberedDevice> rememberedDevice(const QString& id) const;
    // Adds the record or replaces the one with the same id, keeping its place; past the bound, the device
    // seen longest ago goes.
    bool rememberDevice(const RememberedDevice& device);
    bool forgetRememberedDevice(const QString& id);

    // This device's TLS identity (see DeviceIdentity); null only when none could be made.
    const DeviceIdentity& identity() const { return m_identity; }

    QString filePath() const { return m_store->fileName(); }

    // From now on, what another process writes to the file is read in as soon as the file changes (a
    // forgotten trusted device must be asked again at once, not after a restart), and notifies `changed` when
    // it changed anything. For the copies that keep running: the host and the interactive program.
    void followOtherWriters();

Q_SIGNALS:
    void changed();

private:
    explicit AppSettings(std::unique_ptr<QSettings> store);
    bool set(const QString& key, const QVariant& value);
    bool write(const QString& key, const QVariant& value);
    bool readBool(const QString& key, bool fallback) const;
    bool writeRemembered(const QList<RememberedDevice>& devices);
    void readOtherWrites();
    QVariantMap contents() const;

    std::unique_ptr<QSettings> m_store;
    std::unique_ptr<QFileSystemWatcher> m_watcher; // only after followOtherWriters
    QVariantMap m_notified; // the store as `changed` last told it, while following other writers
    DeviceIdentity m_identity;
};

} // namespace tavro
