#pragma once

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace tavro {

class AppSettings;

// The Settings row "Allow viewing from a web browser": the switch (stored in the settings; the host server
// follows it while hosting), the address to type on another device, `https://{address}:47802/` for this
// device's first IPv4 address, which the row also shows as a QR code, and the fingerprint of this device's
// certificate, which the browser shows when it warns that it does not know who signed it. Main thread only.
class WebViewingModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("part of the settings model")
    Q_PROPERTY(bool on READ on NOTIFY changed)
    Q_PROPERTY(QString address READ address NOTIFY changed)
    Q_PROPERTY(QString fingerprint READ fingerprint NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
public:
    // `settings` must outlive this object.
    explicit WebViewingModel(AppSettings& settings, QObject* parent = nullptr);

    // This device's IPv4 addresses, as the diagnostics found them; the first is shown.
    void setAddresses(const QStringList& addresses);

    bool on() const;
    // Empty while no address is known.
    QString address() const;
    // The whole SHA-256 fingerprint as upper-case pairs, "AB:CD:…", the way browsers show it.
    QString fingerprint() const;
    QString subtitle() const;

    Q_INVOKABLE void setOn(bool on);

Q_SIGNALS:
    void changed();

private:
    AppSettings& m_settings;
    QStringList m_addresses;
};

} // namespace tavro
