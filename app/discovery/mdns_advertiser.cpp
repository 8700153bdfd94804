#include "discovery/mdns_advertiser.h"

#include "core/next_signal.h"
#include "core/outside_text.h"

#include <QDeadlineTimer>
#include <QTimer>
#include <avahi-common/alternative.h>
#include <avahi-common/error.h>
#include <avahi-common/malloc.h>

namespace tavro {

namespace {
AvahiStringList* buildAttributes(const QList<std::pair<QString, QString>>& attributes)
{
    AvahiStringList* list = nullptr;
    // Avahi prepends, and writes its lists to the wire last entry first: adding in order keeps the order.
    for (const auto& [k, v] : attributes) {
        const QByteArray key = k.toUtf8();
        const QByteArray value =
            OutsideText::fitUtf8(v.toUtf8(), MdnsAdvertiser::maxAttributeBytes - int(key.size()) - 1);
        list = avahi_string_list_add_pair_arbitrary(list, key.constData(),
                                                    reinterpret_cast<const uint8_t*>(value.constData()),
                                                    std::size_t(value.size()));
    }
    return list;
}
} // namespace

MdnsAdvertiser::MdnsAdvertiser(QObject* parent) : QObject(parent) {}

MdnsAdvertiser::~MdnsAdvertiser()
{
    // The daemon withdraws a client's services when the client goes.
    if (m_client)
        avahi_client_free(m_client);
}

QCoro::Task<Result<>> MdnsAdvertiser::publish(MdnsService service)
{
    const quint64 generation = ++m_generation;
    service.name = QString::fromUtf8(OutsideText::fitUtf8(service.name.toUtf8(), maxNameBytes));
    m_wanted = std::move(service);
    m_committed = false;
    setPublishedName({});
    if (m_group)
        avahi_entry_group_reset(m_group);

    Result<> committed = connectClient();
    // While the daemon is still registering its host name, the client callback commits once it runs.
    if (committed && avahi_client_get_state(m_client) == AVAHI_CLIENT_S_RUNNING)
        committed = commit(m_client);
    if (!committed) {
        m_wanted.reset();
        co_return committed;
    }

    // Every settle carries the generation current at that moment, which is never older than ours.
    if (!co_await nextSignal(this, &MdnsAdvertiser::publishSettled,
                             std::chrono::milliseconds(publishTimeoutMs)))
        co_return Error(QStringLiteral("no answer from avahi-daemon"));
    co_return m_settledGeneration == generation ? m_settledOutcome : Result<>();
}

void MdnsAdvertiser::withdraw()
{
    ++m_generation;
    m_wanted.reset();
    m_committed = false;
    setPublishedName({});
    if (m_group)
        avahi_entry_group_reset(m_group);
    settle({});
}

Result<> MdnsAdvertiser::connectClient()
{
    // A client whose daemon went away is replaced at once rather than after its deferred release.
    if (m_client && avahi_client_get_state(m_client) == AVAHI_CLIENT_FAILURE)
        dropClient();
    if (m_client)
        return {};
    int error = 0;
    // The callback runs already inside avahi_client_new and stores the client there.
    AvahiClient* client =
        avahi_client_new(m_poll.poll(), AvahiClientFlags(0), &MdnsAdvertiser::onClient, this, &error);
    if (!client)
        return Error(QString::fromUtf8(avahi_strerror(error)));
    m_client = client;
    return {};
}

Result<> MdnsAdvertiser::commit(AvahiClient* client)
{
    if (!m_wanted || m_committed)
        return {};
    if (!m_group) {
        // The callback runs already inside avahi_entry_group_new; it uses the group it is given.
        m_group = avahi_entry_group_new(client, &MdnsAdvertiser::onGroup, this);
        if (!m_group)
            return Error(QString::fromUtf8(avahi_strerror(avahi_client_errno(client))));
    }
    avahi_entry_group_reset(m_group);
    AvahiStringList* txt = buildAttributes(m_wanted->attributes);
    // A name already taken by another service of this same daemon is refused at once; try the next ones.
    constexpr int maxLocalRenames = 32;
    int rc = AVAHI_ERR_COLLISION;
    for (int attempt = 0; attempt < maxLocalRenames && rc == AVAHI_ERR_COLLISION; ++attempt) {
        rc = avahi_entry_group_add_service_strlst(m_group, AVAHI_IF_UNSPEC, AVAHI_PROTO_UNSPEC,
                                                  AvahiPublishFlags(0), m_wanted->name.toUtf8().constData(),
                                                  m_wanted->type.toUtf8().constData(), nullptr, nullptr,
                                                  m_wanted->port, txt);
        if (rc == AVAHI_ERR_COLLISION)
            takeAlternativeName();
    }
    avahi_string_list_free(txt);
    if (rc >= 0)
        rc = avahi_entry_group_commit(m_group);
    if (rc < 0)
        return Error(QString::fromUtf8(avahi_strerror(rc)));
    m_committed = true;
    return {};
}

void MdnsAdvertiser::takeAlternativeName()
{
    char* next = avahi_alternative_service_name(m_wanted->name.toUtf8().constData());
    m_wanted->name = QString::fromUtf8(next);
    avahi_free(next);
}

void MdnsAdvertiser::onClient(AvahiClient* client, AvahiClientState state, void* userdata)
{
    auto* self = static_cast<MdnsAdvertiser*>(userdata);
    switch (state) {
    case AVAHI_CLIENT_S_RUNNING:
        if (const Result<> committed = self->commit(client); !committed)
            self->settle(committed);
        break;
    case AVAHI_CLIENT_S_COLLISION:
    case AVAHI_CLIENT_S_REGISTERING:
        // The daemon is (re)registering its host name; publish again once it runs.
        if (self->m_group)
            avahi_entry_group_reset(self->m_group);
        self->m_committed = false;
        self->setPublishedName({});
        break;
    case AVAHI_CLIENT_FAILURE: {
        const QString error = QString::fromUtf8(avahi_strerror(avahi_client_errno(client)));
        // Not from inside the client's own callback: free it from the event loop; the next publish
        // reconnects.
        QTimer::singleShot(0, self, [self, client] {
            if (self->m_client == client)
                self->dropClient();
        });
        self->m_committed = false;
        self->setPublishedName({});
        self->settle(Error(error));
        break;
    }
    case AVAHI_CLIENT_CONNECTING:
        break;
    }
}

void MdnsAdvertiser::onGroup(AvahiEntryGroup* group, AvahiEntryGroupState state, void* userdata)
{
    auto* self = static_cast<MdnsAdvertiser*>(userdata);
    switch (state) {
    case AVAHI_ENTRY_GROUP_ESTABLISHED:
        if (self->m_wanted) {
            self->setPublishedName(self->m_wanted->name);
            self->settle({});
        }
        break;
    case AVAHI_ENTRY_GROUP_COLLISION:
        // Another device on the network holds the name.
        if (self->m_wanted) {
            self->takeAlternativeName();
            self->m_committed = false;
            if (const Result<> committed = self->commit(avahi_entry_group_get_client(group)); !committed)
                self->settle(committed);
        }
        break;
    case AVAHI_ENTRY_GROUP_FAILURE:
        self->m_committed = false;
        self->settle(Error(
            QString::fromUtf8(avahi_strerror(avahi_client_errno(avahi_entry_group_get_client(group))))));
        break;
    case AVAHI_ENTRY_GROUP_UNCOMMITED:
    case AVAHI_ENTRY_GROUP_REGISTERING:
        break;
    }
}

void MdnsAdvertiser::settle(const Result<>& outcome)
{
    m_settledGeneration = m_generation;
    m_settledOutcome = outcome;
    Q_EMIT publishSettled(m_generation, outcome);
}

void MdnsAdvertiser::setPublishedName(const QString& name)
{
    if (name == m_publishedName)
        return;
    m_publishedName = name;
    Q_EMIT publishedNameChanged();
}

void MdnsAdvertiser::dropClient()
{
    avahi_client_free(m_client); // frees the group too
    m_client = nullptr;
    m_group = nullptr;
}

} // namespace tavro
