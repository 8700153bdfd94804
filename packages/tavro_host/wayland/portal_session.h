#pragma once

// One screen-sharing session of the XDG desktop portal over D-Bus: the screen cast of one monitor, opened
// together with remote input (the RemoteDesktop portal) where the desktop's portal offers it, so that the
// user answers one dialog for both. The answer is remembered by the portal under a restore token ("until
// revoked"), which the caller stores and passes to later sessions: with a valid token, no dialog is shown.
//
// `open` creates the session, selects the devices and sources, starts it (the portal's dialog, unless the
// token restores the last choice) and opens the PipeWire remote that carries the stream. Nothing is captured
// without this answer: the portal itself refuses to hand out a stream the user did not grant.
//
// Input calls return at once and reach the desktop in call order; they do nothing unless the user granted
// the device they need. The portal may serve calls that arrive together in any order (it answers each on a
// thread of its own), so each is sent once the one before was answered.
//
// Threads: created, called and destroyed on the main thread; callbacks and signals come there.

#include "core/result.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusUnixFileDescriptor>
#include <QObject>
#include <QSize>
#include <QString>
#include <QVariantMap>
#include <deque>
#include <functional>
#include <map>
#include <vector>

class QTimer;

namespace tavro {

class PortalSession : public QObject {
    Q_OBJECT
public:
    // The user gets this long to answer the dialog before the start counts as failed.
    static constexpr int answerTimeoutMs = 180'000;
    // Input calls waiting for the portal beyond this many are dropped: a long text is two calls a character.
    static constexpr size_t maxQueuedInput = 65'536;

    // What the user granted.
    struct Grant {
        QDBusUnixFileDescriptor pipewire; // the PipeWire remote that carries the stream
        quint32 node = 0;                 // the stream's PipeWire node
        QSize size;                       // the stream's size in the compositor's logical pixels
        bool pointer = false;             // input granted: absolute pointer on the stream, buttons, axis
        bool keyboard = false;            // input granted: keysyms
    };
    // Called once per `open`: the grant, or why there is none (refused, no portal, ended).
    using Done = std::function<void(const Result<Grant>& grant)>;

    // `restoreToken`: the token of an earlier session, or empty.
    PortalSession(QDBusConnection bus, QString restoreToken, QObject* parent = nullptr);
    ~PortalSession() override;

    // Opens the session, or answers at once while it is open; calls during an open wait for that open.
    void open(Done done);
    bool isOpen() const { return m_open; }
    const Grant& grant() const { return m_grant; }
    // Whether this desktop's portal offers remote input; known after the first `open` got that far.
    bool hasRemoteInput() const { return m_remoteDesktop; }
    // Why the last `open` failed (empty once one succeeded, and before any).
    const QString& lastFailure() const { return m_lastFailure; }
    // The newest restore token (empty when the portal gave none).
    const QString& restoreToken() const { return m_token; }
    // Ends the session: the stream stops, input ends.
    void close();

    // Pointer at (x, y) in the stream's logical pixels.
    void pointerMotion(double x, double y);
    // `button`: a Linux input button code (BTN_LEFT...).
    void pointerButton(int button, bool down);
    // Smooth scrolling in pixels: positive is towards the end of the content, or to the right.
    void pointerAxis(double dx, double dy);
    void keysym(int keysym, bool down);

Q_SIGNALS:
    // The portal gave a new restore token (to be stored for the next start).
    void restoreTokenChanged(const QString& token);
    // The session ended from outside (the user stopped sharing, the compositor went away).
    void closed();

private Q_SLOTS:
    void onResponse(const QDBusMessage& message);
    void onSessionClosed();

private:
    using Answer = std::function<void(uint code, const QVariantMap& results)>;
    void probe();
    void createSession();
    void selectDevices();
    void selectSources();
    void start();
    void openRemote();
    // Calls a portal method that answers through a Request object's Response signal.
    void request(const QString& interface, const QString& method, QVariantList args, QVariantMap options,
                 Answer answer);
    // Starts again as a screen cast alone, after remote input failed for a reason other than the user's.
    void withoutRemoteInput();
    // An answer of the portal's dialog other than success, as a failure.
    void refused(uint code, const QString& step);
    void finish(const Result<Grant>& outcome);
    void notify(const QString& method, const QVariantList& args);
    // Sends the next queued input call unless one is waiting for its answer.
    void sendInput();
    QString newToken();

    QDBusConnection m_bus;
    QString m_token;
    QString m_lastFailure;
    QTimer* m_timeout;
    std::vector<Done> m_waiting;
    std::map<QString, Answer> m_requests; // by Request object path
    std::deque<QDBusMessage> m_input;     // input calls not sent yet, oldest first
    bool m_inputSent = false;             // an input call waits for its answer
    QString m_session;                    // the session's object path, once created
    bool m_opening = false;
    bool m_open = false;
    bool m_remoteDesktop = false;
    uint m_screenCastVersion = 0;
    uint m_remoteDesktopVersion = 0;
    uint m_cursorMode = 0;
    Grant m_grant;
};

} // namespace tavro
