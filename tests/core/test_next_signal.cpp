#include "core/next_signal.h"

#include <QCoroTask>
#include <QTest>

using namespace tavro;

namespace {
class Emitter : public QObject {
    Q_OBJECT
Q_SIGNALS:
    void changed();
    void valued(int value);
};
} // namespace

class NextSignalTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Several emissions before the event loop turns: one resumption per wait, however many there were.
    void aBurstResumesOneWait_data()
    {
        QTest::addColumn<int>("burst");
        QTest::newRow("one") << 1;
        QTest::newRow("two") << 2;
        QTest::newRow("many") << 50;
    }
    void aBurstResumesOneWait()
    {
        QFETCH(int, burst);
        Emitter emitter;
        int resumed = 0;
        auto loop = [&]() -> QCoro::Task<> {
            while (resumed < 3) {
                co_await nextSignal(&emitter, &Emitter::changed);
                ++resumed;
            }
        };
        auto task = loop();
        for (int round = 1; round <= 3; ++round) {
            for (int i = 0; i < burst; ++i)
                Q_EMIT emitter.changed();
            QTest::qWait(20);
            QCOMPARE(resumed, round);
        }
    }

    // The coroutine ends at the first emission; the others are still queued then and must find nothing to
    // resume (they used to call into the finished coroutine's frame and crash the program).
    void emissionsAfterTheCoroutineEndedAreHarmless()
    {
        Emitter emitter;
        int resumed = 0;
        auto once = [&]() -> QCoro::Task<> {
            co_await nextSignal(&emitter, &Emitter::valued);
            ++resumed;
        };
        once(); // detached: the frame goes when the coroutine ends
        for (int i = 0; i < 20; ++i)
            Q_EMIT emitter.valued(i);
        QTest::qWait(20);
        QCOMPARE(resumed, 1);
        Q_EMIT emitter.valued(99);
        QTest::qWait(20);
        QCOMPARE(resumed, 1);
    }

    void nothingResumesWithoutAnEmission()
    {
        Emitter emitter;
        bool resumed = false;
        auto wait = [&]() -> QCoro::Task<> {
            co_await nextSignal(&emitter, &Emitter::changed);
            resumed = true;
        };
        auto task = wait();
        QTest::qWait(30);
        QVERIFY(!resumed);
        Q_EMIT emitter.changed();
        QVERIFY(!resumed); // from the event loop, never inside the emission
        QTRY_VERIFY(resumed);
    }
};

QTEST_GUILESS_MAIN(NextSignalTest)
#include "test_next_signal.moc"
