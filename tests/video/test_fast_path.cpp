// The H.264 fast path between our own peers, over real WebSockets on 127.0.0.1 with the fake native layer
// behind the host channel: negotiation both ways, frames in order, lost and corrupt frames, a size change,
// a take-over, pacing before encoding, and the link rate estimate.

#include "core/messages.h"
#include "core/msg.h"
#include "encode/h264_encoder.h"
#include "host/link_rate.h"
#include "host/session.h"
#include "result_printing.h"
#include "scripted_host.h"
#include "test_host.h"
#include "test_viewer.h"
#include "viewer/h264_decoder.h"
#include "viewer/remote_session.h"

#include <QTemporaryDir>
#include <QTest>
#include <qcoro/qcorotask.h>

using namespace tavro;
using namespace std::chrono_literals;

namespace {

const QString h264 = QStringLiteral("h264");

// Greets, offers `codecs` in "auth" and waits for "welcome".
std::optional<Json> offer(TestViewer& viewer, quint16 port, const QStringList& codecs,
                          const QString& mode = QStringLiteral("control"),
                          const QString& id = QStringLiteral("viewer-1"))
{
    // A viewer that can't connect or is not greeted gives nullopt just as a missing "welcome"
    // does, so callers check one result for all three steps.
    if (!viewer.openAndGreet(port))
        return std::nullopt;
    // Only the codec list of the offer is filled in. Tests that need another part of it, such as
    // `linkWindow`, build their own "auth" instead of calling this helper.
    viewer.send(Messages::auth(id, QStringLiteral("Test Viewer"), DeviceOs::Linux, mode, {},
                               Messages::AuthOffer{codecs}));
    return viewer.next("welcome");
}

// The numbers the H.264 frames show, decoded in order with one decoder; none for a frame that fails.
QList<std::optional<quint32>> decodeAll(const QList<VideoFrame>& frames)
{
    // One decoder has to see the whole list, because a predicted frame is decoded against pictures
    // that came before it. A new decoder for each frame could only read the keyframes.
    H264Decoder decoder;
    QList<std::optional<quint32>> numbers;
    for (const VideoFrame& f : frames) {
        const H264Decoder::Result r = decoder.decode(f.data);
        // A frame that fails still takes its place as nullopt, so entry i of the result belongs to
        // frames[i] and callers can compare the two by index.
        numbers.append(r.ok() ? FakeNativeHost::numberOf(r.picture) : std::nullopt);
    }
    return numbers;
}

RemoteSessionOptions quickOptions(AppSettings* settings)
{
    RemoteSessionOptions o;
    o.timing.reconnectScale = 0.05;
    // The options hold a plain pointer, so the settings object has to outlive any session made
    // from them.
    o.settings = settings;
    return o;
}

// One access unit of the numbered test picture, encoded by `encoder`.
QByteArray encodeNumber(H264Encoder& encoder, quint32 number, int w, int h, bool keyframe)
{
    // The encoder is handed a raw pointer, so the pixels need a named variable that lives until
    // encode() returns. A row is w * 4 bytes, 1280 for a width of 320. The encoder keeps its
    // references between calls, so numbers must be encoded in the order of the stream.
    const QByteArray pixels = FakeNativeHost::makePixels(number, w, h);
    const auto frame =
        encoder.encode(reinterpret_cast<const uint8_t*>(pixels.constData()), w, h, w * 4, keyframe);
    // A picture the encoder gives nothing for becomes an empty array, which callers see only if
    // they look at the size or at what the viewer shows.
    return frame ? frame->bytes : QByteArray();
}

} // namespace

// Each test builds its own host and viewers as locals, so the settings are the only thing shared
// between tests. With TestHost the session under test streams pictures from the fake native layer;
// with ScriptedHost the test itself encodes and sends each frame, which lets it choose exactly
// what the viewer receives.
class FastPathTest : public QObject {
    Q_OBJECT

    QTemporaryDir viewerDir;
    // Borrowed by the sessions that makeSession() builds. Those are locals of the test functions,
    // so they are gone by the time cleanup() resets this.
    std::unique_ptr<AppSettings> viewerSettings;

