#include "artifacts.h"
#include "core/app_settings.h"
#include "ui/settings/permissions_model.h"
#include "ui/shared/app_motion.h"
#include "ui/tavro_app_model.h"
#include "ui/ui_module.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace tavro;

namespace {
// Every warning and error printed while a test runs; any of them fails the test.
QStringList g_messages;

void collect(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg)
        g_messages << message;
}

// Searches the visual tree (delegates of repeaters live there, not among the QObject children).
QQuickItem* findItem(QQuickItem* item, const QString& name)
{
    if (item->objectName() == name)
        return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = findItem(child, name))
            return found;
    return nullptr;
}

QQuickItem* find(QObject* root, const char* objectName)
{
    const QString name = QString::fromLatin1(objectName);
    if (auto* window = qobject_cast<QQuickWindow*>(root))
        return findItem(window->contentItem(), name);
    if (auto* item = qobject_cast<QQuickItem*>(root))
        return findItem(item, name);
    return root->findChild<QQuickItem*>(name);
}

// Clicks an item in the middle, as the user would.
void click(QQuickWindow* window, QQuickItem* item)
{
    QVERIFY(item);
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
}

const QColor background(0x0A, 0x0C, 0x14);
} // namespace

class UiViewsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<AppSettings> m_settings;
    std::unique_ptr<TavroAppModel> m_app;
    std::unique_ptr<QQmlEngine> m_engine;
    int m_applied = 0;
    int m_syncs = 0;
    bool m_doneWhenApplied = false;

    // A fresh engine: the motion setting is read when the engine first uses it.
    void makeEngine(bool reducedMotion)
    {
        qputenv(AppMotion::overrideVariable, reducedMotion ? "1" : "0");
        m_engine = std::make_unique<QQmlEngine>();
        UiModule::prepareEngine(*m_engine);
    }

    // TavroApp, shown at the given size.
    std::unique_ptr<QQuickWindow> showApp(QSize size)
    {
        QQmlComponent component(m_engine.get(), UiModule::fileUrl(QStringLiteral("TavroApp.qml")));
        if (!component.isReady()) {
            qWarning() << component.errors();
            return {};
        }
        std::unique_ptr<QObject> root(component.createWithInitialProperties(
            {{QStringLiteral("app"), QVariant::fromValue(m_app.get())}}));
        if (!root)
            qWarning() << component.errors();
        std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow*>(root.release()));
        if (!window)
            return {};
        window->resize(size);
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            return {};
        return window;
    }

    // One of the module's QML snippets as an item in a shown view.
    std::unique_ptr<QQuickView> showSnippet(const QByteArray& qml, QSize size = {200, 100})
    {
        auto view = std::make_unique<QQuickView>(m_engine.get(), nullptr);
        QQmlComponent component(m_engine.get());
        component.setData("import QtQuick\nimport Tavro\n" + qml, QUrl(QStringLiteral("qrc:/snippet.qml")));
        auto* item = qobject_cast<QQuickItem*>(component.create());
        if (!item) {
            qWarning() << component.errors();
            return {};
        }
        view->setContent(QUrl(), nullptr, item);
        view->resize(size);
        view->show();
        if (!QTest::qWaitForWindowExposed(view.get()))
            return {};
        return view;
    }

    QImage grab(QQuickWindow* window, const QString& name)
    {
        QTest::qWait(50); // let the last frame reach the window
        QImage image = window->grabWindow();
        image.save(artifactPath(name));
        return image;
    }

