// The camera page in a window against a host server on 127.0.0.1 whose fake native layer serves camera
// frames: the picture fitted, mirrored and turned, the camera bar and its menus, snapshots, the local feed
// and its help, the status overlay. Fails on any QML warning; leaves screenshots for review under artifacts/.

#include "artifacts.h"
#include "core/app_settings.h"
#include "quick_items.h"
#include "test_host.h"
#include "test_jpeg.h"
#include "ui/camera/camera_page_model.h"
#include "ui/shared/app_motion.h"
#include "ui/tavro_app_model.h"
#include "ui/ui_module.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

using namespace tavro;
using namespace tavro::testing;

namespace {

QStringList g_messages;

void collect(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg)
        g_messages << message;
}

bool shown(QQuickItem* item)
{
    if (!item)
        return false;
    for (QQuickItem* i = item; i; i = i->parentItem())
        if (!i->isVisible() || i->opacity() == 0)
            return false;
    return true;
}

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
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<AppSettings> m_settings;
    std::unique_ptr<TavroAppModel> m_app;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    std::unique_ptr<TestHost> m_host;

    std::unique_ptr<QQuickWindow> showApp(QSize size)
    {
        QQmlComponent component(m_engine.get(), UiModule::fileUrl(QStringLiteral("TavroApp.qml")));
        std::unique_ptr<QObject> root(component.createWithInitialProperties(
            {{QStringLiteral("app"), QVariant::fromValue(m_app.get())}}));
        if (!root) {
            qWarning() << component.errors();
            return {};
        }
        std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow*>(root.release()));
        window->resize(size);
        window->show();
        window->requestActivate();
        if (!QTest::qWaitForWindowActive(window.get()))
            return {};
        return window;
    }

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
        m_window = showApp(size);
        if (!m_window)
            return nullptr;
        QVariant page;
        QMetaObject::invokeMethod(m_window.get(), "openPeer", Q_RETURN_ARG(QVariant, page),
                                  Q_ARG(QVariant, peer()), Q_ARG(QVariant, QStringLiteral("camera")));
        auto* item = page.value<QQuickItem*>();
        auto* model = item ? item->property("model").value<CameraPageModel*>() : nullptr;
        if (model)
            model->setFeedPort(0);
        return model;
    }

    QQuickItem* find(const char* name) { return findItem(m_window.get(), name); }
    void click(QQuickItem* item) { clickItem(m_window.get(), item); }
    int depth() { return find("navigator")->property("depth").toInt(); }

    QImage grab(const QString& name)
    {
        QTest::qWait(80);
        QImage image = m_window->grabWindow();
        image.save(artifactPath(name));
        return image;
    }

    static QRgb at(const QImage& shot, int x, int y)
    {
        const qreal dpr = shot.devicePixelRatio();
        return shot.pixel(int(x * dpr), int(y * dpr));
    }

