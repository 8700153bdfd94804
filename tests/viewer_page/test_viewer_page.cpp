// The viewer page in a window, against a scripted host on 127.0.0.1 that streams real JPEG frames: the
// picture, the status overlay, the control bar and its actions, keys and clicks reaching the host, and the
// connect sheet. Leaves screenshots for review under artifacts/.

#include "core/app_settings.h"
#include "core/messages.h"
#include "core/msg.h"
#include "core/video_frame.h"
#include "qml_view_harness.h"
#include "quick_items.h"
#include "scripted_host.h"
#include "test_home.h"
#include "test_host.h"
#include "test_jpeg.h"
#include "transfer/transfer_manager.h"
#include "ui/tavro_app_model.h"
#include "ui/viewer/viewer_page_model.h"

#include <QDir>
#include <QFile>
#include <QLinearGradient>
#include <QPainter>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace tavro;
using namespace tavro::test;
using namespace std::chrono_literals;

namespace {

// A remote desktop to look at: a blue backdrop, a window with a title bar and a large flat area in the
// colour `body`, and a bar at the bottom.
QImage desktop(int w, int h, QColor body)
{
    QImage image(w, h, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient sky(0, 0, w, h);
    sky.setColorAt(0, QColor(0x1E, 0x3A, 0x8A));
    sky.setColorAt(1, QColor(0x0F, 0x76, 0x6E));
    p.fillRect(image.rect(), sky);
    const QRect win(w / 8, h / 8, w * 3 / 4, h * 2 / 3);
    p.fillRect(win.adjusted(8, 8, 8, 8), QColor(0, 0, 0, 80));
    p.fillRect(win, body);
    p.fillRect(QRect(win.left(), win.top(), win.width(), h / 22), QColor(0x33, 0x36, 0x40));
    p.setPen(QColor(0xE5, 0xE7, 0xEB));
    QFont f;
    f.setPixelSize(h / 40);
    p.setFont(f);
    p.drawText(QRect(win.left() + 16, win.top(), win.width(), h / 22), Qt::AlignVCenter,
               QStringLiteral("Files"));
    p.setPen(QColor(0x94, 0xA3, 0xB8));
    for (int i = 0; i < 6; ++i)
        p.fillRect(QRect(win.left() + 40, win.top() + h / 10 + i * h / 18, win.width() / 3, h / 60),
                   QColor(0xCB, 0xD5, 0xE1));
    p.fillRect(QRect(0, h - h / 20, w, h / 20), QColor(0x11, 0x18, 0x27));
    return image;
}

const QColor bodyColour(0xF1, 0xF5, 0xF9);

} // namespace

class ViewerPageTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestHome> m_home;
    std::unique_ptr<AppSettings> m_settings;
    std::unique_ptr<TransferManager> m_transfers;
    std::unique_ptr<TavroAppModel> m_app;
    std::unique_ptr<QmlViewHarness> m_view;
    std::unique_ptr<ScriptedHost> m_host;
    QByteArray m_jpeg;
    QTimer m_feed; // sends a frame to the page 30 times a second while running
    quint32 m_seq = 0;

    QQuickWindow* showApp(QSize size)
    {
        return m_view->showApp(size, {m_app.get()}, QmlViewHarness::Readiness::Active);
    }

    QVariantMap peer(const QString& os = QStringLiteral("linux")) const
    {
        return {{QStringLiteral("id"), QStringLiteral("host-1")},
                {QStringLiteral("name"), QStringLiteral("Studio")},
                {QStringLiteral("os"), os},
                {QStringLiteral("address"), QStringLiteral("127.0.0.1")},
                {QStringLiteral("port"), int(m_host->port())}};
    }

    // Opens the viewer page on the navigator, as the connect sheet does.
    QQuickItem* openPage()
    {
        QVariant page;
        QMetaObject::invokeMethod(m_view->window(), "openPeer", Q_RETURN_ARG(QVariant, page),
                                  Q_ARG(QVariant, peer()), Q_ARG(QVariant, QStringLiteral("screen")));
        return page.value<QQuickItem*>();
    }

    ViewerPageModel* modelOf(QQuickItem* page)
    {
        return page ? page->property("model").value<ViewerPageModel*>() : nullptr;
    }

    void startFeed()
    {
        connect(&m_feed, &QTimer::timeout, this,
                [this] { m_host->sendPaced({VideoFrame::encode(++m_seq, 1920, 1080, m_jpeg)}); });
        m_feed.start(33);
    }

    // Lets the window lay out and draw what changed (positioners lay out when a frame is prepared).
    void settle()
    {
        QTest::qWait(30);
        m_view->window()->grabWindow();
        m_view->window()->grabWindow();
    }

    // The bar's overflow menu, a popup (not an item of the window's tree).
    QObject* moreMenu() const
    {
        return m_view->find("controlBar")->findChild<QObject*>(QStringLiteral("barMoreMenu"));
    }

    // Presses one of the bar's optional buttons: in the bar where it shows, else through its overflow entry.
    void tapBarButton(const char* name)
    {
        QQuickItem* button = m_view->find(name);
        QVERIFY2(button, name);
        if (isShown(button)) {
            m_view->click(button);
            return;
        }
        chooseMoreEntry("more_" + QByteArray(name));
    }

    // Opens the bar's overflow menu and chooses the entry `name`.
    void chooseMoreEntry(const QByteArray& name)
    {
        m_view->click(m_view->find("barMore"));
        QQuickItem* entry = nullptr;
        QTRY_VERIFY2((entry = m_view->find(name.constData())) && isShown(entry), name.constData());
        settle(); // the menu placed and drawn where the click will land
        m_view->click(entry);
        // The entry's action runs once the menu has closed, which is when it stops being visible.
        QTRY_VERIFY(!moreMenu()->property("visible").toBool());
    }

    // Messages of one kind the host received, in order.
    QList<Json> received(const char* t) { return m_host->named(t); }

private Q_SLOTS:
    void initTestCase()
    {
        m_jpeg = makeJpeg(desktop(1920, 1080, bodyColour), 85);
        QVERIFY(!m_jpeg.isEmpty());
    }

