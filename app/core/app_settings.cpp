/*
 * Keeps a device's settings, pairing records and device lists in one INI file through QSettings,
 * with lists held as JSON text under a single key. load prepares the folder and file, fills in the
 * id and name, and then attaches the identity. Reads go to the store and fall back to a default
 * when a value is absent or unreadable. Writes sync at once and check the status before changed is
 * emitted. After followOtherWriters, a snapshot of the last notified contents, m_notified, decides
 * whether a file event is news, so an event that altered no value stays silent.
 */
#include "core/app_settings.h"

#include "core/bounded_json.h"
#include "core/json.h"
#include "core/log_categories.h"
#include "core/platform_info.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QUuid>
#include <algorithm>
#include <limits>

namespace tavro {

namespace {
// These strings are the names in the settings file, so renaming one orphans what users have stored
// and its getter falls back to the default. For this key, load would even create a new device id.
const QString kDeviceId = QStringLiteral("deviceId");
const QString kDeviceName = QStringLiteral("deviceName");
const QString kHostEnabled = QStringLiteral("hostEnabled");
const QString kAllowCamera = QStringLiteral("allowCamera");
const QString kShareClipboard = QStringLiteral("shareClipboard");
const QString kWebViewing = QStringLiteral("webViewing");
const QString kShareSound = QStringLiteral("shareSound");
// One key per host whose clipboard sharing was switched off; the id is hex-encoded, so that any id makes a
// key.
QString clipboardOffKey(const QString& hostId)
{
    // QSettings treats a slash in a key as a group separator, so a raw id containing one would
    // nest further. In hex the id "a/b" becomes "612f62" and stays a single name below the prefix.
    return QStringLiteral("clipboardOff/") + QString::fromLatin1(hostId.toUtf8().toHex());
}
QString soundOffKey(const QString& hostId)
{
    return QStringLiteral("soundOff/") + QString::fromLatin1(hostId.toUtf8().toHex());
}
QString soundVolumeKey(const QString& hostId)
{
    return QStringLiteral("soundVolume/") + QString::fromLatin1(hostId.toUtf8().toHex());
}
const QString kKeepAwake = QStringLiteral("keepAwake");
const QString kLidClosedAwake = QStringLiteral("lidClosedAwake");
const QString kAutoStart = QStringLiteral("autoStart");
const QString kSetupDone = QStringLiteral("setupDone");
const QString kQuality = QStringLiteral("quality");
const QString kTrackpadMode = QStringLiteral("trackpadMode");
const QString kHideLocalCursor = QStringLiteral("hideLocalCursor");
const QString kCloseKeepsHosting = QStringLiteral("closeKeepsHosting");
const QString kLanguage = QStringLiteral("language");
const QString kTrustedDevices = QStringLiteral("trustedDevices");
const QString kPairingKeys = QStringLiteral("pairingKeys");
const QString kRememberedDevices = QStringLiteral("rememberedDevices");

// Lists of records are kept as one JSON text each, so the INI file stays flat and readable.
Json readJsonList(const QSettings& store, const QString& key)
{
    // An absent key gives empty text, which is not JSON, so it ends in the same empty array as
    // damaged text or a value that is not an array. Callers can loop over the result without
    // checking it.
    const QByteArray text = store.value(key).toString().toUtf8();
    // The file may have been edited by hand or by anything else running as this user.
    std::optional<Json> list = BoundedJson::parse(text);
    return list && list->is_array() ? *list : Json::array();
}

QString str(const Json& object, const char* key)
{
    // A missing field and one of another type both read as empty: {"id": 5} gives an empty id,
    // which callers then treat like no id at all.
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? toQString(it->get<std::string>()) : QString();
}
} // namespace

QString AppSettings::defaultFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/kelvane-tavro/settings.ini");
}

