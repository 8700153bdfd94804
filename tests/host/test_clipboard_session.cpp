// Clipboard sharing between a host and a viewer that offered it, over a real WebSocket on loopback with the
// fake native layer's clipboard: text and pictures both ways, no echo, the size bound, and a viewer that
// offered nothing gets none of it.

#include "core/clipboard_content.h"
#include "core/message_readers.h"
#include "core/messages.h"
#include "core/msg.h"
#include "core/wire_constants.h"
#include "host/session.h"
#include "test_host.h"
#include "test_viewer.h"

#include <QTest>

using namespace tavro;

// Lets ClipboardContent travel through QVariant as a column of the data table in
// viewerContentIsAppliedAndNeverEchoed. The macro specialises a Qt template, so it has to stand
// outside the anonymous namespace.
Q_DECLARE_METATYPE(tavro::ClipboardContent)

namespace {

// The eight-byte PNG signature and 300 filler bytes, 308 in all. It is no decodable picture: the
// tests only compare these bytes, and the signature is what sets it apart from the GIF bytes in
// badContentIsDropped.
const QByteArray png = QByteArrayLiteral("\x89PNG\r\n\x1a\n") + QByteArray(300, 'p');

// Connects, greets and authenticates, with the clipboard offer as the only part of the offer it
// sets, then hands back the host's "welcome". It stops short of asking for a stream, so callers
// can test the time between admission and streaming. An empty result means that the greeting or
// the "welcome" failed.
std::optional<Json> welcomeOf(TestViewer& viewer, quint16 port, bool offer,
                              const QString& mode = QStringLiteral("control"))
{
    if (!viewer.openAndGreet(port))
        return std::nullopt;
    Messages::AuthOffer o;
    o.clipboard = offer;
    viewer.send(Messages::auth(QStringLiteral("viewer-1"), QStringLiteral("Test Viewer"), DeviceOs::Linux,
                               mode, {}, o));
    return viewer.next("welcome");
}

// A viewer admitted with clipboard sharing and streaming.
bool streaming(TestViewer& viewer, TestHost& host)
{
    if (!welcomeOf(viewer, host.port(), true))
        return false;
    viewer.setAckDelay(0);
    viewer.send(Messages::stream(QualityPreset::Auto));
    // The frame is awaited first, so the controller is looked up once the stream is really
    // running. Tests dereference host.server->controller() after this returned true, so the null
    // check here is what they lean on.
    return viewer.waitFrames(1) && host.server->controller() &&
           host.server->controller()->tickPeriod().count() > 0;
}

// Decodes everything received so far on each call, in order of arrival, so the counts only grow
// and tests compare them with earlier ones. Binary messages that do not decode as clipboard
// content are left out without an error.
QList<ClipboardContent> clipboardMessages(const TestViewer& viewer)
{
    QList<ClipboardContent> out;
    for (const QByteArray& b : viewer.otherBinary)
        if (auto c = ClipboardContent::decode(b))
            out.append(*c);
    return out;
}

// Everything the viewer sent so far has been handled, and what the host answered has arrived.
bool settled(TestViewer& viewer, qint64 ts)
{
    viewer.send(Messages::ping(ts));
    const auto pong = viewer.next("pong");
    // The pong shows that the host got past the messages sent before the ping. The extra 100 ms
    // leaves time for anything the host sends on its own account, which the checks that nothing
    // arrived depend on.
    QTest::qWait(100);
    return pong.has_value();
}

} // namespace

class ClipboardSessionTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void agreedOnlyWhenOfferedAndControlling_data()
    {
        QTest::addColumn<bool>("offered");
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("agreed");
        QTest::newRow("offered") << true << true << QStringLiteral("control") << true;
        QTest::newRow("plain viewer") << false << true << QStringLiteral("control") << false;
        // Agreed, so that turning sharing on reaches the session; "clipshare" off follows "welcome".
        QTest::newRow("switched off on the host") << true << false << QStringLiteral("control") << true;
        // An offer with sharing allowed is still not enough: the mode must be "control" too.
        QTest::newRow("files only") << true << true << QStringLiteral("files") << false;
    }
    void agreedOnlyWhenOfferedAndControlling()
    {
        QFETCH(bool, offered);
        QFETCH(bool, allowed);
        QFETCH(QString, mode);
        QFETCH(bool, agreed);
        TestHost host;
        // Set before the viewer connects, so the session starts with this value instead of seeing
        // it change.
        QVERIFY(host.settings->setShareClipboard(allowed));
        TestViewer viewer;
        const auto welcome = welcomeOf(viewer, host.port(), offered, mode);
        QVERIFY(welcome);
        // Without an agreement "welcome" is exactly the plain protocol's.
        Messages::Welcome expected{1280, 800, true, true, true, std::nullopt, {}, textOf(*welcome, "onceKey"),
                                   {}};
        expected.clipboard = agreed;
        // Comparing the encoded text catches an added or missing key as well as a wrong value. The
        // "onceKey" in the expected message was copied from the received one, so it cannot cause a
        // mismatch.
        QCOMPARE(Msg::encode(*welcome), Msg::encode(Messages::welcome(expected)));
        if (agreed && !allowed) {
            const auto off = viewer.next("clipshare");
            QVERIFY(off);
            // Spelled out as literal JSON, not built with Messages::clipShare, so the form on the
            // wire is pinned independently of the encoder.
            QCOMPARE(Msg::encode(*off), QStringLiteral(R"({"t":"clipshare","on":false})"));
        }
        QVERIFY(settled(viewer, 9));
        // The count still includes the message that next() has already returned, so 1 means that
        // no second one followed. In the other rows not even one may arrive.
        QCOMPARE(viewer.count("clipshare"), agreed && !allowed ? 1 : 0);
    }

    // The viewer's switch and the host user's Settings switch each stop the content both ways, and turning
    // it on again lets it flow both ways again; the host's switch is told to the viewer as it changes.
    void eitherSwitchStopsBothWaysAndResumes_data()
    {
        QTest::addColumn<bool>("viewerSwitch"); // else the host user's Settings switch
        QTest::addColumn<bool>("offFromStart");
        QTest::newRow("viewer's switch") << true << false;
        QTest::newRow("host's Settings, during the session") << false << false;
        QTest::newRow("host's Settings, off when the session began") << false << true;
    }
    void eitherSwitchStopsBothWaysAndResumes()
    {
        QFETCH(bool, viewerSwitch);
        QFETCH(bool, offFromStart);
        TestHost host;
        if (offFromStart)
            QVERIFY(host.settings->setShareClipboard(false));
        TestViewer viewer;
        QVERIFY(streaming(viewer, host));
        Session* session = host.server->controller();
        QVERIFY(session);
        // The two switches differ in what they wait for. The viewer's is merely sent, so callers
        // must run settled() before relying on it; the host's is changed in the settings and the
        // matching "clipshare" is awaited here.
        const auto setOn = [&](bool on) {
            if (viewerSwitch) {
                viewer.send(Messages::clipShare(on));
                return;
            }
            QVERIFY(host.settings->setShareClipboard(on));
            const auto told = viewer.next("clipshare");
            QVERIFY(told);
            QCOMPARE(Msg::encode(*told), Msg::encode(Messages::clipShare(on)));
        };
        if (!offFromStart) {
            // Flowing at first: one change each way.
            host.fake.copy({{QStringLiteral("text"), QStringLiteral("first")}});
            QTRY_COMPARE(clipboardMessages(viewer).size(), 1);
            setOn(false);
        } else {
            // Takes the "clipshare" that follows "welcome" off the queue. Left there, it would be
            // what setOn(true) reads later, and its "off" would fail the comparison with "on".
            QVERIFY(viewer.next("clipshare"));
        }
        QVERIFY(settled(viewer, 10));
        QVERIFY(!session->clipboardFlowing());
        // 1 in the rows that began with content flowing, 0 in the row that was off from the start.
        // The later checks are relative to it so that they fit both.
        const int before = clipboardMessages(viewer).size();
        host.fake.copy({{QStringLiteral("text"), QStringLiteral("private on the host")}});
        host.fake.copy({{QStringLiteral("png"), png}});
        viewer.sendBinary(
            ClipboardContent{ClipboardContent::Format::Text, QByteArray("private here")}.encode());
        // The ping travels behind the content on the same socket, so its answer comes after the
        // host has dealt with "private here". Without it the two checks below could pass merely by
        // being early.
        QVERIFY(settled(viewer, 11));
        QCOMPARE(clipboardMessages(viewer).size(), before);
        QCOMPARE(host.fake.count(HostMethod::clipboardWrite), 0);

        setOn(true);
        QVERIFY(settled(viewer, 12));
        QVERIFY(session->clipboardFlowing());
        // Content the clipboard held before the pause goes out again when it is copied again.
        host.fake.copy({{QStringLiteral("text"), QStringLiteral("first")}});
        // One more than before, and the last one is "first": what was copied during the pause is
        // not delivered afterwards. In two rows "first" was already sent once, so this also fails
        // if the check for repeated content outlives the pause.
        QTRY_COMPARE(clipboardMessages(viewer).size(), before + 1);
        QCOMPARE(clipboardMessages(viewer).last(),
                 (ClipboardContent{ClipboardContent::Format::Text, QByteArray("first")}));
        viewer.sendBinary(
            ClipboardContent{ClipboardContent::Format::Text, QByteArray("shared here")}.encode());
        // The count was 0 during the pause, so a total of 1 means that "private here" was not kept
        // and written on resuming.
        QTRY_COMPARE(host.fake.count(HostMethod::clipboardWrite), 1);
        QCOMPARE(host.fake.clipboard(),
                 (QVariantMap{{QStringLiteral("text"), QStringLiteral("shared here")}}));
    }

    void aBrokenSwitchMessageChangesNothing_data()
    {
        QTest::addColumn<QString>("message");
        QTest::newRow("no value") << QStringLiteral(R"({"t":"clipshare"})");
        QTest::newRow("not a boolean") << QStringLiteral(R"({"t":"clipshare","on":0})");
        QTest::newRow("text") << QStringLiteral(R"({"t":"clipshare","on":"false"})");
    }
    // Sharing is on at the start, so a value such as 0 or "false" taken loosely for "off" would
    // show up as a stopped flow. The session must also survive the message, hence the check that
    // the connection is still open.
    void aBrokenSwitchMessageChangesNothing()
    {
        QFETCH(QString, message);
        TestHost host;
        TestViewer viewer;
        QVERIFY(streaming(viewer, host));
        viewer.sendText(message);
        QVERIFY(settled(viewer, 13));
        QVERIFY(host.server->controller()->clipboardFlowing());
        host.fake.copy({{QStringLiteral("text"), QStringLiteral("still shared")}});
        QTRY_COMPARE(clipboardMessages(viewer).size(), 1);
        QVERIFY(viewer.isOpen());
    }

    void textAndPicturesGoFromHostToViewerOnce()
    {
        TestHost host;
        // Copied before any viewer exists, so it can only be sent by mistake, as a leftover when
        // streaming begins.
        host.fake.copy({{QStringLiteral("text"), QStringLiteral("copied before")}});
        TestViewer viewer;
        QVERIFY(streaming(viewer, host));
        QVERIFY(settled(viewer, 1));
        // What the clipboard held before streaming began is not sent.
        QCOMPARE(clipboardMessages(viewer).size(), 0);

        // Characters outside ASCII make the encoding matter: é takes two bytes in UTF-8 and the
        // globe four, against one and two UTF-16 units in the QString.
        host.fake.copy({{QStringLiteral("text"), QStringLiteral("héllo 🌍")}});
        QTRY_COMPARE(clipboardMessages(viewer).size(), 1);
        QCOMPARE(clipboardMessages(viewer).first(),
                 (ClipboardContent{ClipboardContent::Format::Text, QStringLiteral("héllo 🌍").toUtf8()}));
        host.fake.copy({{QStringLiteral("png"), png}});
        QTRY_COMPARE(clipboardMessages(viewer).size(), 2);
        QCOMPARE(clipboardMessages(viewer).last(), (ClipboardContent{ClipboardContent::Format::Png, png}));
        // The same content copied again is no change.
        host.fake.copy({{QStringLiteral("png"), png}});
        // A message that should not come cannot be waited for with QTRY_COMPARE, which would pass
        // at once on the count of 2. Settling first gives a wrong third one time to arrive.
        QVERIFY(settled(viewer, 2));
        QCOMPARE(clipboardMessages(viewer).size(), 2);
    }

    void viewerContentIsAppliedAndNeverEchoed_data()
    {
        QTest::addColumn<ClipboardContent>("content");
        // The map the native layer should receive for the content: text arrives as a QString under
        // "text", a picture as raw bytes under "png".
        QTest::addColumn<QVariantMap>("written");
        QTest::newRow("text") << ClipboardContent{ClipboardContent::Format::Text,
                                                  QByteArray("from the viewer")}
                              << QVariantMap{{QStringLiteral("text"), QStringLiteral("from the viewer")}};
        QTest::newRow("picture") << ClipboardContent{ClipboardContent::Format::Png, png}
                                 << QVariantMap{{QStringLiteral("png"), png}};
    }
    void viewerContentIsAppliedAndNeverEchoed()
    {
        QFETCH(ClipboardContent, content);
        QFETCH(QVariantMap, written);
        TestHost host;
        TestViewer viewer;
        QVERIFY(streaming(viewer, host));
        viewer.sendBinary(content.encode());
        QTRY_COMPARE(host.fake.count(HostMethod::clipboardWrite), 1);
        QCOMPARE(host.fake.calls(HostMethod::clipboardWrite).first().args, written);
        // The host's clipboard changed by that write: the change is not sent back.
        QTRY_COMPARE(host.fake.clipboard(), written);
        QVERIFY(settled(viewer, 3));
        QCOMPARE(clipboardMessages(viewer).size(), 0);
        // Sent twice, applied once.
        viewer.sendBinary(content.encode());
        QVERIFY(settled(viewer, 4));
        QCOMPARE(host.fake.count(HostMethod::clipboardWrite), 1);
    }

    void badContentIsDropped_data()
    {
        QTest::addColumn<QByteArray>("message");
        // Each message starts with the kind byte, so it reaches the clipboard decoder. The next
        // byte is the format, 01 for text and 02 for PNG in these rows, and the content follows.
        const QByteArray kind(1, char(Wire::clipboardKind));
        // The bytes ff and fe never occur in valid UTF-8.
        QTest::newRow("not UTF-8") << kind + QByteArray::fromHex("01fffe");
        QTest::newRow("not a PNG") << kind + QByteArray::fromHex("02") + QByteArray("GIF89a");
        QTest::newRow("unknown format") << kind + QByteArray::fromHex("0978");
        QTest::newRow("no format") << kind;
    }
    void badContentIsDropped()
    {
        QFETCH(QByteArray, message);
        TestHost host;
        TestViewer viewer;
        QVERIFY(streaming(viewer, host));
        // Sent as raw bytes, since these messages are deliberately not what
        // ClipboardContent::encode() would be given to build.
        viewer.sendBinary(message);
        QVERIFY(settled(viewer, 5));
        QCOMPARE(host.fake.count(HostMethod::clipboardWrite), 0);
        QVERIFY(viewer.isOpen());
    }

    void oversizedContentIsRefusedWithTheMessageOnce()
    {
        TestHost host;
        TestViewer viewer;
        QVERIFY(streaming(viewer, host));
        // Every x is one byte in UTF-8, so the text is exactly one byte over the bound and
        // "clipbig" must report maxBytes + 1.
        const QString big(ClipboardContent::maxBytes + 1, u'x');
        host.fake.copy({{QStringLiteral("text"), big}});
        const auto told = viewer.next("clipbig");
        QVERIFY(told);
        QCOMPARE(intOf(*told, "bytes"), ClipboardContent::maxBytes + 1);
        // One byte longer than before, so it counts as a new change and not as a repeat of the
        // same content. The single "clipbig" therefore shows that the notice is not given afresh
        // for each oversized copy.
        host.fake.copy({{QStringLiteral("text"), big + QStringLiteral("y")}});
        QVERIFY(settled(viewer, 6));
        QCOMPARE(viewer.count("clipbig"), 1);
        QCOMPARE(clipboardMessages(viewer).size(), 0);
        // From the viewer, a message past the bound is refused before it is read: never applied.
        viewer.sendBinary(
            ClipboardContent{ClipboardContent::Format::Text, QByteArray(ClipboardContent::maxBytes + 1, 'x')}
                .encode());
        // A fixed wait instead of settled(), which would demand a pong: this test does not require
        // the connection to outlive the oversized message.
        QTest::qWait(500);
        QCOMPARE(host.fake.count(HostMethod::clipboardWrite), 0);
    }

    void nothingBeforeStreamingNorWithAPlainViewer_data()
    {
        QTest::addColumn<bool>("offer");
        QTest::newRow("agreed, not streaming yet") << true;
        QTest::newRow("plain viewer") << false;
    }
    // Both rows first send content without a stream and expect no write. The row with the offer
    // ends there; the plain viewer goes on to stream, and everything that could wake sharing is
    // tried on it.
    void nothingBeforeStreamingNorWithAPlainViewer()
    {
        QFETCH(bool, offer);
        TestHost host;
        TestViewer viewer;
        QVERIFY(welcomeOf(viewer, host.port(), offer));
        viewer.sendBinary(ClipboardContent{ClipboardContent::Format::Text, QByteArray("early")}.encode());
        QVERIFY(settled(viewer, 7));
        QCOMPARE(host.fake.count(HostMethod::clipboardWrite), 0);
        if (offer)
            return;
        // A plain viewer streams and never hears of the host's clipboard.
        viewer.setAckDelay(0);
        // Started by hand because streaming() always offers the clipboard.
        viewer.send(Messages::stream(QualityPreset::Auto));
        QVERIFY(viewer.waitFrames(2));
        host.fake.copy({{QStringLiteral("text"), QStringLiteral("secret")}});
        // The short text would produce a clipboard message and this one a "clipbig", so both kinds
        // of leak are provoked before the counts are checked.
        host.fake.copy({{QStringLiteral("text"), QString(ClipboardContent::maxBytes + 1, u'x')}});
        QVERIFY(settled(viewer, 8));
        // Nor of the host user's switch, nor does its own "clipshare" open anything.
        QVERIFY(host.settings->setShareClipboard(false));
        // Off and then on gives two real changes of the setting, each of which an agreed viewer
        // would be told about.
        QVERIFY(host.settings->setShareClipboard(true));
        viewer.send(Messages::clipShare(true));
        viewer.sendBinary(ClipboardContent{ClipboardContent::Format::Text, QByteArray("late")}.encode());
        QVERIFY(settled(viewer, 14));
        QCOMPARE(clipboardMessages(viewer).size(), 0);
        QCOMPARE(viewer.count("clipbig"), 0);
        QCOMPARE(viewer.count("clipshare"), 0);
        QCOMPARE(host.fake.count(HostMethod::clipboardWrite), 0);
        // Stricter than sending nothing: over the whole session the host must not even watch or
        // read its clipboard on behalf of a viewer that made no offer.
        QCOMPARE(host.fake.count(HostMethod::clipboardWatch), 0);
        QCOMPARE(host.fake.count(HostMethod::clipboardRead), 0);
    }
};

// Runs with a QCoreApplication, which supplies the event loop for the sockets and qWait without
// needing a display. The moc file is included below because the Q_OBJECT class is defined in this
// source file.
QTEST_GUILESS_MAIN(ClipboardSessionTest)
#include "test_clipboard_session.moc"