    // Starts from quickOptions() and takes over only `codecs` and `cameraMode` from `options`.
    // Anything else a caller sets there is dropped, so a test that needs another option must have
    // it copied here too.
    std::unique_ptr<RemoteSession> makeSession(quint16 port, const QString& id = QStringLiteral("viewer-1"),
                                               RemoteSessionOptions options = {})
    {
        RemoteSessionOptions o = quickOptions(viewerSettings.get());
        o.codecs = options.codecs;
        o.cameraMode = options.cameraMode;
        return std::make_unique<RemoteSession>(QStringLiteral("127.0.0.1"), QStringLiteral("Test Host"), id,
                                               QStringLiteral("Viewer ") + id, port, o);
    }

private Q_SLOTS:
    // Qt Test runs this before every test function and again before every data row. A failed check
    // here skips the test function itself. The ini file sits in one directory for the whole class,
    // so what is saved in it can be read by later tests.
    void init()
    {
        viewerSettings = AppSettings::load(viewerDir.filePath(QStringLiteral("viewer.ini")));
        QVERIFY(viewerSettings);
    }
    void cleanup() { viewerSettings.reset(); }

    // Qt Test pairs this with the function of the same name without "_data" and runs that once for
    // each row.
    void hostChoosesOnlyWhatBothSidesCan_data()
    {
        QTest::addColumn<bool>("hostEncodes");
        QTest::addColumn<QStringList>("offered");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("chosen");
        QTest::newRow("both") << true << QStringList{h264} << QStringLiteral("control") << true;
        // The host has to pass over a name it does not know and go on to the next, rather than
        // judge the offer by its first entry.
        QTest::newRow("unknown codec first")
            << true << QStringList{QStringLiteral("av1"), h264} << QStringLiteral("control") << true;
        QTest::newRow("plain viewer") << true << QStringList() << QStringLiteral("control") << false;
        QTest::newRow("only an unknown codec")
            << true << QStringList{QStringLiteral("av1")} << QStringLiteral("control") << false;
        QTest::newRow("older native layer")
            << false << QStringList{h264} << QStringLiteral("control") << false;
        QTest::newRow("camera stays JPEG") << true << QStringList{h264} << QStringLiteral("camera") << false;
        QTest::newRow("files only") << true << QStringList{h264} << QStringLiteral("files") << false;
    }
    void hostChoosesOnlyWhatBothSidesCan()
    {
        QFETCH(bool, hostEncodes);
        QFETCH(QStringList, offered);
        QFETCH(QString, mode);
        QFETCH(bool, chosen);
        TestHost host;
        host.fake.setH264(hostEncodes);
        TestViewer viewer;
        const auto welcome = offer(viewer, host.port(), offered, mode);
        QVERIFY(welcome);
        // Without a choice "welcome" is exactly the plain protocol's.
        Messages::Welcome expected{1280, 800, true, true, true, std::nullopt, {}, {}, {}};
        if (mode == QLatin1String("camera"))
            expected.cameras = QList<CameraInfo>{CameraInfo{
                QStringLiteral("cam-1"), QStringLiteral("Test Camera"), QStringLiteral("front"), 0}};
        // The key is copied from the reply because the test can't predict it, so its value takes
        // no part in the comparison below.
        expected.onceKey = textOf(*welcome, "onceKey");
        if (chosen)
            expected.codec = h264;
        // Comparing the whole encoded message means that one additional key fails the row, not
        // just a wrong codec.
        QCOMPARE(Msg::encode(*welcome), Msg::encode(Messages::welcome(expected)));
    }

    void plainViewerGetsJpegAndNothingNew()
    {
        TestHost host;
        host.fake.setH264(true);
        auto viewer = host.admit(QStringLiteral("control"));
        QVERIFY(viewer);
        // Turns on acknowledgements, sent at once. A viewer that never calls this sends none by
        // itself, and the host would stop with two pictures in flight, short of the five awaited
        // here.
        viewer->setAckDelay(0);
        viewer->send(Messages::stream(QualityPreset::Auto));
        QVERIFY(viewer->waitFrames(5));
        // Today's capture call, with no codec arguments, and today's frames.
        const auto start = host.fake.calls(HostMethod::startCapture);
        QCOMPARE(start.size(), 1);
        // The list must match completely, so a codec argument slipping into the plain call fails
        // here even if the frames still come out as JPEG.
        QCOMPARE(start.first().args.keys(),
                 (QStringList{QStringLiteral("fps"), QStringLiteral("maxWidth"), QStringLiteral("quality")}));
        for (const VideoFrame& f : viewer->frames) {
            QVERIFY(!f.h264);
            QCOMPARE(f.flags, 1);
            // Reading the number back shows that the payload is a real picture and not just a
            // header with the right flags.
            QVERIFY(FakeNativeHost::numberOf(f.data.toByteArray()));
        }
        QCOMPARE(host.fake.h264Frames(), 0);
        QCOMPARE(host.server->controller()->codec(), VideoCodec::Jpeg);
    }

