// The viewer page as the user gets it: the real program's window on a private Xvfb under a window manager
// (openbox), against a scripted host on 127.0.0.1. What the offscreen platform hid: the file chooser sheet
// opened a second time after the system's open panel had come and gone, keys typed while it is open, and
// the control bar at every window width. Leaves screenshots under artifacts/.

#include "core/app_settings.h"
#include "core/messages.h"
#include "core/video_frame.h"
#include "file_dialogs.h"
#include "openbox_window_manager.h"
#include "qml_view_harness.h"
#include "quick_items.h"
#include "scripted_host.h"
#include "test_home.h"
#include "test_jpeg.h"
#include "transfer/transfer_manager.h"
#include "ui/tavro_app_model.h"
#include "ui/viewer/viewer_page_model.h"
#include "xvfb_server.h"

#include <QApplication>
#include <QFileDialog>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <cstdio>

using namespace tavro;
using namespace tavro::test;

class ViewerWindowManagerTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestHome> m_home;
    std::unique_ptr<AppSettings> m_settings;
    std::unique_ptr<TransferManager> m_transfers;
    std::unique_ptr<TavroAppModel> m_app;
    std::unique_ptr<QmlViewHarness> m_view;
    std::unique_ptr<ScriptedHost> m_host;
    QByteArray m_jpeg;
    QTimer m_feed;
    quint32 m_seq = 0;

    // The viewer page streaming from the scripted host, in a shown, active window of `size`.
    ViewerPageModel* openStreamingPage(QSize size)
    {
        if (!m_view->showApp(size, {m_app.get()}, QmlViewHarness::Readiness::Active))
            return nullptr;
        const QVariantMap peer{{QStringLiteral("id"), QStringLiteral("host-1")},
                               {QStringLiteral("name"), QStringLiteral("Studio")},
                               {QStringLiteral("os"), QStringLiteral("linux")},
                               {QStringLiteral("address"), QStringLiteral("127.0.0.1")},
                               {QStringLiteral("port"), int(m_host->port())}};
        QVariant page;
        QMetaObject::invokeMethod(m_view->window(), "openPeer", Q_RETURN_ARG(QVariant, page),
                                  Q_ARG(QVariant, peer), Q_ARG(QVariant, QStringLiteral("screen")));
        auto* item = page.value<QQuickItem*>();
        auto* model = item ? item->property("model").value<ViewerPageModel*>() : nullptr;
        if (!model)
            return nullptr;
        connect(&m_feed, &QTimer::timeout, this,
                [this] { m_host->sendPaced({VideoFrame::encode(++m_seq, 1920, 1080, m_jpeg)}); });
        m_feed.start(33);
        if (!QTest::qWaitFor([&] { return model->hasPicture(); }, 10000))
            return nullptr;
        return model;
    }

    void settle()
    {
        QTest::qWait(30);
        m_view->window()->grabWindow();
        m_view->window()->grabWindow();
    }

    // Keys and typed text the host was sent.
    qsizetype keysReceived() const { return m_host->named("key").size() + m_host->named("text").size(); }

    QObject* sheet() const { return m_view->window()->findChild<QObject*>(QStringLiteral("filePicker")); }

    // The sheet is open and rests on the window's bottom edge, centred, every choice inside the window.
    void verifySheetWhole(const char* what)
    {
        QObject* popup = sheet();
        QVERIFY(popup);
        QTRY_VERIFY2(popup->property("opened").toBool(), what);
        settle();
        const QSizeF window = m_view->window()->size();
        const double x = popup->property("x").toDouble();
        const double y = popup->property("y").toDouble();
        const double w = popup->property("width").toDouble();
        const double h = popup->property("height").toDouble();
        QVERIFY2(std::abs(y + h - window.height()) < 1,
                 qPrintable(QStringLiteral("%1: sheet at y %2, %3 high, in a window %4 high")
                                .arg(QLatin1String(what))
                                .arg(y)
                                .arg(h)
                                .arg(window.height())));
        QVERIFY2(
            std::abs(x + w / 2 - window.width() / 2) < 1,
            qPrintable(QStringLiteral("%1: sheet at x %2, %3 wide").arg(QLatin1String(what)).arg(x).arg(w)));
        for (const char* name : {"choice_media", "choice_any", "choice_folder"}) {
            QQuickItem* choice = m_view->find(name);
            QVERIFY2(choice && isShown(choice), name);
            const QRectF r = sceneRect(choice);
            QVERIFY2(r.top() >= 0 && r.bottom() <= window.height() && r.left() >= 0 &&
                         r.right() <= window.width(),
                     qPrintable(QStringLiteral("%1: %2 at %3,%4")
                                    .arg(QLatin1String(what), QLatin1String(name))
                                    .arg(r.left())
                                    .arg(r.top())));
        }
    }

    // The shown text items under `item`, a peer's name (which may be cut) left out.
    static QList<QQuickItem*> textsUnder(QQuickItem* item)
    {
        QList<QQuickItem*> out;
        if (!isShown(item) || item->objectName() == QLatin1String("barPeerName"))
            return out;
        if (item->inherits("QQuickText"))
            out << item;
        for (QQuickItem* child : item->childItems())
            out += textsUnder(child);
        return out;
    }

    // Opens the bar's overflow menu: it lies inside the window and none of its entries is cut; Esc closes it.
    void verifyMenuWhole(const QByteArray& what)
    {
        m_view->click(m_view->find("barMore"));
        QObject* menu = m_view->find("controlBar")->findChild<QObject*>(QStringLiteral("barMoreMenu"));
        QVERIFY(menu);
        QTRY_VERIFY(menu->property("opened").toBool());
        settle();
        auto* column = menu->property("contentItem").value<QQuickItem*>();
        QVERIFY(column);
        const QRectF inWindow = sceneRect(column);
        QVERIFY2(inWindow.left() >= 0 && inWindow.right() <= m_view->window()->width() &&
                     inWindow.bottom() <= m_view->window()->height(),
                 what.constData());
        const QList<QQuickItem*> texts = textsUnder(column);
        QVERIFY(texts.size() >= 5);
        for (QQuickItem* text : texts) {
            QVERIFY2(!text->property("truncated").toBool(),
                     qPrintable(QStringLiteral("%1: menu entry \"%2\" is cut")
                                    .arg(QLatin1String(what), text->property("text").toString())));
            QVERIFY2(sceneRect(text).bottom() <= sceneRect(text->parentItem()->parentItem()).bottom() + 0.5,
                     qPrintable(text->property("text").toString()));
        }
        m_view->grab(QStringLiteral("viewer_bar_sweep_%1_menu.png")
                         .arg(QString::fromLatin1(what).section(u' ', 0, 0)));
        QTest::keyClick(m_view->window(), Qt::Key_Escape);
        QTRY_VERIFY(!menu->property("opened").toBool());
    }