private Q_SLOTS:
    void initTestCase() { qInstallMessageHandler(collect); }

    void init()
    {
        g_messages.clear();
        m_dir = std::make_unique<QTemporaryDir>();
        m_settings = AppSettings::load(m_dir->filePath(QStringLiteral("settings.ini")));
        QVERIFY(m_settings);
        QVERIFY(m_settings->setDeviceName(QStringLiteral("Studio")));
        m_applied = 0;
        m_syncs = 0;
        m_doneWhenApplied = false;
        UiHooks hooks;
        hooks.applyHostSettings = [this]() -> QCoro::Task<> {
            ++m_applied;
            m_doneWhenApplied = m_settings->setupDone();
            co_return;
        };
        hooks.syncAdvertising = [this] { ++m_syncs; };
        m_app = std::make_unique<TavroAppModel>(*m_settings, hooks);
        makeEngine(true);
    }

    void cleanup()
    {
        m_engine.reset();
        m_app.reset();
        qunsetenv(AppMotion::overrideVariable);
        QVERIFY2(g_messages.isEmpty(), qPrintable(g_messages.join(QLatin1Char('\n'))));
    }

    void railAndBarKeepTheSelection()
    {
        QVERIFY(m_settings->setSetupDone());
        auto window = showApp({1000, 700});
        QVERIFY(window);
        QQuickItem* shell = find(window.get(), "shell");
        QVERIFY(shell);
        QCOMPARE(shell->property("currentIndex").toInt(), 0);
        QVERIFY(find(window.get(), "navigationRail")->isVisible());
        QVERIFY(!find(window.get(), "navigationBar")->isVisible());

        click(window.get(), find(window.get(), "railSettings"));
        QCOMPARE(shell->property("currentIndex").toInt(), 1);
        QVERIFY(find(window.get(), "settingsPage")->isVisible());
        QVERIFY(!find(window.get(), "devicesPage")->isVisible());

        // 759 is narrow: bottom bar, same destination.
        window->resize(759, 700);
        QTRY_VERIFY(find(window.get(), "navigationBar")->isVisible());
        QVERIFY(!find(window.get(), "navigationRail")->isVisible());
        QCOMPARE(shell->property("currentIndex").toInt(), 1);
        QVERIFY(find(window.get(), "barSettings")->property("selected").toBool());
        QVERIFY(find(window.get(), "settingsPage")->isVisible());
        // The page sits above the bar, not under it.
        QQuickItem* pages = find(window.get(), "pages");
        QCOMPARE(pages->height() + find(window.get(), "navigationBar")->height(), 700.0);

        click(window.get(), find(window.get(), "barDevices"));
        QCOMPARE(shell->property("currentIndex").toInt(), 0);

        // 760 is wide again: the rail comes back with Devices still selected.
        window->resize(760, 700);
        QTRY_VERIFY(find(window.get(), "navigationRail")->isVisible());
        QVERIFY(!find(window.get(), "navigationBar")->isVisible());
        QCOMPARE(shell->property("currentIndex").toInt(), 0);
        QVERIFY(find(window.get(), "railDevices")->property("selected").toBool());
        QVERIFY(find(window.get(), "devicesPage")->isVisible());
        QVERIFY(pages->x() >= 84);
    }

    void overlayLayerLiesAboveEverything()
    {
        QVERIFY(m_settings->setSetupDone());
        auto window = showApp({800, 600});
        QVERIFY(window);
        auto* layer = window->property("overlayLayer").value<QQuickItem*>();
        QVERIFY(layer);
        // It sits in the window's popup overlay, a sibling stacked above the pages' content item.
        auto* pages = window->property("contentItem").value<QQuickItem*>();
        QQuickItem* overlay = layer->parentItem();
        QVERIFY(pages && overlay && overlay != pages);
        QCOMPARE(overlay->parentItem(), pages->parentItem());
        const QList<QQuickItem*> stack = pages->parentItem()->childItems();
        QVERIFY(overlay->z() > pages->z() ||
                (overlay->z() == pages->z() && stack.indexOf(overlay) > stack.indexOf(pages)));
        QCOMPARE(layer->size(), QSizeF(800, 600));
    }

    void pagesCrossFade_data()
    {
        QTest::addColumn<bool>("reduced");
        QTest::newRow("motion") << false;
        QTest::newRow("reduced motion") << true;
    }
    void pagesCrossFade()
    {
        QFETCH(bool, reduced);
        makeEngine(reduced);
        QVERIFY(m_settings->setSetupDone());
        auto window = showApp({1000, 700});
        QVERIFY(window);
        QQuickItem* devices = find(window.get(), "devicesPage");
        QQuickItem* settings = find(window.get(), "settingsPage");
        QTRY_COMPARE(devices->opacity(), 1.0);

        QElapsedTimer clock;
        clock.start();
        find(window.get(), "shell")->setProperty("currentIndex", 1);
        if (reduced) {
            // At once: no frame with both pages.
            QCOMPARE(settings->opacity(), 1.0);
            QVERIFY(!devices->isVisible());
            return;
        }
        QVERIFY(settings->opacity() < 1.0);
        QVERIFY(devices->isVisible());
        QTRY_COMPARE(settings->opacity(), 1.0);
        QTRY_VERIFY(!devices->isVisible());
        QVERIFY2(clock.elapsed() >= 200, qPrintable(QString::number(clock.elapsed())));
    }

    void staggerInDuration_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("ms");
        QTest::newRow("0") << 0 << 260;
        QTest::newRow("3") << 3 << 410;
        QTest::newRow("8") << 8 << 660;
        QTest::newRow("20") << 20 << 660;
    }
    void staggerInDuration()
    {
        QFETCH(int, index);
        QFETCH(int, ms);
        makeEngine(false);
        auto view =
            showSnippet("Item { id: host; function make(i) { return entering.createObject(host, { index: i }) }\n"
                        " Component { id: entering\n"
                        "  StaggerIn { width: 100; height: 40\n"
                        "   Rectangle { objectName: \"card\"; anchors.fill: parent } } } }");
        QVERIFY(view);
        QVariant made;
        QVERIFY(QMetaObject::invokeMethod(view->rootObject(), "make", Q_RETURN_ARG(QVariant, made),
                                          Q_ARG(QVariant, index)));
        auto* stagger = made.value<QQuickItem*>();
        QVERIFY(stagger);
        QCOMPARE(stagger->property("duration").toInt(), ms);
        // The child starts invisible, 12 pixels low, and rises while fading in.
        QQuickItem* card = find(stagger, "card");
        QCOMPARE(card->parentItem()->opacity(), 0.0);
        QCOMPARE(card->mapToScene(QPointF(0, 0)).y(), 12.0);
        QTRY_COMPARE(card->parentItem()->opacity(), 1.0);
        QCOMPARE(card->mapToScene(QPointF(0, 0)).y(), 0.0);
    }

    void staggerInAtOnceUnderReducedMotion()
    {
        auto view = showSnippet("StaggerIn { width: 100; height: 40; index: 20\n"
                                " Rectangle { objectName: \"card\"; anchors.fill: parent } }");
        QVERIFY(view);
        QCOMPARE(view->rootObject()->property("duration").toInt(), 0);
        QQuickItem* card = find(view->rootObject(), "card");
        QCOMPARE(card->parentItem()->opacity(), 1.0);
        QCOMPARE(card->mapToScene(QPointF(0, 0)).y(), 0.0);
    }

    void pulseDot_data()
    {
        QTest::addColumn<bool>("reduced");
        QTest::newRow("motion") << false;
        QTest::newRow("reduced motion") << true;
    }
    void pulseDot()
    {
        QFETCH(bool, reduced);
        makeEngine(reduced);
        auto view = showSnippet("StatusPill { label: \"Hosting · ready\"; pulse: true }");
        QVERIFY(view);
        auto* dot = view->rootObject()->findChild<QQuickItem*>();
        QQuickItem* pulse = nullptr;
        for (QQuickItem* item : view->rootObject()->findChildren<QQuickItem*>())
            if (item->property("pulsing").isValid())
                pulse = item;
        QVERIFY(dot && pulse);
        QCOMPARE(pulse->property("pulsing").toBool(), !reduced);
        if (reduced) {
            // Halo at the dot's own size and 45 %, standing still.
            QTest::qWait(200);
            QCOMPARE(pulse->property("haloScale").toDouble(), 1.0);
            QCOMPARE(pulse->property("haloOpacity").toDouble(), 0.45);
        } else {
            QTRY_VERIFY(pulse->property("haloScale").toDouble() > 1.3);
            QVERIFY(pulse->property("haloOpacity").toDouble() < 0.45);
        }
    }

    void toolbarButton_data()
    {
        QTest::addColumn<bool>("reduced");
        QTest::newRow("motion") << false;
        QTest::newRow("reduced motion") << true;
    }
    void toolbarButton()
    {
        QFETCH(bool, reduced);
        makeEngine(reduced);
        auto view =
            showSnippet("Row { property alias btn: btn\n"
                        " Btn { id: btn; icon: \"refresh\"; label: \"Rescan\"; tooltip: \"Scan again\" }\n"
                        " Sep {} }",
                        {300, 60});
        QVERIFY(view);
        auto* btn = view->rootObject()->property("btn").value<QQuickItem*>();
        QVERIFY(btn);
        QVERIFY(btn->width() >= 44 && btn->height() >= 44);
        QSignalSpy tapped(btn, SIGNAL(tapped()));
        click(view.get(), btn);
        QCOMPARE(tapped.size(), 1);

        // Active: primary at 35 %, over 160 ms, or at once under reduced motion.
        QQuickItem* background = find(btn, "btnBackground");
        const QColor activeColour = QColor::fromRgbF(0x4F / 255.0, 0x46 / 255.0, 0xE5 / 255.0, 0.35);
        const auto isActiveColour = [&] {
            const QColor c = background->property("color").value<QColor>();
            return std::abs(c.alphaF() - activeColour.alphaF()) < 0.01 && c.red() == activeColour.red() &&
                   c.blue() == activeColour.blue();
        };
        // The pointer leaves the button, so that only the active state colours it.
        QTest::mouseMove(view.get(), QPoint(299, 59));
        QTRY_VERIFY(!btn->property("hovered").toBool());
        QTest::qWait(200);
        btn->setProperty("active", true);
        if (reduced) {
            QVERIFY(isActiveColour());
        } else {
            QVERIFY(!isActiveColour());
            QTRY_VERIFY(isActiveColour());
        }
    }

    void setupFinishShowsTheShell()
    {
        auto window = showApp({900, 1200});
        QVERIFY(window);
        QVERIFY(find(window.get(), "setupPage"));
        QVERIFY(!find(window.get(), "shell"));

        // Type a new name and press "Finish setup" without leaving the field first.
        QQuickItem* field = find(window.get(), "displayNameField");
        QCOMPARE(field->property("text").toString(), QStringLiteral("Studio"));
        click(window.get(), field);
        QTRY_VERIFY(field->hasActiveFocus());
        QTest::keyClick(window.get(), Qt::Key_A, Qt::ControlModifier);
        for (const char key : {'D', 'e', 's', 'k'})
            QTest::keyClick(window.get(), key);
        QCOMPARE(field->property("text").toString(), QStringLiteral("Desk"));
        click(window.get(), find(window.get(), "finishButton"));

        QTRY_VERIFY(find(window.get(), "shell"));
        QCOMPARE(m_settings->deviceName(), QStringLiteral("Desk"));
        QCOMPARE(m_syncs, 1);
        QVERIFY(m_settings->setupDone());
        QCOMPARE(m_applied, 1);
        QVERIFY(m_doneWhenApplied);
        QCOMPARE(find(window.get(), "shell")->property("currentIndex").toInt(), 0);
        QTRY_VERIFY(!find(window.get(), "setupPage"));
    }

    void permissionRowsFollowTheCapabilities()
    {
        auto window = showApp({900, 1200});
        QVERIFY(window);
        QQuickItem* capture = find(window.get(), "captureRow");
        QVERIFY(capture);
        const auto buttonVisible = [&](const char* name) {
            QQuickItem* button = find(capture, name);
            return button && button->isVisible();
        };
        QVERIFY(buttonVisible("grantButton"));
        QVERIFY(buttonVisible("restartButton"));
        m_app->permissions()->setGrants(true, false, false);
        QTRY_VERIFY(!buttonVisible("grantButton"));
        QVERIFY(!buttonVisible("restartButton"));
        QVERIFY(find(find(window.get(), "inputRow"), "grantButton")->isVisible());
        QVERIFY(!find(find(window.get(), "inputRow"), "restartButton")->isVisible());
    }

    void screenshots()
    {
        m_app->permissions()->setGrants(false, true, false);
        struct Shot {
            const char* file;
            QSize size;
            int destination; // -1: setup page
        };
        const Shot shots[] = {
            {"setup-wide.png", {1100, 1000}, -1},        {"setup-narrow.png", {400, 1200}, -1},
            {"shell-devices-wide.png", {1100, 720}, 0},  {"shell-settings-wide.png", {1100, 900}, 1},
            {"shell-devices-narrow.png", {420, 800}, 0}, {"shell-settings-narrow.png", {420, 1300}, 1},
        };
        for (const Shot& shot : shots) {
            if (shot.destination >= 0 && !m_settings->setupDone())
                QVERIFY(m_settings->setSetupDone());
            auto window = showApp(shot.size);
            QVERIFY(window);
            if (shot.destination >= 0)
                find(window.get(), "shell")->setProperty("currentIndex", shot.destination);
            const QImage image = grab(window.get(), QString::fromLatin1(shot.file));
            QCOMPARE(image.size(), shot.size * window->devicePixelRatio());
            // The dark theme fills the window.
            QCOMPARE(image.pixelColor(image.width() / 2, 2), background);
        }
    }
};

QTEST_MAIN(UiViewsTest)
#include "test_ui_views.moc"