    void framesArriveAsOneStreamInOrder()
    {
        TestHost host;
        host.fake.setH264(true);
        host.fake.setFrameSize(320, 240);
        TestViewer viewer;
        QVERIFY(offer(viewer, host.port(), {h264}));
        viewer.setAckDelay(0);
        viewer.send(Messages::stream(QualityPreset::Balanced));
        QVERIFY(viewer.waitFrames(20));
        const auto start = host.fake.calls(HostMethod::startCapture).first().args;
        QCOMPARE(start.value(QStringLiteral("codec")).toString(), h264);

        // A decoder that joins here has no earlier picture, so the stream can only be read if it
        // opens with a keyframe.
        QVERIFY(viewer.frames.first().h264);
        QVERIFY(viewer.frames.first().keyframe());
        const auto numbers = decodeAll(viewer.frames);
        for (qsizetype i = 0; i < numbers.size(); ++i) {
            QVERIFY2(numbers[i], qPrintable(QStringLiteral("frame %1 did not decode").arg(i)));
            // The number painted in the picture has to equal the sequence number in its header,
            // which catches a payload sent under another frame's header. The next check allows no
            // gap either: 7 must be followed by 8.
            QCOMPARE(*numbers[i], viewer.frames[i].seq);
            if (i > 0)
                QCOMPARE(viewer.frames[i].seq, viewer.frames[i - 1].seq + 1);
        }
        // An unchanged stream makes no more keyframes.
        for (qsizetype i = 1; i < viewer.frames.size(); ++i)
            QVERIFY(!viewer.frames[i].keyframe());
    }

    void pacingHappensBeforeEncoding()
    {
        TestHost host;
        host.fake.setH264(true);
        TestViewer viewer;
        QVERIFY(offer(viewer, host.port(), {h264}));
        viewer.send(Messages::stream(QualityPreset::Auto)); // never acknowledges
        QVERIFY(viewer.waitFrames(2));
        // Long enough for a host that ignored the window to send or encode more, so the counts
        // below mean that it stopped and not that it was slow.
        QTest::qWait(600);
        // Two pictures in flight, and not one more was encoded while the window was full.
        QCOMPARE(viewer.frames.size(), 2);
        // Counts what was encoded, not what was sent. A picture encoded and then thrown away would
        // leave the next one predicted from something the viewer never got.
        QCOMPARE(host.fake.h264Frames(), 2);
        // One acknowledgement frees one place: two in flight become one, the third picture fills
        // the window again, and the count stays at 3 through the wait below.
        viewer.send(Messages::ack(viewer.frames.first().seq));
        QVERIFY(viewer.waitFrames(3));
        QTest::qWait(300);
        QCOMPARE(host.fake.h264Frames(), 3);
    }

