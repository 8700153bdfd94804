// The viewer's clipboard shared with a real host server (fake native clipboard) on loopback: copies both
// ways, no echo, the switch, the size bound, and a viewer that does not offer.

#include "core/app_settings.h"
#include "result_printing.h"
#include "test_host.h"
#include "viewer/remote_session.h"
#include "viewer/viewer_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <qcoro/qcorotask.h>

using namespace tavro;

namespace {
const QByteArray png = QByteArrayLiteral("\x89PNG\r\n\x1a\n") + QByteArray(500, 'p');

void copyText(const QString& text)
{
    QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
}

QByteArray clipboardBytes(const QString& format)
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    return data ? data->data(format) : QByteArray();
}
} // namespace

class ViewerClipboardTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestHost> host;
    QTemporaryDir viewerDir;
    std::unique_ptr<AppSettings> viewerSettings;
    std::unique_ptr<RemoteSession> session;
    std::unique_ptr<ViewerClipboard> clipboard;

    void connectViewer(bool offer = true)
    {
        RemoteSessionOptions o;
        o.timing.reconnectScale = 0.05;
        o.settings = viewerSettings.get();
        o.clipboard = offer;
        session = std::make_unique<RemoteSession>(QStringLiteral("127.0.0.1"), QStringLiteral("Test Host"),
                                                  QStringLiteral("viewer-1"), QStringLiteral("Viewer"),
                                                  host->port(), o);
        clipboard = std::make_unique<ViewerClipboard>(*session, *QGuiApplication::clipboard());
        session->connectToHost();
        QCOMPARE(QCoro::waitFor(session->ready()), Result<>());
        // The host watches its clipboard once it streams.
        QTRY_VERIFY(!offer || host->fake.count(HostMethod::clipboardWatch) >= 2);
    }

private Q_SLOTS:
    void init()
    {
        host = std::make_unique<TestHost>();
        viewerSettings = AppSettings::load(viewerDir.filePath(QStringLiteral("viewer.ini")));
        QVERIFY(viewerSettings);
        QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
    }
    void cleanup()
    {
        clipboard.reset();
        session.reset();
        host.reset();
    }

    void textGoesFromViewerToHost()
    {
        connectViewer();
        QVERIFY(session->clipboardShared());
        copyText(QStringLiteral("copied here ✓"));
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
        QTRY_COMPARE(received, 1);
        QTRY_COMPARE(clipboardBytes(QStringLiteral("image/png")), png);
        host->fake.copy({{QStringLiteral("text"), QStringLiteral("and text")}});
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("and text"));
        // Putting them on this clipboard changed it twice; neither went back to the host.
        QTest::qWait(300);
        QCOMPARE(host->fake.count(HostMethod::clipboardWrite), 0);
    }

    void theSwitchStopsBothWays()
    {
        connectViewer();
        session->setClipboardOn(false);
        QVERIFY(!session->clipboardShared());
        copyText(QStringLiteral("private"));
        host->fake.copy({{QStringLiteral("text"), QStringLiteral("from host")}});
        QTest::qWait(300);
        QCOMPARE(host->fake.count(HostMethod::clipboardWrite), 0);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("private"));
        session->setClipboardOn(true);
        copyText(QStringLiteral("shared again"));
        QTRY_COMPARE(host->fake.count(HostMethod::clipboardWrite), 1);
    }

    void oversizedIsNotSentAndToldOnce()
    {
        connectViewer();
        QSignalSpy tooLarge(clipboard.get(), &ViewerClipboard::tooLarge);
        copyText(QString(ClipboardContent::maxBytes + 1, u'x'));
        QTRY_COMPARE(tooLarge.size(), 1);
        QCOMPARE(tooLarge.first().first().toLongLong(), ClipboardContent::maxBytes + 1);
        copyText(QString(ClipboardContent::maxBytes + 2, u'y'));
        QTest::qWait(300);
        QCOMPARE(tooLarge.size(), 1);
        QCOMPARE(host->fake.count(HostMethod::clipboardWrite), 0);
    }

    void aViewerThatDoesNotOfferSharesNothing()
    {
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

QTEST_MAIN(ViewerClipboardTest)
#include "test_viewer_clipboard.moc"
