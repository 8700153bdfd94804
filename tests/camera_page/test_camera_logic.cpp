// The camera page's rules without a window: quarter turns, the fitted picture, snapshot names, the status
// overlay's and the bar's texts; and its model against a host server on 127.0.0.1 with the fake native
// layer: the preset it starts at, the mirror following the selected camera, snapshots and the local feed.

#include "core/app_settings.h"
#include "test_home.h"
#include "test_host.h"
#include "ui/camera/camera_page_model.h"
#include "ui/camera/camera_texts.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTransform>

using namespace tavro;

// `overlayTexts_data` has a column of this type, and `QTest::addColumn` takes only types declared
// to the metatype system.
Q_DECLARE_METATYPE(SessionState)

class CameraLogicTest : public QObject {
    Q_OBJECT

    std::optional<test::TestHome> m_home;
    std::unique_ptr<AppSettings> m_settings;
    std::unique_ptr<TestHost> m_host;
    std::unique_ptr<CameraPageModel> m_model;

    ViewerPeer peer() const
    {
        // Built anew on each call because the port belongs to the current `m_host`, which `init`
        // replaces for each test. The name matters as well: the snapshot test expects file names
        // that begin with "Studio".
        ViewerPeer p;
        p.id = QStringLiteral("host-1");
        p.name = QStringLiteral("Studio");
        p.os = DeviceOs::Linux;
        p.address = QStringLiteral("127.0.0.1");
        p.port = m_host->port();
        return p;
    }

    // Opens the model on the host and waits for the first picture.
    void openAndWaitForPicture()
    {
        m_model->start(*m_settings, peer());
        QTRY_VERIFY_WITH_TIMEOUT(m_model->hasPicture(), 10000);
    }

    // Lies below the HOME that `init` points at the temporary folder, so snapshots taken here
    // never reach the real Downloads folder of whoever runs the tests.
    QString snapshotFolder() const { return m_home->filePath(QStringLiteral("Downloads/KELVANE TAVRO")); }

    // One HTTP GET on 127.0.0.1 at `port`; the whole answer once the server closed it.
    static QByteArray httpGet(quint16 port, const QByteArray& path)
    {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, port);
        // `qWaitFor` keeps the event loop turning, so a server that lives in this same thread can
        // still accept and answer; a blocking wait on the socket would starve it.
        const bool connected = QTest::qWaitFor(
            [&] {
                // A fresh socket reports `UnknownSocketError`, so any other value means the
                // attempt failed. That ends the wait at once on a refused connection instead of
                // after the full five seconds.
                return socket.state() == QAbstractSocket::ConnectedState ||
                       socket.error() != QAbstractSocket::UnknownSocketError;
            },
            5000);
        if (!connected || socket.state() != QAbstractSocket::ConnectedState)
            return {};
        socket.write("GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        QByteArray answer;
        const bool closed = QTest::qWaitFor(
            [&] {
                answer += socket.readAll();
                return socket.state() == QAbstractSocket::UnconnectedState;
            },
            5000);
        // An answer counts only when the server closed the connection. On a timeout the part read
        // so far is dropped, so an empty result means refused, failed or never finished.
        return closed ? answer + socket.readAll() : QByteArray();
    }

private Q_SLOTS:
    void init()
    {
        m_home.emplace();
        m_settings = AppSettings::load(m_home->filePath(QStringLiteral("viewer.ini")));
        QVERIFY(m_settings);
        m_host = std::make_unique<TestHost>();
        QVERIFY(m_host->server->listening());
        m_model = std::make_unique<CameraPageModel>();
        m_model->setFeedPort(0);
    }

    void cleanup()
    {
        // Taken down in reverse order of creation: the model was started on the settings and the
        // host, so it goes while both still exist, and the folder that holds the settings file
        // goes last.
        m_model.reset();
        m_host.reset();
        m_settings.reset();
        m_home.reset();
    }

    // ---- rules ----