    // With the link's window agreed, the next picture is made while the window is full; without it,
    // never: the plain protocol keeps two pictures in flight and makes no picture it cannot send.
    void pictureMadeAheadOnlyWithTheLinkWindow_data()
    {
        QTest::addColumn<bool>("linkWindow");
        QTest::newRow("link window") << true;
        QTest::newRow("plain") << false;
    }
    void pictureMadeAheadOnlyWithTheLinkWindow()
    {
        QFETCH(bool, linkWindow);
        TestHost host;
        host.fake.setH264(true);
        TestViewer viewer;
        QVERIFY(viewer.openAndGreet(host.port()));
        Messages::AuthOffer offer{{h264}};
        offer.linkWindow = linkWindow;
        viewer.send(Messages::auth(QStringLiteral("viewer-1"), QStringLiteral("Test Viewer"), DeviceOs::Linux,
                                   QStringLiteral("control"), {}, offer));
        QVERIFY(viewer.next("welcome"));
        viewer.send(Messages::stream(QualityPreset::Auto)); // never acknowledges
        QVERIFY(viewer.waitFrames(2));
        QTest::qWait(600);
        // The same in both rows: the link window lets a picture be prepared early, but does not
        // let a third one out before an acknowledgement.
        QCOMPARE(viewer.frames.size(), 2);
        QCOMPARE(host.server->controller()->framesInFlight(), 2);
        // The only point where the rows differ. With the link window at least one picture is
        // prepared during the stall; without it there is no such call at all.
        QCOMPARE(host.fake.count(HostMethod::prepareFrame) > 0, linkWindow);
        viewer.send(Messages::ack(viewer.frames.first().seq));
        QVERIFY(viewer.waitFrames(3));
        QTest::qWait(300);
        // Having a picture ready must not widen the window, so one acknowledgement still brings
        // exactly one more frame in both rows.
        QCOMPARE(viewer.frames.size(), 3);
    }

    // Acknowledgements held back for a while (a segment lost and sent again), then flowing again: the
    // pictures wait rather than being dropped, and what arrives is still one stream, every picture the
    // next one of the last.
    void stalledAcknowledgementsKeepOneStream()
    {
        TestHost host;
        host.fake.setH264(true);
        host.fake.setFrameSize(320, 240);
        TestViewer viewer;
        QVERIFY(viewer.openAndGreet(host.port()));
        Messages::AuthOffer offer{{h264}};
        offer.linkWindow = true;
        viewer.send(Messages::auth(QStringLiteral("viewer-1"), QStringLiteral("Test Viewer"), DeviceOs::Linux,
                                   QStringLiteral("control"), {}, offer));
        QVERIFY(viewer.next("welcome"));
        viewer.setAckDelay(0);
        viewer.send(Messages::stream(QualityPreset::Balanced));
        QVERIFY(viewer.waitFrames(10));
        viewer.setAckDelay(250);
        // waitFrames() takes a total, not an addition, so the current size is added: with 10
        // frames received this waits for 14. Four frames are enough to run into the 250 ms delay.
        QVERIFY(viewer.waitFrames(int(viewer.frames.size()) + 4));
        viewer.setAckDelay(0);
        QVERIFY(viewer.waitFrames(int(viewer.frames.size()) + 20));
        const auto numbers = decodeAll(viewer.frames);
        for (qsizetype i = 0; i < numbers.size(); ++i) {
            QVERIFY2(numbers[i], qPrintable(QStringLiteral("frame %1 did not decode").arg(i)));
            QCOMPARE(*numbers[i], viewer.frames[i].seq);
            if (i > 0)
                QCOMPARE(viewer.frames[i].seq, viewer.frames[i - 1].seq + 1);
        }
        // Just the opening keyframe. A second one would mean that the stall was overcome by
        // restarting the stream instead of by letting pictures wait.
        QCOMPARE(host.fake.h264Keyframes(), 1);
    }

    void keyframeRequestsAreRateLimited()
    {
        TestHost host;
        host.fake.setH264(true);
        TestViewer viewer;
        QVERIFY(offer(viewer, host.port(), {h264}));
        viewer.setAckDelay(0);
        viewer.send(Messages::stream(QualityPreset::Auto));
        QVERIFY(viewer.waitFrames(3));
        // The first request goes through to the native layer at once. The other four fall within
        // the interval and are merged into one, so five requests end as two calls.
        for (int i = 0; i < 5; ++i)
            viewer.send(Messages::keyframe());
        QTRY_COMPARE(host.fake.count(HostMethod::requestKeyframe), 1);
        // The rest are one request, owed until the interval has passed.
        QTRY_COMPARE(host.fake.count(HostMethod::requestKeyframe), 2);
        // Two more intervals pass so that a third call, if the merged requests were still being
        // paid off one by one, would have time to show up.
        QTest::qWait(int(Session::keyframeInterval.count()) * 2);
        QCOMPARE(host.fake.count(HostMethod::requestKeyframe), 2);
        // The stream's opening keyframe counts as one, so reaching two shows that a request really
        // led to a new keyframe.
        QTRY_VERIFY(host.fake.h264Keyframes() >= 2);
    }