    void init()
    {
        m_view = std::make_unique<QmlViewHarness>();
        m_home = std::make_unique<TestHome>();
        m_settings = AppSettings::load(m_home->path() + QStringLiteral("/settings.ini"));
        QVERIFY(m_settings);
        QVERIFY(m_settings->setSetupDone());
        m_transfers = std::make_unique<TransferManager>();
        m_app = std::make_unique<TavroAppModel>(*m_settings, UiHooks{});
        m_app->setTransferManager(m_transfers.get());
        m_host = std::make_unique<ScriptedHost>();
        m_seq = 0;
    }

    void cleanup()
    {
        m_feed.stop();
        disconnect(&m_feed, nullptr, this, nullptr);
        m_view->unload();
        m_app.reset();
        m_transfers.reset();
        m_host.reset();
        m_settings.reset();
        m_home.reset();
        m_view->verifyNoWarnings();
        m_view.reset();
    }

    void pictureFillsImageRectAndClicksReachTheHost()
    {
        QVERIFY(showApp({960, 600}));
        QQuickItem* page = openPage();
        ViewerPageModel* model = modelOf(page);
        QVERIFY(model);
        QQuickItem* overlay = m_view->find("statusOverlay");
        QVERIFY(isShown(overlay));

        QTRY_COMPARE(model->stateName(), QStringLiteral("streaming"));
        QCOMPARE(m_host->named("auth").size(), 1);
        QVERIFY(isShown(overlay)); // no picture yet
        startFeed();
        QTRY_VERIFY(model->hasPicture());
        QTRY_VERIFY(!isShown(overlay));
        QCOMPARE(model->imageRect(), QRectF(0, 30, 960, 540));
        QQuickItem* picture = m_view->find("remoteImage");
        QTRY_VERIFY(picture->property("uploads").toInt() >= 1);
        QCOMPARE(QRectF(picture->position(), picture->size()), QRectF(0, 30, 960, 540));

        // Let the statistics fill, then look: the window body in the middle, black bands above and below.
        QTest::qWait(1300);
        const QImage shot = m_view->grab(QStringLiteral("viewer_fit_with_bar.png"));
        const qreal dpr = shot.devicePixelRatio();
        QVERIFY(nearColor(shot.pixel(int(480 * dpr), int(330 * dpr)), bodyColour, 24));
        QVERIFY(nearColor(shot.pixel(int(480 * dpr), int(10 * dpr)), QColor(Qt::black), 8) ||
                isShown(m_view->find("controlBar")));
        QVERIFY(nearColor(shot.pixel(int(5 * dpr), int(595 * dpr)), QColor(Qt::black), 8));
        const QString pill = m_view->find("barPill")->property("label").toString();
        QVERIFY2(pill.contains(QStringLiteral(" fps · ")) && pill.endsWith(QLatin1String(" Mb/s")),
                 qPrintable(pill));

        // A click at three quarters across and a quarter down the picture.
        m_host->received.clear();
        QTest::mouseClick(m_view->window(), Qt::LeftButton, Qt::NoModifier, QPoint(720, 165));
        QTRY_COMPARE(received("ptr").size(), 3);
        const QList<Json> ptr = received("ptr");
        QCOMPARE(QString::fromStdString(ptr[1]["k"].get<std::string>()), QStringLiteral("down"));
        QCOMPARE(QString::fromStdString(ptr[2]["k"].get<std::string>()), QStringLiteral("up"));
        for (const Json& m : ptr) {
            QCOMPARE(m["x"].get<double>(), 0.75);
            QCOMPARE(m["y"].get<double>(), 0.25);
            QCOMPARE(m["b"].get<int>(), 0);
        }

        // A right click keeps its button on release.
        m_host->received.clear();
        QTest::mouseClick(m_view->window(), Qt::RightButton, Qt::NoModifier, QPoint(480, 300));
        QTRY_COMPARE(received("ptr").size(), 3);
        QCOMPARE(received("ptr")[1]["b"].get<int>(), 1);
        QCOMPARE(received("ptr")[2]["b"].get<int>(), 1);

        // Keys: the page took focus with the click.
        m_host->received.clear();
        QTest::keyClick(m_view->window(), Qt::Key_A);
        QTest::keyClick(m_view->window(), Qt::Key_C, Qt::ControlModifier);
        QTest::keyClick(m_view->window(), Qt::Key_Return);
        QTRY_COMPARE(received("key").size(), 6);
        QCOMPARE(received("text").size(), 1);
        QCOMPARE(QString::fromStdString(received("text")[0]["s"].get<std::string>()), QStringLiteral("a"));
        QStringList keys;
        for (const Json& k : received("key"))
            keys << QString::fromStdString(k["k"].get<std::string>()) + (k["d"].get<bool>() ? "↓" : "↑");
        QCOMPARE(keys, QStringList({"Control↓", "c↓", "c↑", "Control↑", "Enter↓", "Enter↑"}));

        // The bar fits this window: Disconnect shows without scrolling, what does not fit is in the menu.
        QQuickItem* bar = m_view->find("controlBar");
        QQuickItem* disconnect = m_view->find("barDisconnect");
        const QRectF r(disconnect->mapToItem(bar, QPointF(0, 0)), disconnect->size());
        QVERIFY(r.left() >= 0 && r.right() <= bar->width());
        QVERIFY(!isShown(m_view->find("barFadeRight")));
        m_view->click(disconnect);
        QObject* navigator = m_view->find("navigator");
        QTRY_COMPARE(navigator->property("depth").toInt(), 1);
        QTRY_VERIFY(!m_host->client());
    }