    void quarterTurns_data()
    {
        // The rule behind the rows: divide by 90, drop the fraction, then wrap into 0 to 3. So 450
        // gives 5 and wraps to 1, while -100 gives -1 and wraps to 3.
        QTest::addColumn<int>("degrees");
        QTest::addColumn<int>("turns");
        QTest::newRow("0") << 0 << 0;
        QTest::newRow("90") << 90 << 1;
        QTest::newRow("180") << 180 << 2;
        QTest::newRow("270") << 270 << 3;
        QTest::newRow("360 counts as 0") << 360 << 0;
        QTest::newRow("100 as 1") << 100 << 1;
        QTest::newRow("179 as 1") << 179 << 1;
        QTest::newRow("89 as 0") << 89 << 0;
        QTest::newRow("-90 as 3") << -90 << 3;
        // Tells dropping the fraction from rounding down: -45 / 90 dropped towards zero is 0,
        // rounded down it would be -1 and wrap to 3.
        QTest::newRow("-45 as 0 (towards zero)") << -45 << 0;
        QTest::newRow("-100 as 3") << -100 << 3;
        QTest::newRow("-270 as 1") << -270 << 1;
        QTest::newRow("450 as 1") << 450 << 1;
    }
    void quarterTurns()
    {
        QFETCH(int, degrees);
        QFETCH(int, turns);
        QCOMPARE(CameraPageModel::quarterTurns(degrees), turns);
    }

    void pictureFitsAfterTurning_data()
    {
        QTest::addColumn<QSizeF>("view");
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<int>("turns");
        QTest::addColumn<QRectF>("shown"); // where the turned picture lands on the page
        // The scale is the smaller of 1000/640 and 600/480, here 1.25, which gives 800 by 600. The
        // 200 left over in width are split evenly, hence x = 100.
        QTest::newRow("landscape in a wide page")
            << QSizeF(1000, 600) << QSize(640, 480) << 0 << QRectF(100, 0, 800, 600);
        QTest::newRow("upside down") << QSizeF(1000, 600) << QSize(640, 480) << 2 << QRectF(100, 0, 800, 600);
        // Turned, the picture is 480 by 640, so the height limits it: 600/640 = 0.9375 gives 450
        // by 600, and (1000 - 450) / 2 = 275 puts it in the middle.
        QTest::newRow("quarter turn: upright and as tall as the page")
            << QSizeF(1000, 600) << QSize(640, 480) << 1 << QRectF(275, 0, 450, 600);
        // Turned, it is 720 by 1280 and the width limits it: 400/720 gives a height of 711.111,
        // and half of the remaining 188.889 is the y of 94.4444.
        QTest::newRow("three quarters in a tall page")
            << QSizeF(400, 900) << QSize(1280, 720) << 3 << QRectF(0, 94.4444, 400, 711.111);
        QTest::newRow("wide picture in a tall page")
            << QSizeF(400, 900) << QSize(1280, 720) << 0 << QRectF(0, 337.5, 400, 225);
    }
    void pictureFitsAfterTurning()
    {
        QFETCH(QSizeF, view);
        QFETCH(QSize, picture);
        QFETCH(int, turns);
        QFETCH(QRectF, shown);
        // This is the rectangle before turning. For the row with one quarter turn it must be 600
        // by 450 at 200,75, which is 450 by 600 at 275,0 once turned about its centre 500,300.
        const QRectF item = CameraPageModel::pictureRect(view, picture, turns);
        // The picture keeps its aspect ratio before turning.
        QVERIFY(std::abs(item.width() / item.height() - double(picture.width()) / picture.height()) < 1e-9);
        // Turned about its centre as the page does, it lands here.
        QTransform turn;
        // `QTransform` applies the call made last to a point first: the centre moves to the
        // origin, the turn happens there, and the first `translate` moves it back. In the opposite
        // order the picture would swing around a wrong point.
        turn.translate(item.center().x(), item.center().y());
        turn.rotate(90 * turns);
        turn.translate(-item.center().x(), -item.center().y());
        const QRectF landed = turn.mapRect(item);
        // The expected values are written with rounded digits, such as 94.4444 and 711.111, so an
        // exact comparison would fail; a hundredth of a pixel is close enough.
        QVERIFY2(std::abs(landed.x() - shown.x()) < 0.01 && std::abs(landed.y() - shown.y()) < 0.01 &&
                     std::abs(landed.width() - shown.width()) < 0.01 &&
                     std::abs(landed.height() - shown.height()) < 0.01,
                 qPrintable(QStringLiteral("%1,%2 %3x%4")
                                .arg(landed.x())
                                .arg(landed.y())
                                .arg(landed.width())
                                .arg(landed.height())));
    }