    void keyframeRequestOnJpegLinkIsIgnored()
    {
        TestHost host;
        host.fake.setH264(true);
        auto viewer = host.admit(QStringLiteral("control"));
        QVERIFY(viewer);
        viewer->setAckDelay(0);
        viewer->send(Messages::stream(QualityPreset::Auto));
        QVERIFY(viewer->waitFrames(2));
        viewer->send(Messages::keyframe());
        // Waiting for later frames gives the host time to handle the request before the count is
        // checked, and shows that the request did not stop the stream.
        QVERIFY(viewer->waitFrames(6));
        QCOMPARE(host.fake.count(HostMethod::requestKeyframe), 0);
    }

    void takeOverStartsWithKeyframe()
    {
        TestHost host;
        host.fake.setH264(true);
        TestViewer first;
        QVERIFY(offer(first, host.port(), {h264}));
        first.setAckDelay(0);
        first.send(Messages::stream(QualityPreset::Auto));
        QVERIFY(first.waitFrames(10));

        TestViewer second;
        // A different viewer id makes this a take-over by another viewer and not the same one
        // coming back. The host closes the first connection, which is awaited before the second
        // starts its stream.
        QVERIFY(offer(second, host.port(), {h264}, QStringLiteral("control"), QStringLiteral("viewer-2")));
        QVERIFY(first.waitClosed());
        second.setAckDelay(0);
        second.send(Messages::stream(QualityPreset::Auto));
        QVERIFY(second.waitFrames(5));
        // The encoder was already running for the first viewer, whose pictures the second never
        // saw. Going on with predicted frames would leave the second with nothing to decode them
        // against.
        QVERIFY(second.frames.first().keyframe());
        for (const auto& n : decodeAll(second.frames))
            QVERIFY(n);
    }

    void sessionDecodesTheStreamInOrder()
    {
        TestHost host;
        host.fake.setH264(true);
        host.fake.setFrameSize(640, 360);
        auto s = makeSession(host.port());
        QList<quint32> shown;
        connect(s.get(), &RemoteSession::changed, this, [&] {
            // `changed` may come without a new picture, so a number is noted only when it differs
            // from the last one. An image without a readable number is passed over.
            if (const auto n = FakeNativeHost::numberOf(s->image());
                n && (shown.isEmpty() || shown.last() != *n))
                shown.append(*n);
        });
        s->connectToHost();
        QCOMPARE(QCoro::waitFor(s->ready()), Result<>());
        QCOMPARE(s->codec(), VideoCodec::H264);
        QTRY_VERIFY_WITH_TIMEOUT(s->framesTotal() >= 30, 10000);
        // Fewer pictures than frames are asked for, 25 against 30, so a few may go by without
        // being noted. The loop below therefore allows gaps, but never a step back or a repeat.
        QTRY_VERIFY(shown.size() >= 25);
        for (qsizetype i = 1; i < shown.size(); ++i)
            QVERIFY(shown[i] > shown[i - 1]);
        QCOMPARE(s->image().size(), QSize(640, 360));
        QVERIFY(s->decodeMs() > 0);
        // With nothing lost, the viewer must not ask for help: the whole run is decoded from the
        // one opening keyframe.
        QCOMPARE(host.fake.count(HostMethod::requestKeyframe), 0);
        QCOMPARE(host.fake.h264Keyframes(), 1);
    }

    void lostFrameBringsKeyframe()
    {
        TestHost host;
        host.fake.setH264(true);
        auto s = makeSession(host.port());
        s->connectToHost();
        QCOMPARE(QCoro::waitFor(s->ready()), Result<>());
        QTRY_VERIFY(s->framesTotal() >= 10);
        host.fake.loseNextH264Frame();
        // The frames already on the way fail too; their requests are within the viewer's interval.
        QTRY_VERIFY(host.fake.count(HostMethod::requestKeyframe) >= 1);
        QTRY_VERIFY(host.fake.h264Keyframes() >= 2);
        // Pictures show again after the keyframe, newer than any before the loss.
        const qint64 lostAround = host.fake.lastScreenSeq();
        // value_or(0) keeps an image without a readable number from passing. `lostAround` was read
        // after the second keyframe was made, so only a picture later than that reading ends the
        // wait.
        QTRY_VERIFY(FakeNativeHost::numberOf(s->image()).value_or(0) > quint32(lostAround));
    }

