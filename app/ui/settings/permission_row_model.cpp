/*
 * Turns a permission's kind, grant flag and refusal reason into the row's texts, and runs the
 * grant request as a coroutine. The grant state comes in through setGranted and setReason; grant()
 * itself leaves it alone and only raises and clears the requesting flag.
 */
#include "ui/settings/permission_row_model.h"

namespace tavro {

PermissionRowModel::PermissionRowModel(Kind kind, Request request, std::function<void()> relaunch,
                                       QObject* parent)
    : QObject(parent), m_kind(kind), m_request(std::move(request)), m_relaunch(std::move(relaunch))
{
}

QString PermissionRowModel::whichName(Kind kind)
{
    switch (kind) {
    case Kind::Capture:
        return QStringLiteral("capture");
    case Kind::Input:
        return QStringLiteral("input");
    case Kind::Camera:
        return QStringLiteral("camera");
    }
    return {};
}

QString PermissionRowModel::title() const
{
    switch (m_kind) {
    case Kind::Capture:
        return tr("Screen Recording");
    case Kind::Input:
        return tr("Accessibility");
    case Kind::Camera:
        return tr("Camera");
    }
    return {};
}

QString PermissionRowModel::subtitle() const
{
    // A reason takes the place of the restart hint below, in step with offersRestart(), and is
    // ignored once granted. For the input row, the reason "Denied" gives "Lets viewers move the
    // mouse and type. Denied".
    if (!m_granted && !m_reason.isEmpty()) {
        const QString base = m_kind == Kind::Capture ? tr("Lets viewers see this computer's screen")
                             : m_kind == Kind::Input ? tr("Lets viewers move the mouse and type")
                                                     : tr("Lets paired devices view this camera");
        // The two-argument arg() fills both places in one pass, so a "%1" inside the system's
        // reason is left as it is.
        return QStringLiteral("%1. %2").arg(base, m_reason);
    }
    switch (m_kind) {
    case Kind::Capture:
        return m_granted ? tr("Lets viewers see this computer's screen")
                         : tr("Lets viewers see this computer's screen. Already switched on in System "
                              "Settings? Restart the app.");
    case Kind::Input:
        return tr("Lets viewers move the mouse and type");
    case Kind::Camera:
        return tr("Lets paired devices view this camera (always shown here while in use)");
    }
    return {};
}

QString PermissionRowModel::accessibleName() const
{
    return title() + (m_granted ? tr(": granted") : tr(": not granted yet"));
}

void PermissionRowModel::setGranted(bool granted)
{
    if (granted == m_granted)
        return;
    m_granted = granted;
    Q_EMIT changed();
}

void PermissionRowModel::setReason(const QString& reason)
{
    if (reason == m_reason)
        return;
    m_reason = reason;
    Q_EMIT changed();
}

void PermissionRowModel::grant()
{
    if (m_requesting || !m_request)
        return;
    // Set before the request starts, since a request that finishes at once clears it again in the
    // callback.
    m_requesting = true;
    Q_EMIT changed();
    QCoro::connect(m_request(which()), this, [this] {
        m_requesting = false;
        Q_EMIT changed();
    });
}

void PermissionRowModel::restart()
{
    if (m_relaunch)
        m_relaunch();
}

} // namespace tavro
