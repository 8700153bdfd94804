#include "ui/home/home_texts.h"

#include "core/device_address.h"
#include "discovery/peer.h"
#include "ui/shared/theme_colors.h"

#include <QLocale>
#include <cmath>

namespace tavro::HomeTexts {

namespace {
const QColor muted = QColor::fromRgba(ThemeColors::mutedText);
const QColor green = QColor::fromRgba(ThemeColors::success);
const QColor amber = QColor::fromRgba(ThemeColors::warning);
const QColor red = QColor::fromRgba(ThemeColors::error);
} // namespace

Pill hostingPill(const HostingState& s)
{
    const bool pulse = s.listening;
    if (!s.cameraViewerName.isEmpty())
        return {QStringLiteral("Camera shared with %1").arg(s.cameraViewerName), red, pulse};
    if (!s.controllerName.isEmpty())
        return {QStringLiteral("Controlled by %1").arg(s.controllerName), amber, pulse};
    if (s.listening)
        return {QStringLiteral("Hosting · ready"), green, pulse};
    if (s.hostEnabled)
        return {QStringLiteral("Host offline"), red, pulse};
    return {QStringLiteral("Hosting off"), muted, pulse};
}

QColor latencyColor(std::optional<int> ms)
{
    if (!ms)
        return muted;
    if (*ms < 30)
        return green;
    if (*ms < 90)
        return amber;
    return red;
}

QString latencyText(std::optional<int> ms)
{
    return ms ? QStringLiteral("%1 ms").arg(*ms) : QStringLiteral("— ms");
}

QString scanTitle(bool hasPeers)
{
    return hasPeers ? QStringLiteral("Tap a device to take control") : QStringLiteral("Scanning your Wi-Fi…");
}

QString devicesHeading(int discovered, int cards)
{
    if (cards > 0 && discovered <= 0)
        return QStringLiteral("Remembered devices");
    if (cards > discovered)
        return QStringLiteral("On this network and remembered");
    return QStringLiteral("Devices on this network");
}

QString scanSubtitle(const QString& deviceName, const QStringList& localIps)
{
    const QString address = localIps.isEmpty() ? QStringLiteral("no network") : localIps.constFirst();
    return QStringLiteral("%1 · %2").arg(deviceName, address);
}

QString radarLabel(int n)
{
    if (n <= 0)
        return QStringLiteral("Scanning your Wi-Fi for devices");
    return QStringLiteral("Scanning. %1 device%2 found").arg(n).arg(n == 1 ? QString() : QStringLiteral("s"));
}

QString cameraBannerText(const QString& name)
{
    return QStringLiteral("%1 is viewing this device's camera").arg(name);
}

QString controlPanelTitle(const QString& name)
{
    return QStringLiteral("%1 is controlling this device").arg(name);
}

QString controlPanelHint(const QString& name)
{
    return QStringLiteral("Drop files here to send them to %1").arg(name);
}

QString peerSubtitle(const Peer& peer)
{
    return QStringLiteral("%1 · %2").arg(Os::label(peer.os), peer.address);
}

QString cardAccessibleLabel(const Peer& peer)
{
    return QStringLiteral("Connect to %1, %2, %3").arg(peer.name, Os::label(peer.os), peer.address);
}

QString sendTooltip(const QString& name)
{
    return QStringLiteral("Send files to %1").arg(name);
}

QString dropCoverText(const QString& name)
{
    return QStringLiteral("Drop to send to %1").arg(name);
}

QString sendFailedText(const QString& name, const QString& error)
{
    return QStringLiteral("Could not send to %1: %2").arg(name, error);
}

QString addressText(const QString& host, int port)
{
    if (port <= 0 || port == Wire::sessionPort)
        return host;
    return DeviceAddress{host, quint16(port)}.display();
}

QString lastSeenText(const QDateTime& seen, const QDateTime& now)
{
    if (!seen.isValid())
        return QStringLiteral("Not seen yet");
    // English texts take English month names, whatever the system's language.
    const QLocale c = QLocale::c();
    const QString time = c.toString(seen.time(), QStringLiteral("HH:mm"));
    const qint64 days = seen.date().daysTo(now.date());
    if (days <= 0)
        return QStringLiteral("Last seen %1").arg(time);
    if (days == 1)
        return QStringLiteral("Last seen yesterday %1").arg(time);
    const QString format =
        seen.date().year() == now.date().year() ? QStringLiteral("d MMM") : QStringLiteral("d MMM yyyy");
    return QStringLiteral("Last seen %1").arg(c.toString(seen.date(), format));
}

Pill rememberedPill(const QString& name, bool online, bool waking, const QString& lastSeen)
{
    if (online)
        return {QStringLiteral("Online"), green, false};
    if (waking)
        return {QStringLiteral("Waking %1…").arg(name), amber, true};
    return {lastSeen, muted, false};
}

QString wakeFailedText(const QString& name, const QString& error)
{
    return QStringLiteral("Could not wake %1: %2").arg(name, error);
}

QString wakeTooltip(const QString& name)
{
    return QStringLiteral("Wake %1").arg(name);
}

QString wokeText(const QString& name)
{
    return QStringLiteral("%1 is awake").arg(name);
}

QString wakeUnansweredReason()
{
    return QStringLiteral(
        "it did not answer after the wake-up packet. Wake-on-LAN may be off in its firmware "
        "or network settings, or it is not plugged in.");
}

QString noWakeReason(const QString& name, bool hasHardwareAddress, bool hasWakeTarget)
{
    if (!hasHardwareAddress)
        return QStringLiteral(
                   "No Wake yet: %1's hardware address is not known. Connect to it once while it is "
                   "awake, with \"Always allow\".")
            .arg(name);
    if (!hasWakeTarget)
        return QStringLiteral("No Wake: %1 was last seen on a network this device is not on.").arg(name);
    return {};
}

QString forgetTooltip(const QString& name)
{
    return QStringLiteral("Forget %1").arg(name);
}

bool compactCards(double windowWidth)
{
    return windowWidth < cardWideFrom;
}

int cardHeight(double windowWidth)
{
    return compactCards(windowWidth) ? 142 : 132;
}

int gridColumns(double available)
{
    if (available <= 0)
        return 1;
    return std::max(1, int(std::ceil(available / double(cardMaxWidth + cardSpacing))));
}

double cardWidth(double available)
{
    const int n = gridColumns(available);
    return std::clamp((available - (n - 1) * cardSpacing) / n, 0.0, double(cardMaxWidth));
}

int radarSize(bool wide, bool hasPeers)
{
    if (wide)
        return 220;
    return hasPeers ? 132 : 190;
}

} // namespace tavro::HomeTexts
