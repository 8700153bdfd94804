#include "channel/native_host.h"
#include "channel/native_reply.h"
#include "channel/null_native_host.h"

#include <QCoroTask>
#include <QSet>
#include <QTest>
#include <functional>

using namespace tavro;

namespace {

// Bridges a coroutine to plain code: `out` stays empty until the task has completed, so the caller
// can tell waiting from done. It is written through a pointer on resumption and must therefore
// outlive the coroutine.
template <typename T> QCoro::Task<> store(QCoro::Task<T> task, std::optional<T>* out)
{
    *out = co_await task;
}

// Runs a call to completion; the null layer answers at once, so no event loop is needed.
template <typename T> T run(QCoro::Task<T> task)
{
    std::optional<T> out;
    // The returned task can be dropped because a QCoro task starts running at the call itself and
    // does not need its Task object to go on.
    store(std::move(task), &out);
    // Holds only when the reply came within the call. With a later reply `out` would still be
    // empty here, and the coroutine would afterwards write to a local that is gone.
    Q_ASSERT(out);
    return std::move(*out);
}

} // namespace

class NativeHostTest : public QObject {
    Q_OBJECT
    NullNativeHost none;

private Q_SLOTS:
    void neutralAnswersWithoutNativeLayer()
    {
        NativeHost* native = &none;
        QCOMPARE(run(native->capabilities()).value(), HostCaps{});
        QVERIFY(!run(native->latestFrame(0)).value());
        QVERIFY(!run(native->latestCameraFrame(0)).value());
        QVERIFY(run(native->cameras()).value().isEmpty());
        QVERIFY(run(native->clipboardFiles()).value().isEmpty());
        QCOMPARE(run(native->setAutoStart(true)).value(), false);
        QCOMPARE(run(native->setLidClosedAwake(true)).value(), false);
        QCOMPARE(run(native->setKeepAwake(true)).value(), false);
        QVERIFY(!run(native->focusedWindow()).value());
        QVERIFY(run(native->startCapture(30, 1920, 70)).ok());
        QVERIFY(!run(native->clipboardWatch(-1)).value());
        QCOMPARE(run(native->clipboardRead()).value(), NativeHost::ClipboardRead{});
        QVERIFY(run(native->outputs()).value().isEmpty());
    }

    void sharedIsTheRegisteredLayerElseTheNullOne()
    {
        NativeHost& before = NativeHost::shared();
        QVERIFY(dynamic_cast<NullNativeHost*>(&before));
        QCOMPARE(run(before.capabilities()).value(), HostCaps{});
        NullNativeHost registered;
        NativeHost::setShared(&registered);
        QCOMPARE(&NativeHost::shared(), static_cast<NativeHost*>(&registered));
        NativeHost::setShared(nullptr);
        QCOMPARE(&NativeHost::shared(), &before);
    }

    void capsEqualityAndHash()
    {
        const HostCaps a{true, 1280, 800, true, true, false};
        const HostCaps b{true, 1280, 800, true, true, false};
        QCOMPARE(a, b);
        QCOMPARE(qHash(a), qHash(b));
        // Each entry differs from `a` in exactly one field, so an equality that overlooked that
        // field would fail at its entry.
        const HostCaps changes[] = {
            {false, 1280, 800, true, true, false}, {true, 1281, 800, true, true, false},
            {true, 1280, 801, true, true, false},  {true, 1280, 800, false, true, false},
            {true, 1280, 800, true, false, false}, {true, 1280, 800, true, true, true}};
        QSet<HostCaps> set{a};
        for (const HostCaps& c : changes) {
            QVERIFY(c != a);
            set.insert(c);
        }
        // `a` and its six variants, all different from one another: 1 + 6 = 7.
        QCOMPARE(set.size(), 7);
    }

    void laterRepliesComplete()
    {
        // An answer that arrives only after the caller started waiting.
        NativeReply<int> reply;
        std::function<void(int)> answer = reply.callback();
        std::optional<int> out;
        auto wait = [](NativeReply<int> r, std::optional<int>* into) -> QCoro::Task<> { *into = co_await r; };
        wait(reply, &out);
        QVERIFY(!out);
        answer(7);
        QCOMPARE(out, 7);
        answer(8); // once only
        QCOMPARE(out, 7);
    }

    void repliesGivenBeforeTheWaitCompleteAtOnce()
    {
        NativeReply<int> reply;
        reply.callback()(3);
        std::optional<int> out;
        auto wait = [](NativeReply<int> r, std::optional<int>* into) -> QCoro::Task<> { *into = co_await r; };
        wait(reply, &out);
        QCOMPARE(out, 3);
    }
};

// Runs on a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(NativeHostTest)
#include "test_native_host.moc"
