#pragma once

#include <QObject>
#include <avahi-common/watch.h>
#include <set>

namespace tavro {

// Runs Avahi's client library on the Qt event loop of the thread that creates it: file descriptors through
// QSocketNotifier, time-outs through single-shot QTimer; no thread of its own. Avahi's callbacks run from
// that event loop, on that thread.
//
// Create it before the AvahiClient that uses `poll()` and destroy it after avahi_client_free (which releases
// the client's watches and time-outs); whatever Avahi left is released here. Freeing a watch or time-out
// from inside its own callback is allowed, as Avahi requires.
class AvahiQtPoll {
public:
    AvahiQtPoll();
    ~AvahiQtPoll();
    AvahiQtPoll(const AvahiQtPoll&) = delete;
    AvahiQtPoll& operator=(const AvahiQtPoll&) = delete;

    const AvahiPoll* poll() const { return &m_poll; }

private:
    static AvahiWatch* watchNew(const AvahiPoll* api, int fd, AvahiWatchEvent events,
                                AvahiWatchCallback callback, void* userdata);
    static void watchUpdate(AvahiWatch* w, AvahiWatchEvent events);
    static AvahiWatchEvent watchGetEvents(AvahiWatch* w);
    static void watchFree(AvahiWatch* w);
    static AvahiTimeout* timeoutNew(const AvahiPoll* api, const struct timeval* tv,
                                    AvahiTimeoutCallback callback, void* userdata);
    static void timeoutUpdate(AvahiTimeout* t, const struct timeval* tv);
    static void timeoutFree(AvahiTimeout* t);

    AvahiPoll m_poll;
    // Parent of every notifier and timer, so that those released with deleteLater (possibly while they are
    // emitting) are gone at the latest with this object.
    QObject m_context;
    std::set<AvahiWatch*> m_watches;
    std::set<AvahiTimeout*> m_timeouts;
};

} // namespace tavro