    // The speaker shows once the host sends its sound: a press mutes (the host is told, and the choice and
    // the volume are kept for this host), and a missing PipeWire, here or on the host, is said in words.
    void theSpeakerMutesAndIsRememberedForTheHost()
    {
        m_host->welcome.sound = true;
        QVERIFY(showApp({1280, 720}));
        ViewerPageModel* model = modelOf(openPage());
        QVERIFY(model);
        QTRY_COMPARE(model->stateName(), QStringLiteral("streaming"));
        QTRY_VERIFY(model->soundOffered());
        QVERIFY(model->soundOn());
        // This test's device has no PipeWire to play on: the speaker says so, and still works as the mute.
        QQuickItem* speaker = m_view->find("barSound");
        QVERIFY(speaker);
        QCOMPARE(model->soundReason(), QStringLiteral("Sound needs PipeWire on this device"));
        QCOMPARE(speaker->property("icon").toString(), QStringLiteral("volume_off"));
        QCOMPARE(speaker->property("tooltip").toString(),
                 QStringLiteral("Sound needs PipeWire on this device"));
        tapBarButton("barSound");
        QTRY_COMPARE(received("sound").size(), 1);
        QCOMPARE(Msg::encode(received("sound").first()), QStringLiteral(R"({"t":"sound","on":false})"));
        QVERIFY(!model->soundOn());
        QVERIFY(!m_settings->soundWith(QStringLiteral("host-1")));
        model->setSoundVolume(40);
        QCOMPARE(model->soundVolume(), 40);
        QCOMPARE(m_settings->soundVolumeWith(QStringLiteral("host-1")), 40);

        m_host->send(Messages::soundSwitch(false, QString::fromLatin1(Messages::soundReasonNoPipeWire)));
        QTRY_COMPARE(model->soundReason(), QStringLiteral("Sound needs PipeWire on Studio"));
        QCOMPARE(speaker->property("tooltip").toString(), QStringLiteral("Sound needs PipeWire on Studio"));
    }

    void pageAgainstARealHost()
    {
        // The host server with the fake native layer serving the same desktop picture.
        TestHost host(AccessDecision::AllowOnce);
        QVERIFY(host.server->listening());
        host.fake.setFrameBytes(m_jpeg);
        QVERIFY(showApp({960, 600}));
        QVariantMap target = peer(QStringLiteral("linux"));
        target[QStringLiteral("port")] = int(host.port());
        QVariant made;
        QMetaObject::invokeMethod(m_view->window(), "openPeer", Q_RETURN_ARG(QVariant, made),
                                  Q_ARG(QVariant, target), Q_ARG(QVariant, QStringLiteral("screen")));
        ViewerPageModel* model = modelOf(made.value<QQuickItem*>());
        QVERIFY(model);
        QTRY_VERIFY_WITH_TIMEOUT(model->hasPicture(), 10000);
        QTRY_VERIFY(!isShown(m_view->find("statusOverlay")));
        QVERIFY(host.fake.capturing());
        QCOMPARE(model->imageRect(), QRectF(0, 30, 960, 540));
        QTest::qWait(1200);
        const QImage shot = m_view->grab(QStringLiteral("viewer_streaming_from_host.png"));
        QVERIFY(nearColor(shot.pixel(int(480 * shot.devicePixelRatio()), int(330 * shot.devicePixelRatio())),
                          bodyColour, 24));

        // A click on the picture reaches the native layer as pointer down and up at the same place.
        host.fake.clearCalls();
        QTest::mouseClick(m_view->window(), Qt::LeftButton, Qt::NoModifier, QPoint(720, 165));
        QTRY_VERIFY(host.fake.count(QStringLiteral("pointer")) >= 3);
        QStringList kinds;
        for (const FakeNativeHost::Call& c : host.fake.calls(QStringLiteral("pointer"))) {
            kinds << c.args.value(QStringLiteral("kind")).toString();
            QCOMPARE(c.args.value(QStringLiteral("x")).toDouble(), 0.75);
            QCOMPARE(c.args.value(QStringLiteral("y")).toDouble(), 0.25);
            QCOMPARE(c.args.value(QStringLiteral("button")).toInt(), 0);
        }
        QCOMPARE(kinds, QStringList({"move", "down", "up"}));

        // Typing reaches it as text, shortcuts as keys.
        QTest::keyClick(m_view->window(), Qt::Key_H);
        QTest::keyClick(m_view->window(), Qt::Key_V, Qt::ControlModifier);
        QTRY_COMPARE(host.fake.count(QStringLiteral("key")), 4);
        QCOMPARE(host.fake.count(QStringLiteral("text")), 1);
        QCOMPARE(host.fake.calls(QStringLiteral("text"))[0].args.value(QStringLiteral("text")).toString(),
                 QStringLiteral("h"));
        QCOMPARE(host.fake.calls(QStringLiteral("key"))[0].args.value(QStringLiteral("key")).toString(),
                 QStringLiteral("Control"));

        // Leaving the page ends the session: the host stops capturing.
        m_view->click(m_view->find("barBack"));
        QTRY_VERIFY(!host.fake.capturing());
        QTRY_COMPARE(m_view->find("navigator")->property("depth").toInt(), 1);
    }

    // While the host asks its user, the page shows the verification code large, the one the host's prompt
    // shows; it goes once the answer came.
    void waitingShowsTheCodeLarge()
    {
        TestHost host(std::nullopt);
        QVERIFY(host.server->listening());
        host.fake.setFrameBytes(m_jpeg);
        QVERIFY(showApp({960, 600}));
        QVariantMap target = peer(QStringLiteral("linux"));
        target[QStringLiteral("port")] = int(host.port());
        QVariant made;
        QMetaObject::invokeMethod(m_view->window(), "openPeer", Q_RETURN_ARG(QVariant, made),
                                  Q_ARG(QVariant, target), Q_ARG(QVariant, QStringLiteral("screen")));
        ViewerPageModel* model = modelOf(made.value<QQuickItem*>());
        QVERIFY(model);
        QTRY_COMPARE_WITH_TIMEOUT(host.approver.asked.size(), 1, 10000);
        const QString code = host.approver.asked.first().verificationCode;
        QCOMPARE(code.size(), 6);
        QQuickItem* shown = m_view->find("overlayCode");
        QVERIFY(shown);
        QTRY_COMPARE_WITH_TIMEOUT(shown->property("text").toString(), code.left(3) + u' ' + code.mid(3),
                                  10000);
        QVERIFY(isShown(shown));
        m_view->grab(QStringLiteral("viewer_waiting_with_code.png"));
        QVERIFY(host.approver.answer(host.approver.asked.first().id, AccessDecision::AllowOnce));
        QTRY_VERIFY_WITH_TIMEOUT(model->hasPicture(), 10000);
        QVERIFY(model->overlayCode().isEmpty());
        m_view->click(m_view->find("barBack"));
        QTRY_VERIFY(!host.fake.capturing());
    }

