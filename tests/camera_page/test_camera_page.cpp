// The camera page in a window against a host server on 127.0.0.1 whose fake native layer serves camera
// frames: the picture fitted, mirrored and turned, the camera bar and its menus, snapshots, the local feed
// and its help, the status overlay. Fails on any QML warning; leaves screenshots for review under artifacts/.

#include "core/app_settings.h"
#include "qml_view_harness.h"
#include "quick_items.h"
#include "test_home.h"
#include "test_host.h"
#include "test_jpeg.h"
#include "ui/camera/camera_page_model.h"
#include "ui/tavro_app_model.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTcpServer>
#include <QTest>

using namespace tavro;
using namespace tavro::test;

namespace {

const QColor red(0xDC, 0x26, 0x26), blue(0x25, 0x63, 0xEB);

// A 640 × 480 camera picture whose left half is red and right half blue: mirroring and turning show.
QByteArray halves()
{
    QImage image(640, 480, QImage::Format_RGB32);
    QPainter p(&image);
    p.fillRect(QRect(0, 0, 320, 480), red);
    p.fillRect(QRect(320, 0, 320, 480), blue);
    p.end();
    return makeJpeg(image, 90);
}

const CameraInfo front{QStringLiteral("cam-f"), QStringLiteral("FaceTime Camera"), QStringLiteral("front"),
                       0};
const CameraInfo back{QStringLiteral("cam-b"), QStringLiteral("Desk Camera"), QStringLiteral("back"), 90};

} // namespace

class CameraPageTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestHome> m_home;
    std::unique_ptr<AppSettings> m_settings;
    std::unique_ptr<TavroAppModel> m_app;
    std::unique_ptr<QmlViewHarness> m_view;
    std::unique_ptr<TestHost> m_host;

    QVariantMap peer() const
    {
        return {{QStringLiteral("id"), QStringLiteral("host-1")},
                {QStringLiteral("name"), QStringLiteral("Studio")},
                {QStringLiteral("os"), QStringLiteral("linux")},
                {QStringLiteral("address"), QStringLiteral("127.0.0.1")},
                {QStringLiteral("port"), int(m_host->port())}};
    }

    // Opens the camera page on the navigator, as the connect sheet does; its feed on a free port.
    CameraPageModel* openPage(QSize size = {960, 600})
    {
        if (!showApp(size))
            return nullptr;
        QVariant page;
        QMetaObject::invokeMethod(m_view->window(), "openPeer", Q_RETURN_ARG(QVariant, page),
                                  Q_ARG(QVariant, peer()), Q_ARG(QVariant, QStringLiteral("camera")));
        auto* item = page.value<QQuickItem*>();
        auto* model = item ? item->property("model").value<CameraPageModel*>() : nullptr;
        if (model)
            model->setFeedPort(0);
        return model;
    }

    QQuickWindow* showApp(QSize size)
    {
        return m_view->showApp(size, {m_app.get()}, QmlViewHarness::Readiness::Active);
    }
    int depth() { return m_view->find("navigator")->property("depth").toInt(); }

    static QRgb at(const QImage& shot, int x, int y)
    {
        const qreal dpr = shot.devicePixelRatio();
        return shot.pixel(int(x * dpr), int(y * dpr));
    }

