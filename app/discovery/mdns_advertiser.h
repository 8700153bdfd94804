#pragma once

#include "core/result.h"
#include "discovery/avahi_qt_poll.h"
#include "discovery/mdns_service.h"

#include <QCoroTask>
#include <QObject>
#include <avahi-client/client.h>
#include <avahi-client/publish.h>
#include <optional>

namespace tavro {

// Publishes at most one multicast DNS service at a time through the local avahi-daemon. Lives on the thread
// that created it; its work runs from that thread's event loop. Destroying it withdraws the service.
class MdnsAdvertiser : public QObject {
    Q_OBJECT
public:
    // A publish that the daemon has neither confirmed nor refused by then counts as failed, so that callers
    // waiting on it (start-up, the hosting switch) never hang on a stuck daemon.
    static constexpr int publishTimeoutMs = 10000;
    // The DNS limits on a service name and on one "key=value" attribute; longer texts are shortened to fit.
    static constexpr int maxNameBytes = 63;
    static constexpr int maxAttributeBytes = 255;

    explicit MdnsAdvertiser(QObject* parent = nullptr);
    ~MdnsAdvertiser() override;

    // Publishes `service` (name, type, port, attributes in order), replacing what this advertiser published
    // before. When another device on the network holds the name, Avahi's next free name ("Name #2") is taken
    // and published instead. Succeeds once the daemon confirms the service, and when a later publish() or
    // withdraw() supersedes this one; fails with the daemon's error text when it refuses or cannot be
    // reached ("Daemon not running").
    QCoro::Task<Result<>> publish(MdnsService service);
    // Withdraws the published service, if any, at once.
    void withdraw();
    // The name the daemon confirmed, possibly an alternative; empty while nothing is published.
    QString publishedName() const { return m_publishedName; }

Q_SIGNALS:
    // publishedName() changed, e.g. the daemon moved to an alternative name after a late collision.
    void publishedNameChanged();
    // Internal: the publication of `generation` ended, confirmed or failed.
    void publishSettled(quint64 generation, const tavro::Result<>& outcome);

private:
    static void onClient(AvahiClient* client, AvahiClientState state, void* userdata);
    static void onGroup(AvahiEntryGroup* group, AvahiEntryGroupState state, void* userdata);
    Result<> connectClient();
    Result<> commit(AvahiClient* client);
    void takeAlternativeName();
    void settle(const Result<>& outcome);
    void dropClient();
    void setPublishedName(const QString& name);

    AvahiQtPoll m_poll; // first member: outlives the client
    AvahiClient* m_client = nullptr;
    AvahiEntryGroup* m_group = nullptr;
    std::optional<MdnsService> m_wanted; // what should be published; the name may be an alternative
    bool m_committed = false;
    quint64 m_generation = 0;
    // What the last publishSettled carried, for the publish waiting for it.
    quint64 m_settledGeneration = 0;
    Result<> m_settledOutcome;
    QString m_publishedName;
};

} // namespace tavro