std::unique_ptr<AppSettings> AppSettings::load(const QString& filePath)
{
    const QString path = filePath.isEmpty() ? defaultFilePath() : filePath;
    const QFileInfo info(path);
    // Taken before the file is created below, since afterwards a first start could no longer be
    // told from a later one. The identity loader at the end receives it.
    const bool firstStart = !info.exists();
    // The store holds pairing keys: keep it readable by this user only.
    if (!QDir().mkpath(info.absolutePath()))
        return nullptr;
    // The owner's execute bit is needed on a folder, because without it the files inside cannot be
    // opened.
    QFile::setPermissions(info.absolutePath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The file is created empty here so that its permissions can be narrowed before QSettings puts
    // a key into it. It also shows early that the path can be written.
    if (!info.exists()) {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return nullptr;
        f.close();
    }
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);

    // The constructor is private, so std::make_unique cannot reach it and the object is wrapped by
    // hand.
    std::unique_ptr<AppSettings> settings(
        new AppSettings(std::make_unique<QSettings>(path, QSettings::IniFormat)));
    // The id is made only when none is stored, so it stays the same from start to start. write is
    // used rather than set because loading must not emit changed.
    if (settings->deviceId().isEmpty() &&
        !settings->write(kDeviceId, QUuid::createUuid().toString(QUuid::WithoutBraces)))
        return nullptr;
    if (settings->deviceName().isEmpty() && !settings->write(kDeviceName, PlatformInfo::defaultDeviceName()))
        return nullptr;
    // A damaged list of remembered devices costs the user that list, never the start.
    if (settings->m_store->contains(kRememberedDevices) &&
        !RememberedDevice::parseList(settings->m_store->value(kRememberedDevices).toString().toUtf8())) {
        qCWarning(Log::core, "the remembered devices in %s are damaged; they are dropped", qPrintable(path));
        settings->m_store->remove(kRememberedDevices);
        settings->m_store->sync();
    }
    // A missing identity does not fail the load: the settings are returned either way, and callers
    // find out through identity().
    settings->m_identity =
        DeviceIdentity::load(info.absolutePath() + QStringLiteral("/identity.pem"), firstStart);
    return settings;
}

AppSettings::AppSettings(std::unique_ptr<QSettings> store) : m_store(std::move(store)) {}

void AppSettings::followOtherWriters()
{
    // A second call returns here, so the signals are never connected twice and the snapshot is not
    // reset.
    if (m_watcher)
        return;
    m_watcher = std::make_unique<QFileSystemWatcher>();
    // The folder too: a writer that replaces the file ends the watch on the one it replaced.
    m_watcher->addPaths({filePath(), QFileInfo(filePath()).absolutePath()});
    connect(m_watcher.get(), &QFileSystemWatcher::fileChanged, this, &AppSettings::readOtherWrites);
    connect(m_watcher.get(), &QFileSystemWatcher::directoryChanged, this, &AppSettings::readOtherWrites);
    // The starting point for comparison: what the store holds at this moment counts as known, and
    // only later differences are notified.
    m_notified = contents();
}

// Copies each key with its value, so that two moments of the store can be compared as a whole.
QVariantMap AppSettings::contents() const
{
    QVariantMap all;
    for (const QString& key : m_store->allKeys())
        all.insert(key, m_store->value(key));
    return all;
}

void AppSettings::readOtherWrites()
{
    // When a file is replaced, the watcher drops its path. The folder's event leads here, and the
    // new file is watched again once it exists; without this, later edits made in place would go
    // unseen.
    if (!m_watcher->files().contains(filePath()) && QFileInfo::exists(filePath()))
        m_watcher->addPath(filePath());
    m_store->sync();
    // Against what was last notified, not the copy in memory: QSettings also syncs by itself, and so reads
    // another writer's change without a word.
    QVariantMap now = contents();
    // One replacement can raise both the file and the folder signal, and this program's own writes
    // raise them too. An event that finds the contents as last notified ends here.
    if (now == m_notified)
        return;
    // Updated before the signal, because a slot may call set, which takes a newer snapshot.
    // Assigning afterwards would overwrite that one with older contents.
    m_notified = std::move(now);
    Q_EMIT changed();
}

bool AppSettings::write(const QString& key, const QVariant& value)
{
    m_store->setValue(key, value);
    // sync forces the write to disk now and also merges in what others wrote to the file. Only
    // after it does status tell whether the write worked.
    m_store->sync();
    return m_store->status() == QSettings::NoError;
}

bool AppSettings::set(const QString& key, const QVariant& value)
{
    if (!write(key, value))
        return false;
    // The snapshot takes in this write before the watcher reports it, so that readOtherWrites does
    // not notify the same change a second time.
    if (m_watcher)
        m_notified = contents();
    Q_EMIT changed();
    return true;
}

