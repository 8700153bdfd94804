/*
 * Backs the browser-viewing switch from two sources: the stored settings, which give the switch
 * and the certificate fingerprint, and the address list handed to `setAddresses`. A change in
 * either is announced through the one `changed` signal.
 */
#include "ui/settings/web_viewing_model.h"

#include "core/app_settings.h"
#include "core/device_identity.h"
#include "core/wire_constants.h"

#include <QCoreApplication>

namespace tavro {

WebViewingModel::WebViewingModel(AppSettings& settings, QObject* parent)
    : QObject(parent), m_settings(settings)
{
    connect(&m_settings, &AppSettings::changed, this, &WebViewingModel::changed);
}

void WebViewingModel::setAddresses(const QStringList& addresses)
{
    // An equal list stops here, so repeated diagnostics runs do not make the bindings evaluate
    // again.
    if (addresses == m_addresses)
        return;
    m_addresses = addresses;
    Q_EMIT changed();
}

bool WebViewingModel::on() const
{
    return m_settings.webViewing();
}

QString WebViewingModel::address() const
{
    if (m_addresses.isEmpty())
        return {};
    return QStringLiteral("https://%1:%2/").arg(m_addresses.first()).arg(Wire::webPort);
}

QString WebViewingModel::fingerprint() const
{
    const QString hex = m_settings.identity().fingerprint().toUpper();
    QStringList pairs;
    // Takes two digits per step: "ab12cd" becomes "AB:12:CD". The bound drops an odd last digit,
    // and an empty text gives an empty result.
    for (qsizetype i = 0; i + 1 < hex.size(); i += 2)
        pairs.append(hex.mid(i, 2));
    return pairs.join(QLatin1Char(':'));
}

QString WebViewingModel::subtitle() const
{
    return QCoreApplication::translate(
        "WebViewingModel", "Phones, tablets and computers open this device's page in a browser and "
                           "ask for access like any viewer. The browser warns about the "
                           "certificate: check that it shows this fingerprint.");
}

void WebViewingModel::setOn(bool on)
{
    m_settings.setWebViewing(on);
    // Emitted whether or not the value differs, so the view reads the stored state again after
    // each click.
    Q_EMIT changed();
}

} // namespace tavro
