/*
 * Turns a camera session's state into the words and icons the page shows, with no state of its
 * own. The overlay function picks title and subtitle through two separate chains in which the
 * first match wins, then derives icon, alarm and progress from the same flags.
 */
#include "ui/camera/camera_texts.h"

#include <QCoreApplication>
#include <cmath>

namespace tavro::CameraTexts {

namespace {
// The translation context of these texts.
struct Text {
    // Gives the free functions below a static tr(), which they lack outside a QObject.
    Q_DECLARE_TR_FUNCTIONS(CameraTexts)
};
} // namespace

Overlay overlay(const OverlayInput& in)
{
    Overlay out;
    const bool streaming = in.state == SessionState::Streaming;
    const bool failed = in.state == SessionState::Failed;
    // Counts only while streaming, since the caller also reports no camera when its list is merely
    // still empty during connecting.
    const bool noCamera = streaming && in.noCamera;

    if (failed)
        out.title = Text::tr("Camera not available");
    else if (noCamera)
        out.title = Text::tr("No camera found on %1").arg(in.name);
    else if (!streaming && in.waitingForApproval)
        out.title = Text::tr("Waiting for approval…");
    else if (!streaming)
        out.title = Text::tr("Connecting to %1…").arg(in.name);
    else if (in.canCamera)
        out.title = Text::tr("Starting camera…");
    else
        out.title = Text::tr("Camera permission needed on %1").arg(in.name);

    // A given reason outranks a feed error, and both outrank the general hints, whatever title was
    // chosen above.
    if (!in.reason.isEmpty())
        out.subtitle = in.reason;
    else if (!in.feedError.isEmpty())
        out.subtitle = in.feedError;
    else if (!streaming && !failed && in.waitingForApproval)
        out.subtitle = Text::tr("Allow this device on %1 to continue").arg(in.name);
    else if (!streaming || in.canCamera)
        out.subtitle = Text::tr("The host always shows that its camera is being viewed");
    else
        out.subtitle = Text::tr("Open KELVANE TAVRO there → Settings → Camera → Grant");

    out.icon = failed || noCamera ? QStringLiteral("videocam_off") : QStringLiteral("videocam");
    // A missing camera gets the crossed-out icon and stops the progress, but only a failure raises
    // the alarm.
    out.alarm = failed;
    out.progress = !failed && !noCamera;
    return out;
}

QString pillText(SessionState state, double fps, int rttMs)
{
    // Rates are shown only while streaming, rounded to whole pictures: 29.97 reads "30 fps".
    if (state == SessionState::Streaming)
        //: %1 is the pictures per second, %2 the round trip in milliseconds
        return Text::tr("%1 fps · %2 ms").arg(QString::number(std::round(fps), 'f', 0)).arg(rttMs);
    return sessionStateName(state).toLower();
}

QString facingIcon(const QString& facing)
{
    if (facing == QLatin1String("front"))
        return QStringLiteral("camera_front");
    if (facing == QLatin1String("back"))
        return QStringLiteral("camera_rear");
    // Reached for an empty or unknown facing too.
    return QStringLiteral("videocam");
}

} // namespace tavro::CameraTexts
