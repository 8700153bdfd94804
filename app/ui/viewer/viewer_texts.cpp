/*
 * Turns the session's state, the link's facts and the host's answers into the translated sentences
 * and menu rows that the viewer page shows. Each function builds its result from its arguments
 * alone and keeps nothing between calls, so the caller asks again whenever an input changes. An
 * empty string, overlay or list means there is nothing to show. Text exists only to give the tr
 * calls one translation context.
 */
#include "ui/viewer/viewer_texts.h"

#include "core/messages.h"

#include <QCoreApplication>

namespace tavro::ViewerTexts {

namespace {
// The translation context of these texts.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(ViewerTexts)
};
} // namespace

Overlay overlay(SessionState state, bool canCapture, bool waitingForApproval, const QString& name,
                const QString& reason, LinkLoss loss)
{
    // Approval is a flag beside the state, so it is tested before the switch. It counts only while
    // a link is being made: a flag still set in Streaming, Failed or Closed does not hide that
    // state's own text.
    if (waitingForApproval && (state == SessionState::Connecting || state == SessionState::Reconnecting))
        return {Text::tr("Waiting for approval…"), Text::tr("Allow this device on %1 to continue").arg(name)};
    switch (state) {
    case SessionState::Connecting:
        return {Text::tr("Connecting to %1…").arg(name), Text::tr("Opening a session on your Wi-Fi")};
    case SessionState::Streaming:
        // While streaming, a reported failure outranks canCapture: with a reason set, the overlay
        // shows it even if the host is able to capture.
        if (!reason.isEmpty())
            return {Text::tr("Screen sharing failed on %1").arg(name), reason};
        if (canCapture)
            return {Text::tr("Waiting for first frame…"), Text::tr("The host is starting screen capture")};
        // Reached with no reason and no permission to capture, so the text sends the user to the
        // host instead of asking them to wait.
        return {Text::tr("Screen capture not allowed on host"),
                Text::tr("Finish one-time setup on %1").arg(name)};
    case SessionState::Reconnecting:
        if (loss == LinkLoss::HostClosed)
            return {Text::tr("Reconnecting…"),
                    Text::tr("%1 closed the connection, retrying automatically").arg(name)};
        if (loss == LinkLoss::Silent)
            return {Text::tr("Reconnecting…"),
                    Text::tr("%1 stopped answering: a network problem, retrying automatically").arg(name)};
        // The fallback for every other loss, including the default LinkLoss::Unknown.
        return {Text::tr("Reconnecting…"), Text::tr("Wi-Fi blip detected, retrying automatically")};
    case SessionState::Failed:
        return {Text::tr("Couldn't connect"), reason.isEmpty() ? Text::tr("Connection failed") : reason};
    case SessionState::Closed:
        return {Text::tr("Disconnected"), QString()};
    }
    // Only a state value without a case above gets here; it yields an empty title and subtitle.
    return {};
}

QString security(bool linkUp, bool encrypted)
{
    // Before the link is up, `encrypted` is ignored, so the page does not say "Not encrypted"
    // about a link that does not exist yet.
    if (!linkUp)
        return {};
    return encrypted ? Text::tr("Encrypted") : Text::tr("Not encrypted");
}

QString verification(const QString& code, const QString& name)
{
    // The halves are cut at a fixed place, so only a code of exactly six characters is shown:
    // "123456" becomes "123" and "456". Only the length is checked, not that they are digits.
    if (code.size() != 6)
        return {};
    //: %1 and %2 are the two halves of the six-digit code, %3 the host's name
    return Text::tr("Verification code %1 %2 · %3 shows the same").arg(code.left(3), code.mid(3), name);
}

QString grabNotice(int count, const QString& name, const QString& reason, bool toDesktop)
{
    // The terminal reason matters only when no file came; with a positive count the copying notice
    // below wins, whatever `reason` says.
    if (count == 0 && reason == QLatin1String(Messages::grabReasonTerminal))
        return Text::tr("A terminal is active on %1, where the copy shortcut would stop the running "
                        "program, so nothing was copied. Click the file in a file manager there, then "
                        "press Get file.")
            .arg(name);
    // One file has its own sentence; from two on, %n takes the count and lets a translation choose
    // its plural form. A count of zero without the terminal reason falls through to the last text.
    if (count > 0) {
        const QString folder = toDesktop ? Text::tr("your Desktop") : Text::tr("Downloads / KELVANE TAVRO");
        //: %1 is the folder the file goes to
        if (count == 1)
            return Text::tr("Copying 1 file to %1…").arg(folder);
        //: %1 is the folder the files go to
        return Text::tr("Copying %n files to %1…", nullptr, count).arg(folder);
    }
    return Text::tr("No file selected on %1. Click a file there once, then press Get file.").arg(name);
}

QString keyboardReleased(const QString& name)
{
    return Text::tr("Keys stay on this device now. Click the screen to control %1 again.").arg(name);
}

QVariantList monitorEntries(const QList<MonitorInfo>& monitors, const std::optional<QString>& shown)
{
    QVariantList out;
    // With a single monitor, its row and "All monitors" would show the same thing, so the list
    // stays empty.
    if (monitors.size() < 2)
        return out;
    for (const MonitorInfo& m : monitors) {
        QString detail = QStringLiteral("%1 × %2").arg(m.rect.width()).arg(m.rect.height());
        if (m.primary)
            detail += Text::tr(", primary");
        // An empty `shown` equals no name, so no monitor row is current while all are shown. A
        // primary monitor of 1920 by 1080 gets the detail "1920 × 1080, primary".
        out << QVariantMap{{QStringLiteral("name"), m.name},
                           {QStringLiteral("label"), m.name},
                           {QStringLiteral("detail"), detail},
                           {QStringLiteral("current"), shown == m.name}};
    }
    // This row is current exactly when `shown` is empty. If `shown` names a monitor that is not in
    // the list, no row at all is current.
    out << QVariantMap{{QStringLiteral("name"), QStringLiteral("*")},
                       {QStringLiteral("label"), Text::tr("All monitors")},
                       {QStringLiteral("detail"), QString()},
                       {QStringLiteral("current"), !shown.has_value()}};
    return out;
}

QString clipboardTooLargeNotice(const QString& name)
{
    if (name.isEmpty())
        return Text::tr("The clipboard holds more than 8 MB: it was not shared");
    return Text::tr("%1's clipboard holds more than 8 MB: it was not shared").arg(name);
}

QString hostClipboardNotice(const QString& name, bool on)
{
    return on ? Text::tr("%1 shares its clipboard again").arg(name)
              : Text::tr("%1 turned clipboard sharing off").arg(name);
}

QString monitorLostNotice(const QString& lost, const QString& shown)
{
    if (shown.isEmpty())
        return Text::tr("%1 was disconnected").arg(lost);
    //: %1 is the monitor that went away, %2 the monitor shown instead
    return Text::tr("%1 was disconnected: showing %2").arg(lost, shown);
}

QString dropTitle(const QString& name)
{
    return Text::tr("Drop to send to %1").arg(name);
}

QString dropDetail()
{
    return Text::tr("Saved in Downloads / KELVANE TAVRO");
}

} // namespace tavro::ViewerTexts