    void sizeChangeMidStream()
    {
        TestHost host;
        host.fake.setH264(true);
        host.fake.setFrameSize(320, 240);
        auto s = makeSession(host.port());
        s->connectToHost();
        QCOMPARE(QCoro::waitFor(s->ready()), Result<>());
        QTRY_COMPARE(s->image().size(), QSize(320, 240));
        host.fake.setFrameSize(512, 288);
        QTRY_COMPARE(s->image().size(), QSize(512, 288));
        // The new size started a new stream with a keyframe of its own; no request was needed.
        QCOMPARE(host.fake.h264Keyframes(), 2);
        QCOMPARE(host.fake.count(HostMethod::requestKeyframe), 0);
        // Read once the new size is already showing, so the wait below proves that the stream goes
        // on after the change and does not stop at its first picture.
        const qint64 after = host.fake.lastScreenSeq();
        QTRY_VERIFY(FakeNativeHost::numberOf(s->image()).value_or(0) > quint32(after));
    }

    void corruptFrameKeepsLastPictureAndAsksForKeyframe()
    {
        ScriptedHost host;
        // Has to be set before the session connects, since the reply to "auth" decides which
        // decoder the session uses.
        host.welcome.codec = h264;
        auto s = makeSession(host.port());
        s->connectToHost();
        QCOMPARE(QCoro::waitFor(s->ready()), Result<>());
        QCOMPARE(s->codec(), VideoCodec::H264);
        const QList<Json> authOffered = host.named("auth");
        QCOMPARE(authOffered.size(), 1);
        QCOMPARE(Msg::encode(authOffered.first().at("codecs")), QStringLiteral(R"(["h264"])"));

        H264Encoder encoder;
        const int w = 320, h = 240;
        host.sendBinary(VideoFrame::encodeH264(1, w, h, encodeNumber(encoder, 1, w, h, true), true));
        QTRY_COMPARE(FakeNativeHost::numberOf(s->image()), std::optional<quint32>(1));
        // Encoded properly first and broken afterwards, so the encoder's own references move on to
        // picture 2. Frame 3 is then predicted from a picture that the viewer never had.
        QByteArray broken = encodeNumber(encoder, 2, w, h, false);
        // Catches an empty result from the encoder, which would leave nothing to cut in half.
        QVERIFY(broken.size() > 8);
        broken.truncate(broken.size() / 2);
        broken.append(QByteArray(64, '\xff'));
        host.sendBinary(VideoFrame::encodeH264(2, w, h, broken, false));
        QTRY_COMPARE(host.named("keyframe").size(), 1);
        // The following predicted frame has no good reference: still the last good picture, no repaint.
        host.sendBinary(VideoFrame::encodeH264(3, w, h, encodeNumber(encoder, 3, w, h, false), false));
        // Frames that fail to decode are acknowledged as well; otherwise they would hold their
        // places in the host's window. The third acknowledgement also shows that frame 3 has been
        // dealt with, so the picture check after it is not made too early.
        QTRY_COMPARE(host.named("ack").size(), 3);
        QCOMPARE(FakeNativeHost::numberOf(s->image()), std::optional<quint32>(1));
        // A keyframe needs no earlier picture, so it decodes although frames 2 and 3 never did.
        host.sendBinary(VideoFrame::encodeH264(4, w, h, encodeNumber(encoder, 4, w, h, true), true));
        QTRY_COMPARE(FakeNativeHost::numberOf(s->image()), std::optional<quint32>(4));
    }

