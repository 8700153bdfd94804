// The home page as the user gets it: the real program's window on a private Xvfb under a window manager
// (openbox). A card's Send opens the file chooser sheet whole every time, also after the system's open panel
// has come and gone; and everything from a card to a running viewer is reached with the keyboard alone: Tab
// in reading order, Enter, Return or Space on the focused card or button, Esc out of sheets and dialogs.
// The device connected to is a scripted host on 127.0.0.1. Screenshots land in <build>/tests/ui/artifacts/.

#include "core/app_settings.h"
#include "core/video_frame.h"
#include "file_dialogs.h"
#include "openbox_window_manager.h"
#include "qml_view_harness.h"
#include "quick_items.h"
#include "scripted_host.h"
#include "test_jpeg.h"
#include "ui/home/home_view_model.h"
#include "ui/tavro_app_model.h"
#include "ui/viewer/viewer_page_model.h"
#include "xvfb_server.h"

#include <QApplication>
#include <QFileDialog>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

using namespace tavro;
using namespace tavro::test;

namespace {
Peer peer(const QString& id, const QString& name, quint16 port)
{
    Peer p;
    p.id = id;
    p.name = name;
    p.os = DeviceOs::Linux;
    p.address = QStringLiteral("127.0.0.1");
    p.port = port;
    p.latencyMs = 4;
    return p;
}

// The nearest item at or above `item` with an object name: what the user sees focused.
QString namedAncestor(QQuickItem* item)
{
    for (QQuickItem* i = item; i; i = i->parentItem())
        if (!i->objectName().isEmpty())
            return i->objectName();
    return QStringLiteral("<none>");
}
} // namespace

class HomeWindowManagerTest : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<AppSettings> m_settings;
    std::unique_ptr<TavroAppModel> m_app;
    std::unique_ptr<QmlViewHarness> m_view;
    std::unique_ptr<ScriptedHost> m_host;

    QQuickWindow* window() const { return m_view->window(); }
    QString focused() const { return namedAncestor(window()->activeFocusItem()); }
    QObject* sheet() const { return window()->findChild<QObject*>(QStringLiteral("homeFilePicker")); }

    // Two devices on the grid, the window shown and active.
    bool showHome(QSize size = {1100, 760})
    {
        m_app->home()->setPeers({peer(QStringLiteral("a"), QStringLiteral("Studio"), m_host->port()),
                                 peer(QStringLiteral("b"), QStringLiteral("Attic"), m_host->port())});
        if (!m_view->showApp(size, {m_app.get(), nullptr}, QmlViewHarness::Readiness::Active))
            return false;
        return QTest::qWaitFor([&] { return isShown(m_view->find("card_b")); }, 5000);
    }

    // Tab until the focused item is `name`; the names passed on the way, in order, `name` last.
    QStringList tabTo(const QString& name, int limit = 40)
    {
        QStringList passed;
        for (int i = 0; i < limit; ++i) {
            QTest::keyClick(window(), Qt::Key_Tab);
            passed << focused();
            if (passed.last() == name)
                break;
        }
        return passed;
    }

    void settle()
    {
        QTest::qWait(30);
        window()->grabWindow();
        window()->grabWindow();
    }

