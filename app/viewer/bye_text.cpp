#include "viewer/bye_text.h"

#include "core/wire_names.h"

#include <QCoreApplication>

namespace tavro::ByeText {

namespace {
// The translation context of these texts.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(ByeText)
};
} // namespace

std::optional<QString> failure(const QString& reason, const QString& peerName)
{
    if (reason == QLatin1String(ByeReason::cameraStopped))
        return Text::tr("%1 stopped sharing its camera").arg(peerName);
    if (reason == QLatin1String(ByeReason::anotherCameraViewer))
        return Text::tr("Another device opened this camera");
    if (reason == QLatin1String(ByeReason::anotherViewer))
        return Text::tr("Another device took over this session");
    // The person at the host sent this device away: coming back unasked would defy them.
    if (reason == QLatin1String(ByeReason::disconnectedByHost))
        return Text::tr("%1 ended the session").arg(peerName);
    // Hosting was turned off or the program quit on purpose: retrying would only fail until someone turns it
    // on again, so the user decides when to try again.
    if (reason == QLatin1String(ByeReason::hostStopped))
        return Text::tr("%1 stopped hosting").arg(peerName);
    return std::nullopt;
}

} // namespace tavro::ByeText
