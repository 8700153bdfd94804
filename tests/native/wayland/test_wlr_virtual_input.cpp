// Input on a wlroots-based desktop through the compositor's virtual pointer and keyboard, on a real headless
// sway: what the host sends is checked by a Wayland client that reports what it receives. The screen
// sharing consent that input follows is played by the test (the portal's own answers are checked through
// the whole backend in test_wayland_host).

#include "cpu_time.h"
#include "wayland/wlr_virtual_input.h"
#include "wayland_colour_client.h"
#include "wayland_desktop.h"

#include <QElapsedTimer>
#include <QFile>
#include <QScopeGuard>
#include <QTest>
#include <csignal>
#include <memory>

using namespace tavro;
using namespace tavro::test;

namespace {
const QSize screen(1280, 800);
} // namespace

class WlrVirtualInputTest : public QObject {
    Q_OBJECT

    std::unique_ptr<WaylandDesktop> desktop;
    QTemporaryDir clientRuntime;
    ColourClientProcess client;
    WlrVirtualInput::Screen shared{true, screen, {}};
    std::unique_ptr<WlrVirtualInput> input;

    QByteArray display() const { return desktop->value(QStringLiteral("WAYLAND_DISPLAY")).toLocal8Bit(); }
    void key(const QString& name, bool down) { input->key(name, down); }

private Q_SLOTS:
    void initTestCase()
    {
        desktop = std::make_unique<WaylandDesktop>(screen);
        if (!desktop->skipReason().isEmpty())
            QSKIP(qPrintable(QStringLiteral("no headless Wayland desktop: ") + desktop->skipReason()));
        QVERIFY(client.start(desktop->clientEnvironment(clientRuntime.path())));
        input = std::make_unique<WlrVirtualInput>([this] { return shared; }, display());
        QVERIFY2(input->available(), qPrintable(input->unavailableReason()));
        QCOMPARE(input->outputSize(), screen);
        // The client's window must be up before anything is sent to it.
        QTest::qWait(1000);
    }

    void cleanupTestCase()
    {
        input.reset();
        client.stop();
        desktop.reset();
    }

    void init() { shared = {true, screen, {}}; }

    void pointerButtonsReachTheClient_data()
    {
        QTest::addColumn<qint64>("button"); // as the viewer names it
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<int>("qtButton");
        QTest::newRow("left") << qint64(0) << 0.25 << 0.5 << int(Qt::LeftButton);
        QTest::newRow("right") << qint64(1) << 0.75 << 0.25 << int(Qt::RightButton);
        QTest::newRow("middle") << qint64(2) << 0.5 << 0.9 << int(Qt::MiddleButton);
        QTest::newRow("unknown: left") << qint64(7) << 0.1 << 0.1 << int(Qt::LeftButton);
        QTest::newRow("corner: the last pixel") << qint64(0) << 1.0 << 1.0 << int(Qt::LeftButton);
        QTest::newRow("beyond: clamped") << qint64(0) << -0.5 << 3.0 << int(Qt::LeftButton);
    }
    void pointerButtonsReachTheClient()
    {
        QFETCH(qint64, button);
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(int, qtButton);
        client.dropReports();
        for (const char* kind : {"move", "down", "up"})
            input->pointer(QString::fromLatin1(kind), button, x, y);
        const int px = std::clamp(int(x * screen.width()), 0, screen.width() - 1);
        const int py = std::clamp(int(y * screen.height()), 0, screen.height() - 1);
        for (const QString& what : {QStringLiteral("press"), QStringLiteral("release")}) {
            const QStringList report = client.nextReport(what + QLatin1Char(' ')).split(QLatin1Char(' '));
            QVERIFY2(report.size() == 4,
                     qPrintable(what + QStringLiteral(" never reached the client; it saw: ") +
                                client.passedOver.join(QLatin1String(", "))));
            QCOMPARE(report[1].toInt(), qtButton);
            QVERIFY2(std::abs(report[2].toInt() - px) <= 1 && std::abs(report[3].toInt() - py) <= 1,
                     qPrintable(report.join(QLatin1Char(' '))));
        }
    }

