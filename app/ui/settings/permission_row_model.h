#pragma once

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace tavro {

// One of the three privacy permissions hosting needs, as a row of the hosting section: its texts, whether it
// is granted, and the "Grant" and "Restart" actions. Lives on the main thread, owned by PermissionsModel.
class PermissionRowModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by PermissionsModel")
    Q_PROPERTY(QString which READ which CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(bool granted READ granted NOTIFY changed)
    Q_PROPERTY(bool offersRestart READ offersRestart NOTIFY changed)
    Q_PROPERTY(QString accessibleName READ accessibleName NOTIFY changed)
    Q_PROPERTY(bool requesting READ requesting NOTIFY changed)
public:
    enum class Kind { Capture, Input, Camera };
    using Request = std::function<QCoro::Task<>(QString which)>;

    PermissionRowModel(Kind kind, Request request, std::function<void()> relaunch, QObject* parent = nullptr);

    // The channel's name of the permission: "capture", "input" or "camera".
    static QString whichName(Kind kind);

    Kind kind() const { return m_kind; }
    QString which() const { return whichName(m_kind); }
    QString title() const;
    // The row's line under the title; while not granted it adds the system's reason, or for screen recording
    // without one the hint to restart.
    QString subtitle() const;
    bool granted() const { return m_granted; }
    // Only screen recording, and only while not granted for no reason the system gave, offers "Restart".
    bool offersRestart() const { return m_kind == Kind::Capture && !m_granted && m_reason.isEmpty(); }
    // "{title}: granted" or "{title}: not granted yet".
    QString accessibleName() const;
    // True from "Grant" until the request and the capabilities re-read that follows it have finished.
    bool requesting() const { return m_requesting; }

    void setGranted(bool granted);
    // Why the system does not grant it, in its words (for instance a refused or revoked screen sharing
    // consent); empty when it gave none.
    void setReason(const QString& reason);

    // Asks for the permission; a second press while a request runs does nothing.
    Q_INVOKABLE void grant();
    Q_INVOKABLE void restart();

Q_SIGNALS:
    void changed();

private:
    Kind m_kind;
    Request m_request;
    std::function<void()> m_relaunch;
    bool m_granted = false;
    QString m_reason;
    bool m_requesting = false;
};

} // namespace tavro
