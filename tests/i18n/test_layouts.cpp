// Every page, the prompt, the sheets and the viewer's control bar at the window's smallest size (360 × 480)
// in German (the longest texts) and Japanese: no text is cut unless it is elided by design. A text is cut
// when it is truncated, when its laid-out line is wider than its item, or when it reaches past the window
// or a clipping item it does not scroll in. Screenshots for a reviewer land in artifacts/.

#include "core/app_settings.h"
#include "core/video_frame.h"
#include "discovery/peer.h"
#include "qml_view_harness.h"
#include "quick_items.h"
#include "scripted_host.h"
#include "test_jpeg.h"
#include "ui/approval/approval_prompt_model.h"
#include "ui/home/home_view_model.h"
#include "ui/settings/permissions_model.h"
#include "ui/tavro_app_model.h"
#include "ui/ui_language.h"
#include "ui/viewer/viewer_page_model.h"

#include <QPainter>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

using namespace tavro;
using namespace tavro::test;

namespace {

constexpr QSize smallest{360, 480};
constexpr int elideNone = 3; // Qt::ElideNone, as QML's Text.elide holds it

Peer peer(const QString& id, const QString& name, DeviceOs os, const QString& address)
{
    Peer p;
    p.id = id;
    p.name = name;
    p.os = os;
    p.address = address;
    p.port = 47800;
    p.latencyMs = 12;
    return p;
}

bool scrollsSideways(QQuickItem* item)
{
    return item->inherits("QQuickFlickable") && item->property("contentWidth").toDouble() > item->width() + 1;
}

QString describe(QQuickItem* text)
{
    QStringList path;
    for (QQuickItem* i = text; i && path.size() < 4; i = i->parentItem())
        if (!i->objectName().isEmpty())
            path.prepend(i->objectName());
    return QStringLiteral("\"%1\" (%2) width %3, line %4")
        .arg(text->property("text").toString().left(80), path.join(QLatin1Char('/')))
        .arg(text->width())
        .arg(text->property("contentWidth").toDouble());
}

// The cut texts among the shown Text items under `root` of a window `windowWidth` wide.
void collectCut(QQuickItem* item, double windowWidth, QStringList& out)
{
    if (!item->isVisible() || item->opacity() == 0)
        return;
    if (item->inherits("QQuickText") && !item->property("text").toString().isEmpty()) {
        // An elided text was made to fit by design; it still has to stay inside the window.
        const bool elides = item->property("elide").toInt() != elideNone;
        const double line = item->property("contentWidth").toDouble();
        if (!elides && item->property("truncated").toBool())
            out << QStringLiteral("truncated: ") + describe(item);
        else if (!elides && line > item->width() + 1)
            out << QStringLiteral("wider than its item: ") + describe(item);
        else {
            // Reaching past the window or a clipping item, unless it is inside something that scrolls
            // sideways (the control bar), where the rest is a flick away by design.
            const QRectF at = sceneRect(item);
            bool inScroller = false;
            QRectF clip(0, 0, windowWidth, 1e9);
            for (QQuickItem* a = item->parentItem(); a; a = a->parentItem()) {
                if (scrollsSideways(a))
                    inScroller = true;
                if (a->clip() && !a->inherits("QQuickFlickable")) {
                    const QRectF r = sceneRect(a);
                    clip.setLeft(std::max(clip.left(), r.left()));
                    clip.setRight(std::min(clip.right(), r.right()));
                }
            }
            if (!inScroller && at.width() > 0 &&
                (at.left() < clip.left() - 1 || at.right() > clip.right() + 1))
                out << QStringLiteral("outside %1..%2: ").arg(clip.left()).arg(clip.right()) + describe(item);
        }
    }
    for (QQuickItem* child : item->childItems())
        collectCut(child, windowWidth, out);
}

QStringList cutTexts(QQuickWindow* window)
{
    QStringList out;
    collectCut(window->contentItem(), window->width(), out);
    return out;
}

void removeTranslators()
{
    const auto translators = QCoreApplication::instance()->findChildren<QTranslator*>();
    for (QTranslator* t : translators) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
}

} // namespace

class LayoutsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<AppSettings> m_settings;
    std::unique_ptr<TavroAppModel> m_app;
    std::unique_ptr<ApprovalPromptModel> m_approvals;
    std::unique_ptr<QmlViewHarness> m_view;
    std::unique_ptr<ScriptedHost> m_host;
    QTimer m_feed;
    QStringList m_cut;
    quint32 m_seq = 0;

    void language(const QString& code)
    {
        QCOMPARE(UiLanguage::install(*QCoreApplication::instance(), UiLanguage::localeFor(code)), code);
    }

    void makeApp(bool setupDone)
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_settings = AppSettings::load(m_dir->filePath(QStringLiteral("settings.ini")));
        QVERIFY(m_settings);
        QVERIFY(m_settings->setDeviceName(QStringLiteral("Arbeitszimmer")));
        if (setupDone)
            QVERIFY(m_settings->setSetupDone());
        m_app = std::make_unique<TavroAppModel>(*m_settings, UiHooks{});
        m_app->permissions()->setGrants(true, false, true);
    }

    void feedPeers()
    {
        HomeViewModel* home = m_app->home();
        home->setPeers({peer(QStringLiteral("mac-1"), QStringLiteral("Anas MacBook Pro"), DeviceOs::Macos,
                             QStringLiteral("192.168.178.23")),
                        peer(QStringLiteral("win-7"), QStringLiteral("Wohnzimmer-PC"), DeviceOs::Windows,
                             QStringLiteral("192.168.178.41"))});
        home->setLocalIps({QStringLiteral("192.168.178.10")});
        home->setHosting({true, true, QStringLiteral("Bos Laptop"), {}});
    }

    QQuickWindow* show() { return m_view->showApp(smallest, {m_app.get(), m_approvals.get()}); }

    // Lets positioners and layouts finish (they lay out when a frame is prepared).
    void settle(QQuickWindow* window)
    {
        QTest::qWait(60);
        window->grabWindow();
        window->grabWindow();
    }

    // Looks at the window as it is now; the test fails at its end with every cut text of every view it looked
    // at.
    void lookAt(QQuickWindow* window, const QString& name)
    {
        settle(window);
        m_view->grab(window, name + QStringLiteral(".png"));
        for (const QString& cut : cutTexts(window))
            m_cut << name + QStringLiteral(": ") + cut;
    }

    void verifyNothingCut()
    {
        QVERIFY2(m_cut.isEmpty(), qPrintable(QStringLiteral("%1 cut texts:\n  ").arg(m_cut.size()) +
                                             m_cut.join(QStringLiteral("\n  "))));
    }

