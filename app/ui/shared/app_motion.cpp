/*
 * Keeps one flag per desktop setting and joins them into a single answer. The reads at start-up
 * and the later change signals both end in `apply`, which unwraps the value, updates the flag that
 * belongs to its group and key, and emits only when the joined answer flips. An override from the
 * environment ends construction before the bus is touched, so the flags then stay false.
 */
#include "ui/shared/app_motion.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace tavro {

namespace {
const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString portalSettings = QStringLiteral("org.freedesktop.portal.Settings");

const QString gnomeGroup = QStringLiteral("org.gnome.desktop.interface");
const QString gnomeKey = QStringLiteral("enable-animations");
const QString appearanceGroup = QStringLiteral("org.freedesktop.appearance");
const QString appearanceKey = QStringLiteral("reduced-motion");
const QString kdeGroup = QStringLiteral("org.kde.kdeglobals.KDE");
const QString kdeKey = QStringLiteral("AnimationDurationFactor");

// The portal's Read wraps the value in one more variant than ReadOne and SettingChanged do.
QVariant unwrap(QVariant v)
{
    // A value from Read arrives with one wrapper left and takes one round; one from SettingChanged
    // takes none. The limit of three keeps deeper nesting from being followed on.
    for (int depth = 0; depth < 3 && v.metaType() == QMetaType::fromType<QDBusVariant>(); ++depth)
        v = v.value<QDBusVariant>().variant();
    return v;
}
} // namespace

AppMotion::AppMotion(QObject* parent) : QObject(parent)
{
    const QByteArray forced = qgetenv(overrideVariable);
    if (forced == "1")
        m_override = true;
    else if (forced == "0")
        m_override = false;
    // Tests whether an override is present, not what it says: "0" returns here too. Any text other
    // than "1" or "0" leaves it unset, and the desktop is asked.
    if (m_override)
        return;

    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    // Subscribed before the reads are sent, so a change made in between is not missed. The slot is
    // matched by its text at run time, so the types named here must stay in step with its
    // declaration.
    bus.connect(portalService, portalPath, portalSettings, QStringLiteral("SettingChanged"), this,
                SLOT(onPortalSettingChanged(QString, QString, QDBusVariant)));
    readPortal(gnomeGroup, gnomeKey);
    readPortal(appearanceGroup, appearanceKey);
    readPortal(kdeGroup, kdeKey);
}

bool AppMotion::reduced() const
{
    if (m_override)
        return *m_override;
    // One flag is enough: a desktop setting that allows motion does not cancel another that
    // reduces it.
    return m_gnomeAnimationsOff || m_appearanceReduced || m_kdeAnimationsOff;
}

void AppMotion::readPortal(const QString& group, const QString& key)
{
    QDBusMessage call =
        QDBusMessage::createMethodCall(portalService, portalPath, portalSettings, QStringLiteral("Read"));
    call << group << key;
    auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, group, key](QDBusPendingCallWatcher* w) {
                // Deleted later because this runs inside the watcher's own signal.
                w->deleteLater();
                const QDBusPendingReply<QDBusVariant> reply = *w;
                // A missing portal or key leaves the default: motion allowed.
                if (reply.isValid())
                    apply(group, key, reply.value().variant());
            });
}

void AppMotion::onPortalSettingChanged(const QString& group, const QString& key, const QDBusVariant& value)
{
    apply(group, key, value.variant());
}

void AppMotion::apply(const QString& group, const QString& key, const QVariant& raw)
{
    const QVariant value = unwrap(raw);
    const bool before = reduced();
    bool ok = false;
    // The type is checked first because toBool would also turn numbers and texts into an answer. A
    // value of another type changes nothing.
    if (group == gnomeGroup && key == gnomeKey && value.metaType() == QMetaType::fromType<bool>()) {
        m_gnomeAnimationsOff = !value.toBool();
    } else if (group == appearanceGroup && key == appearanceKey) {
        const uint preference = value.toUInt(&ok);
        if (!ok)
            return;
        m_appearanceReduced = preference == 1;
    } else if (group == kdeGroup && key == kdeKey) {
        // KDE hands the value over as text; anything unreadable leaves the setting as it was.
        const double factor = value.toDouble(&ok);
        if (!ok)
            return;
        // Only a factor of exactly zero counts: "0" reduces motion, while "0.5" merely shortens
        // the desktop's animations and clears the flag.
        m_kdeAnimationsOff = factor == 0.0;
    } else {
        return;
    }
    // If one flag was already set and a second one joins it, the answer stays true and nothing is
    // emitted.
    if (reduced() != before)
        Q_EMIT reducedChanged();
}

} // namespace tavro