private Q_SLOTS:
    void initTestCase()
    {
        QImage image(1920, 1080, QImage::Format_RGB32);
        image.fill(QColor(0x1E, 0x3A, 0x8A));
        m_jpeg = makeJpeg(image, 85);
        QVERIFY(!m_jpeg.isEmpty());
    }

    void init()
    {
        m_view = std::make_unique<QmlViewHarness>(QmlViewHarness::Motion::Full);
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
        if (QFileDialog* panel = shownFileDialog())
            panel->reject();
        m_view->unload();
        m_app.reset();
        m_transfers.reset();
        m_host.reset();
        m_settings.reset();
        m_home.reset();
        m_view->verifyNoWarnings();
        m_view.reset();
    }

    // Send, a choice, the panel cancelled, Send again: the sheet comes up whole each time, and keys typed
    // while it is open stay on this device.
    void fileSheetOpensWholeEveryTime()
    {
        ViewerPageModel* model = openStreamingPage({1100, 720});
        QVERIFY(model);
        QWindow* window = m_view->window();
        for (int round = 1; round <= 3; ++round) {
            const QByteArray what = "round " + QByteArray::number(round);
            m_view->click(m_view->find("barSend"));
            QTRY_VERIFY(sheet()->property("opened").toBool());
            m_host->received.clear();
            QTest::keyClick(window, Qt::Key_A);
            QTest::keyClick(window, Qt::Key_Tab);
            QTest::qWait(300);
            QVERIFY2(keysReceived() == 0, what.constData());
            settle();
            m_view->grab(QStringLiteral("viewer_file_sheet_round%1.png").arg(round));
            verifySheetWhole(what.constData());
            if (QTest::currentTestFailed())
                return;
            m_view->click(m_view->find("choice_any"));
            QFileDialog* panel = nullptr;
            QTRY_VERIFY((panel = shownFileDialog()));
            QTRY_VERIFY(!sheet()->property("visible").toBool());
            panel->reject();
            QTRY_VERIFY(!shownFileDialog());
            settle();
        }
        // Esc closes it.
        m_view->click(m_view->find("barSend"));
        verifySheetWhole("before Esc");
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(!sheet()->property("visible").toBool());
        // The picture has the keyboard again.
        QTRY_VERIFY(m_view->find("viewport")->hasActiveFocus());
        m_host->received.clear();
        QTest::keyClick(window, Qt::Key_A);
        QTRY_VERIFY(keysReceived() > 0);
    }

    // At every window width from 540 to 1300 the parts that always show (Back, Hide, the pill, Send, the
    // overflow button, Disconnect) are whole inside the bar, the bar does not scroll, and no text of the bar
    // or of its overflow menu is cut, other than a long peer name.
    void barWholeAtEveryWidth()
    {
        m_view->remakeEngine(QmlViewHarness::Motion::Reduced);
        QVERIFY(openStreamingPage({1300, 720}));
        QQuickWindow* window = m_view->window();
        QQuickItem* bar = m_view->find("controlBar");
        QVERIFY(bar);
        for (int width = 540; width <= 1300; width += 20) {
            const QByteArray what = QByteArray::number(width) + " px";
            window->resize(width, 720);
            QTRY_COMPARE(window->width(), width);
            settle();
            QTRY_VERIFY2(bar->width() <= width - 20 + 0.5, what.constData());
            settle();
            for (const char* name :
                 {"barBack", "barHide", "barPill", "barSend", "barMore", "barDisconnect"}) {
                QQuickItem* item = m_view->find(name);
                QVERIFY2(isShown(item), (what + ": " + name).constData());
                const QRectF r(item->mapToItem(bar, QPointF(0, 0)), item->size());
                QVERIFY2(r.left() >= 0 && r.right() <= bar->width() + 0.5,
                         qPrintable(QStringLiteral("%1: %2 from %3 to %4 in a bar %5 wide")
                                        .arg(QLatin1String(what), QLatin1String(name))
                                        .arg(r.left())
                                        .arg(r.right())
                                        .arg(bar->width())));
            }
            QVERIFY2(!isShown(m_view->find("barFadeRight")), what.constData());
            QVERIFY2(!isShown(m_view->find("barFadeLeft")), what.constData());
            for (QQuickItem* text : textsUnder(bar))
                QVERIFY2(!text->property("truncated").toBool(),
                         qPrintable(QStringLiteral("%1: \"%2\" is cut")
                                        .arg(QLatin1String(what), text->property("text").toString())));
            if (width == 580 || width == 640 || width == 700 || width == 760 || width == 1100)
                m_view->grab(QStringLiteral("viewer_bar_sweep_%1.png").arg(width));
            if (width == 640 || width == 1100)
                verifyMenuWhole(what);
        }
    }
};

// The test runs on a display of its own with a window manager, as the program does.
int main(int argc, char** argv)
{
    test::XvfbServer x({1400, 900});
    if (x.name().isEmpty()) {
        std::fprintf(stderr, "FAIL: Xvfb did not start\n");
        return 1;
    }
    qputenv("DISPLAY", x.name());
    qputenv("QT_QPA_PLATFORM", "xcb");
    test::OpenboxWindowManager wm;
    if (const QString error = wm.start(); !error.isEmpty()) {
        std::fprintf(stderr, "FAIL: %s\n", qPrintable(error));
        return 1;
    }
    QApplication app(argc, argv);
    ViewerWindowManagerTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_viewer_window_manager.moc"