    void scrollingReachesTheClient_data()
    {
        QTest::addColumn<double>("dx");
        QTest::addColumn<double>("dy");
        QTest::addColumn<int>("column"); // of the client's report that must move
        QTest::addColumn<int>("sign");   // Qt's: positive is away from the user, or to the left
        QTest::newRow("down") << 0.0 << 120.0 << 2 << -1;
        QTest::newRow("up") << 0.0 << -120.0 << 2 << 1;
        QTest::newRow("right") << 120.0 << 0.0 << 1 << -1;
        QTest::newRow("far beyond the bound") << 0.0 << 1e12 << 2 << -1;
    }
    void scrollingReachesTheClient()
    {
        QFETCH(double, dx);
        QFETCH(double, dy);
        QFETCH(int, column);
        QFETCH(int, sign);
        client.dropReports();
        input->scroll(0.5, 0.5, dx, dy);
        const QStringList report = client.nextReport(QStringLiteral("wheel ")).split(QLatin1Char(' '));
        QVERIFY2(report.size() == 3, "no scrolling reached the client");
        QVERIFY2(report[column].toInt() * sign > 0, qPrintable(report.join(QLatin1Char(' '))));
    }

    void typedTextReachesTheClient_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("ascii") << QStringLiteral("Hello, Wayland! 42");
        QTest::newRow("off the layout") << QStringLiteral("é€ñ ü Ωλ");
        // More characters off the layout than the keyboard map has spare keys: the map changes on the way.
        QTest::newRow("many distinct") << QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ~!@#$%^&*()_+{}|:\"<>?");
        QTest::newRow("longer than a piece")
            << QStringLiteral("the quick brown fox jumps over the lazy dog, twice");
    }
    void typedTextReachesTheClient()
    {
        QFETCH(QString, text);
        client.dropReports();
        input->text(text);
        QCOMPARE(client.typedText(text.size()), text);
        // Each key was let go: nothing repeats.
        QCOMPARE(client.nextReport(QStringLiteral("key "), 1000), QString());
    }

    void namedKeysAndHeldModifiersReachTheClient()
    {
        client.dropReports();
        // Shift with a key types its capital; text typed while it is held is typed as given.
        key(QStringLiteral("Shift"), true);
        key(QStringLiteral("q"), true);
        key(QStringLiteral("q"), false);
        input->text(QStringLiteral("ab"));
        key(QStringLiteral("w"), true);
        key(QStringLiteral("w"), false);
        key(QStringLiteral("Shift"), false);
        key(QStringLiteral("Enter"), true);
        key(QStringLiteral("Enter"), false);
        QCOMPARE(client.typedText(5), QStringLiteral("QabW\r"));
        QCOMPARE(client.nextReport(QStringLiteral("key "), 1000), QString());
    }

    void resetLiftsWhatTheViewerLeftHeld()
    {
        client.dropReports();
        key(QStringLiteral("Shift"), true);
        input->pointer(QStringLiteral("down"), 0, 0.5, 0.5);
        QVERIFY(!client.nextReport(QStringLiteral("press ")).isEmpty());
        input->reset();
        const QStringList release = client.nextReport(QStringLiteral("release ")).split(QLatin1Char(' '));
        QVERIFY2(release.size() == 4, "reset let no button go");
        QCOMPARE(release[1].toInt(), int(Qt::LeftButton));
        // Shift is up again: a key types its own letter.
        key(QStringLiteral("q"), true);
        key(QStringLiteral("q"), false);
        QCOMPARE(client.typedText(1), QStringLiteral("q"));
    }

    void textBeyondTheBoundIsCut()
    {
        client.dropReports();
        input->text(QString(WlrVirtualInput::maxTextUnits, QLatin1Char('a')) + QStringLiteral("b"));
        const QString typed = client.typedText(WlrVirtualInput::maxTextUnits + 1, 5000);
        QCOMPARE(typed.size(), WlrVirtualInput::maxTextUnits);
        QVERIFY(!typed.contains(QLatin1Char('b')));
    }

    void withoutTheScreenNothingReachesTheClient()
    {
        // Sharing ended (or never began): input goes with it.
        shared = {false, {}, QStringLiteral("The screen sharing dialog was not allowed")};
        QVERIFY(!input->available());
        QCOMPARE(input->unavailableReason(),
                 QStringLiteral(
                     "Remote input comes with screen sharing: The screen sharing dialog was not allowed"));
        QCOMPARE(input->outputSize(), QSize());
        client.dropReports();
        input->pointer(QStringLiteral("down"), 0, 0.5, 0.5);
        input->pointer(QStringLiteral("up"), 0, 0.5, 0.5);
        input->text(QStringLiteral("x"));
        QCOMPARE(client.nextReport(QStringLiteral("press "), 1500), QString());
        QCOMPARE(client.nextReport(QStringLiteral("key "), 500), QString());
        shared = {false, {}, {}};
        QCOMPARE(input->unavailableReason(), QStringLiteral("Screen sharing has not been allowed yet"));
    }

    void noCompositorNoInput()
    {
        const WlrVirtualInput none([this] { return shared; },
                                   desktop->path(QStringLiteral("no-such-socket")).toLocal8Bit());
        QVERIFY(!none.available());
        QVERIFY2(none.unavailableReason().contains(QLatin1String("cannot be reached")),
                 qPrintable(none.unavailableReason()));
    }

    void aCompositorThatEndsWhileTextIsTypedLeavesTheHostIdle()
    {
        auto ending = std::make_unique<WaylandDesktop>(screen);
        QVERIFY2(ending->skipReason().isEmpty(), qPrintable(ending->skipReason()));
        auto typing = std::make_unique<WlrVirtualInput>(
            [this] { return shared; }, ending->value(QStringLiteral("WAYLAND_DISPLAY")).toLocal8Bit());
        QVERIFY2(typing->available(), qPrintable(typing->unavailableReason()));
        // Some seconds of typing, cut by the compositor's end: typing finds the connection gone first.
        typing->text(QString(WlrVirtualInput::maxTextUnits, QLatin1Char('a')));
        QTest::qWait(300);
        ending.reset();
        QVERIFY(QTest::qWaitFor([&] { return !typing->available(); }, 8000));
        QCOMPARE(typing->unavailableReason(),
                 QStringLiteral("The connection to the compositor for remote input was lost"));
        // A broken connection is always ready to be read: watching it would keep a core busy.
        QTest::qWait(300);
        const double before = processCpuSeconds();
        QTest::qWait(1000);
        const double used = processCpuSeconds() - before;
        QVERIFY2(used < 0.3, qPrintable(QStringLiteral("%1 s of CPU in 1 s of rest").arg(used)));
        QElapsedTimer timer;
        timer.start();
        typing.reset();
        QVERIFY2(timer.elapsed() < 2000, qPrintable(QString::number(timer.elapsed())));
    }

    // Last: it stops the compositor for a while.
    void aHungCompositorDoesNotHangTheHost()
    {
        QFile pids(desktop->path(QStringLiteral("pids")));
        QVERIFY(pids.open(QIODevice::ReadOnly));
        pid_t sway = 0;
        for (const QByteArray& line : pids.readAll().split('\n'))
            if (line.endsWith(" sway"))
                sway = pid_t(line.split(' ').front().toInt());
        QVERIFY(sway > 0);
        auto stalled = std::make_unique<WlrVirtualInput>([this] { return shared; }, display());
        QVERIFY2(stalled->available(), qPrintable(stalled->unavailableReason()));
        QCOMPARE(::kill(sway, SIGSTOP), 0);
        // Whatever fails, the compositor goes on before the input's end waits for it.
        const auto resume = qScopeGuard([sway] { ::kill(sway, SIGCONT); });
        stalled->text(QStringLiteral("typed into a compositor that does not answer"));
        QElapsedTimer timer;
        timer.start();
        // The text waits for the compositor to take each piece: given up within the bound, not for ever.
        QVERIFY(QTest::qWaitFor([&] { return !stalled->available(); }, 8000));
        stalled.reset();
        const qint64 elapsed = timer.elapsed();
        QCOMPARE(::kill(sway, SIGCONT), 0);
        QVERIFY2(elapsed < 8000, qPrintable(QString::number(elapsed)));
        // The compositor is back, and serves a new connection.
        QVERIFY(WlrVirtualInput([this] { return shared; }, display()).available());
    }
};

int main(int argc, char** argv)
{
    if (argc == 2 && qstrcmp(argv[1], ColourClient::flag) == 0)
        return ColourClient::run(argc, argv);
    QCoreApplication app(argc, argv);
    WlrVirtualInputTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_wlr_virtual_input.moc"
