#pragma once

#include "core/monitor_info.h"
#include "core/shared_enums.h"

#include <QString>
#include <QVariantList>
#include <optional>

namespace tavro {

// What the viewer page writes for the session's state and for its notices.
namespace ViewerTexts {

struct Overlay {
    QString title;
    QString subtitle;
};

// The status overlay's title and subtitle. `name` is the peer's display name; `reason` the session's failure
// text (empty: none); `waitingForApproval` the host is asking its user whether to admit this viewer; `loss`
// what ended the last link, which the reconnecting texts say.
Overlay overlay(SessionState state, bool canCapture, bool waitingForApproval, const QString& name,
                const QString& reason, LinkLoss loss = LinkLoss::Unknown);

// What the viewer page says of the link: "Encrypted", "Not encrypted" (a peer that speaks only the plain
// protocol), or nothing before a link is up.
QString security(bool linkUp, bool encrypted);
// While the host asks its user: "Verification code 123 456 · {name} shows the same"; empty without a code.
QString verification(const QString& code, const QString& name);

// The notice for one answer to "Get file": `count` files are on their way, or none was selected.
// `reason` is what the host said when it sent none (Messages::grabReasonTerminal), else empty. `toDesktop`:
// this device has a desktop folder, where the files land; else they land where dropped files do.
QString grabNotice(int count, const QString& name, const QString& reason = {}, bool toDesktop = true);
// The notice once the keyboard is this device's again (escape chord).
QString keyboardReleased(const QString& name);

// The monitor menu: nothing for a host of fewer than two monitors; else one entry per monitor {name, label,
// detail: "{w} × {h}" and ", primary", current} in the host's order, then "All monitors" with the name "*".
// `shown` none: all monitors are shown.
QVariantList monitorEntries(const QList<MonitorInfo>& monitors, const std::optional<QString>& shown);
// The notice when clipboard content was too large to share: this device's (`name` empty) or the host's.
QString clipboardTooLargeNotice(const QString& name);
// The notice when the host's user turns clipboard sharing off or on again during the session.
QString hostClipboardNotice(const QString& name, bool on);
// The notice when the monitor shown went away on the host.
QString monitorLostNotice(const QString& lost, const QString& shown);

QString dropTitle(const QString& name);
QString dropDetail();

} // namespace ViewerTexts

} // namespace tavro
