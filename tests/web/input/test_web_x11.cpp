// The page's input half against a host whose native layer is the real one, on a private Xvfb: text typed
// on the page lands in an X window as the characters typed, and clicks and touch gestures on an emulated
// phone press the buttons at the host pixels under the pointer or finger.

#include "core/native_host_layer.h"
#include "test_host.h"
#include "test_window.h"
#include "xvfb_server.h"

#include <QProcess>
#include <QTest>
#include <memory>

using namespace tavro;
using tavro::test::TestWindow;
using tavro::test::XvfbServer;

class TestWebX11 : public QObject {
    Q_OBJECT

    std::unique_ptr<XvfbServer> m_xvfb;
    std::unique_ptr<NativeHostLayer> m_plugin;
    std::unique_ptr<TestWindow> m_window;
    std::unique_ptr<TestHost> m_host;

    // Runs drive_host.mjs through `scenario` against the host; true when every step was taken.
    bool drive(const QString& scenario)
    {
        QProcess node;
        node.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        node.start(QStringLiteral("node"), {qEnvironmentVariable("TAVRO_SOURCE_DIR") +
                                                QStringLiteral("/tests/web/input/drive_host.mjs"),
                                            QString::number(m_host->port()), scenario});
        bool finished = false;
        connect(&node, &QProcess::finished, this, [&] { finished = true; });
        [&] { QTRY_VERIFY_WITH_TIMEOUT(finished, 45000); }();
        return node.exitCode() == 0 && node.readAllStandardOutput().contains("done");
    }

    // The presses and releases the window received: button, where (root coordinates).
    QList<std::tuple<TestWindow::Kind, unsigned, QPoint>> buttons()
    {
        QList<std::tuple<TestWindow::Kind, unsigned, QPoint>> out;
        for (const auto& e : m_window->events()) {
            if (e.kind == TestWindow::Kind::Press || e.kind == TestWindow::Kind::Release)
                out.append({e.kind, e.detail, e.at});
        }
        return out;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_xvfb = std::make_unique<XvfbServer>(QSize(1280, 800));
        QVERIFY2(!m_xvfb->name().isEmpty(), "Xvfb did not start");
        m_plugin = NativeHostLayer::create(m_xvfb->name());
        QVERIFY(m_plugin);
        m_window = std::make_unique<TestWindow>(m_xvfb->name(), QRect(0, 0, 1280, 800), 0x202020);
        QVERIFY(m_window->ok());
        m_host = std::make_unique<TestHost>(AccessDecision::AllowOnce, HostServer::Timings{}, m_plugin.get());
    }

    void init() { m_window->clearEvents(); }

    void cleanupTestCase()
    {
        m_host.reset();
        m_plugin.reset();
        m_window.reset();
        m_xvfb.reset();
    }

    void typedTextReachesTheWindow()
    {
        QVERIFY(drive(QStringLiteral("typing")));
        // The click at a fifth of the width and three quarters of the height of the 1280 x 800 screen.
        using K = TestWindow::Kind;
        QTRY_COMPARE(buttons(), (QList<std::tuple<K, unsigned, QPoint>>{{K::Press, 1, QPoint(256, 600)},
                                                                        {K::Release, 1, QPoint(256, 600)}}));
        QTRY_COMPARE(m_window->typedText(), QStringLiteral("Hello wörld\n"));
    }

    void phoneTapAndLongPressClickTheWindow()
    {
        QVERIFY(drive(QStringLiteral("tapping")));
        using K = TestWindow::Kind;
        QTRY_COMPARE(buttons(), (QList<std::tuple<K, unsigned, QPoint>>{{K::Press, 1, QPoint(640, 200)},
                                                                        {K::Release, 1, QPoint(640, 200)},
                                                                        {K::Press, 3, QPoint(1024, 400)},
                                                                        {K::Release, 3, QPoint(1024, 400)}}));
        QCOMPARE(m_window->typedText(), QString());
    }
};

QTEST_GUILESS_MAIN(TestWebX11)
#include "test_web_x11.moc"
