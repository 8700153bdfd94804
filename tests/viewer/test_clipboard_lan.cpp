// Clipboard sharing between two hosts of the test LAN: text and a PNG picture go both ways between a viewer
// in LAN host 1 (this test, Qt's clipboard on the offscreen platform) and the host in LAN host 2, nothing
// comes back as an echo, and content past the bound is refused with the notice, once.
//
// The host is this same program started with "--serve" in LAN host 2: a real HostServer with the fake native
// layer. It prints what lands on its clipboard ("host has text HEX" / "host has png SHA256") and copies on
// its clipboard what it is told on standard input ("copy text HEX", "copy png HEX", "copy big N"). The times
// printed run from the copy to the content being on the other side's clipboard (polled, so at most a few
// milliseconds late); the host's also include the line reaching it through its standard input.

#include "core/clipboard_content.h"
#include "core/wire_constants.h"
#include "result_printing.h"
#include "served_host.h"
#include "transfer_test_util.h"
#include "viewer/remote_session.h"
#include "viewer/viewer_clipboard.h"

#include <QBuffer>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QSignalSpy>
#include <QSocketNotifier>
#include <QTest>
#include <cstdio>
#include <qcoro/qcorotask.h>

using namespace tavro;
using namespace tavro::test;

namespace {

const QString pngType = QStringLiteral("image/png");

// A real PNG file of a small picture in one colour.
QByteArray pngOf(QRgb colour)
{
    QImage image(48, 32, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

void say(const QByteArray& line)
{
    std::printf("%s\n", line.constData());
    std::fflush(stdout);
}

int serve(int, char**)
{
    QCoreApplication& app = *QCoreApplication::instance();
    ServedHost served;
    TestHost& host = served.host;
    bool watching = false;
    QObject::connect(&host.fake, &FakeNativeHost::called, &app, [&](const QString& method) {
        if (method == HostMethod::clipboardWrite) {
            const QVariantMap written = host.fake.calls(method).last().args;
            if (written.contains(QStringLiteral("png")))
                say("host has png " + sha256Hex(written.value(QStringLiteral("png")).toByteArray()));
            else
                say("host has text " + written.value(QStringLiteral("text")).toString().toUtf8().toHex());
        } else if (method == HostMethod::clipboardWatch && !watching && host.fake.count(method) >= 2) {
            // The session has taken the clipboard as it was and waits for changes.
            watching = true;
            say("watching");
        }
    });
    QFile in;
    in.open(0, QIODevice::ReadOnly);
    QSocketNotifier lines(0, QSocketNotifier::Read);
    QObject::connect(&lines, &QSocketNotifier::activated, &app, [&] {
        do {
            const QByteArray line = in.readLine();
            if (line.isEmpty()) {
                lines.setEnabled(false); // the test has ended
                return;
            }
            const QList<QByteArray> words = line.trimmed().split(' ');
            if (words.size() != 3 || words[0] != "copy")
                continue;
            if (words[1] == "text")
                host.fake.copy({{QStringLiteral("text"), QString::fromUtf8(QByteArray::fromHex(words[2]))}});
            else if (words[1] == "png")
                host.fake.copy({{QStringLiteral("png"), QByteArray::fromHex(words[2])}});
            else if (words[1] == "big")
                host.fake.copy({{QStringLiteral("text"), QString(words[2].toLongLong(), u'b')}});
        } while (in.canReadLine());
    });
    served.sayServing();
    return app.exec();
}

QClipboard& clipboard()
{
    return *QGuiApplication::clipboard();
}

} // namespace

class ClipboardLanTest : public QObject {
    Q_OBJECT

    std::unique_ptr<LanProgram> m_host;
    std::unique_ptr<RemoteSession> m_session;
    std::unique_ptr<ViewerClipboard> m_clipboard;
    QList<ClipboardContent> m_received; // from the host, in order

    // Milliseconds from now until `arrived` holds (at most `limitMs`); -1 when it never did.
    static qint64 timeUntil(const std::function<bool()>& arrived, int limitMs = 5000)
    {
        QElapsedTimer clock;
        clock.start();
        return QTest::qWaitFor(arrived, limitMs) ? clock.elapsed() : -1;
    }

    // The host's clipboard lines so far.
    int hostWrites() const { return int(m_host->output().count("host has ")); }

private Q_SLOTS:
    void initTestCase()
    {
        m_host = startServedHost();
        QVERIFY2(m_host->waitFor("serving"), m_host->output().constData());
        clipboard().clear(QClipboard::Clipboard);

        RemoteSessionOptions options;
        m_session = std::make_unique<RemoteSession>(servedHostAddress, QStringLiteral("Host"),
                                                    QStringLiteral("viewer-1"), QStringLiteral("Viewer"),
                                                    Wire::sessionPort, options);
        m_clipboard = std::make_unique<ViewerClipboard>(*m_session, clipboard());
        connect(m_session.get(), &RemoteSession::clipboardReceived, this,
                [this](const ClipboardContent& c) { m_received.append(c); });
        m_session->connectToHost();
        const Result<> ready = QCoro::waitFor(m_session->ready());
        QVERIFY2(ready, ready ? "" : qPrintable(ready.error().text()));
        QVERIFY(m_session->clipboardShared());
        QVERIFY2(m_host->waitFor("watching"), m_host->output().constData());
    }
    void cleanupTestCase()
    {
        m_clipboard.reset();
        if (m_session)
            m_session->dispose();
        m_session.reset();
        m_host.reset();
    }

    void textAndPicturesGoBothWaysWithoutEcho()
    {
        const QString text = QStringLiteral("copied on A ✓");
        clipboard().setText(text, QClipboard::Clipboard);
        const qint64 textToHost =
            timeUntil([&] { return m_host->output().contains("host has text " + text.toUtf8().toHex()); });
        QVERIFY2(textToHost >= 0, m_host->output().constData());

        const QByteArray pngA = pngOf(qRgb(200, 30, 30));
        auto data = std::make_unique<QMimeData>();
        data->setData(pngType, pngA);
        clipboard().setMimeData(data.release(), QClipboard::Clipboard);
        const qint64 pngToHost =
            timeUntil([&] { return m_host->output().contains("host has png " + sha256Hex(pngA)); });
        QVERIFY2(pngToHost >= 0, m_host->output().constData());

        const QString hostText = QStringLiteral("copied on B ✓");
        m_host->write("copy text " + hostText.toUtf8().toHex() + '\n');
        const qint64 textToViewer = timeUntil([&] { return clipboard().text() == hostText; });
        QVERIFY(textToViewer >= 0);

        const QByteArray pngB = pngOf(qRgb(30, 30, 200));
        m_host->write("copy png " + pngB.toHex() + '\n');
        const qint64 pngToViewer = timeUntil([&] {
            const QMimeData* now = clipboard().mimeData(QClipboard::Clipboard);
            return now && now->data(pngType) == pngB;
        });
        QVERIFY(pngToViewer >= 0);
        qInfo("copy to paste on the other side, ms: text A to B %lld, PNG A to B %lld, text B to A %lld, "
              "PNG B to A %lld",
              textToHost, pngToHost, textToViewer, pngToViewer);

        // Each side put the other's content on its clipboard, which changed it: none of it came back.
        QTest::qWait(1000);
        QCOMPARE(hostWrites(), 2);
        QCOMPARE(m_received.size(), 2);
        QCOMPARE(m_received[0], (ClipboardContent{ClipboardContent::Format::Text, hostText.toUtf8()}));
        QCOMPARE(m_received[1], (ClipboardContent{ClipboardContent::Format::Png, pngB}));
    }

    void oversizedIsRefusedWithTheNoticeOnce()
    {
        const int writesBefore = hostWrites();
        const qsizetype receivedBefore = m_received.size();
        QSignalSpy tooLargeHere(m_clipboard.get(), &ViewerClipboard::tooLarge);
        QSignalSpy tooLargeThere(m_session.get(), &RemoteSession::hostClipboardTooLarge);

        clipboard().setText(QString(ClipboardContent::maxBytes + 1, u'a'), QClipboard::Clipboard);
        QTRY_COMPARE(tooLargeHere.size(), 1);
        clipboard().setText(QString(ClipboardContent::maxBytes + 2, u'c'), QClipboard::Clipboard);

        m_host->write("copy big " + QByteArray::number(ClipboardContent::maxBytes + 1) + '\n');
        QTRY_COMPARE_WITH_TIMEOUT(tooLargeThere.size(), 1, 5000);
        QCOMPARE(tooLargeThere.first().first().toLongLong(), ClipboardContent::maxBytes + 1);
        m_host->write("copy big " + QByteArray::number(ClipboardContent::maxBytes + 2) + '\n');

        QTest::qWait(1000);
        QCOMPARE(tooLargeHere.size(), 1);
        QCOMPARE(tooLargeThere.size(), 1);
        QCOMPARE(hostWrites(), writesBefore);
        QCOMPARE(m_received.size(), receivedBefore);
        // Sharing goes on for content within the bound.
        clipboard().setText(QStringLiteral("small again"), QClipboard::Clipboard);
        QVERIFY2(m_host->waitFor("host has text " + QByteArray("small again").toHex(), 5000),
                 m_host->output().constData());
    }
};

int main(int argc, char** argv)
{
    return servedHostTestMain<ClipboardLanTest, QGuiApplication>(argc, argv, serve);
}

#include "test_clipboard_lan.moc"