private Q_SLOTS:
    void init()
    {
        m_view = std::make_unique<QmlViewHarness>();
        m_home = std::make_unique<TestHome>();
        m_settings = AppSettings::load(m_home->path() + QStringLiteral("/settings.ini"));
        QVERIFY(m_settings);
        QVERIFY(m_settings->setSetupDone());
        QVERIFY(m_settings->setDeviceName(QStringLiteral("Viewer")));
        m_app = std::make_unique<TavroAppModel>(*m_settings, UiHooks{});
        m_host = std::make_unique<TestHost>();
        QVERIFY(m_host->server->listening());
        m_host->fake.setFrameBytes(halves());
    }

    void cleanup()
    {
        m_view->unload();
        m_app.reset();
        m_host.reset();
        m_settings.reset();
        m_home.reset();
        m_view->verifyNoWarnings();
        m_view.reset();
    }

    void frontCameraIsMirroredUntilTheUserSaysOtherwise()
    {
        m_host->fake.setCameras({front});
        CameraPageModel* model = openPage();
        QVERIFY(model);
        QVERIFY(isShown(m_view->find("statusOverlay")));
        QTRY_VERIFY_WITH_TIMEOUT(model->hasPicture(), 10000);
        QTRY_VERIFY(!isShown(m_view->find("statusOverlay")));
        QVERIFY(m_host->fake.cameraRunning());

        // 640 × 480 fitted into 960 × 600: 800 × 600 in the middle; mirrored, so blue on the left.
        QCOMPARE(model->pictureRect(), QRectF(80, 0, 800, 600));
        QTRY_VERIFY(m_view->find("remoteImage")->property("uploads").toInt() >= 1);
        QTest::qWait(1300); // the statistics fill
        QImage shot = m_view->grab(QStringLiteral("camera_streaming_mirrored.png"));
        QVERIFY(nearColor(at(shot, 180, 400), blue, 30));
        QVERIFY(nearColor(at(shot, 780, 400), red, 30));
        QVERIFY(nearColor(at(shot, 40, 400), Qt::black, 8));

        // The bar: the peer, the live pill, no camera menu for one camera, the feed off.
        QVERIFY(isShown(m_view->find("camPeerName")));
        QCOMPARE(m_view->find("camPeerName")->property("text").toString(), QStringLiteral("Studio"));
        const QString pill = m_view->find("camPill")->property("label").toString();
        QVERIFY2(pill.contains(QStringLiteral(" fps · ")) && pill.endsWith(QLatin1String(" ms")),
                 qPrintable(pill));
        QVERIFY(!isShown(m_view->find("camSwitch")));
        QCOMPARE(m_view->find("camQuality")->property("label").toString(), QStringLiteral("Balanced"));
        QCOMPARE(m_view->find("camFeed")->property("label").toString(), QStringLiteral("Virtual cam"));
        QVERIFY(m_view->find("camMirror")->property("active").toBool());

        // Mirror off: red on the left again, and it stays so while frames come.
        m_view->click(m_view->find("camMirror"));
        QVERIFY(!model->mirror());
        QVERIFY(!m_view->find("camMirror")->property("active").toBool());
        QTest::qWait(300);
        shot = m_view->grab(QStringLiteral("camera_streaming.png"));
        QVERIFY(nearColor(at(shot, 180, 400), red, 30));
        QVERIFY(nearColor(at(shot, 780, 400), blue, 30));
        QVERIFY(!model->mirror());

        // The quality menu lists the four presets by label; the choice is not stored.
        m_view->click(m_view->find("camQuality"));
        QQuickItem* sharp = nullptr;
        QTRY_VERIFY((sharp = m_view->find("quality_sharp")) && isShown(sharp));
        for (const char* name : {"quality_auto", "quality_smooth", "quality_balanced"})
            QVERIFY(isShown(m_view->find(name)));
        m_view->grab(QStringLiteral("camera_quality_menu.png"));
        m_view->click(sharp);
        QTRY_COMPARE(model->preset(), QStringLiteral("sharp"));
        QCOMPARE(m_settings->quality(), QualityPreset::Auto);
        QTRY_COMPARE(m_view->find("camQuality")->property("label").toString(), QStringLiteral("Sharp"));

        // Back leaves the page; the host stops its camera.
        m_view->click(m_view->find("camBack"));
        QTRY_COMPARE(depth(), 1);
        QTRY_VERIFY(!m_host->fake.cameraRunning());
    }

    void cameraMenuSwitchesAndTurns()
    {
        m_host->fake.setCameras({front, back});
        CameraPageModel* model = openPage();
        QVERIFY(model);
        QTRY_VERIFY_WITH_TIMEOUT(model->hasPicture(), 10000);
        QQuickItem* menuButton = m_view->find("camSwitch");
        QTRY_VERIFY(isShown(menuButton));
        QCOMPARE(menuButton->property("label").toString(), QStringLiteral("FaceTime Camera"));
        QVERIFY(model->mirror());

        m_view->click(menuButton);
        QQuickItem* first = nullptr;
        QQuickItem* second = nullptr;
        QTRY_VERIFY((first = m_view->find("camera_cam-f")) && (second = m_view->find("camera_cam-b")) &&
                    isShown(second));
        QTRY_VERIFY(first->y() < second->y()); // the host's order
        const auto iconColour = [](QQuickItem* entry) {
            return findItem(entry, "cameraIcon")->property("color").value<QColor>();
        };
        QCOMPARE(iconColour(first), QColor(0x10, 0xB9, 0x81));
        QCOMPARE(iconColour(second), QColor(0x9A, 0xA1, 0xB5));
        QCOMPARE(findItem(first, "cameraIcon")->property("name").toString(), QStringLiteral("camera_front"));
        m_view->grab(QStringLiteral("camera_menu.png"));

        // The back camera: not mirrored, turned a quarter clockwise (its left half, red, now on top).
        m_view->click(second);
        QTRY_COMPARE(model->cameraLabel(), QStringLiteral("Desk Camera"));
        QVERIFY(!model->mirror());
        QCOMPARE(model->quarterTurns(), 1);
        QTRY_VERIFY(!isShown(m_view->find("camera_cam-b")));
        QTRY_COMPARE(m_host->fake.calls(QStringLiteral("startCamera"))
                         .last()
                         .args.value(QStringLiteral("id"))
                         .toString(),
                     QStringLiteral("cam-b"));
        QTest::qWait(300);
        const QImage shot = m_view->grab(QStringLiteral("camera_turned.png"));
        // Turned, 480 × 640 fitted into 960 × 600: 450 × 600 from x = 255.
        QVERIFY(nearColor(at(shot, 480, 150), red, 30));
        QVERIFY(nearColor(at(shot, 480, 450), blue, 30));
        QVERIFY(nearColor(at(shot, 200, 300), Qt::black, 8));
        QVERIFY(nearColor(at(shot, 760, 300), Qt::black, 8));
        QCOMPARE(menuButton->property("label").toString(), QStringLiteral("Desk Camera"));
    }

    void snapshotWaitsForAPictureThenSaysSaved()
    {
        m_host->fake.setCameras({front});
        m_host->fake.setFrameSupply(FakeNativeHost::FrameSupply::Manual);
        CameraPageModel* model = openPage();
        QVERIFY(model);
        QTRY_COMPARE(model->stateName(), QStringLiteral("streaming"));
        QCOMPARE(m_view->find("overlayTitle")->property("text").toString(),
                 QStringLiteral("Starting camera…"));
        QCOMPARE(m_view->find("overlaySubtitle")->property("text").toString(),
                 QStringLiteral("The host always shows that its camera is being viewed"));
        m_view->grab(QStringLiteral("camera_starting.png"));

        // Inert before the first frame (the overlay covers the page, but the bar stays on top).
        QQuickItem* button = m_view->find("camSnapshot");
        QVERIFY(!button->isEnabled());
        m_view->click(button);
        QTest::qWait(100);
        QVERIFY(!isShown(m_view->find("notice")));
        const QDir folder(m_home->saveDir());
        QVERIFY(!folder.exists() || folder.isEmpty());

        m_host->fake.pushCameraFrame();
        QTRY_VERIFY_WITH_TIMEOUT(model->hasPicture(), 10000);
        QTRY_VERIFY(button->isEnabled());
        m_view->click(button);
        QTRY_VERIFY(isShown(m_view->find("notice")));
        QCOMPARE(m_view->find("notice")->property("text").toString(), QStringLiteral("Snapshot saved"));
        QVERIFY(isShown(m_view->find("noticeAction")));
        QCOMPARE(m_view->find("noticeAction")->property("text").toString(), QStringLiteral("Show"));
        const QStringList files = folder.entryList(QDir::Files);
        QCOMPARE(files.size(), 1);
        QVERIFY2(files[0].startsWith(QLatin1String("Studio camera ")) &&
                     files[0].endsWith(QLatin1String(".jpg")),
                 qPrintable(files[0]));
        QFile saved(folder.filePath(files[0]));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), halves()); // as received: not turned, not mirrored
        m_view->grab(QStringLiteral("camera_snapshot_saved.png"));
    }

    void feedToggleShowsItsHelp()
    {
        m_host->fake.setCameras({front});
        CameraPageModel* model = openPage();
        QVERIFY(model);
        QTRY_VERIFY_WITH_TIMEOUT(model->hasPicture(), 10000);
        QQuickItem* feedButton = m_view->find("camFeed");
        QCOMPARE(feedButton->property("tooltip").toString(), QStringLiteral("Use as virtual camera"));
        m_view->click(feedButton);
        QVERIFY(model->feedRunning());
        const auto helpShown = [this] { return isShown(m_view->find("feedHelpTitle")); };
        QTRY_VERIFY(helpShown());
        QCOMPARE(m_view->find("feedHelpTitle")->property("text").toString(),
                 QStringLiteral("Virtual camera feed is live"));
        const QString url = QStringLiteral("http://127.0.0.1:%1/camera.mjpg").arg(model->feedPort());
        QCOMPARE(m_view->find("feedHelpUrl")->property("text").toString(), url);
        QQuickItem* background = m_view->find("feedHelpBackground");
        QVERIFY(background->width() <= 460);
        m_view->grab(QStringLiteral("camera_feed_help.png"));

        QGuiApplication::clipboard()->clear();
        m_view->click(m_view->find("feedHelpCopy"));
        QCOMPARE(QGuiApplication::clipboard()->text(), url);
        m_view->click(m_view->find("feedHelpDone"));
        QTRY_VERIFY(!helpShown());

        // On: active, green, with the texts for stopping.
        QCOMPARE(feedButton->property("label").toString(), QStringLiteral("Virtual cam on"));
        QCOMPARE(feedButton->property("tooltip").toString(),
                 QStringLiteral("Virtual camera feed is on (tap to stop)"));
        QVERIFY(feedButton->property("active").toBool());
        QCOMPARE(feedButton->property("color").value<QColor>(), QColor(0x10, 0xB9, 0x81));
        QVERIFY(!model->feed().latest().isEmpty());
        m_view->grab(QStringLiteral("camera_feed_on.png"));

        m_view->click(feedButton);
        QVERIFY(!model->feedRunning());
        QCOMPARE(feedButton->property("label").toString(), QStringLiteral("Virtual cam"));
        QVERIFY(!helpShown());

        // Leaving the page with the feed on stops it.
        m_view->click(feedButton);
        QVERIFY(model->feedRunning());
        QTRY_VERIFY(helpShown());
        m_view->click(m_view->find("feedHelpDone"));
        QTRY_VERIFY(!helpShown());
        const quint16 port = quint16(model->feedPort());
        m_view->click(m_view->find("camBack"));
        QTRY_COMPARE(depth(), 1);
        QTcpServer again;
        QTRY_VERIFY(again.isListening() || again.listen(QHostAddress::LocalHost, port));
    }

    void busyFeedPortShowsOnTheOverlay()
    {
        m_host->fake.setCameras({front});
        m_host->fake.setFrameSupply(FakeNativeHost::FrameSupply::Manual);
        QTcpServer other;
        QVERIFY(other.listen(QHostAddress::LocalHost, 0));
        CameraPageModel* model = openPage();
        QVERIFY(model);
        model->setFeedPort(other.serverPort());
        QTRY_COMPARE(model->stateName(), QStringLiteral("streaming"));
        m_view->click(m_view->find("camFeed"));
        QVERIFY(!model->feedRunning());
        QCOMPARE(
            m_view->find("overlaySubtitle")->property("text").toString(),
            QStringLiteral("Port %1 is busy. Close the other camera feed first.").arg(other.serverPort()));
        QVERIFY(!isShown(m_view->find("feedHelpTitle")));
        m_view->grab(QStringLiteral("camera_feed_busy.png"));
    }

    void narrowBar_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("narrow");
        QTest::newRow("599") << 599 << true;
        QTest::newRow("600") << 600 << false;
        QTest::newRow("420") << 420 << true;
    }
    void narrowBar()
    {
        QFETCH(int, width);
        QFETCH(bool, narrow);
        m_host->fake.setCameras({front, back});
        CameraPageModel* model = openPage({width, 700});
        QVERIFY(model);
        QTRY_VERIFY_WITH_TIMEOUT(model->hasPicture(), 10000);
        QTRY_VERIFY(isShown(m_view->find("camSwitch")));
        QCOMPARE(isShown(m_view->find("camPeerName")), !narrow);
        QCOMPARE(m_view->find("camQuality")->property("label").toString().isEmpty(), narrow);
        QCOMPARE(m_view->find("camSwitch")->property("label").toString().isEmpty(), narrow);
        QCOMPARE(m_view->find("camFeed")->property("label").toString().isEmpty(), narrow);
        for (const char* name : {"camBack", "camMirror", "camSnapshot", "camFeed"}) {
            QVERIFY(m_view->find(name)->width() >= 44);
            QVERIFY(m_view->find(name)->height() >= 44);
        }
        QQuickItem* bar = m_view->find("cameraBar");
        QTRY_VERIFY(bar->width() <= width - 20 + 0.5);
        QCOMPARE(sceneRect(bar).top(), 10.0);
        QVERIFY(std::abs(sceneRect(bar).center().x() - width / 2.0) < 1);
        if (width == 420)
            m_view->grab(QStringLiteral("camera_narrow.png"));
    }

    void failureOffersRetry()
    {
        m_host->fake.setCameras({front});
        m_host->approver.setAutoAnswer(AccessDecision::Deny);
        CameraPageModel* model = openPage();
        QVERIFY(model);
        QTRY_VERIFY_WITH_TIMEOUT(model->failed(), 10000);
        QCOMPARE(m_view->find("overlayTitle")->property("text").toString(),
                 QStringLiteral("Camera not available"));
        QVERIFY(isShown(m_view->find("overlayRetry")));
        QCOMPARE(m_view->find("overlayOsTile")->property("icon").toString(), QStringLiteral("videocam_off"));
        QCOMPARE(m_view->find("camPill")->property("label").toString(), QStringLiteral("failed"));
        m_view->grab(QStringLiteral("camera_failed.png"));

        m_host->approver.setAutoAnswer(AccessDecision::AllowOnce);
        m_view->click(m_view->find("overlayRetry"));
        QTRY_VERIFY_WITH_TIMEOUT(model->hasPicture(), 10000);
        QTRY_VERIFY(!isShown(m_view->find("statusOverlay")));
    }

    void hostWithoutCamera()
    {
        m_host->fake.setCameras({});
        m_host->fake.setFrameSupply(FakeNativeHost::FrameSupply::Manual); // no camera sends nothing
        CameraPageModel* model = openPage();
        QVERIFY(model);
        QTRY_COMPARE(model->stateName(), QStringLiteral("streaming"));
        QTRY_COMPARE(m_view->find("overlayTitle")->property("text").toString(),
                     QStringLiteral("No camera found on Studio"));
        QCOMPARE(m_view->find("overlayOsTile")->property("icon").toString(), QStringLiteral("videocam_off"));
        QCOMPARE(m_view->find("overlayOsTile")->property("tint").value<QColor>(), QColor(0x10, 0xB9, 0x81));
        m_view->grab(QStringLiteral("camera_no_camera.png"));
        m_view->click(m_view->find("overlayBack"));
        QTRY_COMPARE(depth(), 1);
    }

    void connectSheetOpensTheCameraPage()
    {
        QVERIFY(showApp({1000, 700}));
        QVariant made;
        QMetaObject::invokeMethod(m_view->window(), "showConnectSheet", Q_RETURN_ARG(QVariant, made),
                                  Q_ARG(QVariant, peer()));
        QPointer<QObject> sheet = made.value<QObject*>();
        QTRY_VERIFY(sheet->property("opened").toBool());
        m_view->click(m_view->find("cameraOption"));
        QTRY_COMPARE(depth(), 2);
        QObject* page = m_view->find("navigator")->property("currentItem").value<QObject*>();
        QVERIFY(page && page->objectName() == QLatin1String("cameraPage"));
        QTRY_VERIFY_WITH_TIMEOUT(m_host->fake.cameraRunning(), 10000);
    }
};

QTEST_MAIN(CameraPageTest)
#include "test_camera_page.moc"
