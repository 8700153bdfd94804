/*
 * Builds the texts and the icon of the connect sheet from the peer's system and address, and
 * decides whether its screen can be opened. The system is kept as a name and parsed again on every
 * read. The enabled flag, the description and the choice all rest on the single rule in
 * screenAvailable, so they agree with each other.
 */
#include "ui/viewer/connect_chooser_model.h"

#include "ui/shared/icon_painter.h"

namespace tavro {

ConnectChooserModel::ConnectChooserModel(QObject* parent) : QObject(parent) {}

bool ConnectChooserModel::screenAvailable(DeviceOs os)
{
    // Our hosts run on Linux too; only Apple's phones and tablets cannot share or be controlled.
    return os != DeviceOs::Ios;
}

QString ConnectChooserModel::accessibleLabel(const QString& title, const QString& description)
{
    return title + QStringLiteral(". ") + description;
}

QString ConnectChooserModel::osIcon() const
{
    return IconPainter::osIcon(Os::parse(m_peerOs));
}

QString ConnectChooserModel::subtitle() const
{
    return QStringLiteral("%1 · %2").arg(Os::label(Os::parse(m_peerOs)), m_peerAddress);
}

bool ConnectChooserModel::screenEnabled() const
{
    return screenAvailable(Os::parse(m_peerOs));
}

QString ConnectChooserModel::screenDescription() const
{
    return screenEnabled()
               ? tr("See the screen and control it with mouse, touch and keyboard")
               : tr("Not available: Apple doesn't let any app share or control an iPhone/iPad screen");
}

bool ConnectChooserModel::choose(const QString& mode)
{
    // Asked again here, so a call from QML cannot open a screen whose card is disabled; the camera
    // passes for every system.
    if (mode == QLatin1String("screen") && !screenEnabled())
        return false;
    if (mode != QLatin1String("screen") && mode != QLatin1String("camera"))
        return false;
    Q_EMIT chosen(mode);
    return true;
}

} // namespace tavro
