/*
 * Shows the app's QML views in windows and drives them with clicks, keys, resizing and property
 * changes, finding items by object name. init() builds settings, model and harness anew for each
 * test, and hooks handed to the model record what the views set off. Tests of single components
 * load a QML snippet instead, and those about animation rebuild the engine with the motion they
 * need before showing anything. QTRY checks wait for events and animations, while plain checks
 * straight after a change assert what holds before any frame has passed.
 */
#include "core/app_settings.h"
#include "qml_view_harness.h"
#include "quick_items.h"
#include "ui/settings/permissions_model.h"
#include "ui/tavro_app_model.h"

#include <QElapsedTimer>
#include <QQuickItem>
#include <QQuickView>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace tavro;
using namespace tavro::test;

namespace {
const QColor background(0x0A, 0x0C, 0x14);
} // namespace

class UiViewsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<AppSettings> m_settings;
    std::unique_ptr<TavroAppModel> m_app;
    std::unique_ptr<QmlViewHarness> m_view;
    // Written by the hooks set up in init() and read by setupFinishShowsTheShell(): how often each
    // hook ran, and whether setup was already marked done at the moment the host settings were
    // applied.
    int m_applied = 0;
    int m_syncs = 0;
    bool m_doneWhenApplied = false;

private Q_SLOTS:
    // Runs before each test and each data row. The settings file lies in a new temporary folder,
    // so setup is not yet done: a test that wants the shell must call setSetupDone() before
    // showApp(), or it gets the setup page.
    void init()
    {
        m_view = std::make_unique<QmlViewHarness>();
        m_dir = std::make_unique<QTemporaryDir>();
        m_settings = AppSettings::load(m_dir->filePath(QStringLiteral("settings.ini")));
        QVERIFY(m_settings);
        QVERIFY(m_settings->setDeviceName(QStringLiteral("Studio")));
        m_applied = 0;
        m_syncs = 0;
        m_doneWhenApplied = false;
        UiHooks hooks;
        // The co_return makes this lambda a coroutine, as the hook's Task type requires. It awaits
        // nothing, so the count and the setup flag are taken together in one run.
        hooks.applyHostSettings = [this]() -> QCoro::Task<> {
            ++m_applied;
            m_doneWhenApplied = m_settings->setupDone();
            co_return;
        };
        hooks.syncAdvertising = [this] { ++m_syncs; };
        m_app = std::make_unique<TavroAppModel>(*m_settings, hooks);
    }

    // The order matters. The views are unloaded while the model they were given still exists, and
    // the warnings are checked only after both have gone, so that a warning raised during teardown
    // fails the test too. The harness must therefore outlive the model.
    void cleanup()
    {
        m_view->unload();
        m_app.reset();
        m_view->verifyNoWarnings();
        m_view.reset();
    }

    // The shell's currentIndex is the one selection behind both the rail and the bar, 0 for
    // Devices and 1 for Settings. The test changes it through one of them, then resizes the window
    // and expects the other to show the same choice.
    void railAndBarKeepTheSelection()
    {
        QVERIFY(m_settings->setSetupDone());
        QQuickWindow* window = m_view->showApp({1000, 700}, {m_app.get()});
        QVERIFY(window);
        QQuickItem* shell = m_view->find("shell");
        QVERIFY(shell);
        QCOMPARE(shell->property("currentIndex").toInt(), 0);
        QVERIFY(m_view->find("navigationRail")->isVisible());
        QVERIFY(!m_view->find("navigationBar")->isVisible());

        m_view->click(m_view->find("railSettings"));
        QCOMPARE(shell->property("currentIndex").toInt(), 1);
        QVERIFY(m_view->find("settingsPage")->isVisible());
        QVERIFY(!m_view->find("devicesPage")->isVisible());

        // 759 is narrow: bottom bar, same destination.
        window->resize(759, 700);
        QTRY_VERIFY(m_view->find("navigationBar")->isVisible());
        QVERIFY(!m_view->find("navigationRail")->isVisible());
        QCOMPARE(shell->property("currentIndex").toInt(), 1);
        QVERIFY(m_view->find("barSettings")->property("selected").toBool());
        QVERIFY(m_view->find("settingsPage")->isVisible());
        // The page sits above the bar, not under it.
        QQuickItem* pages = m_view->find("pages");
        QCOMPARE(pages->height() + m_view->find("navigationBar")->height(), 700.0);

        m_view->click(m_view->find("barDevices"));
        QCOMPARE(shell->property("currentIndex").toInt(), 0);

        // 760 is wide again: the rail comes back with Devices still selected.
        window->resize(760, 700);
        QTRY_VERIFY(m_view->find("navigationRail")->isVisible());
        QVERIFY(!m_view->find("navigationBar")->isVisible());
        QCOMPARE(shell->property("currentIndex").toInt(), 0);
        QVERIFY(m_view->find("railDevices")->property("selected").toBool());
        QVERIFY(m_view->find("devicesPage")->isVisible());
        QVERIFY(pages->x() >= 84);
    }

    void overlayLayerLiesAboveEverything()
    {
        QVERIFY(m_settings->setSetupDone());
        QQuickWindow* window = m_view->showApp({800, 600}, {m_app.get()});
        QVERIFY(window);
        auto* layer = window->property("overlayLayer").value<QQuickItem*>();
        QVERIFY(layer);
        // It sits in the window's popup overlay, a sibling stacked above the pages' content item.
        auto* pages = window->property("contentItem").value<QQuickItem*>();
        QQuickItem* overlay = layer->parentItem();
        QVERIFY(pages && overlay && overlay != pages);
        QCOMPARE(overlay->parentItem(), pages->parentItem());
        // Qt Quick paints siblings by z first, and those with equal z in child order, later ones
        // on top. The layer is above the pages if its parent wins on either count.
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
        // Motion is chosen together with the engine, so this has to come before the window is
        // shown.
        m_view->remakeEngine(reduced ? QmlViewHarness::Motion::Reduced : QmlViewHarness::Motion::Full);
        QVERIFY(m_settings->setSetupDone());
        QQuickWindow* window = m_view->showApp({1000, 700}, {m_app.get()});
        QVERIFY(window);
        QQuickItem* devices = m_view->find("devicesPage");
        QQuickItem* settings = m_view->find("settingsPage");
        // Waits until the first page is fully shown, so that the clock below times only the change
        // of page.
        QTRY_COMPARE(devices->opacity(), 1.0);

        QElapsedTimer clock;
        clock.start();
        m_view->find("shell")->setProperty("currentIndex", 1);
        if (reduced) {
            // At once: no frame with both pages.
            QCOMPARE(settings->opacity(), 1.0);
            QVERIFY(!devices->isVisible());
            return;
        }
        // No events have been handled since the index changed, so this sees the very start of the
        // fade: the new page not yet opaque, the old one still there.
        QVERIFY(settings->opacity() < 1.0);
        QVERIFY(devices->isVisible());
        QTRY_COMPARE(settings->opacity(), 1.0);
        QTRY_VERIFY(!devices->isVisible());
        // Only a lower bound, which catches a fade that is skipped or cut short. A slow machine
        // can take longer without failing, up to the timeout of the QTRY checks.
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
        m_view->remakeEngine(QmlViewHarness::Motion::Full);
        // The StaggerIn is created on demand by make(), not along with the view, because its
        // animation would otherwise be under way before the test could look at its starting state.
        // The index goes in as an initial property, so it is set before the item completes.
        auto view = m_view->showSnippet(
            "Item { id: host; function make(i) { return entering.createObject(host, { index: i }) }\n"
            " Component { id: entering\n"
            "  StaggerIn { width: 100; height: 40\n"
            "   Rectangle { objectName: \"card\"; anchors.fill: parent } } } }",
            {200, 100});
        QVERIFY(view);
        QVariant made;
        QVERIFY(QMetaObject::invokeMethod(view->rootObject(), "make", Q_RETURN_ARG(QVariant, made),
                                          Q_ARG(QVariant, index)));
        auto* stagger = made.value<QQuickItem*>();
        QVERIFY(stagger);
        QCOMPARE(stagger->property("duration").toInt(), ms);
        // The child starts invisible, 12 pixels low, and rises while fading in.
        QQuickItem* card = findItem(stagger, "card");
        // The fade is read from the card's parent item, not from the card. The stagger sits at the
        // top of the scene, so the card's scene y is exactly the offset still left to rise.
        QCOMPARE(card->parentItem()->opacity(), 0.0);
        QCOMPARE(card->mapToScene(QPointF(0, 0)).y(), 12.0);
        QTRY_COMPARE(card->parentItem()->opacity(), 1.0);
        QCOMPARE(card->mapToScene(QPointF(0, 0)).y(), 0.0);
    }

    // Keeps the engine from init() and does not call remakeEngine(), so it relies on the harness
    // starting with reduced motion. With full motion, index 20 would give 660 ms, not 0.
    void staggerInAtOnceUnderReducedMotion()
    {
        auto view = m_view->showSnippet("StaggerIn { width: 100; height: 40; index: 20\n"
                                        " Rectangle { objectName: \"card\"; anchors.fill: parent } }",
                                        {200, 100});
        QVERIFY(view);
        QCOMPARE(view->rootObject()->property("duration").toInt(), 0);
        QQuickItem* card = findItem(view->rootObject(), "card");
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
        m_view->remakeEngine(reduced ? QmlViewHarness::Motion::Reduced : QmlViewHarness::Motion::Full);
        auto view = m_view->showSnippet("StatusPill { label: \"Hosting · ready\"; pulse: true }", {200, 100});
        QVERIFY(view);
        auto* dot = view->rootObject()->findChild<QQuickItem*>();
        QQuickItem* pulse = nullptr;
        // The dot is recognised by its pulsing property, as it has no object name here to search
        // for.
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

    // A window left open all day must not redraw for a status dot: it pulses a few times each time it comes
    // into sight, then rests.
    void pulseDotRests()
    {
        m_view->remakeEngine(QmlViewHarness::Motion::Full);
        auto view = m_view->showSnippet("PulseDot {}", {200, 100});
        QVERIFY(view);
        QQuickItem* pulse = view->rootObject();
        QVERIFY(pulse && pulse->property("pulsing").isValid());
        QVERIFY(pulse->property("pulsing").toBool());
        // The pulses together may outlast the 5 seconds that a plain QTRY check waits, hence the
        // longer limit.
        QTRY_VERIFY_WITH_TIMEOUT(!pulse->property("pulsing").toBool(), 8000);
        const double rest = pulse->property("haloScale").toDouble();
        QTest::qWait(300);
        QCOMPARE(pulse->property("haloScale").toDouble(), rest);

        view->hide();
        // The dot must have noticed the hiding before the window returns. Otherwise there would be
        // no new coming into sight to start the pulse again.
        QTRY_VERIFY(!pulse->property("windowShown").toBool());
        view->show();
        QTRY_VERIFY(pulse->property("pulsing").toBool());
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
        m_view->remakeEngine(reduced ? QmlViewHarness::Motion::Reduced : QmlViewHarness::Motion::Full);
        auto view = m_view->showSnippet(
            "Row { property alias btn: btn\n"
            " Btn { id: btn; icon: \"refresh\"; label: \"Rescan\"; tooltip: \"Scan again\" }\n"
            " Sep {} }",
            {300, 60});
        QVERIFY(view);
        auto* btn = view->rootObject()->property("btn").value<QQuickItem*>();
        QVERIFY(btn);
        QVERIFY(btn->width() >= 44 && btn->height() >= 44);
        // The signal is declared in QML, so there is no C++ member to point to and the spy needs
        // the string form.
        QSignalSpy tapped(btn, SIGNAL(tapped()));
        clickItem(view.get(), btn);
        QCOMPARE(tapped.size(), 1);

        // Active: primary at 35 %, over 160 ms, or at once under reduced motion.
        QQuickItem* background = findItem(btn, "btnBackground");
        const QColor activeColour = QColor::fromRgbF(0x4F / 255.0, 0x46 / 255.0, 0xE5 / 255.0, 0.35);
        const auto isActiveColour = [&] {
            const QColor c = background->property("color").value<QColor>();
            return std::abs(c.alphaF() - activeColour.alphaF()) < 0.01 && c.red() == activeColour.red() &&
                   c.blue() == activeColour.blue();
        };
        // The pointer leaves the button, so that only the active state colours it.
        QTest::mouseMove(view.get(), QPoint(299, 59));
        QTRY_VERIFY(!btn->property("hovered").toBool());
        // Longer than the 160 ms colour change, so the hover colour has faded out before the
        // active state is switched on.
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
        QQuickWindow* window = m_view->showApp({900, 1200}, {m_app.get()});
        QVERIFY(window);
        QVERIFY(m_view->find("setupPage"));
        QVERIFY(!m_view->find("shell"));

        // Type a new name and press "Finish setup" without leaving the field first.
        QQuickItem* field = m_view->find("displayNameField");
        QCOMPARE(field->property("text").toString(), QStringLiteral("Studio"));
        m_view->click(field);
        QTRY_VERIFY(field->hasActiveFocus());
        // Selects the old name so that typing replaces it. The field still has the focus when the
        // button is clicked, so finishing the setup has to store the typed name itself.
        QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
        for (const char key : {'D', 'e', 's', 'k'})
            QTest::keyClick(window, key);
        QCOMPARE(field->property("text").toString(), QStringLiteral("Desk"));
        m_view->click(m_view->find("finishButton"));

        QTRY_VERIFY(m_view->find("shell"));
        QCOMPARE(m_settings->deviceName(), QStringLiteral("Desk"));
        // One call, for the rename to Desk. The name Studio was set in init() before the model and
        // its hooks existed, so it does not count.
        QCOMPARE(m_syncs, 1);
        QVERIFY(m_settings->setupDone());
        QCOMPARE(m_applied, 1);
        // Setup has to be marked done before the host settings are applied, not after. The hook
        // noted the flag at that moment, which a check made only now could not tell.
        QVERIFY(m_doneWhenApplied);
        QCOMPARE(m_view->find("shell")->property("currentIndex").toInt(), 0);
        QTRY_VERIFY(!m_view->find("setupPage"));
    }

    void permissionRowsFollowTheCapabilities()
    {
        QQuickWindow* window = m_view->showApp({900, 1200}, {m_app.get()});
        QVERIFY(window);
        QQuickItem* capture = m_view->find("captureRow");
        QVERIFY(capture);
        // Counts a missing button as not visible, so the row may either hide a button or remove
        // it.
        const auto buttonVisible = [&](const char* name) {
            QQuickItem* button = findItem(capture, name);
            return button && button->isVisible();
        };
        QVERIFY(buttonVisible("grantButton"));
        QVERIFY(buttonVisible("restartButton"));
        m_app->permissions()->setGrants(true, false, false);
        QTRY_VERIFY(!buttonVisible("grantButton"));
        QVERIFY(!buttonVisible("restartButton"));
        // Only the first grant was given, and only the capture row reacts: the input row goes on
        // offering its own grant button.
        QVERIFY(findItem(m_view->find("inputRow"), "grantButton")->isVisible());
        QVERIFY(!findItem(m_view->find("inputRow"), "restartButton")->isVisible());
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
        // The order of the shots matters. Once setup is marked done it stays so for the rest of
        // the test, so the two shots of the setup page have to come before the first one of the
        // shell.
        for (const Shot& shot : shots) {
            if (shot.destination >= 0 && !m_settings->setupDone())
                QVERIFY(m_settings->setSetupDone());
            QQuickWindow* window = m_view->showApp(shot.size, {m_app.get()});
            QVERIFY(window);
            if (shot.destination >= 0)
                m_view->find("shell")->setProperty("currentIndex", shot.destination);
            const QImage image = m_view->grab(QString::fromLatin1(shot.file));
            // The grabbed image is in device pixels: at a ratio of 2, a window of 1100 × 720 gives
            // 2200 × 1440.
            QCOMPARE(image.size(), shot.size * window->devicePixelRatio());
            // The dark theme fills the window.
            QCOMPARE(image.pixelColor(image.width() / 2, 2), background);
        }
    }
};

QTEST_MAIN(UiViewsTest)
#include "test_ui_views.moc"
