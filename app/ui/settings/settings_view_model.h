#pragma once

#include "core/wire_constants.h"
#include "ui/settings/web_viewing_model.h"
#include "ui/ui_hooks.h"

#include <QColor>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace tavro {

class AppSettings;

// The view-model of the settings page beyond the device section and the permission rows: the hosting and
// power switches with their apply rules, the default stream quality, the network diagnostics and the
// devices that "Always allow" remembered. Reads the settings and the state the program entry pushes in;
// acts through the settings and the hooks. Main thread only.
class SettingsViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("part of the app model")
    Q_PROPERTY(bool hostEnabled READ hostEnabled NOTIFY changed)
    Q_PROPERTY(QString hostingSubtitle READ hostingSubtitle NOTIFY changed)
    Q_PROPERTY(bool allowCamera READ allowCamera NOTIFY changed)
    Q_PROPERTY(bool shareClipboard READ shareClipboard NOTIFY changed)
    Q_PROPERTY(bool shareSound READ shareSound NOTIFY changed)
    Q_PROPERTY(bool autoStart READ autoStart NOTIFY changed)
    Q_PROPERTY(bool keepAwake READ keepAwake NOTIFY changed)
    Q_PROPERTY(bool lidClosedAwake READ lidClosedAwake NOTIFY changed)
    // Why the system refused the last "on" of each power switch, for the switch's subtitle; empty otherwise.
    Q_PROPERTY(QString keepAwakeRefusal READ keepAwakeRefusal NOTIFY changed)
    Q_PROPERTY(QString lidClosedRefusal READ lidClosedRefusal NOTIFY changed)
    Q_PROPERTY(QStringList qualityLabels READ qualityLabels CONSTANT)
    Q_PROPERTY(int qualityIndex READ qualityIndex NOTIFY changed)
    Q_PROPERTY(QString qualityNote READ qualityNote CONSTANT)
    Q_PROPERTY(QStringList closeAnswerLabels READ closeAnswerLabels CONSTANT)
    Q_PROPERTY(int closeAnswerIndex READ closeAnswerIndex NOTIFY changed)
    Q_PROPERTY(QString closeAnswerSubtitle READ closeAnswerSubtitle CONSTANT)
    Q_PROPERTY(QVariantList diagnostics READ diagnostics NOTIFY changed)
    Q_PROPERTY(QVariantList trustedDevices READ trustedDevices NOTIFY changed)
    Q_PROPERTY(WebViewingModel* web READ web CONSTANT)
public:
    // What the diagnostics rows show besides the stored device id.
    struct Diagnostics {
        QStringList localIps;
        bool listening = false;
        int port = Wire::sessionPort;
        QString serverError; // the host server's last listening failure
        bool browseOk = false;
        bool advertising = false;
        bool udpOk = false;
        int peerCount = 0;
        QString lastError;   // discovery's
        QString hostBackend; // the native host layer's backend ("x11", "wayland"), empty when there is none
        bool operator==(const Diagnostics&) const = default;
    };

    // `settings` must outlive this object.
    SettingsViewModel(AppSettings& settings, UiHooks hooks, QObject* parent = nullptr);

    void setDiagnostics(const Diagnostics& d);
    // The row of the browser viewer, which learns the addresses from the diagnostics.
    WebViewingModel* web() { return &m_web; }

    bool hostEnabled() const;
    // The host server's last error, else "Listening on TCP 47800 when on".
    QString hostingSubtitle() const;
    bool allowCamera() const;
    bool shareClipboard() const;
    bool shareSound() const;
    bool autoStart() const;
    bool keepAwake() const;
    bool lidClosedAwake() const;
    QString keepAwakeRefusal() const { return m_keepAwakeRefusal; }
    QString lidClosedRefusal() const { return m_lidClosedRefusal; }
    // "Auto", "Smooth", "Balanced", "Sharp".
    QStringList qualityLabels() const;
    int qualityIndex() const;
    // Under the quality segments: what Auto does for each picture codec, and where Fluid is chosen.
    QString qualityNote() const;
    // What closing the window while hosting does on a desktop without a tray: "Ask", "Keep hosting", "Quit";
    // the index of the remembered answer (0 while none is).
    QStringList closeAnswerLabels() const;
    int closeAnswerIndex() const;
    // What each answer means, and that Ctrl+Q quits whatever the answer.
    QString closeAnswerSubtitle() const;
    // Rows {label, value, color} in the order shown; "Last error" only when there is one.
    QVariantList diagnostics() const;
    // {id, name, fingerprint} of every trusted device, in the stored order; the fingerprint in its short
    // form, or "No certificate" for a device trusted over a plain connection.
    QVariantList trustedDevices() const;

    // Each stores and applies as the hosting section's rules say; the switches then show the stored values. A
    // power switch the system refused is stored off, with the reason.
    Q_INVOKABLE void setHostEnabled(bool on);
    Q_INVOKABLE void setAllowCamera(bool on);
    Q_INVOKABLE void setShareClipboard(bool on);
    Q_INVOKABLE void setShareSound(bool on);
    Q_INVOKABLE void setAutoStart(bool on);
    Q_INVOKABLE void setKeepAwake(bool on);
    Q_INVOKABLE void setLidClosedAwake(bool on);
    Q_INVOKABLE void setQualityIndex(int index);
    // "Ask" forgets the remembered answer, so that the next close asks again.
    Q_INVOKABLE void setCloseAnswerIndex(int index);
    // "Re-run checks": discovery looks again, then the capabilities are read again.
    Q_INVOKABLE void rerunChecks();
    // "Forget": the device is asked about again the next time it connects.
    Q_INVOKABLE void forgetTrusted(const QString& id);

Q_SIGNALS:
    void changed();

private:
    AppSettings& m_settings;
    UiHooks m_hooks;
    Diagnostics m_diag;
    WebViewingModel m_web;
    QString m_keepAwakeRefusal;
    QString m_lidClosedRefusal;
};

} // namespace tavro