    void noPictureNoRect()
    {
        // A default `QSize` is -1 by -1 rather than 0 by 0, so a test for zero alone would let it
        // through. Neither an empty picture nor an empty page gives a scale to work with.
        QVERIFY(CameraPageModel::pictureRect({800, 600}, QSize(), 1).isEmpty());
        QVERIFY(CameraPageModel::pictureRect({0, 0}, QSize(640, 480), 0).isEmpty());
    }

    void snapshotName_data()
    {
        QTest::addColumn<QString>("peer");
        QTest::addColumn<QDateTime>("time");
        QTest::addColumn<int>("micro");
        QTest::addColumn<QString>("name");
        const QDateTime example(QDate(2025, 3, 14), QTime(9, 26, 53, 123));
        // Milliseconds and microseconds run together as six digits: 123 and 456 become 123456. The
        // time is written with dashes in place of colons.
        QTest::newRow("example with microseconds")
            << "Studio" << example << 456 << "Studio camera 2025-03-14T09-26-53-123456.jpg";
        // Microseconds of 0 are left out altogether, so the name ends in the three digits of the
        // milliseconds.
        QTest::newRow("no microseconds")
            << "Studio" << example << 0 << "Studio camera 2025-03-14T09-26-53-123.jpg";
        // Padded to three digits: 7 becomes 007. Without the zeros, 1237 could not be told from
        // other times and names would no longer sort by time.
        QTest::newRow("a few microseconds")
            << "Studio" << example << 7 << "Studio camera 2025-03-14T09-26-53-123007.jpg";
        QTest::newRow("whole second") << "Ana's iPhone" << QDateTime(QDate(2024, 12, 1), QTime(23, 5, 0)) << 0
                                      << "Ana's iPhone camera 2024-12-01T23-05-00-000.jpg";
        // Only the slashes are replaced, the dots stay. Without a separator the dots no longer
        // lead out of the save folder, and the result is one plain file name.
        QTest::newRow("a name with a folder in it")
            << "../../etc/x" << example << 0 << ".._.._etc_x camera 2025-03-14T09-26-53-123.jpg";
        QTest::newRow("control characters")
            << "A\nB\tC" << example << 0 << "A_B_C camera 2025-03-14T09-26-53-123.jpg";
    }
    void snapshotName()
    {
        QFETCH(QString, peer);
        QFETCH(QDateTime, time);
        QFETCH(int, micro);
        QFETCH(QString, name);
        QCOMPARE(CameraPageModel::snapshotName(peer, time, micro), name);
    }

    void longNamesAreCutToAFileName()
    {
        const QDateTime example(QDate(2025, 3, 14), QTime(9, 26, 53, 123));
        const QString name =
            CameraPageModel::snapshotName(QString(400, QChar(0x00E9)) + QStringLiteral("😀"), example, 0);
        // The limit is counted in UTF-8 bytes, not characters. The ending " camera
        // 2025-03-14T09-26-53-123.jpg" takes 35 bytes and must survive, which leaves 220 for the
        // device name: at most 110 of these two-byte letters out of 400.
        QVERIFY(name.toUtf8().size() <= 255);
        QVERIFY(name.endsWith(QLatin1String(" camera 2025-03-14T09-26-53-123.jpg")));
        QVERIFY(name.startsWith(QChar(0x00E9)));
        // Cut between characters: a pair of surrogates is never split.
        const QString emoji = CameraPageModel::snapshotName(QStringLiteral("😀").repeated(200), example, 0);
        // Each emoji is two `QChar`s but four bytes, so 200 of them make 800 bytes and at most 55
        // fit into the 220 left beside the ending. Cutting by `QChar` count would miss the limit.
        QVERIFY(emoji.toUtf8().size() <= 255);
        QVERIFY(!emoji.toUtf8().contains("\xEF\xBF\xBD"));
        QVERIFY(emoji.startsWith(QStringLiteral("😀")));
    }

