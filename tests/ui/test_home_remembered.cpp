// The home page with devices reached by address, in the application frame on a private Xvfb: the "Add by
// address" dialog (a found device and each failure text), remembered cards (offline with Wake, being woken,
// online), one card for a device both discovered and remembered, whole addresses on cards at the default
// window size, and probing only while the page is seen. The services behind the hooks are scripted: nothing
// leaves this process. Any QML warning fails. Screenshots land in <build>/tests/ui/artifacts/.

#include "core/app_settings.h"
#include "qml_view_harness.h"
#include "quick_items.h"
#include "services/remembered_devices.h"
#include "ui/home/home_view_model.h"
#include "ui/tavro_app_model.h"
#include "xvfb_server.h"

#include <QCoroTimer>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

using namespace tavro;
using namespace tavro::test;
using namespace std::chrono_literals;

namespace {
Peer peer(const QString& id, const QString& name, const QString& address, std::optional<int> latency)
{
    Peer p;
    p.id = id;
    p.name = name;
    p.os = DeviceOs::Linux;
    p.address = address;
    p.port = 47800;
    p.latencyMs = latency;
    return p;
}

RememberedState remembered(const QString& id, const QString& name, const QString& address, int port = 47800)
{
    RememberedState s;
    s.device.id = id;
    s.device.name = name;
    s.device.os = QStringLiteral("windows");
    s.device.address = address;
    s.device.port = port;
    s.device.lastSeen = QDateTime(QDate::currentDate(), QTime(14, 5));
    return s;
}

RememberedState sleeping(RememberedState s)
{
    s.device.macs = {QStringLiteral("52:54:00:12:34:56")};
    s.device.wakeTargets = {QStringLiteral("10.0.5.255")};
    return s;
}

// A property of an item that may be missing (invalid then), so that a missing item fails a comparison
// rather than the test program.
QVariant propertyOf(QQuickItem* item, const char* name)
{
    return item ? item->property(name) : QVariant();
}

QString textOf(QQuickItem* item)
{
    return item ? item->property("text").toString() : QStringLiteral("<missing>");
}

// The text items under `item` that show `text` (in part).
QList<QQuickItem*> textsShowing(QQuickItem* item, const QString& text)
{
    QList<QQuickItem*> out;
    if (item->inherits("QQuickText") && item->property("text").toString().contains(text))
        out << item;
    for (QQuickItem* child : item->childItems())
        out += textsShowing(child, text);
    return out;
}

// The delegates of the device grid that are cards, by their object names.
QStringList cardNames(QQuickItem* item)
{
    QStringList out;
    if (item->objectName().startsWith(QLatin1String("card_")) && isShown(item))
        out << item->objectName();
    for (QQuickItem* child : item->childItems())
        out += cardNames(child);
    return out;
}
} // namespace

class HomeRememberedTest : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<AppSettings> m_settings;
    std::unique_ptr<TavroAppModel> m_app;
    std::unique_ptr<QmlViewHarness> m_view;
    QStringList m_calls;
    // What the scripted check answers for an address as it displays ("host:port").
    QHash<QString, Result<CheckedDevice>> m_answers;

    UiHooks hooks()
    {
        UiHooks h;
        h.checkAddress = [this](DeviceAddress address) -> QCoro::Task<Result<CheckedDevice>> {
            m_calls << QStringLiteral("check:") + address.display();
            const Result<CheckedDevice> answer =
                m_answers.value(address.display(), Error(QStringLiteral("unexpected address")));
            // An answer takes a moment, as the real check's round trips do.
            co_await QCoro::sleepFor(50ms);
            co_return answer;
        };
        h.rememberDevice = [this](CheckedDevice d) {
            m_calls << QStringLiteral("remember:") + d.id;
            return true;
        };
        h.forgetDevice = [this](QString id) { m_calls << QStringLiteral("forget:") + id; };
        h.wakeDevice = [this](QString id) -> Result<> {
            m_calls << QStringLiteral("wake:") + id;
            return {};
        };
        h.probeRemembered = [this](bool on) {
            m_calls << (on ? QStringLiteral("probe:on") : QStringLiteral("probe:off"));
        };
        return h;
    }

    // Active: the dialog is typed into.
    bool show(QSize size = {1100, 760})
    {
        return m_view->showApp(size, {m_app.get(), nullptr}, QmlViewHarness::Readiness::Active);
    }
    HomeViewModel* home() { return m_app->home(); }
    // Key by key into the window's focused item, as typed.
    void type(const QString& text)
    {
        for (const QChar c : text)
            QTest::keyClick(m_view->window(), c.toLatin1());
    }
    QQuickItem* inCard(const QString& id, const char* name)
    {
        QQuickItem* card = m_view->find(qPrintable(QStringLiteral("card_") + id));
        return card ? findItem(card, name) : nullptr;
    }

