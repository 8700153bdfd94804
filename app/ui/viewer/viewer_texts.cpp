#include "ui/viewer/viewer_texts.h"

#include "core/messages.h"

namespace tavro::ViewerTexts {

Overlay overlay(SessionState state, bool canCapture, bool waitingForApproval, const QString& name,
                const QString& reason, LinkLoss loss)
{
    if (waitingForApproval && (state == SessionState::Connecting || state == SessionState::Reconnecting))
        return {QStringLiteral("Waiting for approval…"),
                QStringLiteral("Allow this device on %1 to continue").arg(name)};
    switch (state) {
    case SessionState::Connecting:
        return {QStringLiteral("Connecting to %1…").arg(name),
                QStringLiteral("Opening a session on your Wi-Fi")};
    case SessionState::Streaming:
        if (!reason.isEmpty())
            return {QStringLiteral("Screen sharing failed on %1").arg(name), reason};
        if (canCapture)
            return {QStringLiteral("Waiting for first frame…"),
                    QStringLiteral("The host is starting screen capture")};
        return {QStringLiteral("Screen capture not allowed on host"),
                QStringLiteral("Finish one-time setup on %1").arg(name)};
    case SessionState::Reconnecting:
        if (loss == LinkLoss::HostClosed)
            return {QStringLiteral("Reconnecting…"),
                    QStringLiteral("%1 closed the connection, retrying automatically").arg(name)};
        if (loss == LinkLoss::Silent)
            return {
                QStringLiteral("Reconnecting…"),
                QStringLiteral("%1 stopped answering: a network problem, retrying automatically").arg(name)};
        return {QStringLiteral("Reconnecting…"),
                QStringLiteral("Wi-Fi blip detected, retrying automatically")};
    case SessionState::Failed:
        return {QStringLiteral("Couldn't connect"),
                reason.isEmpty() ? QStringLiteral("Connection failed") : reason};
    case SessionState::Closed:
        return {QStringLiteral("Disconnected"), QString()};
    }
    return {};
}

QString security(bool linkUp, bool encrypted)
{
    if (!linkUp)
        return {};
    return encrypted ? QStringLiteral("Encrypted") : QStringLiteral("Not encrypted");
}

QString verification(const QString& code, const QString& name)
{
    if (code.size() != 6)
        return {};
    return QStringLiteral("Verification code %1 %2 · %3 shows the same").arg(code.left(3), code.mid(3), name);
}

QString grabNotice(int count, const QString& name, const QString& reason, bool toDesktop)
{
    if (count == 0 && reason == QLatin1String(Messages::grabReasonTerminal))
        return QStringLiteral("A terminal is active on %1, where the copy shortcut would stop the running "
                              "program, so nothing was copied. Click the file in a file manager there, then "
                              "press Get file.")
            .arg(name);
    if (count > 0)
        return QStringLiteral("Copying %1 file%2 to %3…")
            .arg(count)
            .arg(count == 1 ? QString() : QStringLiteral("s"),
                 toDesktop ? QStringLiteral("your Desktop") : QStringLiteral("Downloads / KELVANE TAVRO"));
    return QStringLiteral("No file selected on %1. Click a file there once, then press Get file.").arg(name);
}

QString keyboardReleased(const QString& name)
{
    return QStringLiteral("Keys stay on this device now. Click the screen to control %1 again.").arg(name);
}

QVariantList monitorEntries(const QList<MonitorInfo>& monitors, const std::optional<QString>& shown)
{
    QVariantList out;
    if (monitors.size() < 2)
        return out;
    for (const MonitorInfo& m : monitors) {
        QString detail = QStringLiteral("%1 × %2").arg(m.rect.width()).arg(m.rect.height());
        if (m.primary)
            detail += QStringLiteral(", primary");
        out << QVariantMap{{QStringLiteral("name"), m.name},
                           {QStringLiteral("label"), m.name},
                           {QStringLiteral("detail"), detail},
                           {QStringLiteral("current"), shown == m.name}};
    }
    out << QVariantMap{{QStringLiteral("name"), QStringLiteral("*")},
                       {QStringLiteral("label"), QStringLiteral("All monitors")},
                       {QStringLiteral("detail"), QString()},
                       {QStringLiteral("current"), !shown.has_value()}};
    return out;
}

QString clipboardTooLargeNotice(const QString& name)
{
    if (name.isEmpty())
        return QStringLiteral("The clipboard holds more than 8 MB: it was not shared");
    return QStringLiteral("%1's clipboard holds more than 8 MB: it was not shared").arg(name);
}

QString hostClipboardNotice(const QString& name, bool on)
{
    return on ? QStringLiteral("%1 shares its clipboard again").arg(name)
              : QStringLiteral("%1 turned clipboard sharing off").arg(name);
}

QString monitorLostNotice(const QString& lost, const QString& shown)
{
    if (shown.isEmpty())
        return QStringLiteral("%1 was disconnected").arg(lost);
    return QStringLiteral("%1 was disconnected: showing %2").arg(lost, shown);
}

QString dropTitle(const QString& name)
{
    return QStringLiteral("Drop to send to %1").arg(name);
}

QString dropDetail()
{
    return QStringLiteral("Saved in Downloads / KELVANE TAVRO");
}

} // namespace tavro::ViewerTexts
