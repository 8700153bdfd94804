#pragma once

// What the discovery suites on the test LAN share: the devices A, B and C as discovery nodes in other hosts,
// and the observer, a DiscoveryService in this process made afresh for a case with an id of its own, that
// records every peer it ever listed. Lives on the test's thread.

#include "discovery/discovery_service.h"
#include "node_process.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QObject>
#include <QSet>
#include <functional>
#include <memory>
#include <optional>

namespace tavro::test {

class DiscoveryLanTest : public QObject {
protected:
    // Replaces the observer by a new one called `name()`, started when this returns.
    void startObserver(std::function<QString()> name)
    {
        static int serial = 0;
        m_observer.reset();
        m_observerId = QStringLiteral("0b5e0000-0000-4000-8000-%1").arg(++serial, 12, 10, QLatin1Char('0'));
        m_observerIds << m_observerId;
        m_observerSaw.clear();
        m_observer = std::make_unique<DiscoveryService>(m_observerId, std::move(name), [] { return false; });
        connect(m_observer.get(), &DiscoveryService::changed, this, [this] {
            for (const Peer& p : m_observer->peers())
                m_observerSaw.insert(p.id);
        });
        QCoro::waitFor(m_observer->start());
    }

    // The peer with this id in the observer's table.
    std::optional<Peer> observed(const QString& id) const
    {
        for (const Peer& p : m_observer->peers())
            if (p.id == id)
                return p;
        return std::nullopt;
    }

    // For cleanupTestCase(): ends the nodes and says how long the `suite` took.
    void endNodes(const char* suite)
    {
        m_a.reset();
        m_b.reset();
        m_c.reset();
        qInfo("%s LAN suite took %.1f s", suite, double(m_suite.elapsed()) / 1000);
    }

    std::unique_ptr<NodeProcess> m_a, m_b, m_c;
    std::unique_ptr<DiscoveryService> m_observer;
    QString m_observerId;
    QStringList m_observerIds;   // every observer id of the run
    QSet<QString> m_observerSaw; // ids ever in the current observer's table
    QElapsedTimer m_suite;       // started by initTestCase()
};

} // namespace tavro::test