bool AppSettings::readBool(const QString& key, bool fallback) const
{
    const QVariant v = m_store->value(key);
    if (!v.isValid())
        return fallback;
    // A value read from the file is a string while one set during this run is a bool, and toString
    // gives "true" or "false" for both. Other spellings, such as "1" or "yes", count as unreadable
    // and give the fallback.
    const QString s = v.toString();
    if (s == QLatin1String("true"))
        return true;
    if (s == QLatin1String("false"))
        return false;
    return fallback;
}

QString AppSettings::deviceId() const
{
    return m_store->value(kDeviceId).toString();
}
QString AppSettings::deviceName() const
{
    return m_store->value(kDeviceName).toString();
}
// Hosting is on unless it was explicitly switched off.
bool AppSettings::hostEnabled() const
{
    return readBool(kHostEnabled, true);
}
bool AppSettings::allowCamera() const
{
    return readBool(kAllowCamera, true);
}
bool AppSettings::keepAwake() const
{
    return readBool(kKeepAwake, false);
}
std::optional<bool> AppSettings::closeKeepsHosting() const
{
    // The absent key is the third state, "not chosen yet", so it must be tested before readBool
    // would turn it into a default. A key that is present but unreadable counts as true.
    if (!m_store->contains(kCloseKeepsHosting))
        return std::nullopt;
    return readBool(kCloseKeepsHosting, true);
}
QString AppSettings::language() const
{
    return m_store->value(kLanguage).toString();
}
bool AppSettings::setLanguage(const QString& code)
{
    return set(kLanguage, code);
}
// Opens the file just for this one value, without the folder, id and identity work that load does.
// The existence test lets a first start return early.
QString AppSettings::storedLanguage(const QString& filePath)
{
    if (!QFileInfo::exists(filePath))
        return {};
    return QSettings(filePath, QSettings::IniFormat).value(kLanguage).toString();
}
bool AppSettings::lidClosedAwake() const
{
    return readBool(kLidClosedAwake, false);
}
bool AppSettings::autoStart() const
{
    return readBool(kAutoStart, false);
}
bool AppSettings::setupDone() const
{
    return readBool(kSetupDone, false);
}
QualityPreset AppSettings::quality() const
{
    return Quality::parse(m_store->value(kQuality).toString());
}
bool AppSettings::trackpadMode() const
{
    return readBool(kTrackpadMode, false);
}
bool AppSettings::hideLocalCursor() const
{
    return readBool(kHideLocalCursor, true);
}

bool AppSettings::setDeviceName(const QString& name)
{
    const QString trimmed = name.trimmed();
    // The stored name is never empty, which matters because load takes an empty name as missing
    // and replaces it with the platform's default.
    return set(kDeviceName, trimmed.isEmpty() ? QStringLiteral("My device") : trimmed);
}

