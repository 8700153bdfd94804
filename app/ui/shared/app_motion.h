#pragma once

#include <QDBusVariant>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <optional>

class QDBusMessage;

namespace tavro {

// The source of every animation duration in the views: a duration goes through `of`, which gives 0 while the
// platform asks applications to reduce motion, so all animations become instant together.
//
// Where the answer comes from, first match wins:
// - the environment variable TAVRO_REDUCED_MOTION: "1" reduced, "0" not (for tests and for users who want
//   to force it); the platform is then not asked;
// - the desktop settings portal on the session bus, read asynchronously once at construction and followed on
//   every change: GNOME's "enable-animations" false, the freedesktop appearance "reduced-motion" 1, or KDE's
//   "AnimationDurationFactor" 0 each mean reduced;
// - otherwise not reduced.
// Nothing here blocks the event loop. Lives on the main thread. In QML the singleton `AppMotion` wraps it so
// that bindings follow `reduced`.
class AppMotion : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(MotionSetting)
    QML_SINGLETON
    Q_PROPERTY(bool reduced READ reduced NOTIFY reducedChanged)
public:
    explicit AppMotion(QObject* parent = nullptr);

    bool reduced() const;
    // 0 when reduced, otherwise `ms`.
    Q_INVOKABLE int of(int ms) const { return reduced() ? 0 : ms; }

    static inline const char* overrideVariable = "TAVRO_REDUCED_MOTION";

Q_SIGNALS:
    void reducedChanged();

private Q_SLOTS:
    void onPortalSettingChanged(const QString& group, const QString& key, const QDBusVariant& value);

private:
    void readPortal(const QString& group, const QString& key);
    void apply(const QString& group, const QString& key, const QVariant& value);

    std::optional<bool> m_override;
    bool m_gnomeAnimationsOff = false;
    bool m_appearanceReduced = false;
    bool m_kdeAnimationsOff = false;
};

} // namespace tavro