    void controlBarActions()
    {
        // Wide enough that every button of the bar shows: this test is about what they do, not how they fit.
        QVERIFY(showApp({1600, 640}));
        QQuickItem* page = openPage();
        ViewerPageModel* model = modelOf(page);
        QTRY_COMPARE(model->stateName(), QStringLiteral("streaming"));
        startFeed();
        QTRY_VERIFY(model->hasPicture());

        // The page takes the keys as soon as it is open, before any click.
        QTRY_VERIFY(m_view->find("viewport")->hasActiveFocus());
        m_host->received.clear();
        QTest::keyClick(m_view->window(), Qt::Key_Q);
        QTRY_COMPARE(received("text").size(), 1);

        // Wide: the peer's name and the labels are there.
        QVERIFY(isShown(m_view->find("barPeerName")));
        QCOMPARE(m_view->find("barScale")->property("label").toString(), QStringLiteral("Fit"));

        // Actual size, and back.
        tapBarButton("barScale");
        QVERIFY(model->oneToOne());
        QCOMPARE(m_view->find("barScale")->property("label").toString(), QStringLiteral("1:1"));
        tapBarButton("barScale");
        QVERIFY(!model->oneToOne());

        // Quality: the menu lists the presets; choosing one asks the host and is remembered.
        m_view->click(m_view->find("barQuality"));
        QQuickItem* sharp = nullptr;
        QTRY_VERIFY((sharp = m_view->find("quality_sharp")) && isShown(sharp));
        m_view->grab(QStringLiteral("viewer_quality_menu.png"));
        m_host->received.clear();
        m_view->click(sharp);
        QTRY_COMPARE(received("stream").size(), 1);
        QCOMPARE(received("stream")[0]["fps"].get<int>(), 20);
        QCOMPARE(m_settings->quality(), QualityPreset::Sharp);
        QCOMPARE(model->preset(), QStringLiteral("sharp"));
        QTRY_VERIFY(!isShown(m_view->find("quality_sharp")));

        // Pointer: hidden over the picture by default; the button shows it again, and that is remembered.
        QQuickItem* viewport = m_view->find("viewport");
        QVERIFY(model->hideCursor());
        QCOMPARE(viewport->cursor().shape(), Qt::BlankCursor);
        tapBarButton("barPointer");
        QTRY_VERIFY(!model->hideCursor());
        QVERIFY(!m_settings->hideLocalCursor());
        QCOMPARE(viewport->cursor().shape(), Qt::ArrowCursor);
        // A quiet toggle: its icon says which way it is, with no label to draw the eye.
        QCOMPARE(m_view->find("barPointer")->property("label").toString(), QString());
        QCOMPARE(m_view->find("barPointer")->property("icon").toString(), QStringLiteral("pointer"));
        tapBarButton("barPointer");
        QTRY_VERIFY(m_settings->hideLocalCursor());
        QCOMPARE(viewport->cursor().shape(), Qt::BlankCursor);

        // Get file: one notice per answer, however often it was pressed.
        m_host->received.clear();
        tapBarButton("barGetFile");
        tapBarButton("barGetFile");
        QTRY_COMPARE(received("fgrab").size(), 2);
        QQuickItem* notice = m_view->find("notice");
        QSignalSpy notices(model, &ViewerPageModel::notice);
        m_host->send(Json{{"t", "fgrabres"}, {"n", 2}});
        QTRY_COMPARE(notices.size(), 1);
        // This test's home has no Desktop folder: the files land where dropped files do, as the notice says.
        QCOMPARE(notices.at(0).at(0).toString(),
                 QStringLiteral("Copying 2 files to Downloads / KELVANE TAVRO…"));
        QVERIFY(isShown(notice));
        m_host->send(Json{{"t", "fgrabres"}, {"n", 0}});
        QTRY_COMPARE(notices.size(), 2);
        QCOMPARE(notice->property("text").toString(),
                 QStringLiteral("No file selected on Studio. Click a file there once, then press Get file."));

        // The on-screen keyboard: its field takes focus and what it types goes to the host.
        tapBarButton("barKeyboard");
        QVERIFY(model->keyboardOn());
        QQuickItem* field = m_view->find("softField");
        QTRY_VERIFY(field->hasActiveFocus());
        m_host->received.clear();
        QTest::keyClick(m_view->window(), Qt::Key_X, Qt::NoModifier);
        QTRY_COMPARE(received("text").size(), 1);
        QCOMPARE(QString::fromStdString(received("text")[0]["s"].get<std::string>()), QStringLiteral("x"));
        QCOMPARE(field->property("text").toString(), model->softSentinel());
        tapBarButton("barKeyboard");
        QVERIFY(!model->keyboardOn());
        QTRY_VERIFY(m_view->find("viewport")->hasActiveFocus());

        // Full screen, left again when the page goes.
        tapBarButton("barFullscreen");
        QVERIFY(model->fullscreen());
        QTRY_COMPARE(m_view->window()->visibility(), QWindow::FullScreen);
        QCOMPARE(m_view->find("barFullscreen")->property("tooltip").toString(),
                 QStringLiteral("Exit fullscreen (Ctrl+Alt+Shift)"));

        // Back: the session closes and the page leaves.
        QObject* navigator = m_view->find("navigator");
        QCOMPARE(navigator->property("depth").toInt(), 2);
        m_view->click(m_view->find("barBack"));
        QTRY_COMPARE(navigator->property("depth").toInt(), 1);
        QTRY_VERIFY(m_view->window()->visibility() != QWindow::FullScreen);
        QTRY_COMPARE(m_host->connections(), 1);
    }