private Q_SLOTS:
    void init()
    {
        m_view = std::make_unique<QmlViewHarness>();
        m_calls.clear();
        m_answers.clear();
        m_dir = std::make_unique<QTemporaryDir>();
        m_settings = AppSettings::load(m_dir->filePath(QStringLiteral("settings.ini")));
        QVERIFY(m_settings);
        QVERIFY(m_settings->setDeviceName(QStringLiteral("Studio")));
        QVERIFY(m_settings->setSetupDone());
        m_app = std::make_unique<TavroAppModel>(*m_settings, hooks());
        home()->setLocalIps({QStringLiteral("10.0.5.2")});
        home()->setHosting({true, true, {}, {}});
    }

    void cleanup()
    {
        m_view->unload();
        m_app.reset();
        m_view->verifyNoWarnings();
        m_view.reset();
    }

    void addByAddress_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("fromEmptyState");
        QTest::addColumn<QString>("message"); // empty: the device is found
        QTest::newRow("found") << "10.0.5.7" << true << "";
        QTest::newRow("no answer") << "10.0.5.8" << false
                                   << "No answer from 10.0.5.8:47800 — is hosting on there?";
        QTest::newRow("name not found")
            << "nowhere.local" << false << "nowhere.local was not found on the network";
        QTest::newRow("refused") << "10.0.5.9:47900" << false
                                 << "10.0.5.9:47900 refused the connection — is hosting on there?";
        QTest::newRow("not a host") << "10.0.5.10:80" << true
                                    << "10.0.5.10:80 answered, but not as a device that hosts";
        QTest::newRow("not an address") << "10.0.5" << false << "10.0.5 is not an address";
    }

    // Enter checks; the dialog shows the device (or exactly what failed); Enter again adds it and closes.
    void addByAddress()
    {
        QFETCH(QString, typed);
        QFETCH(bool, fromEmptyState);
        QFETCH(QString, message);
        CheckedDevice studio;
        studio.id = QStringLiteral("studio-id");
        studio.name = QStringLiteral("Living room PC");
        studio.os = DeviceOs::Windows;
        studio.address = DeviceAddress::parse(QStringLiteral("10.0.5.7")).value();
        m_answers.insert(QStringLiteral("10.0.5.7:47800"), studio);
        for (const QString& failure :
             {QStringLiteral("10.0.5.8:47800"), QStringLiteral("nowhere.local:47800"),
              QStringLiteral("10.0.5.9:47900"), QStringLiteral("10.0.5.10:80")})
            m_answers.insert(failure, Error(message));

        QVERIFY(show());
        QQuickItem* opener = m_view->find(fromEmptyState ? "emptyAddButton" : "addByAddressButton");
        QVERIFY(isShown(opener));
        m_view->click(opener);
        QQuickItem* field = nullptr;
        QTRY_VERIFY(isShown(field = m_view->find("addressField")));
        QTRY_VERIFY(field->hasActiveFocus());
        QVERIFY(!propertyOf(m_view->find("addAction"), "enabled").toBool());
        type(typed);
        QCOMPARE(textOf(field), typed);
        QCOMPARE(textOf(m_view->find("addAction")), QStringLiteral("Check"));
        QTest::keyClick(m_view->window(), Qt::Key_Return);

        const QString slug = QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_');
        if (!message.isEmpty()) {
            QTRY_COMPARE(textOf(m_view->find("addMessage")), message);
            QVERIFY(isShown(m_view->find("addMessage")));
            QVERIFY(!isShown(m_view->find("addFound")));
            QCOMPARE(textOf(m_view->find("addAction")), QStringLiteral("Check"));
            m_view->grab(QStringLiteral("add_by_address_%1.png").arg(slug));
            // Enter again checks again; nothing is remembered.
            QVERIFY(!m_calls.contains(QStringLiteral("remember:studio-id")));
            return;
        }
        QTRY_VERIFY(isShown(m_view->find("addFound")));
        QCOMPARE(textOf(m_view->find("foundName")), QStringLiteral("Living room PC"));
        QCOMPARE(textOf(m_view->find("foundDetail")), QStringLiteral("Windows · 10.0.5.7:47800"));
        QCOMPARE(textOf(m_view->find("addAction")), QStringLiteral("Add Living room PC"));
        QVERIFY(!isShown(m_view->find("addMessage")));
        m_view->grab(QStringLiteral("add_by_address_%1.png").arg(slug));
        QTest::keyClick(m_view->window(), Qt::Key_Return);
        QTRY_VERIFY(!isShown(m_view->find("addressField")));
        QCOMPARE(m_calls, (QStringList{QStringLiteral("probe:on"), QStringLiteral("check:10.0.5.7:47800"),
                                       QStringLiteral("remember:studio-id")}));
    }

    // Typing again forgets what the check found; Escape closes without adding, and the next opening starts
    // empty.
    void addDialogEditsAndEscape()
    {
        CheckedDevice found;
        found.id = QStringLiteral("desk-id");
        found.name = QStringLiteral("Desk");
        found.address = DeviceAddress::parse(QStringLiteral("desk.local")).value();
        m_answers.insert(QStringLiteral("desk.local:47800"), found);
        QVERIFY(show());
        m_view->click(m_view->find("addByAddressButton"));
        QQuickItem* field = nullptr;
        QTRY_VERIFY(isShown(field = m_view->find("addressField")));
        QTRY_VERIFY(field->hasActiveFocus());
        type(QStringLiteral("desk.local"));
        QTest::keyClick(m_view->window(), Qt::Key_Return);
        QTRY_COMPARE(textOf(m_view->find("addAction")), QStringLiteral("Add Desk"));
        QTest::keyClick(m_view->window(), Qt::Key_Backspace);
        QCOMPARE(textOf(m_view->find("addAction")), QStringLiteral("Check"));
        QVERIFY(!isShown(m_view->find("addFound")));
        QTest::keyClick(m_view->window(), Qt::Key_Escape);
        QTRY_VERIFY(!isShown(m_view->find("addressField")));
        QVERIFY(!m_calls.contains(QStringLiteral("remember:desk-id")));

        m_view->click(m_view->find("addByAddressButton"));
        QTRY_VERIFY(isShown(field = m_view->find("addressField")));
        QCOMPARE(textOf(field), QString());
        QVERIFY(!isShown(m_view->find("addMessage")));
        QVERIFY(!isShown(m_view->find("addFound")));
    }

    // An offline remembered device that can be woken offers Wake, shows "Waking {name}…" while it is woken,
    // then its new state; Forget goes to the services.
    void rememberedCardWakes()
    {
        QVERIFY(show());
        const QString id = QStringLiteral("pc-id");
        home()->setRemembered(
            {sleeping(remembered(id, QStringLiteral("Living room PC"), QStringLiteral("10.0.5.7")))});
        QTRY_VERIFY(isShown(m_view->find("card_pc-id")));
        QVERIFY(!isShown(m_view->find("emptyState")));
        QCOMPARE(propertyOf(inCard(id, "cardState"), "label").toString(), QStringLiteral("Last seen 14:05"));
        QVERIFY(isShown(inCard(id, "wakeButton")));
        QVERIFY(isShown(inCard(id, "forgetButton")));
        QVERIFY(!isShown(inCard(id, "sendButton"))); // nothing goes to a sleeping device
        QCOMPARE(propertyOf(inCard(id, "wakeButton"), "label").toString(),
                 QStringLiteral("Wake Living room PC"));
        m_view->grab(QStringLiteral("home_remembered_offline.png"));

        m_view->click(inCard(id, "wakeButton"));
        QCOMPARE(m_calls.last(), QStringLiteral("wake:pc-id"));
        RememberedState waking =
            sleeping(remembered(id, QStringLiteral("Living room PC"), QStringLiteral("10.0.5.7")));
        waking.waking = true;
        home()->setRemembered({waking});
        QTRY_COMPARE(propertyOf(inCard(id, "cardState"), "label").toString(),
                     QStringLiteral("Waking Living room PC…"));
        QVERIFY(!isShown(inCard(id, "wakeButton")));
        QVERIFY(propertyOf(inCard(id, "cardState"), "pulse").toBool());
        QTRY_VERIFY(!textsShowing(inCard(id, "cardState"), QStringLiteral("Waking Living room PC…"))
                         .constFirst()
                         ->property("truncated")
                         .toBool());
        m_view->grab(QStringLiteral("home_remembered_waking.png"));

        RememberedState awake = waking;
        awake.waking = false;
        awake.online = true;
        home()->setRemembered({awake});
        QTRY_COMPARE(propertyOf(inCard(id, "cardState"), "label").toString(), QStringLiteral("Online"));
        QVERIFY(isShown(inCard(id, "sendButton")));
        QVERIFY(!isShown(inCard(id, "wakeButton")));

        m_view->click(inCard(id, "forgetButton"));
        QCOMPARE(m_calls.last(), QStringLiteral("forget:pc-id"));
    }

    // A device that discovery finds and that is remembered is one card: the discovered one (with its
    // latency), which also offers Forget; remembered devices discovery does not see follow the discovered.
    void oneCardForADeviceBothDiscoveredAndRemembered()
    {
        QVERIFY(show());
        home()->setPeers(
            {peer(QStringLiteral("a"), QStringLiteral("Ana's laptop"), QStringLiteral("10.0.5.21"), 12),
             peer(QStringLiteral("b"), QStringLiteral("Bo's desktop"), QStringLiteral("10.0.5.22"), 40)});
        home()->setRemembered(
            {sleeping(remembered(QStringLiteral("c"), QStringLiteral("Cellar"), QStringLiteral("10.0.5.23"))),
             remembered(QStringLiteral("a"), QStringLiteral("Ana's laptop"), QStringLiteral("10.0.5.21"))});
        QTRY_VERIFY(isShown(m_view->find("card_c")));
        QStringList cards = cardNames(m_view->window()->contentItem());
        QCOMPARE(cards, (QStringList{"card_a", "card_b", "card_c"}));
        QCOMPARE(inCard(QStringLiteral("a"), "cardState")->property("label").toString(),
                 QStringLiteral("12 ms"));
        QVERIFY(isShown(inCard(QStringLiteral("a"), "forgetButton")));
        QVERIFY(!isShown(inCard(QStringLiteral("b"), "forgetButton")));
        QVERIFY(isShown(inCard(QStringLiteral("c"), "wakeButton")));
        QCOMPARE(propertyOf(m_view->find("countPill"), "label").toString(), QStringLiteral("2"));
        m_view->grab(QStringLiteral("home_discovered_and_remembered.png"));

        // Discovery loses it: the remembered card stays, now from memory.
        home()->setPeers(
            {peer(QStringLiteral("b"), QStringLiteral("Bo's desktop"), QStringLiteral("10.0.5.22"), 40)});
        QTRY_COMPARE(cardNames(m_view->window()->contentItem()), (QStringList{"card_b", "card_c", "card_a"}));
        QCOMPARE(inCard(QStringLiteral("a"), "cardState")->property("label").toString(),
                 QStringLiteral("Last seen 14:05"));
    }

    // At the default window size the cards are about 300 wide: every address shows whole (the name gives way
    // first), and it stays inside its card.
    void wholeAddressOnCardsAt1100()
    {
        QVERIFY(show({1100, 760}));
        home()->setPeers(
            {peer(QStringLiteral("a"), QStringLiteral("The shared workstation on the second floor"),
                  QStringLiteral("192.168.100.200"), 12),
             peer(QStringLiteral("b"), QStringLiteral("Bo"), QStringLiteral("192.168.1.23"), 40)});
        home()->setRemembered({sleeping(remembered(QStringLiteral("c"), QStringLiteral("Cellar"),
                                                   QStringLiteral("cellar-server.local"), 47900))});
        QTRY_VERIFY(m_view->find("card_c"));
        m_view->grab(QStringLiteral("home_addresses_1100.png"));
        const QList<std::pair<QString, QString>> shown = {
            {QStringLiteral("card_a"), QStringLiteral("192.168.100.200")},
            {QStringLiteral("card_b"), QStringLiteral("192.168.1.23")},
            {QStringLiteral("card_c"), QStringLiteral("cellar-server.local:47900")}};
        for (const auto& [name, address] : shown) {
            QQuickItem* card = m_view->find(qPrintable(name));
            QVERIFY(card);
            QVERIFY2(card->width() < 320, qPrintable(QString::number(card->width())));
            const QList<QQuickItem*> texts = textsShowing(card, address);
            QVERIFY2(!texts.isEmpty(), qPrintable(name));
            for (QQuickItem* text : texts) {
                QVERIFY2(!text->property("truncated").toBool(),
                         qPrintable(QStringLiteral("%1: \"%2\" is cut").arg(name, textOf(text))));
                const QRectF inCardRect =
                    text->mapRectToItem(card, QRectF(0, 0, text->width(), text->height()));
                QVERIFY2(QRectF(0, 0, card->width(), card->height()).contains(inCardRect), qPrintable(name));
            }
        }
    }

    // The remembered devices are probed only while the page can be seen: not behind the settings page, and
    // not while the window is hidden.
    void probingFollowsThePageAndWindow()
    {
        QVERIFY(show());
        QTRY_COMPARE(m_calls, QStringList{QStringLiteral("probe:on")});
        m_view->click(m_view->find("railSettings"));
        QTRY_COMPARE(m_calls.last(), QStringLiteral("probe:off"));
        m_view->click(m_view->find("railDevices"));
        QTRY_COMPARE(m_calls.last(), QStringLiteral("probe:on"));
        m_view->window()->hide();
        QTRY_COMPARE(m_calls.last(), QStringLiteral("probe:off"));
        m_view->window()->showNormal();
        QTRY_COMPARE(m_calls.last(), QStringLiteral("probe:on"));
        QCOMPARE(m_calls.size(), 5); // one call per change, none repeated
    }
};

// The test runs on a display of its own, as the program does.
int main(int argc, char** argv)
{
    test::XvfbServer x({1280, 800});
    if (!x.useForThisProcess())
        return 1;
    QGuiApplication app(argc, argv);
    HomeRememberedTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_home_remembered.moc"