private Q_SLOTS:
    void init()
    {
        m_view = std::make_unique<QmlViewHarness>(QmlViewHarness::Motion::Full);
        m_dir = std::make_unique<QTemporaryDir>();
        m_settings = AppSettings::load(m_dir->filePath(QStringLiteral("settings.ini")));
        QVERIFY(m_settings);
        QVERIFY(m_settings->setDeviceName(QStringLiteral("Desk")));
        QVERIFY(m_settings->setSetupDone());
        m_app = std::make_unique<TavroAppModel>(*m_settings, UiHooks{});
        m_app->home()->setLocalIps({QStringLiteral("10.0.5.2")});
        m_app->home()->setHosting({true, true, {}, {}});
        m_host = std::make_unique<ScriptedHost>();
    }

    void cleanup()
    {
        if (QFileDialog* panel = shownFileDialog())
            panel->reject();
        m_view->unload();
        m_app.reset();
        m_host.reset();
        m_view->verifyNoWarnings();
        m_view.reset();
    }

    // A card's Send, a choice, the panel cancelled, and again: the sheet rests on the window's bottom edge,
    // centred, every choice inside the window.
    void cardSendOpensTheWholeSheetEveryTime()
    {
        QVERIFY(showHome());
        for (int round = 1; round <= 3; ++round) {
            const QByteArray what = "round " + QByteArray::number(round);
            m_view->click(findItem(m_view->find("card_b"), "sendButton"));
            QTRY_VERIFY2(sheet()->property("opened").toBool(), what.constData());
            settle();
            m_view->grab(QStringLiteral("home_file_sheet_round%1.png").arg(round));
            const double w = sheet()->property("width").toDouble();
            for (const char* name : {"choice_media", "choice_any", "choice_folder"}) {
                QQuickItem* choice = m_view->find(name);
                QVERIFY2(choice && isShown(choice), name);
                const QRectF r = sceneRect(choice);
                QVERIFY2(r.bottom() <= window()->height() && r.left() >= 0 && r.right() <= window()->width(),
                         qPrintable(QStringLiteral("%1: %2 at %3,%4 in a window of %5 by %6")
                                        .arg(QLatin1String(what), QLatin1String(name))
                                        .arg(r.left())
                                        .arg(r.top())
                                        .arg(window()->width())
                                        .arg(window()->height())));
                QVERIFY2(std::abs(r.center().x() - window()->width() / 2.0) < 1, name);
                QVERIFY2(r.width() > w - 40, name);
            }
            m_view->click(m_view->find("choice_any"));
            QFileDialog* panel = nullptr;
            QTRY_VERIFY((panel = shownFileDialog()));
            panel->reject();
            QTRY_VERIFY(!shownFileDialog());
            QTRY_VERIFY(!sheet()->property("visible").toBool());
            settle();
        }
    }

    // Tab reaches the cards in reading order, each before its own actions; Enter and Space open the
    // connect sheet of the focused card and Esc closes it; Enter presses a focused button ("Add by address",
    // a card's Send) and Esc closes what it opened; Tab and Enter in the connect sheet open the viewer.
    void everythingWithTheKeyboard()
    {
        QVERIFY(showHome());
        const QStringList toFirst = tabTo(QStringLiteral("card_a"));
        QCOMPARE(toFirst.last(), QStringLiteral("card_a"));
        QVERIFY2(toFirst.contains(QStringLiteral("addByAddressButton")), qPrintable(toFirst.join(u' ')));
        QVERIFY2(toFirst.contains(QStringLiteral("rescanButton")), qPrintable(toFirst.join(u' ')));
        m_view->grab(QStringLiteral("home_card_focused.png"));
        const QStringList toSecond = tabTo(QStringLiteral("card_b"));
        QCOMPARE(toSecond.last(), QStringLiteral("card_b"));
        QVERIFY2(!toSecond.contains(QStringLiteral("card_a")), qPrintable(toSecond.join(u' ')));

        // Enter, Return and Space on a card: its connect sheet; Esc: closed, the card focused again.
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
            QTest::keyClick(window(), key);
            QTRY_VERIFY2(isShown(m_view->find("connectChooser")), qPrintable(QString::number(key, 16)));
            QCOMPARE(m_view->find("chooserName")->property("text").toString(), QStringLiteral("Attic"));
            QTest::keyClick(window(), Qt::Key_Escape);
            QTRY_VERIFY(!m_view->find("connectChooser"));
            QTRY_COMPARE(focused(), QStringLiteral("card_b"));
        }

        // Enter on a card's Send: the file sheet; Esc closes it.
        QCOMPARE(tabTo(QStringLiteral("sendButton"), 3).last(), QStringLiteral("sendButton"));
        QTest::keyClick(window(), Qt::Key_Return);
        QTRY_VERIFY(sheet()->property("opened").toBool());
        QTest::keyClick(window(), Qt::Key_Escape);
        QTRY_VERIFY(!sheet()->property("visible").toBool());

        // Enter on "Add by address": its dialog; Esc closes it.
        QObject* dialog = window()->findChild<QObject*>(QStringLiteral("addAddressDialog"));
        QVERIFY(dialog);
        QCOMPARE(tabTo(QStringLiteral("addByAddressButton")).last(), QStringLiteral("addByAddressButton"));
        QTest::keyClick(window(), Qt::Key_Return);
        QTRY_VERIFY(dialog->property("opened").toBool());
        QTest::keyClick(window(), Qt::Key_Escape);
        QTRY_VERIFY(!dialog->property("visible").toBool());

        // From the first card to the remote screen.
        tabTo(QStringLiteral("card_a"));
        QCOMPARE(focused(), QStringLiteral("card_a"));
        QTest::keyClick(window(), Qt::Key_Return);
        QTRY_VERIFY(isShown(m_view->find("connectChooser")));
        settle();
        QCOMPARE(tabTo(QStringLiteral("screenOption"), 4).last(), QStringLiteral("screenOption"));
        m_view->grab(QStringLiteral("home_connect_sheet_focused.png"));
        QTest::keyClick(window(), Qt::Key_Return);
        QQuickItem* page = nullptr;
        QTRY_VERIFY((page = m_view->find("viewerPage")));
        auto* model = page->property("model").value<ViewerPageModel*>();
        QVERIFY(model);
        QTRY_COMPARE(model->peerName(), QStringLiteral("Studio"));
        QTRY_COMPARE_WITH_TIMEOUT(model->stateName(), QStringLiteral("streaming"), 10000);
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
    HomeWindowManagerTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_home_window_manager.moc"