    // A unit of nothing but NAL units, past the count the decoder takes, is dropped like a broken one: a
    // keyframe is asked for and the session goes on.
    void unitOfTooManyNalUnitsIsDroppedAndAsksForKeyframe()
    {
        ScriptedHost host;
        host.welcome.codec = h264;
        auto s = makeSession(host.port());
        s->connectToHost();
        QCOMPARE(QCoro::waitFor(s->ready()), Result<>());
        H264Encoder encoder;
        const int w = 320, h = 240;
        host.sendBinary(VideoFrame::encodeH264(1, w, h, encodeNumber(encoder, 1, w, h, true), true));
        QTRY_COMPARE(FakeNativeHost::numberOf(s->image()), std::optional<quint32>(1));
        // Each repeat is a start code (00 00 01) and a single header byte, the smallest NAL unit
        // there can be. One more than the limit is enough to have the whole unit refused.
        const QByteArray empty = QByteArray::fromHex("00000100").repeated(H264UnitReader::maxNalUnits + 1);
        host.sendBinary(VideoFrame::encodeH264(2, w, h, empty, false));
        QTRY_COMPARE(host.named("keyframe").size(), 1);
        // The refused unit is still acknowledged, which keeps the host's window moving.
        QTRY_COMPARE(host.named("ack").size(), 2);
        QCOMPARE(s->state(), SessionState::Streaming);
        host.sendBinary(VideoFrame::encodeH264(3, w, h, encodeNumber(encoder, 3, w, h, true), true));
        QTRY_COMPARE(FakeNativeHost::numberOf(s->image()), std::optional<quint32>(3));
    }

    void oldStyleHostGetsPlainViewer()
    {
        // A host that names no codec: the viewer takes JPEG frames only, and ignores H.264 ones.
        ScriptedHost host;
        auto s = makeSession(host.port());
        s->connectToHost();
        QCOMPARE(QCoro::waitFor(s->ready()), Result<>());
        QCOMPARE(s->codec(), VideoCodec::Jpeg);
        H264Encoder encoder;
        // Sent before the JPEG frame on the same connection, so once picture 2 shows, this one has
        // already been passed over and the counts below are final for it.
        host.sendBinary(VideoFrame::encodeH264(1, 320, 240, encodeNumber(encoder, 1, 320, 240, true), true));
        host.sendBinary(VideoFrame::encode(2, 320, 240, FakeNativeHost::makeJpeg(2, 320, 240)));
        QTRY_COMPARE(FakeNativeHost::numberOf(s->image()), std::optional<quint32>(2));
        // Only the JPEG frame is acknowledged and counted. An H.264 frame on a JPEG link is
        // skipped entirely and does not lead to a keyframe request either.
        QTRY_COMPARE(host.named("ack").size(), 1);
        QCOMPARE(s->framesTotal(), 1);
        QCOMPARE(host.named("keyframe").size(), 0);
    }

    void viewerForcedToJpegOffersNothing_data()
    {
        QTest::addColumn<QList<VideoCodec>>("codecs");
        QTest::addColumn<bool>("camera");
        QTest::newRow("--codec jpeg") << QList<VideoCodec>{} << false;
        // H.264 is listed here and must still not be offered, because camera mode overrides the
        // codec list.
        QTest::newRow("camera") << QList<VideoCodec>{VideoCodec::H264} << true;
    }
    void viewerForcedToJpegOffersNothing()
    {
        QFETCH(QList<VideoCodec>, codecs);
        QFETCH(bool, camera);
        ScriptedHost host;
        host.welcome.codec = h264; // a host that chooses anyway is not followed
        RemoteSessionOptions o;
        o.codecs = codecs;
        o.cameraMode = camera;
        auto s = makeSession(host.port(), QStringLiteral("viewer-1"), o);
        s->connectToHost();
        QCOMPARE(QCoro::waitFor(s->ready()), Result<>());
        const QList<Json> auth = host.named("auth");
        QCOMPARE(auth.size(), 1);
        // The key has to be left out, not sent as an empty list, so that "auth" looks the same as
        // a plain viewer's.
        QVERIFY(!auth.first().contains("codecs"));
        QCOMPARE(s->codec(), VideoCodec::Jpeg);
    }