bool AppSettings::setHostEnabled(bool on)
{
    return set(kHostEnabled, on);
}
bool AppSettings::setAllowCamera(bool on)
{
    return set(kAllowCamera, on);
}
bool AppSettings::webViewing() const
{
    return readBool(kWebViewing, false);
}
bool AppSettings::setWebViewing(bool on)
{
    return set(kWebViewing, on);
}
bool AppSettings::shareClipboard() const
{
    return readBool(kShareClipboard, true);
}
bool AppSettings::setShareClipboard(bool on)
{
    return set(kShareClipboard, on);
}
bool AppSettings::shareSound() const
{
    return readBool(kShareSound, true);
}
bool AppSettings::setShareSound(bool on)
{
    return set(kShareSound, on);
}
bool AppSettings::soundWith(const QString& hostId) const
{
    // The store holds the "off" flag, the reverse of what is returned, so a host without an entry
    // has its sound on. The setter inverts in the same way, and the two must change together.
    return !readBool(soundOffKey(hostId), false);
}
bool AppSettings::setSoundWith(const QString& hostId, bool on)
{
    return set(soundOffKey(hostId), !on);
}
int AppSettings::soundVolumeWith(const QString& hostId) const
{
    bool ok = false;
    const int v = m_store->value(soundVolumeKey(hostId)).toInt(&ok);
    // A missing or non-numeric value gives 100, while a number out of range is pulled to the
    // nearer end: 250 reads as 100 and -5 as 0.
    return ok ? std::clamp(v, 0, 100) : 100;
}
bool AppSettings::setSoundVolumeWith(const QString& hostId, int volume)
{
    return set(soundVolumeKey(hostId), std::clamp(volume, 0, 100));
}
bool AppSettings::clipboardWith(const QString& hostId) const
{
    // Inverted like the sound switch: only a stored "true" under the off key turns sharing off for
    // this host.
    return !readBool(clipboardOffKey(hostId), false);
}
bool AppSettings::setClipboardWith(const QString& hostId, bool on)
{
    return set(clipboardOffKey(hostId), !on);
}
bool AppSettings::setCloseKeepsHosting(std::optional<bool> keep)
{
    if (keep)
        return set(kCloseKeepsHosting, *keep);
    m_store->remove(kCloseKeepsHosting);
    m_store->sync();
    if (m_store->status() != QSettings::NoError)
        return false;
    Q_EMIT changed();
    return true;
}
bool AppSettings::setKeepAwake(bool on)
{
    return set(kKeepAwake, on);
}
bool AppSettings::setLidClosedAwake(bool on)
{
    return set(kLidClosedAwake, on);
}
bool AppSettings::setAutoStart(bool on)
{
    return set(kAutoStart, on);
}
bool AppSettings::setSetupDone()
{
    return set(kSetupDone, true);
}
bool AppSettings::setQuality(QualityPreset preset)
{
    return set(kQuality, Quality::name(preset));
}
bool AppSettings::setTrackpadMode(bool on)
{
    return set(kTrackpadMode, on);
}
bool AppSettings::setHideLocalCursor(bool on)
{
    return set(kHideLocalCursor, on);
}

QList<TrustedDevice> AppSettings::trustedDevices() const
{
    QList<TrustedDevice> out;
    for (const Json& r : readJsonList(*m_store, kTrustedDevices)) {
        if (!r.is_object())
            continue;
        TrustedDevice d{str(r, "id"), str(r, "name"), str(r, "key"), str(r, "cert")};
        // An id and a key are required, while the name and certificate may be empty. Since adding
        // and forgetting rebuild the list from this result, entries skipped here disappear from
        // the file at the next such write.
        if (!d.id.isEmpty() && !d.key.isEmpty())
            out.append(d);
    }
    return out;
}

std::optional<TrustedDevice> AppSettings::trustedDevice(const QString& id) const
{
    for (const TrustedDevice& d : trustedDevices())
        if (d.id == id)
            return d;
    return std::nullopt;
}

namespace {
// "cert" comes after the keys earlier versions wrote, and only when there is one, so that they still read
// the list.
Json trustedRecord(const TrustedDevice& d)
{
    Json r{{"id", toStd(d.id)}, {"name", toStd(d.name)}, {"key", toStd(d.key)}};
    if (!d.fingerprint.isEmpty())
        r["cert"] = toStd(d.fingerprint);
    return r;
}
} // namespace

bool AppSettings::addTrustedDevice(const TrustedDevice& device)
{
    Json list = Json::array();
    // Copies everyone but this id and then appends the new record, so an id occurs once and a
    // replaced device moves to the end: adding B to A, B, C gives A, C, B.
    for (const TrustedDevice& d : trustedDevices())
        if (d.id != device.id)
            list.push_back(trustedRecord(d));
    list.push_back(trustedRecord(device));
    return set(kTrustedDevices, toQString(list.dump()));
}

// An id that is not in the list is no error: the list is written again and changed is still
// emitted.
bool AppSettings::forgetTrustedDevice(const QString& id)
{
    Json list = Json::array();
    for (const TrustedDevice& d : trustedDevices())
        if (d.id != id)
            list.push_back(trustedRecord(d));
    return set(kTrustedDevices, toQString(list.dump()));
}

QString AppSettings::pairingKey(const QString& hostId) const
{
    for (const Json& r : readJsonList(*m_store, kPairingKeys))
        if (r.is_object() && str(r, "hostId") == hostId)
            return str(r, "key");
    return {};
}