private Q_SLOTS:
    void initTestCase() { qInstallMessageHandler(collect); }

    void init()
    {
        g_messages.clear();
        m_dir = std::make_unique<QTemporaryDir>();
        qputenv("HOME", m_dir->path().toUtf8());
        qputenv("XDG_CONFIG_HOME", m_dir->filePath(QStringLiteral("config")).toUtf8());
        m_settings = AppSettings::load(m_dir->filePath(QStringLiteral("settings.ini")));
        QVERIFY(m_settings);
        QVERIFY(m_settings->setSetupDone());
        QVERIFY(m_settings->setDeviceName(QStringLiteral("Viewer")));
        m_app = std::make_unique<TavroAppModel>(*m_settings, UiHooks{});
        qputenv(AppMotion::overrideVariable, "1");
        m_engine = std::make_unique<QQmlEngine>();
        UiModule::prepareEngine(*m_engine);
        m_host = std::make_unique<TestHost>();
        QVERIFY(m_host->server->listening());
        m_host->fake.setFrameBytes(halves());
    }

    void cleanup()
    {
        m_window.reset();
        m_engine.reset();
        m_app.reset();
        m_host.reset();
        qunsetenv(AppMotion::overrideVariable);
        QVERIFY2(g_messages.isEmpty(), qPrintable(g_messages.join(QLatin1Char('\n'))));
    }

    void frontCameraIsMirroredUntilTheUserSaysOtherwise()
    {
        m_host->fake.setCameras({front});
        CameraPageModel* model = openPage();
        QVERIFY(model);
        QVERIFY(shown(find("statusOverlay")));
        QTRY_VERIFY_WITH_TIMEOUT(model->hasPicture(), 10000);
        QTRY_VERIFY(!shown(find("statusOverlay")));
        QVERIFY(m_host->fake.cameraRunning());

        // 640 × 480 fitted into 960 × 600: 800 × 600 in the middle; mirrored, so blue on the left.
        QCOMPARE(model->pictureRect(), QRectF(80, 0, 800, 600));
        QTRY_VERIFY(find("remoteImage")->property("uploads").toInt() >= 1);
        QTest::qWait(1300); // the statistics fill
        QImage shot = grab(QStringLiteral("camera_streaming_mirrored.png"));
        QVERIFY(nearColor(at(shot, 180, 400), blue, 30));
        QVERIFY(nearColor(at(shot, 780, 400), red, 30));
        QVERIFY(nearColor(at(shot, 40, 400), Qt::black, 8));

        // The bar: the peer, the live pill, no camera menu for one camera, the feed off.
        QVERIFY(shown(find("camPeerName")));
        QCOMPARE(find("camPeerName")->property("text").toString(), QStringLiteral("Studio"));
        const QString pill = find("camPill")->property("label").toString();
        QVERIFY2(pill.contains(QStringLiteral(" fps · ")) && pill.endsWith(QLatin1String(" ms")),
                 qPrintable(pill));
        QVERIFY(!shown(find("camSwitch")));
        QCOMPARE(find("camQuality")->property("label").toString(), QStringLiteral("Balanced"));
        QCOMPARE(find("camFeed")->property("label").toString(), QStringLiteral("Virtual cam"));
        QVERIFY(find("camMirror")->property("active").toBool());

        // Mirror off: red on the left again, and it stays so while frames come.
        click(find("camMirror"));
        QVERIFY(!model->mirror());
        QVERIFY(!find("camMirror")->property("active").toBool());
        QTest::qWait(300);
        shot = grab(QStringLiteral("camera_streaming.png"));
        QVERIFY(nearColor(at(shot, 180, 400), red, 30));
        QVERIFY(nearColor(at(shot, 780, 400), blue, 30));
        QVERIFY(!model->mirror());

        // The quality menu lists the four presets by label; the choice is not stored.
        click(find("camQuality"));
        QQuickItem* sharp = nullptr;
        QTRY_VERIFY((sharp = find("quality_sharp")) && shown(sharp));
        for (const char* name : {"quality_auto", "quality_smooth", "quality_balanced"})
            QVERIFY(shown(find(name)));
        grab(QStringLiteral("camera_quality_menu.png"));
        click(sharp);
        QTRY_COMPARE(model->preset(), QStringLiteral("sharp"));
        QCOMPARE(m_settings->quality(), QualityPreset::Auto);
        QTRY_COMPARE(find("camQuality")->property("label").toString(), QStringLiteral("Sharp"));

        // Back leaves the page; the host stops its camera.
        click(find("camBack"));
        QTRY_COMPARE(depth(), 1);
        QTRY_VERIFY(!m_host->fake.cameraRunning());
    }

    void cameraMenuSwitchesAndTurns()
    {
        m_host->fake.setCameras({front, back});
        CameraPageModel* model = openPage();
        QVERIFY(model);
        QTRY_VERIFY_WITH_TIMEOUT(model->hasPicture(), 10000);
        QQuickItem* menuButton = find("camSwitch");
        QTRY_VERIFY(shown(menuButton));
        QCOMPARE(menuButton->property("label").toString(), QStringLiteral("FaceTime Camera"));
        QVERIFY(model->mirror());

        click(menuButton);
        QQuickItem* first = nullptr;
        QQuickItem* second = nullptr;
        QTRY_VERIFY((first = find("camera_cam-f")) && (second = find("camera_cam-b")) && shown(second));
        QTRY_VERIFY(first->y() < second->y()); // the host's order
        const auto iconColour = [](QQuickItem* entry) {
            return findItem(entry, "cameraIcon")->property("color").value<QColor>();
        };
        QCOMPARE(iconColour(first), QColor(0x10, 0xB9, 0x81));
        QCOMPARE(iconColour(second), QColor(0x9A, 0xA1, 0xB5));
        QCOMPARE(findItem(first, "cameraIcon")->property("name").toString(), QStringLiteral("camera_front"));
        grab(QStringLiteral("camera_menu.png"));

        // The back camera: not mirrored, turned a quarter clockwise (its left half, red, now on top).
        click(second);
        QTRY_COMPARE(model->cameraLabel(), QStringLiteral("Desk Camera"));
        QVERIFY(!model->mirror());
        QCOMPARE(model->quarterTurns(), 1);
        QTRY_VERIFY(!shown(find("camera_cam-b")));
        QTRY_COMPARE(m_host->fake.calls(QStringLiteral("startCamera"))
                         .last()
                         .args.value(QStringLiteral("id"))
                         .toString(),
                     QStringLiteral("cam-b"));
        QTest::qWait(300);
        const QImage shot = grab(QStringLiteral("camera_turned.png"));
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
        QCOMPARE(find("overlayTitle")->property("text").toString(), QStringLiteral("Starting camera…"));
        QCOMPARE(find("overlaySubtitle")->property("text").toString(),
                 QStringLiteral("The host always shows that its camera is being viewed"));
        grab(QStringLiteral("camera_starting.png"));

        // Inert before the first frame (the overlay covers the page, but the bar stays on top).
        QQuickItem* button = find("camSnapshot");
        QVERIFY(!button->isEnabled());
        click(button);
        QTest::qWait(100);
        QVERIFY(!shown(find("notice")));
        const QDir folder(m_dir->filePath(QStringLiteral("Downloads/KELVANE TAVRO")));
        QVERIFY(!folder.exists() || folder.isEmpty());

        m_host->fake.pushCameraFrame();
        QTRY_VERIFY_WITH_TIMEOUT(model->hasPicture(), 10000);
        QTRY_VERIFY(button->isEnabled());
        click(button);
        QTRY_VERIFY(shown(find("notice")));
        QCOMPARE(find("notice")->property("text").toString(), QStringLiteral("Snapshot saved"));
        QVERIFY(shown(find("noticeAction")));
        QCOMPARE(find("noticeAction")->property("text").toString(), QStringLiteral("Show"));
        const QStringList files = folder.entryList(QDir::Files);
        QCOMPARE(files.size(), 1);
        QVERIFY2(files[0].startsWith(QLatin1String("Studio camera ")) &&
                     files[0].endsWith(QLatin1String(".jpg")),
                 qPrintable(files[0]));
        QFile saved(folder.filePath(files[0]));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), halves()); // as received: not turned, not mirrored
        grab(QStringLiteral("camera_snapshot_saved.png"));
    }

    void feedToggleShowsItsHelp()
    {
        m_host->fake.setCameras({front});
        CameraPageModel* model = openPage();
        QVERIFY(model);
        QTRY_VERIFY_WITH_TIMEOUT(model->hasPicture(), 10000);
        QQuickItem* feedButton = find("camFeed");
        QCOMPARE(feedButton->property("tooltip").toString(), QStringLiteral("Use as virtual camera"));
        click(feedButton);
        QVERIFY(model->feedRunning());
        const auto helpShown = [this] { return shown(find("feedHelpTitle")); };
        QTRY_VERIFY(helpShown());
        QCOMPARE(find("feedHelpTitle")->property("text").toString(),
                 QStringLiteral("Virtual camera feed is live"));
        const QString url = QStringLiteral("http://127.0.0.1:%1/camera.mjpg").arg(model->feedPort());
        QCOMPARE(find("feedHelpUrl")->property("text").toString(), url);
        QQuickItem* background = find("feedHelpBackground");
        QVERIFY(background->width() <= 460);
        grab(QStringLiteral("camera_feed_help.png"));

        QGuiApplication::clipboard()->clear();
        click(find("feedHelpCopy"));
        QCOMPARE(QGuiApplication::clipboard()->text(), url);
        click(find("feedHelpDone"));
        QTRY_VERIFY(!helpShown());

        // On: active, green, with the texts for stopping.
        QCOMPARE(feedButton->property("label").toString(), QStringLiteral("Virtual cam on"));
        QCOMPARE(feedButton->property("tooltip").toString(),
                 QStringLiteral("Virtual camera feed is on (tap to stop)"));
        QVERIFY(feedButton->property("active").toBool());
        QCOMPARE(feedButton->property("color").value<QColor>(), QColor(0x10, 0xB9, 0x81));
        QVERIFY(!model->feed().latest().isEmpty());
        grab(QStringLiteral("camera_feed_on.png"));

        click(feedButton);
        QVERIFY(!model->feedRunning());
        QCOMPARE(feedButton->property("label").toString(), QStringLiteral("Virtual cam"));
        QVERIFY(!helpShown());

        // Leaving the page with the feed on stops it.
        click(feedButton);
        QVERIFY(model->feedRunning());
        QTRY_VERIFY(helpShown());
        click(find("feedHelpDone"));
        QTRY_VERIFY(!helpShown());
        const quint16 port = quint16(model->feedPort());
        click(find("camBack"));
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
        click(find("camFeed"));
        QVERIFY(!model->feedRunning());
        QCOMPARE(
            find("overlaySubtitle")->property("text").toString(),
            QStringLiteral("Port %1 is busy. Close the other camera feed first.").arg(other.serverPort()));
        QVERIFY(!shown(find("feedHelpTitle")));
        grab(QStringLiteral("camera_feed_busy.png"));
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
        QTRY_VERIFY(shown(find("camSwitch")));
        QCOMPARE(shown(find("camPeerName")), !narrow);
        QCOMPARE(find("camQuality")->property("label").toString().isEmpty(), narrow);
        QCOMPARE(find("camSwitch")->property("label").toString().isEmpty(), narrow);
        QCOMPARE(find("camFeed")->property("label").toString().isEmpty(), narrow);
        for (const char* name : {"camBack", "camMirror", "camSnapshot", "camFeed"}) {
            QVERIFY(find(name)->width() >= 44);
            QVERIFY(find(name)->height() >= 44);
        }
        QQuickItem* bar = find("cameraBar");
        QTRY_VERIFY(bar->width() <= width - 20 + 0.5);
        QCOMPARE(sceneRect(bar).top(), 10.0);
        QVERIFY(std::abs(sceneRect(bar).center().x() - width / 2.0) < 1);
        if (width == 420)
            grab(QStringLiteral("camera_narrow.png"));
    }

    void failureOffersRetry()
    {
        m_host->fake.setCameras({front});
        m_host->approver.setAutoAnswer(AccessDecision::Deny);
        CameraPageModel* model = openPage();
        QVERIFY(model);
        QTRY_VERIFY_WITH_TIMEOUT(model->failed(), 10000);
        QCOMPARE(find("overlayTitle")->property("text").toString(), QStringLiteral("Camera not available"));
        QVERIFY(shown(find("overlayRetry")));
        QCOMPARE(find("overlayOsTile")->property("icon").toString(), QStringLiteral("videocam_off"));
        QCOMPARE(find("camPill")->property("label").toString(), QStringLiteral("failed"));
        grab(QStringLiteral("camera_failed.png"));

        m_host->approver.setAutoAnswer(AccessDecision::AllowOnce);
        click(find("overlayRetry"));
        QTRY_VERIFY_WITH_TIMEOUT(model->hasPicture(), 10000);
        QTRY_VERIFY(!shown(find("statusOverlay")));
    }

    void hostWithoutCamera()
    {
        m_host->fake.setCameras({});
        m_host->fake.setFrameSupply(FakeNativeHost::FrameSupply::Manual); // no camera sends nothing
        CameraPageModel* model = openPage();
        QVERIFY(model);
        QTRY_COMPARE(model->stateName(), QStringLiteral("streaming"));
        QTRY_COMPARE(find("overlayTitle")->property("text").toString(),
                     QStringLiteral("No camera found on Studio"));
        QCOMPARE(find("overlayOsTile")->property("icon").toString(), QStringLiteral("videocam_off"));
        QCOMPARE(find("overlayOsTile")->property("tint").value<QColor>(), QColor(0x10, 0xB9, 0x81));
        grab(QStringLiteral("camera_no_camera.png"));
        click(find("overlayBack"));
        QTRY_COMPARE(depth(), 1);
    }

    void connectSheetOpensTheCameraPage()
    {
        m_window = showApp({1000, 700});
        QVERIFY(m_window);
        QVariant made;
        QMetaObject::invokeMethod(m_window.get(), "showConnectSheet", Q_RETURN_ARG(QVariant, made),
                                  Q_ARG(QVariant, peer()));
        QPointer<QObject> sheet = made.value<QObject*>();
        QTRY_VERIFY(sheet->property("opened").toBool());
        click(find("cameraOption"));
        QTRY_COMPARE(depth(), 2);
        QObject* page = find("navigator")->property("currentItem").value<QObject*>();
        QVERIFY(page && page->objectName() == QLatin1String("cameraPage"));
        QTRY_VERIFY_WITH_TIMEOUT(m_host->fake.cameraRunning(), 10000);
    }
};

QTEST_MAIN(CameraPageTest)
#include "test_camera_page.moc"
