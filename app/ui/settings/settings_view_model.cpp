/*
 * Presents the stored settings and the last diagnostics as texts, indexes and rows for the
 * settings page, and carries the user's changes back. The getters read the settings on each call,
 * so a switch shows what is stored, not what was pressed. Host, camera and keep-awake changes are
 * stored first and then passed to their hook; for auto-start and lid-closed the hook's answer
 * decides what is stored. Hooks may be unset, so each is checked before use, and the asynchronous
 * ones report back through callbacks bound to this object's lifetime.
 */
#include "ui/settings/settings_view_model.h"

#include "core/app_settings.h"
#include "core/device_identity.h"
#include "core/quality_preset.h"
#include "core/wire_constants.h"
#include "ui/shared/theme_colors.h"

#include <iterator>

namespace tavro {

namespace {
// Colours are passed as QRgb and converted with fromRgba, which keeps the alpha that the plain
// QColor constructor would drop.
QVariantMap row(const QString& label, const QString& value, QRgb color = ThemeColors::text)
{
    return {{QStringLiteral("label"), label},
            {QStringLiteral("value"), value},
            {QStringLiteral("color"), QColor::fromRgba(color)}};
}
} // namespace

SettingsViewModel::SettingsViewModel(AppSettings& settings, UiHooks hooks, QObject* parent)
    : QObject(parent), m_settings(settings), m_hooks(std::move(hooks)), m_web(settings)
{
    connect(&m_settings, &AppSettings::changed, this, &SettingsViewModel::changed);
    // The program asked for the stored lock at start; asking again learns whether logind gave it (a lock
    // already held answers at once), so that the switch never shows on over a refused lock.
    if (m_settings.keepAwake())
        setKeepAwake(true);
}

// Equal diagnostics are dropped, so repeated reports do not make the page read everything again.
// The web part gets its addresses before the signal, so whoever reacts to it finds both up to
// date.
void SettingsViewModel::setDiagnostics(const Diagnostics& d)
{
    if (d == m_diag)
        return;
    m_diag = d;
    m_web.setAddresses(d.localIps);
    Q_EMIT changed();
}

bool SettingsViewModel::hostEnabled() const
{
    return m_settings.hostEnabled();
}

QString SettingsViewModel::hostingSubtitle() const
{
    if (!m_diag.serverError.isEmpty())
        return m_diag.serverError;
    return tr("Listening on TCP %1 when on").arg(Wire::sessionPort);
}

bool SettingsViewModel::shareClipboard() const
{
    return m_settings.shareClipboard();
}

void SettingsViewModel::setShareClipboard(bool on)
{
    // The result is not looked at: the signal below makes the switch read the stored value again
    // in either case.
    m_settings.setShareClipboard(on);
    Q_EMIT changed();
}

bool SettingsViewModel::shareSound() const
{
    return m_settings.shareSound();
}

void SettingsViewModel::setShareSound(bool on)
{
    m_settings.setShareSound(on);
    Q_EMIT changed();
}

bool SettingsViewModel::allowCamera() const
{
    return m_settings.allowCamera();
}

bool SettingsViewModel::autoStart() const
{
    return m_settings.autoStart();
}

bool SettingsViewModel::keepAwake() const
{
    return m_settings.keepAwake();
}

bool SettingsViewModel::lidClosedAwake() const
{
    return m_settings.lidClosedAwake();
}

QStringList SettingsViewModel::qualityLabels() const
{
    QStringList out;
    for (const QualityPreset p : Quality::all)
        out << Quality::label(p);
    return out;
}

// The position in Quality::all, the order qualityLabels() uses too; a stored preset that is not in
// the list shows as the first one.
int SettingsViewModel::qualityIndex() const
{
    const QualityPreset stored = m_settings.quality();
    for (int i = 0; i < int(std::size(Quality::all)); ++i)
        if (Quality::all[i] == stored)
            return i;
    return 0;
}

QVariantList SettingsViewModel::diagnostics() const
{
    const Diagnostics& d = m_diag;
    QVariantList rows{
        row(tr("Local IPv4"),
            d.localIps.isEmpty() ? tr("none (not on Wi-Fi?)") : d.localIps.join(QStringLiteral(", "))),
        row(tr("Session server"), d.listening ? tr("listening :%1").arg(d.port) : QStringLiteral("stopped")),
        row(tr("mDNS browse"), d.browseOk ? tr("OK") : QStringLiteral("unavailable"),
            d.browseOk ? ThemeColors::success : ThemeColors::warning),
        row(tr("mDNS advertise"),
            d.advertising ? QStringLiteral("_kelvanetavro._tcp") : QStringLiteral("off")),
        row(QStringLiteral("UDP :%1").arg(Wire::discoveryPort),
            d.udpOk ? tr("OK") : QStringLiteral("unavailable"),
            d.udpOk ? ThemeColors::success : ThemeColors::warning),
        row(tr("Devices found"), QString::number(d.peerCount)),
        row(tr("Screen and input"), d.hostBackend == QLatin1String("wayland") ? tr("Wayland (desktop portal)")
                                    : d.hostBackend == QLatin1String("x11")   ? QStringLiteral("X11")
                                                                            : QStringLiteral("unavailable")),
        row(tr("Device ID"), m_settings.deviceId()),
    };
    // Added only when there is an error, so the list has eight or nine rows.
    if (!d.lastError.isEmpty())
        rows.append(row(tr("Last error"), d.lastError, ThemeColors::warning));
    return rows;
}

QVariantList SettingsViewModel::trustedDevices() const
{
    QVariantList out;
    for (const TrustedDevice& t : m_settings.trustedDevices())
        out.append(QVariantMap{
            {QStringLiteral("id"), t.id},
            {QStringLiteral("name"), t.name},
            {QStringLiteral("fingerprint"),
             t.fingerprint.isEmpty() ? tr("No certificate") : DeviceIdentity::shortForm(t.fingerprint)}});
    return out;
}

void SettingsViewModel::setHostEnabled(bool on)
{
    if (!m_settings.setHostEnabled(on)) {
        Q_EMIT changed(); // the switch goes back to the stored value
        return;
    }
    // Nothing here waits for the hook to finish or uses its outcome, hence the empty callback.
    if (m_hooks.applyHostSettings)
        QCoro::connect(m_hooks.applyHostSettings(), this, [] {});
}

void SettingsViewModel::setAllowCamera(bool on)
{
    // The hook below runs only after the setting is stored, so the camera is already disallowed
    // when the running share is stopped.
    if (!m_settings.setAllowCamera(on)) {
        Q_EMIT changed();
        return;
    }
    // Switched off: a viewer watching the camera now is sent away at once.
    if (!on && m_hooks.stopCameraSharing)
        QCoro::connect(m_hooks.stopCameraSharing(), this, [] {});
}

void SettingsViewModel::setAutoStart(bool on)
{
    // Without a hook nothing can be registered, so the setting is forced to off whatever was
    // asked.
    if (!m_hooks.setAutoStart) {
        m_settings.setAutoStart(false);
        Q_EMIT changed();
        return;
    }
    QCoro::connect(m_hooks.setAutoStart(on), this, [this, on](bool registered) {
        // On is stored only when the registration succeeded: asking for on and getting false
        // stores off. Asking for off stores off whatever the answer.
        m_settings.setAutoStart(on && registered);
        Q_EMIT changed();
    });
}

// Stores the wish first and takes it back when the lock is refused. The constructor calls this as
// well, with on, to check a stored wish against the system.
void SettingsViewModel::setKeepAwake(bool on)
{
    if (!m_settings.setKeepAwake(on)) {
        Q_EMIT changed();
        return;
    }
    if (!m_hooks.setKeepAwake)
        return;
    QCoro::connect(m_hooks.setKeepAwake(on), this, [this, on](const Result<>& applied) {
        m_keepAwakeRefusal =
            applied ? QString() : tr("Sleep is not prevented: %1").arg(applied.error().text());
        // Writes to the settings directly: going through this class's own setter would run the
        // hook again, and its success would wipe the refusal text just set. After a switch-off the
        // stored value is already false, so only a refused switch-on is taken back.
        if (!applied && on)
            m_settings.setKeepAwake(false);
        Q_EMIT changed();
    });
}

void SettingsViewModel::setLidClosedAwake(bool on)
{
    if (!m_hooks.setLidClosedAwake) {
        Q_EMIT changed();
        return;
    }
    // Stored only when the system took it; a cancelled password prompt leaves the switch where it was, and
    // the subtitle says why.
    QCoro::connect(m_hooks.setLidClosedAwake(on), this, [this, on](const Result<>& applied) {
        m_lidClosedRefusal = applied ? QString() : tr("Not kept awake: %1").arg(applied.error().text());
        if (applied)
            m_settings.setLidClosedAwake(on);
        // Sent even when nothing was stored, since the refusal text may have changed and the
        // switch has to return to the stored value.
        Q_EMIT changed();
    });
}

void SettingsViewModel::setQualityIndex(int index)
{
    // An index out of range is ignored; a combo box without a selection reports -1, for example.
    if (index < 0 || index >= int(std::size(Quality::all)))
        return;
    m_settings.setQuality(Quality::all[index]);
}

QString SettingsViewModel::qualityNote() const
{
    return tr("Auto follows the Wi-Fi: when it gets slow, H.264 pictures are sent coarser and JPEG "
              "pictures at a lower quality; both sharpen again when it recovers. Fluid (60 fps) is "
              "chosen in the viewer, on hosts that send H.264.");
}

QStringList SettingsViewModel::closeAnswerLabels() const
{
    return {tr("Ask"), tr("Keep hosting"), tr("Quit")};
}

// Three states in one optional: no answer stored is 0 (ask), true is 1 (keep hosting), false is 2
// (quit). The order must match closeAnswerLabels() and setCloseAnswerIndex().
int SettingsViewModel::closeAnswerIndex() const
{
    const std::optional<bool> keep = m_settings.closeKeepsHosting();
    return !keep ? 0 : *keep ? 1 : 2;
}

QString SettingsViewModel::closeAnswerSubtitle() const
{
    return tr("Keep hosting hides the window: start KELVANE TAVRO again to bring it back. Ctrl+Q "
              "always quits.");
}

void SettingsViewModel::setCloseAnswerIndex(int index)
{
    if (index < 0 || index > 2)
        return;
    // The reverse of closeAnswerIndex(): 0 clears the answer, 1 stores true, 2 stores false. The
    // explicit optional gives both branches a common type, which nullopt and a plain bool do not
    // have.
    m_settings.setCloseKeepsHosting(index == 0 ? std::nullopt : std::optional<bool>(index == 1));
}

// The two hooks are independent, and either may be unset. The capabilities are read
// asynchronously, so they may still be the old ones when this returns.
void SettingsViewModel::rerunChecks()
{
    if (m_hooks.rescan)
        m_hooks.rescan();
    if (m_hooks.refreshCaps)
        QCoro::connect(m_hooks.refreshCaps(), this, [] {});
}

void SettingsViewModel::forgetTrusted(const QString& id)
{
    m_settings.forgetTrustedDevice(id);
}

} // namespace tavro
