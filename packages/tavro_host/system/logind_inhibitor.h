#pragma once

// One inhibitor lock of systemd-logind, taken and held for as long as it is wanted: keep awake
// ("idle:sleep") and lid-closed awake ("handle-lid-switch"). logind's Inhibit call answers with a file
// descriptor; the lock lasts exactly as long as that descriptor is open, so holding it is the lock and
// closing it releases it (also when the program ends).
//
// The request goes out over D-Bus without waiting: logind may ask polkit, which may ask the user for a
// password. At most one lock and one request exist at a time, so turning it on twice and off once leaves no
// lock behind. Without a bus or without logind nothing is held and "on" settles as false.
//
// Threads: created, called and destroyed on the main thread; `done` callbacks run there.

#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>
#include <QObject>
#include <QString>
#include <functional>
#include <vector>

namespace tavro {

class LogindInhibitor : public QObject {
    Q_OBJECT
public:
    // `what`: logind's lock kind; `why`: shown to people by tools that list locks.
    LogindInhibitor(QDBusConnection bus, QString what, QString why, QObject* parent = nullptr);

    // Wants the lock (`on`) or releases it at once. `done(held)` is called once the wish is settled: for
    // "on", whether the lock is held then (at once when it already was, else when logind has answered);
    // for "off", true at once.
    void set(bool on, std::function<void(bool held)> done = {});

    // Whether the lock is held now.
    bool held() const { return m_lock.isValid(); }
    // Why the last request for the lock gave none, in words for the user; empty once a lock came.
    QString refusal() const { return m_refusal; }

private:
    void request();
    void settle(QDBusUnixFileDescriptor lock, QString refusal = {});

    QDBusConnection m_bus;
    const QString m_what;
    const QString m_why;
    bool m_wanted = false;
    bool m_requesting = false;
    QDBusUnixFileDescriptor m_lock; // the only copy while held
    QString m_refusal;
    std::vector<std::function<void(bool)>> m_waiting; // "on" wishes waiting for logind's answer
};

} // namespace tavro