    void overlayTexts_data()
    {
        QTest::addColumn<SessionState>("state");
        QTest::addColumn<bool>("noCamera");
        QTest::addColumn<bool>("canCamera");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("feedError");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<bool>("alarm");
        QTest::addColumn<bool>("progress");
        const QString watched = QStringLiteral("The host always shows that its camera is being viewed");
        const QString busy = QStringLiteral("Port 47810 is busy. Close the other camera feed first.");
        using S = SessionState;
        // The camera flags do not count before streaming: the title stays at connecting although
        // `noCamera` is true and `canCamera` is false.
        QTest::newRow("connecting") << S::Connecting << true << false << ""
                                    << ""
                                    << "Connecting to Studio…" << watched << "videocam" << false << true;
        QTest::newRow("reconnecting") << S::Reconnecting << false << true << ""
                                      << ""
                                      << "Connecting to Studio…" << watched << "videocam" << false << true;
        // Both a reason and a feed error are set here, and the reason is the one shown. Failure
        // also takes precedence over the camera flags.
        QTest::newRow("failed with a reason")
            << S::Failed << false << true << "Studio stopped sharing its camera" << busy
            << "Camera not available"
            << "Studio stopped sharing its camera"
            << "videocam_off" << true << false;
        QTest::newRow("failed without a reason")
            << S::Failed << false << false << ""
            << ""
            << "Camera not available" << watched << "videocam_off" << true << false;
        // The one row with neither alarm nor progress: nothing went wrong, but there is nothing to
        // wait for either.
        QTest::newRow("no camera on the host")
            << S::Streaming << true << true << ""
            << ""
            << "No camera found on Studio" << watched << "videocam_off" << false << false;
        QTest::newRow("starting") << S::Streaming << false << true << ""
                                  << ""
                                  << "Starting camera…" << watched << "videocam" << false << true;
        // While streaming, too, the reason wins over the feed error. It replaces only the
        // subtitle; the title, icon and progress stay those of a normal start.
        QTest::newRow("camera error while starting")
            << S::Streaming << false << true << "Camera in use" << busy << "Starting camera…"
            << "Camera in use"
            << "videocam" << false << true;
        // With no reason the feed error takes the subtitle. `busyPortLeavesTheFeedOff` checks the
        // same case through the model.
        QTest::newRow("the feed failed") << S::Streaming << false << true << "" << busy << "Starting camera…"
                                         << busy << "videocam" << false << true;
        // Here the subtitle tells what to do on the host. Reason and feed error are both empty, so
        // this row does not settle which text would win if one were set.
        QTest::newRow("no permission") << S::Streaming << false << false << ""
                                       << ""
                                       << "Camera permission needed on Studio"
                                       << "Open KELVANE TAVRO there → Settings → Camera → Grant"
                                       << "videocam" << false << true;
        // A closed session reads like one that is connecting, and the missing camera permission
        // does not show.
        QTest::newRow("closed") << S::Closed << false << false << ""
                                << ""
                                << "Connecting to Studio…" << watched << "videocam" << false << true;
    }
    void overlayTexts()
    {
        QFETCH(SessionState, state);
        QFETCH(bool, noCamera);
        QFETCH(bool, canCamera);
        QFETCH(QString, reason);
        QFETCH(QString, feedError);
        QFETCH(QString, title);
        QFETCH(QString, subtitle);
        QFETCH(QString, icon);
        QFETCH(bool, alarm);
        QFETCH(bool, progress);
        CameraTexts::OverlayInput in;
        in.state = state;
        in.noCamera = noCamera;
        in.canCamera = canCamera;
        // Fixed rather than a column, because the expected titles in the rows already contain this
        // name.
        in.name = QStringLiteral("Studio");
        in.reason = reason;
        in.feedError = feedError;
        const CameraTexts::Overlay out = CameraTexts::overlay(in);
        QCOMPARE(out.title, title);
        QCOMPARE(out.subtitle, subtitle);
        QCOMPARE(out.icon, icon);
        QCOMPARE(out.alarm, alarm);
        QCOMPARE(out.progress, progress);
    }