    void linkRateFollowsCongestion()
    {
        using Clock = LinkRate::Clock;
        LinkRate rate;
        // Time is passed in by hand from here on, so seconds of link traffic are played through
        // without any waiting.
        Clock::time_point t = Clock::now();
        // An idle link with a 5 ms round trip: no limit.
        for (int i = 0; i < 30; ++i) {
            t += 33ms;
            rate.acknowledged(4000, 5ms, t);
            rate.update(30, t);
        }
        // Zero stands for no limit, not for a rate of nothing.
        QCOMPARE(rate.limitKbps(), 0);
        QVERIFY(!rate.congested(30));

        // Pictures of 50 KB queue up on a link of 8 Mbit/s (1 MB/s): one every 50 ms, round trip growing.
        std::chrono::microseconds rtt = 5ms;
        for (int i = 0; i < 40; ++i) {
            t += 50ms;
            // The round trip grows by 10 ms a picture and reaches its 300 ms cap at the 30th, so
            // the last ten pictures see a steady, full queue.
            rtt = std::min<std::chrono::microseconds>(rtt + 10ms, 300ms);
            rate.acknowledged(50000, rtt, t);
            rate.update(30, t);
        }
        QVERIFY(rate.congested(30));
        // The upper bound is what the link really carries: 50,000 bytes every 50 ms is 1,000,000
        // bytes a second, or 8000 kbit/s.
        QVERIFY2(rate.limitKbps() >= LinkRate::minKbps && rate.limitKbps() <= 8000,
                 qPrintable(QString::number(rate.limitKbps())));
        const int limited = rate.limitKbps();
        // The limit should sit at the `headroom` share of the measured rate. The factor 0.8
        // accepts an estimate up to a fifth lower than that.
        QVERIFY(limited >= int(8000 * LinkRate::headroom * 0.8));

        // The queue drains and small pictures flow: the limit rises step by step, then goes.
        for (int i = 0; i < 400 && rate.limitKbps() != 0; ++i) {
            t += 33ms;
            rate.acknowledged(3000, 5ms, t);
            rate.update(30, t);
            // Zero has to be allowed for separately, as it means the limit is gone and would
            // otherwise look like a drop below `limited`.
            QVERIFY(rate.limitKbps() == 0 || rate.limitKbps() >= limited);
        }
        QCOMPARE(rate.limitKbps(), 0);
    }

    void linkRateNeverBelowFloor()
    {
        using Clock = LinkRate::Clock;
        LinkRate rate;
        Clock::time_point t = Clock::now();
        std::chrono::microseconds rtt = 5ms;
        // 1 KB a second gets through: far below the floor.
        for (int i = 0; i < 40; ++i) {
            // 1000 bytes a second is 8 kbit/s, while the round trip climbs from 5 ms to about 2
            // seconds. An estimate that simply followed the measurement would end near 8.
            t += 1000ms;
            rtt += 50ms;
            rate.acknowledged(1000, rtt, t);
            rate.update(30, t);
        }
        QCOMPARE(rate.limitKbps(), LinkRate::minKbps);
    }

    void congestedSessionLowersRateLimit()
    {
        TestHost host;
        host.fake.setH264(true);
        TestViewer viewer;
        QVERIFY(offer(viewer, host.port(), {h264}));
        viewer.setAckDelay(0);
        viewer.send(Messages::stream(QualityPreset::Balanced));
        QVERIFY(viewer.waitFrames(30));
        // Confirms the starting point: prompt acknowledgements leave the stream unlimited, so the
        // limit seen later comes from the delay.
        QCOMPARE(host.server->controller()->maxKbps(), 0);
        // The acknowledgements now come late: the link looks congested, and the limit is set on the encoder.
        viewer.setAckDelay(150);
        QTRY_VERIFY_WITH_TIMEOUT(host.server->controller()->maxKbps() > 0, 5000);
        // The session's own value can change before the call reaches the native layer, so the call
        // is awaited separately before its arguments are read.
        QTRY_VERIFY(!host.fake.calls(HostMethod::updateParams).isEmpty());
        const auto args = host.fake.calls(HostMethod::updateParams).last().args;
        QCOMPARE(args.value(QStringLiteral("codec")).toString(), h264);
        QVERIFY(args.value(QStringLiteral("maxKbps")).toInt() >= LinkRate::minKbps);
        // Not a quality step: Balanced keeps its quality.
        QCOMPARE(args.value(QStringLiteral("quality")).toInt(), 72);
    }
};

// Runs with a QCoreApplication, which gives the sockets and timers an event loop without needing a
// display. QImage works without a GUI application.
QTEST_GUILESS_MAIN(FastPathTest)
#include "test_fast_path.moc"