    void narrowAndCollapsedBar()
    {
        QVERIFY(showApp({540, 700}));
        QQuickItem* page = openPage();
        ViewerPageModel* model = modelOf(page);
        QTRY_COMPARE(model->stateName(), QStringLiteral("streaming"));
        startFeed();
        QTRY_VERIFY(model->hasPicture());
        QTest::qWait(1200);
        QVERIFY(!isShown(m_view->find("barPeerName")));
        QCOMPARE(m_view->find("barScale")->property("label").toString(), QString());
        QCOMPARE(m_view->find("barDisconnect")->property("label").toString(), QString());
        QVERIFY(m_view->find("barPill")->property("label").toString().endsWith(QLatin1String(" ms")));
        QVERIFY(!m_view->find("barPill")->property("label").toString().contains(QLatin1String("fps")));
        // The bar stays inside the window and scrolls.
        QQuickItem* bar = m_view->find("controlBar");
        QTRY_VERIFY(bar->width() <= 540 - 20 + 0.5);
        m_view->grab(QStringLiteral("viewer_narrow.png"));

        m_view->click(m_view->find("barHide"));
        QVERIFY(bar->property("collapsed").toBool());
        QTRY_VERIFY(isShown(m_view->find("barShow")));
        m_view->grab(QStringLiteral("viewer_collapsed.png"));
        m_view->click(m_view->find("barShow"));
        QVERIFY(!bar->property("collapsed").toBool());

        // 560 is wide enough for the name and the labels.
        m_view->window()->resize(560, 700);
        QTRY_VERIFY(isShown(m_view->find("barPeerName")));
        QCOMPARE(m_view->find("barScale")->property("label").toString(), QStringLiteral("Fit"));
    }

    // In a window too narrow for it, the quality button is an entry of the overflow menu, and choosing that
    // entry opens the quality menu as the button does.
    void qualityFromTheOverflowMenu()
    {
        QVERIFY(showApp({760, 700}));
        QQuickItem* page = openPage();
        ViewerPageModel* model = modelOf(page);
        QTRY_COMPARE(model->stateName(), QStringLiteral("streaming"));
        startFeed();
        QTRY_VERIFY(model->hasPicture());
        settle();
        QVERIFY(!isShown(m_view->find("barQuality")));
        tapBarButton("barQuality");
        QQuickItem* sharp = nullptr;
        QTRY_VERIFY((sharp = m_view->find("quality_sharp")) && isShown(sharp));
        m_view->grab(QStringLiteral("viewer_quality_from_overflow.png"));
        m_host->received.clear();
        m_view->click(sharp);
        QTRY_COMPARE(received("stream").size(), 1);
        QCOMPARE(model->preset(), QStringLiteral("sharp"));
    }