    void waitingForApprovalSaysSo()
    {
        CameraTexts::OverlayInput in;
        in.state = SessionState::Connecting;
        // The state alone would give the connecting texts of `overlayTexts`; this flag replaces
        // both the title and the subtitle.
        in.waitingForApproval = true;
        in.name = QStringLiteral("Studio");
        QCOMPARE(CameraTexts::overlay(in).title, QStringLiteral("Waiting for approval…"));
        QCOMPARE(CameraTexts::overlay(in).subtitle,
                 QStringLiteral("Allow this device on Studio to continue"));
    }

    void pillAndFacing()
    {
        // The rate is rounded, not cut: 29.6 reads as 30. In the two states below, the numbers
        // passed in are ignored and only the state is named.
        QCOMPARE(CameraTexts::pillText(SessionState::Streaming, 29.6, 12), QStringLiteral("30 fps · 12 ms"));
        QCOMPARE(CameraTexts::pillText(SessionState::Reconnecting, 30, 12), QStringLiteral("reconnecting"));
        QCOMPARE(CameraTexts::pillText(SessionState::Failed, 0, 0), QStringLiteral("failed"));
        QCOMPARE(CameraTexts::facingIcon(QStringLiteral("front")), QStringLiteral("camera_front"));
        QCOMPARE(CameraTexts::facingIcon(QStringLiteral("back")), QStringLiteral("camera_rear"));
        QCOMPARE(CameraTexts::facingIcon(QStringLiteral("external")), QStringLiteral("videocam"));
    }

    // ---- the model against a host ----

    void startsBalancedWithTheStoredIdentity()
    {
        // Stored as something other than balanced on purpose: if the page took its preset from the
        // settings, the checks below would see sharp.
        QVERIFY(m_settings->setQuality(QualityPreset::Sharp));
        QVERIFY(m_settings->setDeviceName(QStringLiteral("Kitchen laptop")));
        openAndWaitForPicture();
        QCOMPARE(m_model->preset(), QStringLiteral("balanced"));
        // The host started the camera at the balanced rate, and was sent this device's name.
        const QList<FakeNativeHost::Call> starts = m_host->fake.calls(QStringLiteral("startCamera"));
        QVERIFY(!starts.isEmpty());
        QCOMPARE(starts.last().args.value(QStringLiteral("fps")).toInt(),
                 Quality::params(QualityPreset::Balanced).fps);
        // One request only: starting the camera and the stream must not ask the host's user twice.
        QCOMPARE(m_host->approver.asked.size(), 1);
        QCOMPARE(m_host->approver.asked[0].viewerName, QStringLiteral("Kitchen laptop"));
        QCOMPARE(m_host->approver.asked[0].viewerId, m_settings->deviceId());
        QCOMPARE(m_host->approver.asked[0].mode, SessionMode::Camera);

        // A choice on the page is not stored.
        QSignalSpy presets(m_model.get(), &CameraPageModel::presetChanged);
        m_model->choosePreset(QStringLiteral("smooth"));
        QCOMPARE(m_model->preset(), QStringLiteral("smooth"));
        QCOMPARE(presets.size(), 1);
        QCOMPARE(m_settings->quality(), QualityPreset::Sharp);
        // The new rate reaches the host some time after the choice, hence the wait. The call made
        // at the balanced rate stays in the list, so only the last one is looked at.
        QTRY_COMPARE(m_host->fake.calls(QStringLiteral("startCamera"))
                         .last()
                         .args.value(QStringLiteral("fps"))
                         .toInt(),
                     Quality::params(QualityPreset::Smooth).fps);
    }

