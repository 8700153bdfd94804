// Monitor choice between a host and a viewer that offered it: the list in "welcome", switching, the fall-back
// when a monitor goes away; and a viewer that offered nothing gets none of it.

#include "core/message_readers.h"
#include "core/messages.h"
#include "core/msg.h"
#include "host/session.h"
#include "test_host.h"
#include "test_viewer.h"

#include <QTest>

using namespace tavro;

namespace {

// Serves both as what the fake reports and as what the viewer should be told, so lists are
// compared whole. LEFT is the primary; RIGHT begins at x = 1920, where LEFT ends.
const QList<MonitorInfo> twoMonitors{
    {QStringLiteral("LEFT"), QRect(0, 0, 1920, 1080), true},
    {QStringLiteral("RIGHT"), QRect(1920, 0, 1280, 1024), false},
};

// Connects, authenticates as a controller and returns the welcome. The offer differs from the
// default in the monitors flag alone; without a greeting the result is nullopt, which the callers
// check.
std::optional<Json> welcomeOf(TestViewer& viewer, quint16 port, bool offerMonitors)
{
    if (!viewer.openAndGreet(port))
        return std::nullopt;
    Messages::AuthOffer offer;
    offer.monitors = offerMonitors;
    viewer.send(Messages::auth(QStringLiteral("viewer-1"), QStringLiteral("Test Viewer"), DeviceOs::Linux,
                               QStringLiteral("control"), {}, offer));
    return viewer.next("welcome");
}

// The "name" a host's "monitor" says is shown; "*" for all.
QString shownIn(const Json& message)
{
    // Maps three cases to text: a message the reader rejects, one without a name, and a named
    // monitor. A failed comparison then prints which of them it was.
    const auto shown = Readers::monitorShown(message);
    return shown ? shown->name.value_or(QStringLiteral("*")) : QStringLiteral("(unreadable)");
}

} // namespace

class MonitorSessionTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void welcomeListsTheMonitorsOnlyWhenOffered_data()
    {
        QTest::addColumn<bool>("offered");
        QTest::newRow("offered") << true;
        QTest::newRow("plain viewer") << false;
    }
    void welcomeListsTheMonitorsOnlyWhenOffered()
    {
        QFETCH(bool, offered);
        TestHost host;
        // The outputs must be set before the viewer authenticates, since the welcome already
        // carries the list.
        host.fake.setOutputs(twoMonitors);
        TestViewer viewer;
        const auto welcome = welcomeOf(viewer, host.port(), offered);
        QVERIFY(welcome);
        // The onceKey is copied from the received message because the test cannot know it
        // beforehand; the other fields are fixed expectations.
        Messages::Welcome expected{1280, 800, true, true, true, std::nullopt, {}, textOf(*welcome, "onceKey"),
                                   {}};
        if (offered)
            expected.monitors = twoMonitors;
        // Comparing the encoded text also catches a field that should not be there, such as a
        // monitor list for a plain viewer.
        QCOMPARE(Msg::encode(*welcome), Msg::encode(Messages::welcome(expected)));
        // A plain viewer's host never asks the native layer about monitors.
        QCOMPARE(host.fake.count(HostMethod::outputs), offered ? 1 : 0);
    }

    void plainViewerNeverGetsMonitorMessages()
    {
        TestHost host;
        host.fake.setOutputs(twoMonitors);
        TestViewer viewer;
        QVERIFY(welcomeOf(viewer, host.port(), false));
        viewer.setAckDelay(0);
        viewer.send(Messages::stream(QualityPreset::Auto));
        // Pictures are flowing before the choice and the loss, so both happen in a running stream.
        QVERIFY(viewer.waitFrames(2));
        // Sent although this viewer offered nothing; the host must ignore it rather than switch.
        viewer.send(Messages::monitor(QStringLiteral("RIGHT")));
        host.fake.loseOutput(); // what a native layer says after a monitor went away
        QVERIFY(viewer.waitFrames(6));
        // The ping follows the choice on the same connection, so its pong shows that the host has
        // read past the choice.
        viewer.send(Messages::ping(5));
        QVERIFY(viewer.next("pong"));
        QCOMPARE(viewer.count("monitor"), 0);
        QCOMPARE(host.fake.count(HostMethod::selectOutput), 0);
        QCOMPARE(host.fake.count(HostMethod::outputs), 0);
    }

    void switchingSelectsTheOutputAndAnswers_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QVariantMap>("native"); // the "selectOutput" argument; none when not called
        QTest::addColumn<QString>("shown");
        QTest::newRow("right") << R"({"t":"monitor","name":"RIGHT"})"
                               << QVariantMap{{QStringLiteral("name"), QStringLiteral("RIGHT")}}
                               << QStringLiteral("RIGHT");
        // A null name asks for all monitors, which the native side receives as a separate "all"
        // flag and not as a name.
        QTest::newRow("all") << R"({"t":"monitor","name":null})" << QVariantMap{{QStringLiteral("all"), true}}
                             << QStringLiteral("*");
        // The empty map means that no native call is expected. The viewer still gets an answer,
        // naming LEFT, which stays on show.
        QTest::newRow("unknown monitor: the answer says what is shown")
            << R"({"t":"monitor","name":"NOPE"})" << QVariantMap() << QStringLiteral("LEFT");
    }
    void switchingSelectsTheOutputAndAnswers()
    {
        QFETCH(QString, message);
        QFETCH(QVariantMap, native);
        QFETCH(QString, shown);
        TestHost host;
        host.fake.setOutputs(twoMonitors);
        TestViewer viewer;
        QVERIFY(welcomeOf(viewer, host.port(), true));
        viewer.sendText(message);
        const auto answer = viewer.next("monitor");
        QVERIFY(answer);
        QCOMPARE(shownIn(*answer), shown);
        // Dereferencing is fine here: an unreadable answer would have failed the comparison above
        // and ended the test.
        QCOMPARE(Readers::monitorShown(*answer)->monitors, twoMonitors);
        const auto calls = host.fake.calls(HostMethod::selectOutput);
        QCOMPARE(calls.size(), native.isEmpty() ? 0 : 1);
        if (!native.isEmpty())
            QCOMPARE(calls.first().args, native);
        // With all monitors on show there is no single name to compare, so that row is left out.
        if (shown != QLatin1String("*"))
            QCOMPARE(host.server->controller()->monitorShown(), std::optional<QString>(shown));
    }

    void malformedChoicesAreDropped_data()
    {
        QTest::addColumn<QString>("message");
        QTest::newRow("no name") << R"({"t":"monitor"})";
        QTest::newRow("a number") << R"({"t":"monitor","name":2})";
        QTest::newRow("empty") << R"({"t":"monitor","name":""})";
        // 65 characters must already be refused.
        QTest::newRow("too long") << QStringLiteral(R"({"t":"monitor","name":"%1"})").arg(QString(65, u'x'));
    }
    void malformedChoicesAreDropped()
    {
        QFETCH(QString, message);
        TestHost host;
        host.fake.setOutputs(twoMonitors);
        TestViewer viewer;
        QVERIFY(welcomeOf(viewer, host.port(), true));
        viewer.sendText(message);
        // A dropped message gets no answer, so the pong marks when it has been passed over and
        // shows that the connection survived.
        viewer.send(Messages::ping(7));
        QVERIFY(viewer.next("pong"));
        QCOMPARE(viewer.count("monitor"), 0);
        QCOMPARE(host.fake.count(HostMethod::selectOutput), 0);
    }

    void aLostMonitorFallsBackToThePrimaryAndTellsTheViewerOnce()
    {
        TestHost host;
        host.fake.setOutputs(twoMonitors);
        TestViewer viewer;
        QVERIFY(welcomeOf(viewer, host.port(), true));
        viewer.setAckDelay(0);
        viewer.send(Messages::stream(QualityPreset::Auto));
        viewer.send(Messages::monitor(QStringLiteral("RIGHT")));
        // Takes the answer to the switch, so that the next "monitor" message read is the one about
        // the loss.
        QVERIFY(viewer.next("monitor"));
        QVERIFY(viewer.waitFrames(2));
        // The list shrinks before the loss is reported, so a host that asks again finds LEFT
        // alone.
        host.fake.setOutputs({{QStringLiteral("LEFT"), QRect(0, 0, 1920, 1080), true}});
        host.fake.loseOutput();
        const auto told = viewer.next("monitor");
        QVERIFY(told);
        const auto shown = Readers::monitorShown(*told);
        QVERIFY(shown);
        QCOMPARE(shown->name, std::optional<QString>(QStringLiteral("LEFT")));
        // The viewer learns both what it sees now and which monitor went away.
        QCOMPARE(shown->lost, QStringLiteral("RIGHT"));
        QCOMPARE(shown->monitors.size(), 1);
        // The native layer was told to show the primary output.
        QCOMPARE(host.fake.calls(HostMethod::selectOutput).last().args, QVariantMap());
        // Five further pictures leave time for a repeated notice to arrive. The total of two is
        // the answer to the switch plus one notice of the loss.
        const int frames = int(viewer.frames.size());
        QVERIFY(viewer.waitFrames(frames + 5));
        QCOMPARE(viewer.count("monitor"), 2);
    }
};

// Runs with an event loop but without a display; the monitors come from the fake.
QTEST_GUILESS_MAIN(MonitorSessionTest)
#include "test_monitor_session.moc"
