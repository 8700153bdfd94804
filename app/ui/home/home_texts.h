#pragma once

#include <QColor>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

namespace tavro {

struct Peer;

// What the home page shows, as plain functions of the services' state: the hosting pill, the scan panel's
// texts, latency looks, the texts of a device card and the page's size choices. No state; any thread.
namespace HomeTexts {

// The state the hosting pill is chosen from. Names are those the viewers gave (or their addresses); empty
// when there is no such session.
struct HostingState {
    bool listening = false;
    bool hostEnabled = false;
    QString controllerName;
    QString cameraViewerName;
};

struct Pill {
    QString text;
    QColor color;
    bool pulse = false;
    bool operator==(const Pill&) const = default;
};

// The first matching of: camera session, controlling session, listening, switched on but not listening,
// off. Pulses whenever the server listens.
Pill hostingPill(const HostingState& state);

// Muted when unknown, green below 30 ms, amber below 90 ms, red from 90 ms.
QColor latencyColor(std::optional<int> latencyMs);
// "{n} ms", or "— ms" when unknown.
QString latencyText(std::optional<int> latencyMs);

// "Tap a device to take control" with devices, else "Scanning your Wi-Fi…".
QString scanTitle(bool hasPeers);
// The heading over the device cards: what they are. `discovered` of the `cards` are seen on the network now,
// the rest are remembered devices it does not see.
QString devicesHeading(int discovered, int cards);
// "{deviceName} · {first local address}", or "{deviceName} · no network".
QString scanSubtitle(const QString& deviceName, const QStringList& localIps);
// "Scanning. {n} device(s) found", or "Scanning your Wi-Fi for devices" for none.
QString radarLabel(int peerCount);

QString cameraBannerText(const QString& viewerName);
QString controlPanelTitle(const QString& viewerName);
QString controlPanelHint(const QString& viewerName);

// "{os label} · {address}".
QString peerSubtitle(const Peer& peer);
// "Connect to {name}, {os label}, {address}".
QString cardAccessibleLabel(const Peer& peer);
QString sendTooltip(const QString& name);
QString dropCoverText(const QString& name);
// "Could not send to {name}: {error}".
QString sendFailedText(const QString& name, const QString& error);

// Where a remembered device is reached: its host alone on the session port, else "host:port" ("[v6]:port").
QString addressText(const QString& host, int port);
// "Last seen {time}": the time alone today ("14:05"), "yesterday 14:05", else the day ("12 Dec", with the
// year when it is not this one). "Not seen yet" when `seen` is invalid.
QString lastSeenText(const QDateTime& seen, const QDateTime& now);
// The pill of a remembered device that discovery does not see: "Online" (green), "Waking {name}…" (amber,
// pulsing) or its last-seen text (muted).
Pill rememberedPill(const QString& name, bool online, bool waking, const QString& lastSeen);
// "Could not wake {name}: {error}".
QString wakeFailedText(const QString& name, const QString& error);
QString wakeTooltip(const QString& name);
// "{name} is awake": it answered after the wake-up packet.
QString wokeText(const QString& name);
// Why a device that got the wake-up packet did not answer within the wake window.
QString wakeUnansweredReason();
// Why a remembered card offers no Wake while the device is offline (empty when it does, or need not).
QString noWakeReason(const QString& name, bool hasHardwareAddress, bool hasWakeTarget);
QString forgetTooltip(const QString& name);

// Window widths: cards are compact below 600; the page is wide from 760.
constexpr int cardWideFrom = 600;
bool compactCards(double windowWidth);
// Card height: 132 from 600 wide, 142 below.
int cardHeight(double windowWidth);
constexpr int cardMaxWidth = 380;
constexpr int cardSpacing = 14;
// Columns of the device grid in `available` pixels: one per started 394 (a card of 380 and its gap), at
// least one, so that cards fill the row instead of leaving a gap nearly as wide as a card.
int gridColumns(double available);
// The width of each card in that grid: the row shared by the columns, but never more than 380.
double cardWidth(double available);
// Radar side: 220 on wide pages; otherwise 132 with devices and 190 without.
int radarSize(bool wide, bool hasPeers);

} // namespace HomeTexts

} // namespace tavro