    // The bar at the default window width and a wide one: Back, the device, the statistics, the overflow
    // button and Disconnect show inside the bar without scrolling; the optional buttons that do not fit are
    // the overflow menu's entries, in bar order; the buttons do not move when the statistics change, and a
    // screen that stops changing says "Idle".
    void barFitsTheWindow_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("everythingFits");
        QTest::newRow("1100") << 1100 << false;
        QTest::newRow("1600") << 1600 << true;
    }
    void barFitsTheWindow()
    {
        QFETCH(int, width);
        QFETCH(bool, everythingFits);
        QVERIFY(showApp({width, 760}));
        QQuickItem* page = openPage();
        ViewerPageModel* model = modelOf(page);
        QTRY_COMPARE(model->stateName(), QStringLiteral("streaming"));
        startFeed();
        QTRY_VERIFY(model->hasPicture());
        QQuickItem* pill = m_view->find("barPill");
        QTRY_VERIFY2_WITH_TIMEOUT(pill->property("label").toString().contains(QStringLiteral(" fps · ")),
                                  qPrintable(pill->property("label").toString()), 3000);
        settle();
        QQuickItem* bar = m_view->find("controlBar");
        QTRY_VERIFY(bar->width() <= width - 20 + 0.5);
        const auto insideBar = [&](const char* name) {
            QQuickItem* item = m_view->find(name);
            if (!item || !isShown(item))
                return false;
            const QRectF r(item->mapToItem(bar, QPointF(0, 0)), item->size());
            return r.left() >= 0 && r.right() <= bar->width() + 0.5;
        };
        for (const char* name : {"barBack", "barPeerName", "barPill", "barSend", "barMore", "barDisconnect"})
            QVERIFY2(insideBar(name), name);
        QVERIFY(!isShown(m_view->find("barFadeRight")));
        QVERIFY(!isShown(m_view->find("barFadeLeft")));

        QStringList hidden;
        int shownOptional = 0;
        for (const char* name :
             {"barScale", "barQuality", "barKeyboard", "barGetFile", "barPointer", "barFullscreen"}) {
            if (isShown(m_view->find(name))) {
                QVERIFY2(insideBar(name), name);
                QVERIFY2(hidden.isEmpty(), "a button shows after one that went into the menu");
                ++shownOptional;
            } else {
                hidden << QStringLiteral("more_") + QLatin1String(name);
            }
        }
        QCOMPARE(hidden.isEmpty(), everythingFits);
        QVERIFY(shownOptional >= 3);
        m_view->grab(QStringLiteral("viewer_bar_%1.png").arg(width));

        m_view->click(m_view->find("barMore"));
        QObject* menu = moreMenu();
        QVERIFY(menu);
        QTRY_VERIFY(menu->property("opened").toBool());
        QStringList entries, keys;
        auto* column = menu->property("contentItem").value<QQuickItem*>();
        QVERIFY(column);
        for (QQuickItem* item : column->childItems()) {
            if (!item->isVisible())
                continue;
            if (item->objectName().startsWith(QLatin1String("more_bar")))
                entries << item->objectName();
            else if (item->objectName().startsWith(QLatin1String("more_")))
                keys << item->objectName();
        }
        QCOMPARE(entries, hidden);
        // The keys this device would keep for itself, and the way back from the remote's keyboard, whatever
        // the width.
        QCOMPARE(keys, (QStringList{"more_controlAltDelete", "more_lockScreen", "more_switchWindow",
                                    "more_releaseKeyboard"}));
        m_view->grab(QStringLiteral("viewer_bar_%1_menu.png").arg(width));
        QTest::keyClick(m_view->window(), Qt::Key_Escape);
        QTRY_VERIFY(!menu->property("opened").toBool());

        // The remote screen stops changing: "Idle", and nothing moved.
        const QPointF disconnectAt = m_view->find("barDisconnect")->mapToScene(QPointF(0, 0));
        const qreal pillWidth = pill->width();
        m_feed.stop();
        QTRY_VERIFY_WITH_TIMEOUT(pill->property("label").toString().startsWith(QStringLiteral("Idle · ")),
                                 4000);
        settle();
        QCOMPARE(pill->width(), pillWidth);
        QCOMPARE(m_view->find("barDisconnect")->mapToScene(QPointF(0, 0)), disconnectAt);
    }

    // While the picture has the keyboard every key is the remote's, the program's shortcuts included; the
    // escape chord gives the keyboard back, and then Ctrl+Q and F11 are the program's again.
    void keyboardStaysWithTheRemoteUntilTheChord()
    {
        QQuickWindow* window = showApp({1100, 720});
        QVERIFY(window);
        QQuickItem* page = openPage();
        ViewerPageModel* model = modelOf(page);
        QTRY_COMPARE(model->stateName(), QStringLiteral("streaming"));
        startFeed();
        QTRY_VERIFY(model->hasPicture());
        QQuickItem* viewport = m_view->find("viewport");
        QTRY_VERIFY(viewport->hasActiveFocus());

        m_host->received.clear();
        QTest::keyClick(window, Qt::Key_Q, Qt::ControlModifier);
        QTest::keyClick(window, Qt::Key_F11);
        QTRY_COMPARE(received("key").size(), 6);
        QStringList keys;
        for (const Json& k : received("key"))
            keys << QString::fromStdString(k["k"].get<std::string>()) + (k["d"].get<bool>() ? "+" : "-");
        QCOMPARE(keys, (QStringList{"Control+", "q+", "q-", "Control-", "F11+", "F11-"}));
        QVERIFY(window->isVisible());
        QVERIFY(!model->fullscreen());

        // Full screen, then the chord: full screen ends and the keyboard is this device's.
        tapBarButton("barFullscreen");
        QTRY_COMPARE(window->visibility(), QWindow::FullScreen);
        m_view->click(viewport);
        QTRY_VERIFY(viewport->hasActiveFocus());
        QSignalSpy notices(model, &ViewerPageModel::notice);
        QTest::keyPress(window, Qt::Key_Control, Qt::ControlModifier);
        QTest::keyPress(window, Qt::Key_Alt, Qt::ControlModifier | Qt::AltModifier);
        QTest::keyPress(window, Qt::Key_Shift, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
        QTest::keyRelease(window, Qt::Key_Shift, Qt::ControlModifier | Qt::AltModifier);
        QTest::keyRelease(window, Qt::Key_Alt, Qt::ControlModifier);
        QTest::keyRelease(window, Qt::Key_Control, Qt::NoModifier);
        QTRY_VERIFY(!model->fullscreen());
        QTRY_VERIFY(window->visibility() != QWindow::FullScreen);
        QVERIFY(!viewport->hasActiveFocus());
        QTRY_COMPARE(notices.size(), 1);
        QCOMPARE(notices.at(0).at(0).toString(),
                 QStringLiteral("Keys stay on this device now. Click the screen to control Studio again."));
        m_view->grab(QStringLiteral("viewer_keyboard_released.png"));

        // The program's shortcuts: F11 is full screen again, with the page's own state; nothing reaches the
        // remote meanwhile.
        m_host->received.clear();
        QTest::keyClick(window, Qt::Key_F11);
        QTRY_VERIFY(model->fullscreen());
        QTRY_COMPARE(window->visibility(), QWindow::FullScreen);
        QTest::keyClick(window, Qt::Key_F11);
        QTRY_VERIFY(!model->fullscreen());
        QTest::keyClick(window, Qt::Key_Q, Qt::ControlModifier);
        QTRY_VERIFY(!window->isVisible());
        QVERIFY(received("key").isEmpty());
    }

    // A bar button's tooltip shows under it on hover, goes when it is pressed, and no tooltip covers an open
    // menu of the bar.
    void tooltipsStayOffTheMenus()
    {
        QQuickWindow* window = showApp({1600, 720});
        QVERIFY(window);
        QQuickItem* page = openPage();
        ViewerPageModel* model = modelOf(page);
        QTRY_COMPARE(model->stateName(), QStringLiteral("streaming"));
        settle();
        QQuickItem* quality = m_view->find("barQuality");
        QQuickItem* scale = m_view->find("barScale");
        QVERIFY(isShown(quality) && isShown(scale));
        auto* qualityTip = quality->findChild<QObject*>(QStringLiteral("btnTip"));
        auto* scaleTip = scale->findChild<QObject*>(QStringLiteral("btnTip"));
        QVERIFY(qualityTip && scaleTip);
        const auto centre = [](QQuickItem* item) {
            return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        };

        QTest::mouseMove(window, centre(quality));
        QTRY_VERIFY(qualityTip->property("opened").toBool());
        // Under the button, not over it.
        auto* tipItem = qualityTip->property("contentItem").value<QQuickItem*>();
        QVERIFY(tipItem);
        QVERIFY(tipItem->mapToScene(QPointF(0, 0)).y() >=
                quality->mapToScene(QPointF(0, quality->height())).y());
        m_view->grab(QStringLiteral("viewer_bar_tooltip.png"));

        m_view->click(quality);
        QTRY_VERIFY(m_view->find("quality_sharp") && isShown(m_view->find("quality_sharp")));
        QTRY_VERIFY(!qualityTip->property("opened").toBool());
        QTest::mouseMove(window, centre(scale));
        QTest::qWait(900); // past the tooltip's delay
        QVERIFY(!scaleTip->property("opened").toBool());
        QVERIFY(!qualityTip->property("opened").toBool());
        m_view->grab(QStringLiteral("viewer_quality_menu_no_tooltip.png"));
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(!isShown(m_view->find("quality_sharp")));
        // With the menu closed the tooltips are back.
        QTest::mouseMove(window, centre(quality));
        QTest::mouseMove(window, centre(scale));
        QTRY_VERIFY(scaleTip->property("opened").toBool());
    }

    // The overflow menu sends the keys that this device's own system would take for itself.
    void systemShortcutsFromTheMenu()
    {
        QVERIFY(showApp({1100, 720}));
        QQuickItem* page = openPage();
        ViewerPageModel* model = modelOf(page);
        QTRY_COMPARE(model->stateName(), QStringLiteral("streaming"));
        m_host->received.clear();
        chooseMoreEntry("more_controlAltDelete");
        QTRY_COMPARE(received("key").size(), 6);
        QStringList keys;
        for (const Json& k : received("key"))
            keys << QString::fromStdString(k["k"].get<std::string>()) + (k["d"].get<bool>() ? "+" : "-");
        QCOMPARE(keys, (QStringList{"Control+", "Alt+", "Delete+", "Delete-", "Alt-", "Control-"}));
        m_host->received.clear();
        chooseMoreEntry("more_lockScreen");
        QTRY_COMPARE(received("key").size(), 4);
        QCOMPARE(QString::fromStdString(received("key")[1]["k"].get<std::string>()), QStringLiteral("l"));
    }

    void overlayFollowsTheSession()
    {
        m_host->autoWelcome = false; // the host keeps the viewer waiting
        QVERIFY(showApp({800, 600}));
        QQuickItem* page = openPage();
        ViewerPageModel* model = modelOf(page);
        QTRY_COMPARE(m_host->named("auth").size(), 1);
        QQuickItem* title = m_view->find("overlayTitle");
        QCOMPARE(title->property("text").toString(), QStringLiteral("Connecting to Studio…"));
        QVERIFY(!isShown(m_view->find("overlayRetry")));
        m_view->grab(QStringLiteral("viewer_connecting.png"));

        // Welcome without screen capture.
        m_host->welcome.canCapture = false;
        m_host->send(Messages::welcome(m_host->welcome));
        QTRY_COMPARE(title->property("text").toString(),
                     QStringLiteral("Screen capture not allowed on host"));
        QCOMPARE(m_view->find("overlaySubtitle")->property("text").toString(),
                 QStringLiteral("Finish one-time setup on Studio"));

        // Refused: failed, with Retry and the error mark.
        m_host->send(Messages::denied(QStringLiteral("Studio did not allow this device")));
        QTRY_COMPARE(title->property("text").toString(), QStringLiteral("Couldn't connect"));
        QCOMPARE(m_view->find("overlaySubtitle")->property("text").toString(),
                 QStringLiteral("Studio did not allow this device"));
        QVERIFY(isShown(m_view->find("overlayRetry")));
        QVERIFY(isShown(m_view->find("overlayError")));
        m_view->grab(QStringLiteral("viewer_failed.png"));

        // Retry connects again with the same session; this time the host lets it in.
        m_host->autoWelcome = true;
        m_host->welcome.canCapture = true;
        m_view->click(m_view->find("overlayRetry"));
        QTRY_COMPARE(model->stateName(), QStringLiteral("streaming"));
        QCOMPARE(m_host->connections(), 2);
        QCOMPARE(title->property("text").toString(), QStringLiteral("Waiting for first frame…"));

        // The overlay takes the pointer: clicks and wheels reach nobody while it shows.
        QTest::mouseClick(m_view->window(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 500));
        QWheelEvent wheel(QPointF(100, 500), m_view->window()->mapToGlobal(QPointF(100, 500)), {}, {0, -120},
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(m_view->window(), &wheel);
        model->session()->text(QStringLiteral("#end"));
        QTRY_COMPARE(m_host->named("text").size(), 1);
        QVERIFY(m_host->named("ptr").isEmpty());
        QVERIFY(m_host->named("scroll").isEmpty());

        // Back leaves the page.
        QObject* navigator = m_view->find("navigator");
        m_view->click(m_view->find("overlayBack"));
        QTRY_COMPARE(navigator->property("depth").toInt(), 1);
    }

    void filesGoOnlyWhileStreaming()
    {
        QTemporaryDir files;
        QFile f(files.filePath(QStringLiteral("notes.txt")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("hello");
        f.close();
        const QList<QUrl> urls{QUrl::fromLocalFile(f.fileName())};

        m_host->autoWelcome = false;
        QVERIFY(showApp({800, 600}));
        ViewerPageModel* model = modelOf(openPage());
        QTRY_COMPARE(m_host->named("auth").size(), 1);
        model->setDropping(true);
        QVERIFY(isShown(m_view->find("dropHint")));
        m_view->grab(QStringLiteral("viewer_drop_hint.png"));
        model->dropUrls(urls); // not streaming yet: nothing goes
        QVERIFY(!model->dropping());
        QVERIFY(!isShown(m_view->find("dropHint")));

        m_host->send(Messages::welcome(m_host->welcome));
        QTRY_COMPARE(model->stateName(), QStringLiteral("streaming"));
        model->dropUrls(urls);
        QTRY_COMPARE(m_host->named("fstart").size(), 1);
        QCOMPARE(QString::fromStdString(m_host->named("fstart")[0]["name"].get<std::string>()),
                 QStringLiteral("notes.txt"));

        // A dropped folder gives the files directly inside it, not those of its sub-folders; a missing path
        // and a remote URL give nothing.
        QVERIFY(QDir(files.path()).mkpath(QStringLiteral("album/deeper")));
        for (const char* name : {"album/a.jpg", "album/deeper/b.jpg"}) {
            QFile g(files.filePath(QString::fromLatin1(name)));
            QVERIFY(g.open(QIODevice::WriteOnly));
            g.write("x");
        }
        model->dropUrls({QUrl::fromLocalFile(files.filePath(QStringLiteral("album"))),
                         QUrl::fromLocalFile(files.filePath(QStringLiteral("missing.txt"))),
                         QUrl(QStringLiteral("https://example.invalid/c.jpg"))});
        QTRY_COMPARE(m_host->named("fstart").size(), 2);
        QTest::qWait(200);
        QCOMPARE(m_host->named("fstart").size(), 2);
        QCOMPARE(QString::fromStdString(m_host->named("fstart")[1]["name"].get<std::string>()),
                 QStringLiteral("a.jpg"));

        // The send button offers the three kinds of open panel.
        m_view->click(m_view->find("barSend"));
        QQuickItem* any = nullptr;
        QTRY_VERIFY((any = m_view->find("choice_any")) && isShown(any));
        QVERIFY(isShown(m_view->find("choice_media")));
        QVERIFY(isShown(m_view->find("choice_folder")));
        m_view->grab(QStringLiteral("viewer_send_sheet.png"));
    }

    void connectSheet_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("dialog");
        QTest::addColumn<QString>("shot");
        QTest::newRow("wide") << 1000 << true << "connect_sheet_wide.png";
        QTest::newRow("760") << 760 << true << "";
        QTest::newRow("759") << 759 << false << "";
        QTest::newRow("narrow") << 420 << false << "connect_sheet_narrow.png";
    }
    void connectSheet()
    {
        QFETCH(int, width);
        QFETCH(bool, dialog);
        QFETCH(QString, shot);
        QVERIFY(showApp({width, 720}));
        QVariant made;
        QVariantMap ios = peer(QStringLiteral("ios"));
        ios[QStringLiteral("name")] = QStringLiteral("Ana's iPhone");
        ios[QStringLiteral("address")] = QStringLiteral("192.168.1.23");
        QMetaObject::invokeMethod(m_view->window(), "showConnectSheet", Q_RETURN_ARG(QVariant, made),
                                  Q_ARG(QVariant, ios));
        QPointer<QObject> sheet = made.value<QObject*>();
        QVERIFY(sheet);
        QTRY_VERIFY(sheet->property("opened").toBool());
        QCOMPARE(sheet->property("asDialog").toBool(), dialog);
        settle();
        QQuickItem* background = m_view->find("sheetBackground");
        const QRectF box(background->mapToScene(QPointF(0, 0)), background->size());
        if (dialog) {
            QVERIFY(box.width() <= 560);
            QVERIFY(std::abs(box.center().x() - width / 2.0) < 1);
            QVERIFY(std::abs(box.center().y() - 360) < 1);
        } else {
            QCOMPARE(box.width(), double(width));
            QCOMPARE(box.bottom(), 720.0);
        }
        QQuickItem* screen = m_view->find("screenOption");
        QQuickItem* camera = m_view->find("cameraOption");
        QVERIFY(screen && camera);
        if (width >= 560)
            QCOMPARE(screen->y(), camera->y()); // side by side
        else
            QCOMPARE(camera->y(), screen->y() + screen->height() + 12); // stacked
        QCOMPARE(screen->height(), camera->height());
        QCOMPARE(m_view->find("chooserSubtitle")->property("text").toString(),
                 QStringLiteral("iOS · 192.168.1.23"));

        // Hover the camera card for the screenshot.
        QTest::mouseMove(m_view->window(),
                         camera->mapToScene({camera->width() / 2, camera->height() / 2}).toPoint());
        QTRY_VERIFY(camera->property("hovered").toBool());
        if (!shot.isEmpty())
            m_view->grab(shot);

        // An iPhone's screen cannot be opened: tapping it does nothing, the sheet stays.
        QQuickItem* screenCard = findItem(screen, QStringLiteral("optionCard"));
        QVERIFY(!screenCard->isEnabled());
        QCOMPARE(screenCard->opacity(), 0.45);
        QSignalSpy chosen(sheet, SIGNAL(chosen(QString)));
        m_view->click(screen);
        QTest::qWait(100);
        QCOMPARE(chosen.size(), 0);
        QVERIFY(sheet->property("opened").toBool());
        m_view->click(camera);
        QTRY_COMPARE(chosen.size(), 1);
        QCOMPARE(chosen.at(0).at(0).toString(), QStringLiteral("camera"));
        QTRY_VERIFY(sheet.isNull()); // closed and gone
    }

    void connectSheetOpensTheViewer()
    {
        QVERIFY(showApp({1000, 700}));
        QVariant made;
        QMetaObject::invokeMethod(m_view->window(), "showConnectSheet", Q_RETURN_ARG(QVariant, made),
                                  Q_ARG(QVariant, peer(QStringLiteral("linux"))));
        QPointer<QObject> sheet = made.value<QObject*>();
        QTRY_VERIFY(sheet->property("opened").toBool());
        QQuickItem* screenCard = findItem(m_view->find("screenOption"), QStringLiteral("optionCard"));
        QVERIFY(screenCard->isEnabled());
        m_view->click(m_view->find("screenOption"));
        QObject* navigator = m_view->find("navigator");
        QTRY_COMPARE(navigator->property("depth").toInt(), 2);
        QTRY_COMPARE(m_host->named("auth").size(), 1);

        // Dismissing a sheet opens nothing.
        QObject* pageItem = navigator->property("currentItem").value<QObject*>();
        QVERIFY(pageItem && pageItem->objectName() == QLatin1String("viewerPage"));
        QMetaObject::invokeMethod(m_view->window(), "showConnectSheet", Q_RETURN_ARG(QVariant, made),
                                  Q_ARG(QVariant, peer(QStringLiteral("linux"))));
        sheet = made.value<QObject*>();
        QTRY_VERIFY(sheet->property("opened").toBool());
        QTest::keyClick(m_view->window(), Qt::Key_Escape);
        QTRY_VERIFY(sheet.isNull());
        QCOMPARE(navigator->property("depth").toInt(), 2);
    }
};

QTEST_MAIN(ViewerPageTest)
#include "test_viewer_page.moc"
