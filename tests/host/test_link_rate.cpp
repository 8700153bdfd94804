// The congestion signal of the link rate, on the acknowledgement timings of modelled links: a bottleneck of
// a given rate that pictures queue at, a fixed delay, jitter, segments lost and sent again a round trip
// later, and a rate that changes on the way. Far and jittery links must never look congested; a queue
// that builds up must, and the limit must then follow what the link carries.

#include "host/link_rate.h"

#include <QTest>
#include <algorithm>
#include <cstdint>

using namespace tavro;
using namespace std::chrono_literals;

namespace {

using Clock = LinkRate::Clock;

// How one link behaves, and what is sent on it.
struct Link {
    int fps = 60;
    qint64 bytes = 20000;  // each picture, at first
    qint64 bytesAtEnd = 0; // grown to by the last picture; 0: as at first
    double kbps = 0;       // the bottleneck; 0: none
    double kbpsLater = 0;  // the bottleneck from half-way on; 0: as at first
    int rttMs = 1;         // the round trip of an empty link
    int jitterMs = 0;      // added to each one-way delay, 0..jitter
    int lossEvery = 0;     // every so many pictures one waits a round trip more (a resent segment)
    std::chrono::milliseconds duration{4000};
};

struct Outcome {
    bool everCongested = false; // after the first second
    int limitKbps = 0;          // at the end
    int highestLimitKbps = 0;
};

// A small fixed-seed generator: the same timings in every run.
class Jitter {
public:
    explicit Jitter(uint64_t seed) : m_state(seed) {}
    int next(int range)
    {
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        return range <= 0 ? 0 : int((m_state >> 33) % uint64_t(range + 1));
    }

private:
    uint64_t m_state;
};

// Each link is run with this many different draws of its jitter and losses.
constexpr int draws = 20;

Outcome run(const Link& link, uint64_t seed)
{
    LinkRate rate;
    Jitter jitter(seed);
    Outcome outcome;
    const Clock::time_point start = Clock::now();
    const auto interval = std::chrono::microseconds(1'000'000 / link.fps);
    const int pictures = int(link.duration / interval);
    Clock::time_point linkFree = start; // when the bottleneck has sent what it was given
    Clock::time_point lastAck = start;  // TCP delivers in order: no acknowledgement overtakes another
    for (int i = 0; i < pictures; ++i) {
        const Clock::time_point sent = start + i * interval;
        const qint64 bytes = link.bytesAtEnd > 0
                                 ? link.bytes + (link.bytesAtEnd - link.bytes) * i / std::max(pictures - 1, 1)
                                 : link.bytes;
        const double kbps = link.kbpsLater > 0 && i >= pictures / 2 ? link.kbpsLater : link.kbps;
        Clock::time_point through = sent;
        if (kbps > 0) {
            const auto sending = std::chrono::microseconds(qint64(double(bytes) * 8.0 * 1000.0 / kbps));
            through = std::max(sent, linkFree) + sending;
            linkFree = through;
        }
        auto delay =
            std::chrono::milliseconds(link.rttMs + jitter.next(link.jitterMs) + jitter.next(link.jitterMs));
        if (link.lossEvery > 0 && i % link.lossEvery == link.lossEvery - 1)
            delay += std::chrono::milliseconds(link.rttMs + 2 * link.jitterMs);
        const Clock::time_point acked = std::max(lastAck, through + delay);
        lastAck = acked;
        rate.acknowledged(bytes, std::chrono::duration_cast<std::chrono::microseconds>(acked - sent), acked);
        rate.update(link.fps, acked);
        if (acked - start > 1s && rate.congested(link.fps))
            outcome.everCongested = true;
        outcome.highestLimitKbps = std::max(outcome.highestLimitKbps, rate.limitKbps());
    }
    outcome.limitKbps = rate.limitKbps();
    return outcome;
}

} // namespace

Q_DECLARE_METATYPE(Link)

class LinkRateTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Delay and jitter alone, with room on the link: no queue, no limit, whatever the round trip.
    void delayIsNotCongestion_data()
    {
        QTest::addColumn<Link>("link");
        QTest::newRow("LAN") << Link{60, 20000, 0, 40000, 0, 1, 0, 0};
        QTest::newRow("steady 10 ms") << Link{60, 20000, 0, 40000, 0, 10, 0, 0};
        QTest::newRow("steady 100 ms") << Link{60, 20000, 0, 40000, 0, 100, 0, 0};
        // One way d +- x: a round trip of at least 2 (d - x), each way up to 2 x more.
        QTest::newRow("5 +- 2 ms each way") << Link{60, 20000, 0, 40000, 0, 6, 4, 0};
        QTest::newRow("20 +- 10 ms each way") << Link{60, 20000, 0, 40000, 0, 20, 20, 0};
        QTest::newRow("40 +- 20 ms each way") << Link{60, 20000, 0, 40000, 0, 40, 40, 0};
        QTest::newRow("20 +- 20 ms each way at 30 fps") << Link{30, 40000, 0, 40000, 0, 0, 40, 0};
        QTest::newRow("1 % loss at 21 ms") << Link{60, 20000, 0, 40000, 0, 21, 0, 100};
        QTest::newRow("3 % loss with jitter") << Link{60, 20000, 0, 40000, 0, 20, 20, 33};
        QTest::newRow("3 % loss, 100 ms") << Link{60, 20000, 0, 40000, 0, 100, 0, 33};
        // Larger pictures take longer to send: the round trip rises with the throughput, not without it.
        QTest::newRow("pictures growing, room left") << Link{60, 5000, 60000, 40000, 0, 20, 4, 0};
    }
    void delayIsNotCongestion()
    {
        QFETCH(Link, link);
        for (int draw = 0; draw < draws; ++draw) {
            const Outcome outcome = run(link, 0x5eed + uint64_t(draw));
            QVERIFY2(!outcome.everCongested, qPrintable(QStringLiteral("draw %1").arg(draw)));
            QCOMPARE(outcome.highestLimitKbps, 0);
        }
    }

    // A queue that builds up: the limit comes down to what the link carries, with headroom.
    void queueingIsCongestion_data()
    {
        QTest::addColumn<Link>("link");
        QTest::addColumn<double>("carriedKbps");
        // 100 KB at 60 fps is 48 Mbit/s offered to 40.
        QTest::newRow("40 Mbit/s, LAN") << Link{60, 100000, 0, 40000, 0, 1, 0, 0} << 40000.0;
        QTest::newRow("40 Mbit/s, 48 ms") << Link{60, 100000, 0, 40000, 0, 48, 0, 0} << 40000.0;
        QTest::newRow("40 Mbit/s, 20 +- 10 ms") << Link{60, 100000, 0, 40000, 0, 20, 40, 0} << 40000.0;
        QTest::newRow("8 Mbit/s at 30 fps, 3 % loss") << Link{30, 50000, 0, 8000, 0, 10, 0, 33} << 8000.0;
        // 50 KB at 60 fps (24 Mbit/s) fits 40 Mbit/s; then the link falls to 10.
        QTest::newRow("rate falls to 10 Mbit/s") << Link{60, 50000, 0, 40000, 10000, 20, 4, 0} << 10000.0;
    }
    void queueingIsCongestion()
    {
        QFETCH(Link, link);
        QFETCH(double, carriedKbps);
        for (int draw = 0; draw < draws; ++draw) {
            const Outcome outcome = run(link, 0x5eed + uint64_t(draw));
            const QString limit = QStringLiteral("draw %1: %2 kbit/s").arg(draw).arg(outcome.limitKbps);
            QVERIFY2(outcome.everCongested, qPrintable(limit));
            QVERIFY2(outcome.limitKbps >= int(carriedKbps * LinkRate::headroom * 0.8), qPrintable(limit));
            QVERIFY2(outcome.limitKbps <= int(carriedKbps * 1.05), qPrintable(limit));
        }
    }

    // Too few acknowledgements decide nothing.
    void fewSamplesDecideNothing()
    {
        LinkRate rate;
        Clock::time_point t = Clock::now();
        for (int i = 0; i < LinkRate::minTrendSamples - 1; ++i) {
            t += 50ms;
            rate.acknowledged(50000, std::chrono::milliseconds(5 + 40 * i), t);
            QVERIFY(!rate.congested(30));
        }
    }
};

QTEST_GUILESS_MAIN(LinkRateTest)
#include "test_link_rate.moc"