    void mirrorFollowsTheSelectedCamera()
    {
        // Set before the model starts, so that both cameras are in the first list it gets. The
        // last value is the rotation in degrees; 270 is what becomes three quarter turns below.
        m_host->fake.setCameras(
            {{QStringLiteral("cam-f"), QStringLiteral("Front"), QStringLiteral("front"), 0},
             {QStringLiteral("cam-b"), QStringLiteral("Back"), QStringLiteral("back"), 270}});
        openAndWaitForPicture();
        QVERIFY(m_model->cameraMenuShown());
        QCOMPARE(m_model->cameraLabel(), QStringLiteral("Front"));
        QVERIFY(m_model->mirror()); // the first camera faces the user
        QCOMPARE(m_model->quarterTurns(), 0);

        // The user's choice holds while frames keep coming.
        m_model->toggleMirror();
        QVERIFY(!m_model->mirror());
        // Waits for five more frames, so that a mirror setting recomputed on each picture would
        // have fallen back to true by the second check.
        const qint64 seen = m_model->session()->framesTotal();
        QTRY_VERIFY(m_model->session()->framesTotal() >= seen + 5);
        QVERIFY(!m_model->mirror());

        // A back camera is not mirrored, and turned as it says.
        m_model->selectCamera(QStringLiteral("cam-b"));
        // Checked without waiting: mirror, turns and label follow the selection at once, while the
        // start of the other camera on the host is waited for further down.
        QVERIFY(!m_model->mirror());
        QCOMPARE(m_model->quarterTurns(), 3);
        QCOMPARE(m_model->cameraLabel(), QStringLiteral("Back"));
        const QVariantList entries = m_model->cameraEntries();
        QCOMPARE(entries.size(), 2);
        QCOMPARE(entries[0].toMap().value(QStringLiteral("selected")).toBool(), false);
        QCOMPARE(entries[1].toMap().value(QStringLiteral("selected")).toBool(), true);
        QCOMPARE(entries[1].toMap().value(QStringLiteral("icon")).toString(), QStringLiteral("camera_rear"));
        QTRY_COMPARE(m_host->fake.calls(QStringLiteral("startCamera"))
                         .last()
                         .args.value(QStringLiteral("id"))
                         .toString(),
                     QStringLiteral("cam-b"));

        // Mirrored by hand; choosing the same camera again is no change.
        m_model->toggleMirror();
        // Were this treated as a new selection, the mirror would drop back to false, the default
        // of a back camera.
        m_model->selectCamera(QStringLiteral("cam-b"));
        QVERIFY(m_model->mirror());
        // An unknown id selects nothing.
        m_model->selectCamera(QStringLiteral("cam-x"));
        QCOMPARE(m_model->cameraLabel(), QStringLiteral("Back"));
        QVERIFY(m_model->mirror());

        m_model->selectCamera(QStringLiteral("cam-f"));
        // The mirror was already true from the toggle, so it proves little by itself; the turns
        // going from 3 back to 0 show that the switch happened.
        QVERIFY(m_model->mirror());
        QCOMPARE(m_model->quarterTurns(), 0);
    }

    void oneCameraNoMenu()
    {
        openAndWaitForPicture();
        // Makes sure that the list has arrived with its one camera, so the menu is hidden because
        // there is no choice and not because nothing is known yet.
        QCOMPARE(m_model->session()->cameras().size(), 1);
        QVERIFY(!m_model->cameraMenuShown());
    }

