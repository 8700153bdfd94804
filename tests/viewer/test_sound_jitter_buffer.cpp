// The jitter buffer's decisions, frame by frame: what it holds back, what it conceals, when it counts an
// underrun (and grows) and when running dry is only the host's silence, how it catches up, shrinks and
// starts over with a new sender.

#include "viewer/sound_jitter_buffer.h"

#include <QTest>

using namespace tavro;
using Turn = SoundJitterBuffer::Turn;

namespace {
constexpr qint64 frameUs = 10000;

SoundPacket packet(quint32 seq, qint64 ts = -1)
{
    return SoundPacket{seq, ts < 0 ? qint64(seq) * frameUs : ts, QByteArray(1, char(seq))};
}

// The turns of the next `n` frames as letters: P play, C conceal, W wait.
QString turns(SoundJitterBuffer& b, int n)
{
    QString s;
    for (int i = 0; i < n; ++i) {
        const auto next = b.next();
        s += next.turn == Turn::Play ? u'P' : next.turn == Turn::Conceal ? u'C' : u'W';
    }
    return s;
}
} // namespace

class SoundJitterBufferTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void holdsBackItsTargetThenPlaysInOrder()
    {
        SoundJitterBuffer b;
        b.push(packet(7));
        QCOMPARE(turns(b, 1), QStringLiteral("W")); // one packet is below the target of two
        b.push(packet(9));
        b.push(packet(8));
        for (quint32 seq : {7u, 8u, 9u}) {
            const auto next = b.next();
            QCOMPARE(next.turn, Turn::Play);
            QCOMPARE(next.packet.seq, seq);
        }
        QCOMPARE(b.underruns(), 0);
        QCOMPARE(b.lost(), 0);
    }

    void concealsAMissingPacketAndDropsItWhenItComesLate()
    {
        SoundJitterBuffer b;
        b.push(packet(0));
        b.push(packet(2));
        QCOMPARE(turns(b, 2), QStringLiteral("PC"));
        b.push(packet(1)); // its turn has passed
        b.push(packet(3));
        QCOMPARE(turns(b, 2), QStringLiteral("PP"));
        QCOMPARE(b.lost(), 2); // concealed once, and counted again when it came too late to play
        QCOMPARE(b.depth(), 0);
    }

    // Dry while the sound went on: the next packet carries on where the last ended, so it was late.
    void anUnderrunGrowsTheTarget()
    {
        SoundJitterBuffer b;
        b.push(packet(0));
        b.push(packet(1));
        QCOMPARE(turns(b, 3), QStringLiteral("PPW"));
        b.push(packet(2));
        QCOMPARE(b.underruns(), 1);
        QCOMPARE(b.target(), SoundJitterBuffer::startTarget + 1);
        // It holds back the new target before playing again.
        b.push(packet(3));
        QCOMPARE(turns(b, 1), QStringLiteral("W"));
        b.push(packet(4));
        QCOMPARE(turns(b, 3), QStringLiteral("PPP"));
    }

    // The host sends nothing while silent: the next packet's timestamp jumps, and that is no underrun.
    void theHostsSilenceIsNoUnderrun()
    {
        SoundJitterBuffer b;
        b.push(packet(0));
        b.push(packet(1));
        QCOMPARE(turns(b, 10), QStringLiteral("PPWWWWWWWW"));
        b.push(packet(2, 5 * 1000000));
        b.push(packet(3, 5 * 1000000 + frameUs));
        QCOMPARE(turns(b, 2), QStringLiteral("PP"));
        QCOMPARE(b.underruns(), 0);
        QCOMPARE(b.target(), SoundJitterBuffer::startTarget);
    }

    void catchesUpWhenFarBeyondItsTarget()
    {
        SoundJitterBuffer b;
        const int n = SoundJitterBuffer::startTarget + SoundJitterBuffer::maxExcess + 4;
        for (int i = 0; i < n; ++i)
            b.push(packet(quint32(i)));
        const auto next = b.next();
        QCOMPARE(next.turn, Turn::Play);
        QCOMPARE(next.packet.seq, quint32(4)); // the four oldest were dropped
        QCOMPARE(b.dropped(), 4);
        QCOMPARE(b.depth(), SoundJitterBuffer::startTarget + SoundJitterBuffer::maxExcess - 1);
    }

    void shrinksAfterALongStretchWithoutUnderrun()
    {
        SoundJitterBuffer b;
        b.push(packet(0));
        b.push(packet(1));
        turns(b, 3);
        b.push(packet(2));
        QCOMPARE(b.target(), 3);
        quint32 seq = 3;
        for (int i = 0; i < SoundJitterBuffer::shrinkAfterFrames + 5; ++i) {
            b.push(packet(seq++));
            b.next();
        }
        QCOMPARE(b.target(), 2);
        QCOMPARE(b.underruns(), 1);
    }

    // A new link's host numbers from 0 again; a number far from the expected one starts over.
    void aNewSenderStartsOver_data()
    {
        QTest::addColumn<quint32>("from");
        QTest::addColumn<quint32>("to");
        QTest::newRow("back to 0") << 5000u << 0u;
        QTest::newRow("far ahead") << 10u << 100000u;
        QTest::newRow("across the wrap") << 0xfffffff0u << 0x10u;
    }
    void aNewSenderStartsOver()
    {
        QFETCH(quint32, from);
        QFETCH(quint32, to);
        SoundJitterBuffer b;
        b.push(packet(from));
        b.push(packet(from + 1));
        QCOMPARE(turns(b, 1), QStringLiteral("P"));
        b.push(packet(to));
        b.push(packet(to + 1));
        const auto next = b.next();
        const bool sameSender =
            qint32(to - from) > 0 && qint32(to - from) <= SoundJitterBuffer::resyncDistance;
        if (sameSender) {
            // Near enough to be the same sender: the missing ones are concealed.
            QCOMPARE(next.turn, Turn::Play);
            QCOMPARE(next.packet.seq, from + 1);
        } else {
            QCOMPARE(next.turn, Turn::Play);
            QCOMPARE(next.packet.seq, to);
        }
    }
};

QTEST_GUILESS_MAIN(SoundJitterBufferTest)
#include "test_sound_jitter_buffer.moc"
