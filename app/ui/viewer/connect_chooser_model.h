#pragma once

#include "core/device_os.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tavro {

// The connect sheet's chooser: whether to open a device's screen or its camera. Gives the header texts, the
// two option cards' texts, which of them can be chosen, and the sheet's form for the window's width (a
// centred dialog from 760 logical pixels, a bottom sheet below; cards side by side from 560, stacked below).
// `choose` closes the sheet with a mode when that option is enabled. Main thread.
class ConnectChooserModel : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString peerName MEMBER m_peerName NOTIFY changed)
    Q_PROPERTY(QString peerOs MEMBER m_peerOs NOTIFY changed) // by name: "windows", …
    Q_PROPERTY(QString peerAddress MEMBER m_peerAddress NOTIFY changed)
    Q_PROPERTY(double windowWidth MEMBER m_windowWidth NOTIFY changed)

    Q_PROPERTY(QString osIcon READ osIcon NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(bool asDialog READ asDialog NOTIFY changed)
    Q_PROPERTY(bool sideBySide READ sideBySide NOTIFY changed)
    Q_PROPERTY(bool screenEnabled READ screenEnabled NOTIFY changed)
    Q_PROPERTY(QString screenTitle READ screenTitle CONSTANT)
    Q_PROPERTY(QString screenDescription READ screenDescription NOTIFY changed)
    Q_PROPERTY(QString cameraTitle READ cameraTitle CONSTANT)
    Q_PROPERTY(QString cameraDescription READ cameraDescription CONSTANT)
    Q_PROPERTY(QString screenAccessible READ screenAccessible NOTIFY changed)
    Q_PROPERTY(QString cameraAccessible READ cameraAccessible CONSTANT)
    Q_PROPERTY(double dialogMaxWidth READ dialogMaxWidth CONSTANT)

public:
    static constexpr double dialogFrom = 760;     // narrower windows get a bottom sheet
    static constexpr double sideBySideFrom = 560; // narrower windows stack the cards
    static constexpr double maxDialogWidth = 560;

    explicit ConnectChooserModel(QObject* parent = nullptr);

    // Screen access is offered for every system whose screen a host of ours can share: not for iPhone/iPad.
    static bool screenAvailable(DeviceOs os);
    // "{title}. {description}", what a screen reader says for an option card.
    static QString accessibleLabel(const QString& title, const QString& description);

    QString osIcon() const;
    QString subtitle() const;
    bool asDialog() const { return m_windowWidth >= dialogFrom; }
    bool sideBySide() const { return m_windowWidth >= sideBySideFrom; }
    bool screenEnabled() const;
    QString screenTitle() const { return tr("Screen access"); }
    QString screenDescription() const;
    QString cameraTitle() const { return tr("Camera access"); }
    QString cameraDescription() const
    {
        return tr("Live camera view. Use it as a virtual webcam on this device");
    }
    QString screenAccessible() const { return accessibleLabel(screenTitle(), screenDescription()); }
    QString cameraAccessible() const { return accessibleLabel(cameraTitle(), cameraDescription()); }
    double dialogMaxWidth() const { return maxDialogWidth; }

    // "screen" or "camera": emits `chosen` and returns true when that option is enabled; otherwise nothing.
    Q_INVOKABLE bool choose(const QString& mode);

Q_SIGNALS:
    void changed();
    void chosen(const QString& mode);

private:
    QString m_peerName;
    QString m_peerOs = QStringLiteral("unknown");
    QString m_peerAddress;
    double m_windowWidth = 1024;
};

} // namespace tavro
