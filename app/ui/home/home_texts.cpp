#include "ui/home/home_texts.h"

#include "core/device_address.h"
#include "discovery/peer.h"
#include "ui/shared/theme_colors.h"

#include <QCoreApplication>
#include <QLocale>
#include <cmath>

namespace tavro::HomeTexts {

namespace {
// The translation context of these texts.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(HomeTexts)
};
} // namespace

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
        return {Text::tr("Camera shared with %1").arg(s.cameraViewerName), red, pulse};
    if (!s.controllerName.isEmpty())
        return {Text::tr("Controlled by %1").arg(s.controllerName), amber, pulse};
    if (s.listening)
        return {Text::tr("Hosting · ready"), green, pulse};
    if (s.hostEnabled)
        return {Text::tr("Host offline"), red, pulse};
    return {Text::tr("Hosting off"), muted, pulse};
}

QColor latencyColor(std::optional<int> ms)
{
    if (!ms)
        return muted;
    // Both limits belong to the slower colour: 29 is green, 30 and 89 are amber, 90 is red.
    if (*ms < 30)
        return green;
    if (*ms < 90)
        return amber;
    return red;
}

QString latencyText(std::optional<int> ms)
{
    return ms ? Text::tr("%1 ms").arg(*ms) : Text::tr("— ms");
}

QString scanTitle(bool hasPeers)
{
    return hasPeers ? Text::tr("Tap a device to take control") : Text::tr("Scanning your Wi-Fi…");
}

QString devicesHeading(int discovered, int cards)
{
    if (cards > 0 && discovered <= 0)
        return Text::tr("Remembered devices");
    if (cards > discovered)
        return Text::tr("On this network and remembered");
    return Text::tr("Devices on this network");
}

QString scanSubtitle(const QString& deviceName, const QStringList& localIps)
{
    const QString address = localIps.isEmpty() ? Text::tr("no network") : localIps.constFirst();
    return QStringLiteral("%1 · %2").arg(deviceName, address);
}

QString radarLabel(int n)
{
    if (n <= 0)
        return Text::tr("Scanning your Wi-Fi for devices");
    if (n == 1)
        return Text::tr("Scanning. 1 device found");
    return Text::tr("Scanning. %n devices found", nullptr, n);
}

QString cameraBannerText(const QString& name)
{
    return Text::tr("%1 is viewing this device's camera").arg(name);
}

QString controlPanelTitle(const QString& name)
{
    return Text::tr("%1 is controlling this device").arg(name);
}

QString controlPanelHint(const QString& name)
{
    return Text::tr("Drop files here to send them to %1").arg(name);
}

QString peerSubtitle(const Peer& peer)
{
    return QStringLiteral("%1 · %2").arg(Os::label(peer.os), peer.address);
}

QString cardAccessibleLabel(const Peer& peer)
{
    //: %1 is the device name, %2 its operating system, %3 its address
    return Text::tr("Connect to %1, %2, %3").arg(peer.name, Os::label(peer.os), peer.address);
}

QString sendTooltip(const QString& name)
{
    return Text::tr("Send files to %1").arg(name);
}

QString dropCoverText(const QString& name)
{
    return Text::tr("Drop to send to %1").arg(name);
}

QString sendFailedText(const QString& name, const QString& error)
{
    //: %1 is the device name, %2 the reason
    return Text::tr("Could not send to %1: %2").arg(name, error);
}

QString addressText(const QString& host, int port)
{
    // The usual session port, or one that is not positive, adds nothing for the reader and is left
    // out.
    if (port <= 0 || port == Wire::sessionPort)
        return host;
    return DeviceAddress{host, quint16(port)}.display();
}

QString lastSeenText(const QDateTime& seen, const QDateTime& now)
{
    if (!seen.isValid())
        return Text::tr("Not seen yet");
    // English texts take English month names, whatever the system's language.
    const QLocale c = QLocale::c();
    const QString time = c.toString(seen.time(), QStringLiteral("HH:mm"));
    const qint64 days = seen.date().daysTo(now.date());
    if (days <= 0)
        return Text::tr("Last seen %1").arg(time);
    if (days == 1)
        return Text::tr("Last seen yesterday %1").arg(time);
    const QString format =
        seen.date().year() == now.date().year() ? QStringLiteral("d MMM") : QStringLiteral("d MMM yyyy");
    return Text::tr("Last seen %1").arg(c.toString(seen.date(), format));
}

Pill rememberedPill(const QString& name, bool online, bool waking, const QString& lastSeen)
{
    if (online)
        return {Text::tr("Online"), green, false};
    if (waking)
        return {Text::tr("Waking %1…").arg(name), amber, true};
    return {lastSeen, muted, false};
}

QString wakeFailedText(const QString& name, const QString& error)
{
    //: %1 is the device name, %2 the reason
    return Text::tr("Could not wake %1: %2").arg(name, error);
}

QString wakeTooltip(const QString& name)
{
    return Text::tr("Wake %1").arg(name);
}

QString wokeText(const QString& name)
{
    return Text::tr("%1 is awake").arg(name);
}

QString wakeUnansweredReason()
{
    return Text::tr("it did not answer after the wake-up packet. Wake-on-LAN may be off in its firmware "
                    "or network settings, or it is not plugged in.");
}

QString noWakeReason(const QString& name, bool hasHardwareAddress, bool hasWakeTarget)
{
    if (!hasHardwareAddress)
        return Text::tr("No Wake yet: %1's hardware address is not known. Connect to it once while it is "
                        "awake, with \"Always allow\".")
            .arg(name);
    if (!hasWakeTarget)
        return Text::tr("No Wake: %1 was last seen on a network this device is not on.").arg(name);
    return {};
}

QString forgetTooltip(const QString& name)
{
    return Text::tr("Forget %1").arg(name);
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
    // At least one column is returned even without space, because cardWidth divides by this
    // number.
    if (available <= 0)
        return 1;
    // Rounding up gives enough columns to fill the row with cards at or near their largest width.
    // If that were 300 with a spacing of 10, 620 would give 2 columns and 621 would give 3.
    return std::max(1, int(std::ceil(available / double(cardMaxWidth + cardSpacing))));
}

double cardWidth(double available)
{
    const int n = gridColumns(available);
    // The gaps are taken off before dividing. With the same sample sizes, 620 gives (620 − 10) / 2
    // = 305, which the upper bound cuts to 300. The lower bound turns a negative space into zero.
    return std::clamp((available - (n - 1) * cardSpacing) / n, 0.0, double(cardMaxWidth));
}

int radarSize(bool wide, bool hasPeers)
{
    // A wide layout keeps one size; otherwise the radar shrinks once there are peers to list.
    if (wide)
        return 220;
    return hasPeers ? 132 : 190;
}

} // namespace tavro::HomeTexts
