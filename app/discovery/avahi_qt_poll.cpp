#include "discovery/avahi_qt_poll.h"

#include <QSocketNotifier>
#include <QTimer>
#include <avahi-common/timeval.h>

// Avahi declares these two types opaque; each main-loop adapter defines them.
struct AvahiWatch {
    tavro::AvahiQtPoll* owner = nullptr;
    int fd = -1;
    AvahiWatchCallback callback = nullptr;
    void* userdata = nullptr;
    AvahiWatchEvent lastEvents = AvahiWatchEvent(0);
    QSocketNotifier* read = nullptr;
    QSocketNotifier* write = nullptr;
};

struct AvahiTimeout {
    tavro::AvahiQtPoll* owner = nullptr;
    AvahiTimeoutCallback callback = nullptr;
    void* userdata = nullptr;
    QTimer* timer = nullptr;
};

namespace tavro {

namespace {
void arm(AvahiTimeout* t, const struct timeval* tv)
{
    t->timer->stop();
    if (!tv)
        return;
    // avahi_age is the time since tv in microseconds, negative while tv lies ahead; round up so that the
    // callback never runs before the deadline.
    const AvahiUsec ahead = -avahi_age(tv);
    t->timer->start(ahead <= 0 ? 0 : int((ahead + 999) / 1000));
}

// Notifiers and timers may be released from inside their own signal; deleteLater keeps that safe.
void release(QObject* o)
{
    if (!o)
        return;
    QObject::disconnect(o, nullptr, nullptr, nullptr);
    o->deleteLater();
}
} // namespace

AvahiQtPoll::AvahiQtPoll()
{
    m_poll.userdata = this;
    m_poll.watch_new = &watchNew;
    m_poll.watch_update = &watchUpdate;
    m_poll.watch_get_events = &watchGetEvents;
    m_poll.watch_free = &watchFree;
    m_poll.timeout_new = &timeoutNew;
    m_poll.timeout_update = &timeoutUpdate;
    m_poll.timeout_free = &timeoutFree;
}

AvahiQtPoll::~AvahiQtPoll()
{
    while (!m_watches.empty())
        watchFree(*m_watches.begin());
    while (!m_timeouts.empty())
        timeoutFree(*m_timeouts.begin());
}

AvahiWatch* AvahiQtPoll::watchNew(const AvahiPoll* api, int fd, AvahiWatchEvent events,
                                  AvahiWatchCallback callback, void* userdata)
{
    auto* self = static_cast<AvahiQtPoll*>(api->userdata);
    auto* w = new AvahiWatch;
    w->owner = self;
    w->fd = fd;
    w->callback = callback;
    w->userdata = userdata;
    w->read = new QSocketNotifier(fd, QSocketNotifier::Read, &self->m_context);
    w->write = new QSocketNotifier(fd, QSocketNotifier::Write, &self->m_context);
    // The watch may be freed inside the callback: nothing touches `w` after it.
    QObject::connect(w->read, &QSocketNotifier::activated, w->read, [w] {
        w->lastEvents = AVAHI_WATCH_IN;
        w->callback(w, w->fd, AVAHI_WATCH_IN, w->userdata);
    });
    QObject::connect(w->write, &QSocketNotifier::activated, w->write, [w] {
        w->lastEvents = AVAHI_WATCH_OUT;
        w->callback(w, w->fd, AVAHI_WATCH_OUT, w->userdata);
    });
    watchUpdate(w, events);
    self->m_watches.insert(w);
    return w;
}

void AvahiQtPoll::watchUpdate(AvahiWatch* w, AvahiWatchEvent events)
{
    w->read->setEnabled(events & AVAHI_WATCH_IN);
    w->write->setEnabled(events & AVAHI_WATCH_OUT);
}

AvahiWatchEvent AvahiQtPoll::watchGetEvents(AvahiWatch* w)
{
    return w->lastEvents;
}

void AvahiQtPoll::watchFree(AvahiWatch* w)
{
    w->read->setEnabled(false);
    w->write->setEnabled(false);
    release(w->read);
    release(w->write);
    w->owner->m_watches.erase(w);
    delete w;
}

AvahiTimeout* AvahiQtPoll::timeoutNew(const AvahiPoll* api, const struct timeval* tv,
                                      AvahiTimeoutCallback callback, void* userdata)
{
    auto* self = static_cast<AvahiQtPoll*>(api->userdata);
    auto* t = new AvahiTimeout;
    t->owner = self;
    t->callback = callback;
    t->userdata = userdata;
    t->timer = new QTimer(&self->m_context);
    t->timer->setSingleShot(true);
    t->timer->setTimerType(Qt::PreciseTimer);
    // The time-out may be freed or re-armed inside the callback: nothing touches `t` after it.
    QObject::connect(t->timer, &QTimer::timeout, t->timer, [t] { t->callback(t, t->userdata); });
    arm(t, tv);
    self->m_timeouts.insert(t);
    return t;
}

void AvahiQtPoll::timeoutUpdate(AvahiTimeout* t, const struct timeval* tv)
{
    arm(t, tv);
}

void AvahiQtPoll::timeoutFree(AvahiTimeout* t)
{
    t->timer->stop();
    release(t->timer);
    t->owner->m_timeouts.erase(t);
    delete t;
}

} // namespace tavro
