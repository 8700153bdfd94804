// What the viewer tells its user when the link to the host fails: a stream that stalls while the test LAN's
// link is down, a port nothing listens on, and an address where no host answers.
//
// The viewer is this test, in LAN host 1; it cuts its own eth0. The host is this same program started with
// "--serve" in LAN host 2: a real HostServer with the fake native layer.

#include "core/app_settings.h"
#include "core/wire_constants.h"
#include "result_printing.h"
#include "served_host.h"
#include "ui/viewer/control_bar_model.h"
#include "ui/viewer/viewer_texts.h"
#include "viewer/remote_session.h"

#include <QElapsedTimer>
#include <QTest>
#include <cstdio>
#include <qcoro/qcorotask.h>

using namespace tavro;
using namespace tavro::test;

namespace {

int serve(int, char**)
{
    ServedHost served;
    TestHost& host = served.host;
    std::printf("paired %s %s\n", qPrintable(host.settings->deviceId()),
                qPrintable(host.trust(QStringLiteral("viewer-1"))));
    served.sayServing();
    return QCoreApplication::exec();
}

bool setLink(bool up)
{
    return runInLanHost(1, {QStringLiteral("ip"), QStringLiteral("link"), QStringLiteral("set"),
                            QStringLiteral("eth0"), up ? QStringLiteral("up") : QStringLiteral("down")})
        .has_value();
}

} // namespace

class LinkOutageTest : public QObject {
    Q_OBJECT

    TestHome m_home;
    std::unique_ptr<LanProgram> m_host;
    std::unique_ptr<AppSettings> m_settings; // the viewer's, holding the key the host paired it with
    std::unique_ptr<RemoteSession> m_session;

    std::unique_ptr<RemoteSession> session(const QString& address, quint16 port)
    {
        RemoteSessionOptions options;
        options.settings = m_settings.get();
        return std::make_unique<RemoteSession>(address, QStringLiteral("Host"), QStringLiteral("viewer-1"),
                                               QStringLiteral("Viewer"), port, options);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        m_host = startServedHost();
        QVERIFY2(m_host->waitFor("serving"), m_host->output().constData());
        const QList<QByteArray> paired =
            m_host->output().mid(m_host->output().indexOf("paired ")).split('\n').first().split(' ');
        QCOMPARE(paired.size(), 3);
        m_settings = AppSettings::load(m_home.filePath(QStringLiteral("viewer.ini")));
        QVERIFY(m_settings);
        QVERIFY(m_settings->setPairingKey(QString::fromUtf8(paired[1]), QString::fromUtf8(paired[2])));
    }
    void cleanup()
    {
        setLink(true);
        if (m_session)
            m_session->dispose();
        m_session.reset();
    }
    void cleanupTestCase() { m_host.reset(); }

    // With the link down the picture freezes: the pill says so within about a second of the first missing
    // "pong", in amber, and the session, once the keep-alive gives the link up, blames the network.
    void aStreamWithoutDataShowsAsStalled()
    {
        m_session = session(servedHostAddress, Wire::sessionPort);
        m_session->connectToHost();
        const Result<> ready = QCoro::waitFor(m_session->ready());
        QVERIFY2(ready, ready ? "" : qPrintable(ready.error().text()));
        QTest::qWait(1500);
        QVERIFY(!m_session->stalled());

        QVERIFY(setLink(false));
        QElapsedTimer clock;
        clock.start();
        QTRY_VERIFY_WITH_TIMEOUT(m_session->stalled(), 3000);
        QVERIFY2(clock.elapsed() <= 2600, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(m_session->state(), SessionState::Streaming);
        QCOMPARE(ControlBarModel::pillText(m_session->state(), m_session->fps(), m_session->rttMs(),
                                           m_session->kbps(), false, m_session->stalled()),
                 QStringLiteral("Connection stalled…"));
        QCOMPARE(ControlBarModel::pillColor(m_session->state(), m_session->rttMs(), m_session->stalled()),
                 QColor::fromRgba(ControlBarModel::amber));

        QTRY_COMPARE_WITH_TIMEOUT(m_session->state(), SessionState::Reconnecting, 8000);
        QVERIFY(!m_session->stalled());
        QCOMPARE(m_session->lastLoss(), LinkLoss::Silent);
        QCOMPARE(ViewerTexts::overlay(m_session->state(), true, false, QStringLiteral("Host"), QString(),
                                      m_session->lastLoss())
                     .subtitle,
                 QStringLiteral("Host stopped answering: a network problem, retrying automatically"));

        QVERIFY(setLink(true));
        QTRY_COMPARE_WITH_TIMEOUT(m_session->state(), SessionState::Streaming, 15000);
        QTest::qWait(1500);
        QVERIFY(!m_session->stalled());
    }

    // Nothing listens on the port: the host's system says so at once, and the session fails at once, saying
    // that the program is not hosting there.
    void aRefusedFirstConnectionFailsAtOnce()
    {
        m_session = session(servedHostAddress, Wire::sessionPort + 7);
        QElapsedTimer clock;
        clock.start();
        m_session->connectToHost();
        QTRY_COMPARE_WITH_TIMEOUT(m_session->state(), SessionState::Failed, 10000);
        QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(m_session->reason(),
                 QStringLiteral("Host (192.168.77.2) refused the connection: KELVANE TAVRO is not hosting "
                                "there"));
    }

    // No device has the address: nothing answers, which is said as such.
    void anAbsentHostDidNotAnswer()
    {
        m_session = session(QStringLiteral("192.168.77.9"), Wire::sessionPort);
        m_session->connectToHost();
        QTRY_COMPARE_WITH_TIMEOUT(m_session->state(), SessionState::Reconnecting, 8000);
        QCOMPARE(m_session->reason(), QStringLiteral("Host (192.168.77.9) did not answer"));
    }
};

int main(int argc, char** argv)
{
    return servedHostTestMain<LinkOutageTest>(argc, argv, serve);
}

#include "test_link_outage.moc"
