// The viewer's clipboard shared with a real host server (fake native clipboard) on loopback: copies both
// ways, no echo, the switch, the size bound, and a viewer that does not offer.

#include "core/app_settings.h"
#include "host/session.h"
#include "result_printing.h"
#include "test_host.h"
#include "viewer/remote_session.h"
#include "viewer/viewer_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebSocket>
#include <qcoro/qcorotask.h>

using namespace tavro;

namespace {
// Eight signature bytes plus 500 filler bytes, 508 in all. Nothing here decodes as a picture, so
// the tests can only pass if the bytes cross as they are, without being re-encoded.
const QByteArray png = QByteArrayLiteral("\x89PNG\r\n\x1a\n") + QByteArray(500, 'p');

void copyText(const QString& text)
{
    QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
}

// Gives an empty array both when the clipboard holds nothing and when it lacks this format, so a
// QTRY_COMPARE can keep polling until the data arrives.
QByteArray clipboardBytes(const QString& format)
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    return data ? data->data(format) : QByteArray();
}
} // namespace

class ViewerClipboardTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestHost> host;
    // One directory for the whole run: init() loads the same viewer.ini again for each test, so a
    // setting saved by one test would be there for the next.
    QTemporaryDir viewerDir;
    std::unique_ptr<AppSettings> viewerSettings;
    std::unique_ptr<RemoteSession> session;
    // Built from *session, so it has to be made after the session and destroyed before it.
    std::unique_ptr<ViewerClipboard> clipboard;

    // `offer` decides whether the viewer proposes clipboard sharing at all, `switchOn` how its own
    // switch stands at the start. Returns once the session is ready and, with an offer, once the
    // fake host has seen its watch calls. A host copy made earlier could go unnoticed.
    void connectViewer(bool offer = true, bool switchOn = true)
    {
        RemoteSessionOptions o;
        o.timing.reconnectScale = 0.05;
        o.settings = viewerSettings.get();
        o.clipboard = offer;
        o.clipboardOn = switchOn;
        session = std::make_unique<RemoteSession>(QStringLiteral("127.0.0.1"), QStringLiteral("Test Host"),
                                                  QStringLiteral("viewer-1"), QStringLiteral("Viewer"),
                                                  host->port(), o);
        // Made before connectToHost(), so it is already in place when the session becomes ready.
        clipboard = std::make_unique<ViewerClipboard>(*session, *QGuiApplication::clipboard());
        session->connectToHost();
        QCOMPARE(QCoro::waitFor(session->ready()), Result<>());
        // The host watches its clipboard once it streams.
        QTRY_VERIFY(!offer || host->fake.count(HostMethod::clipboardWatch) >= 2);
    }