QString AppSettings::pinnedFingerprint(const QString& hostId) const
{
    for (const Json& r : readJsonList(*m_store, kPairingKeys))
        if (r.is_object() && str(r, "hostId") == hostId)
            return str(r, "cert");
    return {};
}

bool AppSettings::setPairingKey(const QString& hostId, const QString& keyHex, const QString& hostFingerprint)
{
    Json list = Json::array();
    // Other hosts' records are copied whole, including a "code" note they carry. This host's old
    // record is left out, so its new one starts without the note, and an empty key leaves it with
    // no record.
    for (const Json& r : readJsonList(*m_store, kPairingKeys))
        if (r.is_object() && str(r, "hostId") != hostId)
            list.push_back(r);
    if (!keyHex.isEmpty()) {
        Json r{{"hostId", toStd(hostId)}, {"key", toStd(keyHex)}};
        if (!hostFingerprint.isEmpty())
            r["cert"] = toStd(hostFingerprint);
        list.push_back(r);
    }
    return set(kPairingKeys, toQString(list.dump()));
}

bool AppSettings::hostSpeaksCode(const QString& hostId) const
{
    for (const Json& r : readJsonList(*m_store, kPairingKeys))
        if (r.is_object() && str(r, "hostId") == hostId) {
            const auto noted = r.find("code");
            // The note counts only beside a pinned certificate and only as a JSON true; the text
            // "true" or the number 1 reads as not noted.
            return !str(r, "cert").isEmpty() && noted != r.end() && noted->is_boolean() && noted->get<bool>();
        }
    return false;
}

bool AppSettings::setHostSpeaksCode(const QString& hostId)
{
    Json list = Json::array();
    bool noted = false;
    // Each record is taken by value so that it can be altered before it goes into the new list.
    // The others pass through unchanged.
    for (Json r : readJsonList(*m_store, kPairingKeys)) {
        if (r.is_object() && str(r, "hostId") == hostId && !str(r, "cert").isEmpty()) {
            r["code"] = true;
            noted = true;
        }
        list.push_back(r);
    }
    // Without a matching record that has a certificate, set is not called, so nothing is written
    // or notified.
    return noted && set(kPairingKeys, toQString(list.dump()));
}

QList<RememberedDevice> AppSettings::rememberedDevices() const
{
    return RememberedDevice::parseList(m_store->value(kRememberedDevices).toString().toUtf8())
        .value_or(QList<RememberedDevice>());
}

std::optional<RememberedDevice> AppSettings::rememberedDevice(const QString& id) const
{
    for (const RememberedDevice& d : rememberedDevices())
        if (d.id == id)
            return d;
    return std::nullopt;
}

bool AppSettings::writeRemembered(const QList<RememberedDevice>& devices)
{
    return set(kRememberedDevices, QString::fromUtf8(RememberedDevice::writeList(devices)));
}

bool AppSettings::rememberDevice(const RememberedDevice& device)
{
    QList<RememberedDevice> devices = rememberedDevices();
    const auto same = std::find_if(devices.begin(), devices.end(),
                                   [&](const RememberedDevice& d) { return d.id == device.id; });
    if (same != devices.end()) {
        *same = device;
        return writeRemembered(devices);
    }
    // Reached only for a new id, as a known one was replaced in place above. One entry is removed
    // before the append, so a full list keeps its size.
    if (devices.size() >= RememberedDevice::maxDevices) {
        // A device never seen counts as seen longest ago.
        auto seen = [](const RememberedDevice& d) {
            return d.lastSeen.isValid() ? d.lastSeen.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min();
        };
        // With last seen times 500, none and 200, the device without a time goes first. Among
        // equals min_element picks the earliest in the list, the one added first.
        const auto oldest = std::min_element(
            devices.begin(), devices.end(),
            [&](const RememberedDevice& a, const RememberedDevice& b) { return seen(a) < seen(b); });
        devices.erase(oldest);
    }
    devices.append(device);
    return writeRemembered(devices);
}

bool AppSettings::forgetRememberedDevice(const QString& id)
{
    QList<RememberedDevice> devices = rememberedDevices();
    // Removes each entry with this id; when there is none, the same list is written again and
    // notified.
    devices.removeIf([&](const RememberedDevice& d) { return d.id == id; });
    return writeRemembered(devices);
}

} // namespace tavro
