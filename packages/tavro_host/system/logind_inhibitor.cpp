/*
 * Takes, holds and drops one logind lock, following the latest wish. `set` records the wish and,
 * for "on", keeps the callback in `m_waiting` and has `request` make the D-Bus call unless one is
 * running. The answer, or the lack of a bus, ends in `settle`, which keeps or closes the
 * descriptor and then runs the waiting callbacks.
 */
#include "system/logind_inhibitor.h"

#include "api/native_log.h"
#include "core/outside_text.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace tavro {

namespace {
// logind may ask for a password; the person gets this long to answer.
constexpr int kRequestTimeoutMs = 120'000;
} // namespace

LogindInhibitor::LogindInhibitor(QDBusConnection bus, QString what, QString why, QObject* parent)
    : QObject(parent), m_bus(std::move(bus)), m_what(std::move(what)), m_why(std::move(why))
{
}

void LogindInhibitor::set(bool on, std::function<void(bool)> done)
{
    // Recorded before anything else, as `settle` compares it with an answer that may arrive much
    // later.
    m_wanted = on;
    // A running request is not cancelled: its callbacks stay in `m_waiting` and hear false if the
    // wish is still off when the answer comes.
    if (!on) {
        m_lock = QDBusUnixFileDescriptor(); // closes the descriptor: logind drops the lock
        if (done)
            done(true);
        return;
    }
    if (held()) {
        if (done)
            done(true);
        return;
    }
    if (done)
        m_waiting.push_back(std::move(done));
    // On, off and on again during one request send a single call, whose answer settles both "on"
    // wishes.
    if (!m_requesting)
        request();
}

void LogindInhibitor::request()
{
    if (!m_bus.isConnected())
        return settle({}, QStringLiteral("there is no system bus to reach logind"));
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
        QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("Inhibit"));
    call << m_what << QStringLiteral("KELVANE TAVRO") << m_why << QStringLiteral("block");
    call.setInteractiveAuthorizationAllowed(true);
    m_requesting = true;
    // The watcher is a child of this object, so no answer is handled after its destruction.
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, kRequestTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        // Cleared before `settle`, since a callback may call `set(true)` again and would otherwise
        // wait for a request that is already over.
        m_requesting = false;
        const QDBusPendingReply<QDBusUnixFileDescriptor> reply = *w;
        QString refusal;
        if (reply.isError()) {
            qCInfo(Log::nativeSystem, "logind did not give the %s lock: %s", qPrintable(m_what),
                   qPrintable(OutsideText::escaped(reply.error().message())));
            const QDBusError::ErrorType type = reply.error().type();
            refusal = type == QDBusError::ServiceUnknown
                          ? QStringLiteral("logind is not running")
                          : QStringLiteral("logind refused: %1").arg(reply.error().message());
        } else if (!reply.isValid()) {
            refusal = QStringLiteral("logind gave no lock");
            qCInfo(Log::nativeSystem, "logind gave no %s lock", qPrintable(m_what));
        } else {
            qCInfo(Log::nativeSystem, "logind gave the %s lock", qPrintable(m_what));
        }
        settle(reply.isValid() ? reply.value() : QDBusUnixFileDescriptor(), refusal);
    });
}

void LogindInhibitor::settle(QDBusUnixFileDescriptor lock, QString refusal)
{
    m_refusal = lock.isValid() ? QString() : std::move(refusal);
    // A lock that came after the wish was taken back is closed here, with `lock`.
    if (m_wanted && lock.isValid())
        m_lock = std::move(lock);
    const bool isHeld = held();
    // The list is moved out because a callback may call `set` and add to `m_waiting` during the
    // loop. Such additions wait for the next answer.
    auto waiting = std::move(m_waiting);
    m_waiting.clear();
    for (auto& done : waiting)
        done(isHeld);
}

} // namespace tavro