private Q_SLOTS:
    void init()
    {
        // A new host for each test starts the fake's call counts at zero, which the exact counts
        // below depend on.
        host = std::make_unique<TestHost>();
        viewerSettings = AppSettings::load(viewerDir.filePath(QStringLiteral("viewer.ini")));
        QVERIFY(viewerSettings);
        // The system clipboard belongs to the process and outlives the fixtures. Cleared before a
        // viewer exists, so text from the last test cannot be taken for a new copy.
        QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
    }
    void cleanup()
    {
        // Reverse order of creation: the clipboard bridge uses the session, and the session is
        // connected to the host. The settings stay until the next init(), when no session holds
        // their pointer any more.
        clipboard.reset();
        session.reset();
        host.reset();
    }

    void textGoesFromViewerToHost()
    {
        connectViewer();
        QVERIFY(session->clipboardShared());
        copyText(QStringLiteral("copied here ✓"));
        // The whole map is compared, so an additional format would fail as well as a wrong text.
        // The check mark shows that non-ASCII text survives the trip.
        QTRY_COMPARE(host->fake.clipboard(),
                     (QVariantMap{{QStringLiteral("text"), QStringLiteral("copied here ✓")}}));
        QCOMPARE(host->fake.count(HostMethod::clipboardWrite), 1);
    }

    void aPictureGoesFromHostToViewerAndIsNotEchoed()
    {
        connectViewer();
        int received = 0;
        connect(session.get(), &RemoteSession::clipboardReceived, this, [&] { ++received; });
        host->fake.copy({{QStringLiteral("png"), png}});
        // The signal and the changed clipboard are awaited separately, as one need not follow the
        // other at once.
        QTRY_COMPARE(received, 1);
        QTRY_COMPARE(clipboardBytes(QStringLiteral("image/png")), png);
        host->fake.copy({{QStringLiteral("text"), QStringLiteral("and text")}});
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("and text"));
        // Putting them on this clipboard changed it twice; neither went back to the host.
        QTest::qWait(300);
        // The viewer copied nothing itself in this test, so a single write on the host could only
        // be an echo.
        QCOMPARE(host->fake.count(HostMethod::clipboardWrite), 0);
    }

    void theSwitchStopsBothWays()
    {
        connectViewer();
        session->setClipboardOn(false);
        QVERIFY(!session->clipboardShared());
        // The host is told, and stops sending its own.
        QTRY_VERIFY(host->server->controller() && !host->server->controller()->clipboardFlowing());
        // Each side gets a different text, so a leak in either direction would show: as a write on
        // the host, or as "from host" in place of "private" here.
        copyText(QStringLiteral("private"));
        host->fake.copy({{QStringLiteral("text"), QStringLiteral("from host")}});
        QTest::qWait(300);
        QCOMPARE(host->fake.count(HostMethod::clipboardWrite), 0);
        // With the flow off, the host does not even read its clipboard when it changes.
        QCOMPARE(host->fake.count(HostMethod::clipboardRead), 0);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("private"));
        session->setClipboardOn(true);
        // Waits until the host has heard the switch. A host copy made before that would still be
        // held back.
        QTRY_VERIFY(host->server->controller()->clipboardFlowing());
        copyText(QStringLiteral("shared again"));
        QTRY_COMPARE(host->fake.count(HostMethod::clipboardWrite), 1);
        host->fake.copy({{QStringLiteral("text"), QStringLiteral("from host again")}});
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("from host again"));
    }

    // Switched off before the session (remembered for this host): the host hears it after "welcome" and
    // after every reconnect, and the switch can still turn sharing on.
    void aSwitchOffFromTheStartHoldsAcrossReconnectsAndCanBeTurnedOn()
    {
        connectViewer(true, false);
        // Agreeing and sharing are separate: the host accepted the offer, so the switch can be
        // turned on later without a new session, but nothing is shared yet.
        QVERIFY(session->clipboardAgreed() && !session->clipboardShared());
        QTRY_VERIFY(host->server->controller() && !host->server->controller()->clipboardFlowing());
        // The link drops under the viewer, which reconnects by itself.
        QPointer<Session> first = host->server->controller();
        // abort() cuts the connection without a closing handshake, like a lost link. The sockets
        // are found as children of the session.
        for (QWebSocket* socket : session->findChildren<QWebSocket*>())
            socket->abort();
        // `first` turns null when the host destroys the old session. Without that condition the
        // check could pass at once, on the old connection, before either side has noticed the
        // drop.
        QTRY_VERIFY_WITH_TIMEOUT(
            !first && session->state() == SessionState::Streaming && host->server->controller(), 10000);
        // This is a new host session, which knows nothing of what the old one was told.
        QTRY_VERIFY(!host->server->controller()->clipboardFlowing());
        copyText(QStringLiteral("private"));
        QTest::qWait(300);
        QCOMPARE(host->fake.count(HostMethod::clipboardWrite), 0);
        session->setClipboardOn(true);
        QTRY_VERIFY(host->server->controller()->clipboardFlowing());
        copyText(QStringLiteral("now shared"));
        QTRY_COMPARE(host->fake.clipboard(),
                     (QVariantMap{{QStringLiteral("text"), QStringLiteral("now shared")}}));
    }

    // The host user's Settings switch reaches the running session: nothing crosses either way while it is
    // off, the viewer is told both times, and sharing goes on when it is on again.
    void theHostsSettingReachesTheRunningSession()
    {
        connectViewer();
        QSignalSpy switched(session.get(), &RemoteSession::hostClipboardSwitched);
        QVERIFY(host->settings->setShareClipboard(false));
        QTRY_COMPARE(switched.size(), 1);
        QCOMPARE(switched.first().first().toBool(), false);
        // clipboardOn() is the viewer's own switch and stays on. Only the combined result,
        // clipboardShared(), follows the host's setting.
        QVERIFY(!session->clipboardShared() && session->clipboardOn());
        copyText(QStringLiteral("private"));
        host->fake.copy({{QStringLiteral("text"), QStringLiteral("private on the host")}});
        QTest::qWait(300);
        QCOMPARE(host->fake.count(HostMethod::clipboardWrite), 0);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("private"));
        QVERIFY(host->settings->setShareClipboard(true));
        QTRY_COMPARE(switched.size(), 2);
        QCOMPARE(switched.last().first().toBool(), true);
        QVERIFY(session->clipboardShared());
        host->fake.copy({{QStringLiteral("text"), QStringLiteral("shared by the host")}});
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("shared by the host"));
    }

    void oversizedIsNotSentAndToldOnce()
    {
        connectViewer();
        QSignalSpy tooLarge(clipboard.get(), &ViewerClipboard::tooLarge);
        // These letters take one byte each in UTF-8, so the text is exactly one byte over the
        // bound, and the signal must report that size.
        copyText(QString(ClipboardContent::maxBytes + 1, u'x'));
        QTRY_COMPARE(tooLarge.size(), 1);
        QCOMPARE(tooLarge.first().first().toLongLong(), ClipboardContent::maxBytes + 1);
        // Another letter and another length make this a new copy, not a repeat of the same
        // content. It is held back too, but without a second signal.
        copyText(QString(ClipboardContent::maxBytes + 2, u'y'));
        QTest::qWait(300);
        QCOMPARE(tooLarge.size(), 1);
        QCOMPARE(host->fake.count(HostMethod::clipboardWrite), 0);
    }

    void aViewerThatDoesNotOfferSharesNothing()
    {
        // Without an offer the helper does not wait for the host's watch, which never comes: its
        // count is checked to be 0 below.
        connectViewer(false);
        QVERIFY(!session->clipboardShared());
        copyText(QStringLiteral("mine"));
        host->fake.copy({{QStringLiteral("text"), QStringLiteral("theirs")}});
        QTest::qWait(300);
        QCOMPARE(host->fake.count(HostMethod::clipboardWrite), 0);
        QCOMPARE(host->fake.count(HostMethod::clipboardWatch), 0);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("mine"));
    }
};

// QGuiApplication::clipboard() needs a GUI application object, which this main function creates.
QTEST_MAIN(ViewerClipboardTest)
#include "test_viewer_clipboard.moc"