    void snapshotSavesTheJpegAsReceived()
    {
        // Before the first frame there is nothing to save.
        m_host->fake.setFrameBytes(FakeNativeHost::makeJpeg(77, 320, 240));
        m_model->start(*m_settings, peer());
        // There is no wait between the start and these checks, so no frame can have been handled
        // yet. `snapshot` then returns an empty path and stays silent.
        QVERIFY(!m_model->canSnapshot());
        QSignalSpy saved(m_model.get(), &CameraPageModel::snapshotSaved);
        QCOMPARE(m_model->snapshot(), QString());
        QCOMPARE(saved.size(), 0);
        // Either outcome will do: the folder was not made, or it was made but holds no file.
        QVERIFY(!QDir(snapshotFolder()).exists() || QDir(snapshotFolder()).isEmpty());

        QTRY_VERIFY_WITH_TIMEOUT(m_model->canSnapshot(), 10000);
        const QString path = m_model->snapshot();
        QVERIFY(!path.isEmpty());
        QCOMPARE(saved.size(), 1);
        QCOMPARE(saved.at(0).at(0).toString(), path);
        const QFileInfo info(path);
        QCOMPARE(info.absolutePath(), QFileInfo(snapshotFolder()).absoluteFilePath());
        // The moment of the snapshot is not known here, so only the shape is checked. The last
        // three digits are optional because microseconds of 0 are left out of the name.
        QVERIFY2(QRegularExpression(
                     QStringLiteral(R"(^Studio camera \d{4}-\d\d-\d\dT\d\d-\d\d-\d\d-\d{3}(\d{3})?\.jpg$)"))
                     .match(info.fileName())
                     .hasMatch(),
                 qPrintable(info.fileName()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Byte for byte what the host sent, so the picture was not decoded and compressed again.
        // Each frame carries the same bytes, so it does not matter which one was saved.
        QCOMPARE(file.readAll(), FakeNativeHost::makeJpeg(77, 320, 240));
    }

    void snapshotThatCannotBeWrittenSaysNothing()
    {
        // The save folder's place is taken by a file.
        QVERIFY(QDir().mkpath(m_home->filePath(QStringLiteral("Downloads"))));
        // A file under the folder's own name stops the folder from being made whatever rights the
        // user has; taking away write permission would not stop root.
        QFile blocker(snapshotFolder());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        openAndWaitForPicture();
        // A picture must be there first, otherwise the empty path below could come from having
        // nothing to save instead of from the failed write.
        QTRY_VERIFY(m_model->canSnapshot());
        QSignalSpy saved(m_model.get(), &CameraPageModel::snapshotSaved);
        QCOMPARE(m_model->snapshot(), QString());
        QCOMPARE(saved.size(), 0);
    }

    void feedServesTheSessionsPictures()
    {
        m_host->fake.setFrameBytes(FakeNativeHost::makeJpeg(5, 320, 240));
        openAndWaitForPicture();
        QSignalSpy help(m_model.get(), &CameraPageModel::feedHelpWanted);
        QVERIFY(!m_model->feedRunning());
        QCOMPARE(m_model->feedTooltip(), QStringLiteral("Use as virtual camera"));
        QCOMPARE(m_model->feedLabel(), QStringLiteral("Virtual cam"));
        m_model->toggleFeed();
        QVERIFY(m_model->feedRunning());
        // Starting the feed asks for the help once. The count is checked again after the feed is
        // stopped, where it must still be 1.
        QCOMPARE(help.size(), 1);
        QCOMPARE(m_model->feedTooltip(), QStringLiteral("Virtual camera feed is on (tap to stop)"));
        QCOMPARE(m_model->feedLabel(), QStringLiteral("Virtual cam on"));
        // Kept in a variable because it is needed once more after the feed has stopped, to show
        // that nothing answers there any longer.
        const quint16 port = quint16(m_model->feedPort());
        QVERIFY(port != 0);
        QCOMPARE(m_model->feedUrl(), QStringLiteral("http://127.0.0.1:%1/camera.mjpg").arg(port));
        // The latest picture went to the feed at once.
        QCOMPARE(m_model->feed().latest(), FakeNativeHost::makeJpeg(5, 320, 240));
        const QByteArray answer = httpGet(port, "/snapshot.jpg");
        QVERIFY2(answer.startsWith("HTTP/1.1 200"), answer.left(80).constData());
        // The headers come first and the server closes after the body, so the picture must be the
        // very end of the answer.
        QVERIFY(answer.endsWith(FakeNativeHost::makeJpeg(5, 320, 240)));

        // New frames keep reaching it.
        m_host->fake.setFrameBytes(FakeNativeHost::makeJpeg(6, 320, 240));
        QTRY_COMPARE(m_model->feed().latest(), FakeNativeHost::makeJpeg(6, 320, 240));

        m_model->copyFeedUrl();
        QCOMPARE(QGuiApplication::clipboard()->text(), m_model->feedUrl());

        m_model->toggleFeed();
        QVERIFY(!m_model->feedRunning());
        QCOMPARE(help.size(), 1);
        // With the feed stopped the connection is refused, which `httpGet` reports as an empty
        // answer without waiting for its timeout.
        QCOMPARE(httpGet(port, "/snapshot.jpg"), QByteArray());
    }

    void busyPortLeavesTheFeedOff()
    {
        QTcpServer other;
        // Holding a port the system picked makes the clash certain, whatever other programs are
        // running on the machine.
        QVERIFY(other.listen(QHostAddress::LocalHost, 0));
        m_model->setFeedPort(other.serverPort());
        m_host->fake.setFrameSupply(FakeNativeHost::FrameSupply::Manual); // the overlay stays up
        m_model->start(*m_settings, peer());
        // The overlay takes the feed error as its subtitle only in the streaming state, so the
        // test waits for that before it toggles the feed.
        QTRY_COMPARE(m_model->stateName(), QStringLiteral("streaming"));
        QSignalSpy help(m_model.get(), &CameraPageModel::feedHelpWanted);
        m_model->toggleFeed();
        QVERIFY(!m_model->feedRunning());
        QCOMPARE(help.size(), 0);
        const QString busy =
            QStringLiteral("Port %1 is busy. Close the other camera feed first.").arg(other.serverPort());
        QCOMPARE(m_model->feedError(), busy);
        QVERIFY(m_model->overlayShown());
        QCOMPARE(m_model->overlaySubtitle(), busy);

        // Once the other program is gone, the next start works and clears the error.
        other.close();
        // The port set above still applies, so this succeeds only because `other` gave it up. The
        // help is asked for now, and not at the failed attempt.
        m_model->toggleFeed();
        QVERIFY(m_model->feedRunning());
        QCOMPARE(m_model->feedError(), QString());
        QCOMPARE(help.size(), 1);
    }

    void retryAfterFailure()
    {
        // With no frames supplied the overlay stays up after the retry as well, so its title can
        // be checked at the end.
        m_host->fake.setFrameSupply(FakeNativeHost::FrameSupply::Manual);
        // Set before the start, because the approver answers the request as soon as it comes in.
        m_host->approver.setAutoAnswer(AccessDecision::Deny);
        m_model->start(*m_settings, peer());
        QTRY_VERIFY_WITH_TIMEOUT(m_model->failed(), 10000);
        QCOMPARE(m_model->overlayTitle(), QStringLiteral("Camera not available"));
        QCOMPARE(m_model->overlayIcon(), QStringLiteral("videocam_off"));
        QVERIFY(!m_model->overlayProgress());
        QCOMPARE(m_model->pillText(), QStringLiteral("failed"));

        // Changed before `retry`, so that the new request meets the new answer. `retry` takes no
        // arguments and goes back to the peer given to `start`.
        m_host->approver.setAutoAnswer(AccessDecision::AllowOnce);
        m_model->retry();
        QTRY_COMPARE_WITH_TIMEOUT(m_model->stateName(), QStringLiteral("streaming"), 10000);
        QCOMPARE(m_model->overlayTitle(), QStringLiteral("Starting camera…"));
    }
};

// The clipboard used by the feed test needs a GUI application object, which a bare core
// application would not provide.
QTEST_MAIN(CameraLogicTest)
#include "test_camera_logic.moc"