private Q_SLOTS:
    void init()
    {
        m_view = std::make_unique<QmlViewHarness>();
        m_approvals = std::make_unique<ApprovalPromptModel>();
        m_seq = 0;
        m_cut.clear();
    }

    void cleanup()
    {
        m_feed.stop();
        disconnect(&m_feed, nullptr, this, nullptr);
        m_view->unload();
        m_app.reset();
        m_approvals.reset();
        m_host.reset();
        m_settings.reset();
        m_view->verifyNoWarnings();
        m_view.reset();
        removeTranslators();
        QLocale::setDefault(QLocale::c());
    }

    void pages_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("de") << QStringLiteral("de");
        QTest::newRow("ja") << QStringLiteral("ja");
    }

    // The home page empty and with devices, Settings, and the setup page.
    void pages()
    {
        QFETCH(QString, code);
        language(code);
        makeApp(true);
        QQuickWindow* window = show();
        QVERIFY(window);
        lookAt(window, code + QStringLiteral("_home_empty"));
        feedPeers();
        QTRY_VERIFY(m_view->find("card_mac-1"));
        lookAt(window, code + QStringLiteral("_home_devices"));
        m_view->click(m_view->find("barSettings"));
        QTRY_VERIFY(m_view->find("languageSection") && isShown(m_view->find("languageSection")));
        lookAt(window, code + QStringLiteral("_settings"));

        m_view->remakeEngine(QmlViewHarness::Motion::Reduced);
        m_app.reset();
        makeApp(false);
        window = show();
        QVERIFY(window);
        QTRY_VERIFY(m_view->find("setupPage"));
        lookAt(window, code + QStringLiteral("_setup"));
        verifyNothingCut();
    }

    void sheets_data() { pages_data(); }

    // The connect sheet a card opens, the add-by-address dialog and the approval prompt.
    void sheets()
    {
        QFETCH(QString, code);
        language(code);
        makeApp(true);
        feedPeers();
        QQuickWindow* window = show();
        QVERIFY(window);
        QTRY_VERIFY(m_view->find("card_mac-1"));
        // As a card does; the cards lie below the fold at this size.
        const QVariantMap mac{{QStringLiteral("id"), QStringLiteral("mac-1")},
                              {QStringLiteral("name"), QStringLiteral("Anas MacBook Pro")},
                              {QStringLiteral("os"), QStringLiteral("macos")},
                              {QStringLiteral("address"), QStringLiteral("192.168.178.23")},
                              {QStringLiteral("port"), 47800}};
        QVariant sheet;
        QMetaObject::invokeMethod(window, "showConnectSheet", Q_RETURN_ARG(QVariant, sheet),
                                  Q_ARG(QVariant, mac));
        QTRY_VERIFY(m_view->find("connectChooser") && isShown(m_view->find("connectChooser")));
        QTest::qWait(400);
        lookAt(window, code + QStringLiteral("_connect_sheet"));
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(!isShown(m_view->find("connectChooser")));

        // As "Choose files" does; the button lies below the fold at this size.
        QMetaObject::invokeMethod(m_view->find("homePage"), "pickFor", Q_ARG(QVariant, -1));
        QObject* picker = window->findChild<QObject*>(QStringLiteral("homeFilePicker"));
        QVERIFY(picker);
        QTRY_VERIFY(picker->property("opened").toBool());
        QTest::qWait(400);
        lookAt(window, code + QStringLiteral("_file_sheet"));
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(!picker->property("visible").toBool());

        m_view->click(m_view->find("addByAddressButton"));
        QObject* dialog = window->findChild<QObject*>(QStringLiteral("addAddressDialog"));
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->property("opened").toBool());
        QTest::qWait(400);
        lookAt(window, code + QStringLiteral("_add_address"));
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(!dialog->property("visible").toBool());

        AccessRequest r;
        r.id = 1;
        r.viewerName = QStringLiteral("Bos Laptop");
        r.viewerId = QStringLiteral("5c1d0e2a-8a43-4d55-9d7b-2f1c4e6b7a90");
        r.address = QStringLiteral("192.168.178.57");
        m_approvals->ask(r, [](AccessDecision) {});
        AccessRequest second = r;
        second.id = 2;
        m_approvals->ask(second, [](AccessDecision) {});
        auto* prompt = window->findChild<QQuickWindow*>(QStringLiteral("approvalWindow"));
        QVERIFY(prompt);
        QTRY_VERIFY(prompt->isExposed());
        prompt->resize(360, prompt->height());
        lookAt(prompt, code + QStringLiteral("_prompt"));
        verifyNothingCut();
    }

    void controlBar_data() { pages_data(); }

    // The viewer page streaming from a host on 127.0.0.1: the bar as laid out at the smallest width, then
    // collapsed.
    void controlBar()
    {
        QFETCH(QString, code);
        language(code);
        makeApp(true);
        m_host = std::make_unique<ScriptedHost>();
        QQuickWindow* window = show();
        QVERIFY(window);
        const QVariantMap peer{{QStringLiteral("id"), QStringLiteral("host-1")},
                               {QStringLiteral("name"), QStringLiteral("Arbeitszimmer")},
                               {QStringLiteral("os"), QStringLiteral("linux")},
                               {QStringLiteral("address"), QStringLiteral("127.0.0.1")},
                               {QStringLiteral("port"), int(m_host->port())}};
        QVariant made;
        QMetaObject::invokeMethod(window, "openPeer", Q_RETURN_ARG(QVariant, made), Q_ARG(QVariant, peer),
                                  Q_ARG(QVariant, QStringLiteral("screen")));
        auto* model = made.value<QQuickItem*>()->property("model").value<ViewerPageModel*>();
        QVERIFY(model);
        QTRY_COMPARE(model->stateName(), QStringLiteral("streaming"));
        QImage picture(1280, 720, QImage::Format_RGB32);
        picture.fill(QColor(0x1E, 0x3A, 0x8A));
        const QByteArray jpeg = makeJpeg(picture, 80);
        connect(&m_feed, &QTimer::timeout, this,
                [this, jpeg] { m_host->sendPaced({VideoFrame::encode(++m_seq, 1280, 720, jpeg)}); });
        m_feed.start(33);
        QTRY_VERIFY(model->hasPicture());
        QTest::qWait(1200);
        lookAt(window, code + QStringLiteral("_control_bar"));
        m_view->click(m_view->find("barHide"));
        QTRY_VERIFY(isShown(m_view->find("barShow")));
        lookAt(window, code + QStringLiteral("_control_bar_collapsed"));
        verifyNothingCut();
    }
};

QTEST_MAIN(LayoutsTest)
#include "test_layouts.moc"
