/*
 * Checks the home page's logic without a window: the texts, colours and sizes from HomeTexts, the
 * geometry and painting of the radar, the device list, and the view models behind the page and the
 * add dialog. Peers and remembered devices come from small builders and go in through setPeers()
 * and setRemembered(), which PeerListModel merges into one list of rows. Services are replaced by
 * lambdas in UiHooks that record calls and return prepared results, some after a short sleep.
 * Those lambdas refer to locals of the test, so the locals are declared before the view model that
 * calls them.
 */
#include "discovery/peer.h"
#include "services/remembered_devices.h"
#include "ui/home/add_address_model.h"
#include "ui/home/home_texts.h"
#include "ui/home/home_view_model.h"
#include "ui/home/peer_list_model.h"
#include "ui/home/radar_painter.h"
#include "ui/ui_layout.h"

#include <QCoroTimer>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <numbers>

using namespace tavro;
using namespace std::chrono_literals;

namespace {
// Peers made here share one address and differ by id, which is what the list matches rows by. A
// latency left out means that none was measured.
Peer peer(const QString& id, const QString& name, std::optional<int> latency = std::nullopt,
          DeviceOs os = DeviceOs::Linux)
{
    Peer p;
    p.id = id;
    p.name = name;
    p.os = os;
    p.address = QStringLiteral("192.168.1.20");
    // The default port. addressText() leaves it out, so subtitles made from these peers show the
    // address alone.
    p.port = 47800;
    p.latencyMs = latency;
    return p;
}

// Reads the ids through data(), as a view would, so a wrong role or a stale row shows up as a
// wrong order.
QStringList ids(const PeerListModel& model)
{
    QStringList out;
    for (int i = 0; i < model.rowCount(); ++i)
        out << model.data(model.index(i), PeerListModel::PeerIdRole).toString();
    return out;
}

// Differs from peer() on purpose in system, address and port, so a row tells whether it was built
// from discovery or from memory. The time of last contact is not set, which gives "Not seen yet".
RememberedState remembered(const QString& id, const QString& name, bool online = false, bool waking = false,
                           bool wakeable = false)
{
    RememberedState s;
    s.device.id = id;
    s.device.name = name;
    s.device.os = QStringLiteral("macos");
    s.device.address = QStringLiteral("studio.local");
    // Not the default port, so it has to appear in the subtitle: "studio.local:47900".
    s.device.port = 47900;
    s.online = online;
    s.waking = waking;
    // Waking takes both a hardware address and a place to send the packet. With either list empty
    // the row offers no Wake.
    if (wakeable) {
        s.device.macs = {QStringLiteral("52:54:00:12:34:56")};
        s.device.wakeTargets = {QStringLiteral("10.0.5.255")};
    }
    return s;
}

CheckedDevice checked(const QString& id, const QString& name, const QString& typed)
{
    CheckedDevice d;
    d.id = id;
    d.name = name;
    d.os = DeviceOs::Linux;
    // The typed text must be a valid address, since the parse result is unwrapped without a check.
    d.address = DeviceAddress::parse(typed).value();
    return d;
}

QVariant role(const PeerListModel& model, int row, PeerListModel::Role r)
{
    return model.data(model.index(row), r);
}

// Written out here rather than taken from the code under test, so a changed palette makes these
// tests fail until the values are changed here too.
const QColor green(0x10, 0xB9, 0x81);
const QColor amber(0xF5, 0x9E, 0x0B);
const QColor red(0xEF, 0x44, 0x44);
const QColor muted(0x9A, 0xA1, 0xB5);
} // namespace

class HomeModelsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The rows fix an order of precedence: a shared camera wins over a controller, a controller
    // over the listening state, and listening over the switch. In these rows the pill pulses when
    // the host is listening, whatever the text says.
    void hostingPill_data()
    {
        QTest::addColumn<bool>("listening");
        QTest::addColumn<bool>("hostEnabled");
        QTest::addColumn<QString>("controller");
        QTest::addColumn<QString>("camera");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<bool>("pulse");
        QTest::newRow("camera first") << true << true << "Ana"
                                      << "Bo"
                                      << "Camera shared with Bo" << red << true;
        // Sharing the camera does not depend on hosting, so the text stays while the pulse stops.
        QTest::newRow("camera, hosting stopped") << false << false << ""
                                                 << "Bo"
                                                 << "Camera shared with Bo" << red << false;
        QTest::newRow("controlled") << true << true << "Ana"
                                    << ""
                                    << "Controlled by Ana" << amber << true;
        QTest::newRow("listening") << true << true << ""
                                   << ""
                                   << "Hosting · ready" << green << true;
        // What the host is doing counts more than the switch: while it still listens it is ready,
        // even if the switch has just been turned off.
        QTest::newRow("listening, switch just off") << true << false << ""
                                                    << ""
                                                    << "Hosting · ready" << green << true;
        // Switched on but not listening is a problem and shown in red; switched off, in the last
        // row, is a choice and shown muted.
        QTest::newRow("offline") << false << true << ""
                                 << ""
                                 << "Host offline" << red << false;
        QTest::newRow("off") << false << false << ""
                             << ""
                             << "Hosting off" << muted << false;
    }

    void hostingPill()
    {
        QFETCH(bool, listening);
        QFETCH(bool, hostEnabled);
        QFETCH(QString, controller);
        QFETCH(QString, camera);
        QFETCH(QString, text);
        QFETCH(QColor, color);
        QFETCH(bool, pulse);
        // Two bools and two strings stand side by side in this initializer, so swapping a pair
        // would compile and just show the wrong pill.
        const HomeTexts::Pill pill = HomeTexts::hostingPill({listening, hostEnabled, controller, camera});
        QCOMPARE(pill.text, text);
        QCOMPARE(pill.color, color);
        QCOMPARE(pill.pulse, pulse);
    }

    void latency_data()
    {
        QTest::addColumn<int>("ms"); // -1: unknown
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QString>("text");
        QTest::newRow("unknown") << -1 << muted << "— ms";
        QTest::newRow("0") << 0 << green << "0 ms";
        QTest::newRow("29") << 29 << green << "29 ms";
        // The limits belong to the slower band: 29 is green and 30 amber, 89 is amber and 90 red.
        QTest::newRow("30") << 30 << amber << "30 ms";
        QTest::newRow("89") << 89 << amber << "89 ms";
        QTest::newRow("90") << 90 << red << "90 ms";
        QTest::newRow("250") << 250 << red << "250 ms";
    }

    void latency()
    {
        QFETCH(int, ms);
        QFETCH(QColor, color);
        QFETCH(QString, text);
        // A table column holds a plain int, so a negative number stands for the missing
        // measurement. Zero is a real one and reads "0 ms".
        const std::optional<int> latency = ms < 0 ? std::nullopt : std::optional<int>(ms);
        QCOMPARE(HomeTexts::latencyColor(latency), color);
        QCOMPARE(HomeTexts::latencyText(latency), text);
    }

    void scanTexts()
    {
        QCOMPARE(HomeTexts::scanTitle(false), QStringLiteral("Scanning your Wi-Fi…"));
        QCOMPARE(HomeTexts::scanTitle(true), QStringLiteral("Tap a device to take control"));
        // With no address at all the subtitle says so instead of ending in a bare separator.
        QCOMPARE(HomeTexts::scanSubtitle(QStringLiteral("Desk"), {}), QStringLiteral("Desk · no network"));
        // With several addresses the first one is shown and the others are dropped.
        QCOMPARE(HomeTexts::scanSubtitle(QStringLiteral("Desk"),
                                         {QStringLiteral("10.0.0.4"), QStringLiteral("10.1.0.4")}),
                 QStringLiteral("Desk · 10.0.0.4"));
        QCOMPARE(HomeTexts::radarLabel(0), QStringLiteral("Scanning your Wi-Fi for devices"));
        // One device takes the singular; 2 and 11 take the plural.
        QCOMPARE(HomeTexts::radarLabel(1), QStringLiteral("Scanning. 1 device found"));
        QCOMPARE(HomeTexts::radarLabel(2), QStringLiteral("Scanning. 2 devices found"));
        QCOMPARE(HomeTexts::radarLabel(11), QStringLiteral("Scanning. 11 devices found"));
        const Peer p = peer(QStringLiteral("x"), QStringLiteral("Ana's Mac"), 12, DeviceOs::Macos);
        QCOMPARE(HomeTexts::peerSubtitle(p), QStringLiteral("macOS · 192.168.1.20"));
        // The spoken label joins the parts with commas, where the visible subtitle has a middle
        // dot.
        QCOMPARE(HomeTexts::cardAccessibleLabel(p),
                 QStringLiteral("Connect to Ana's Mac, macOS, 192.168.1.20"));
        QCOMPARE(HomeTexts::sendFailedText(QStringLiteral("Ana"), QStringLiteral("timed out")),
                 QStringLiteral("Could not send to Ana: timed out"));
        QCOMPARE(HomeTexts::cameraBannerText(QStringLiteral("Bo")),
                 QStringLiteral("Bo is viewing this device's camera"));
        QCOMPARE(HomeTexts::controlPanelHint(QStringLiteral("Bo")),
                 QStringLiteral("Drop files here to send them to Bo"));
    }

    void breakpoints_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("compact");
        QTest::addColumn<int>("cardHeight");
        QTest::addColumn<bool>("wide");
        // Two limits are at work. Below 600 the cards are compact and 142 high, from 600 on they
        // are 132 high, and from 760 on the layout is wide. Nothing changes between 559 and 560.
        QTest::newRow("559") << 559 << true << 142 << false;
        QTest::newRow("560") << 560 << true << 142 << false;
        QTest::newRow("599") << 599 << true << 142 << false;
        QTest::newRow("600") << 600 << false << 132 << false;
        QTest::newRow("759") << 759 << false << 132 << false;
        QTest::newRow("760") << 760 << false << 132 << true;
    }

    void breakpoints()
    {
        QFETCH(int, width);
        QFETCH(bool, compact);
        QFETCH(int, cardHeight);
        QFETCH(bool, wide);
        QCOMPARE(HomeTexts::compactCards(width), compact);
        QCOMPARE(HomeTexts::cardHeight(width), cardHeight);
        QCOMPARE(UiLayout::isWide(width), wide);
    }

    void gridAndRadarSizes()
    {
        // Cards at most 380 wide with 14 between; the row is filled unless one card of 380 is all that fits.
        for (const int available : {200, 380, 394, 395, 700, 774, 788, 789, 1000, 1168, 1182, 1183}) {
            // The values checked below fit ceil(available / 394), where 394 is a card of 380 plus
            // a gap of 14. So 394 gives 1 column, 395 gives 2 and 1168 gives 3. The list of widths
            // has both sides of the steps at 394, 788 and 1182.
            const int n = HomeTexts::gridColumns(available);
            const double w = HomeTexts::cardWidth(available);
            QVERIFY2(w <= 380, qPrintable(QString::number(available)));
            // The cards and their gaps must fit the row; the tiny margin absorbs floating-point
            // rounding.
            QVERIFY2(n * w + (n - 1) * 14 <= available + 1e-9, qPrintable(QString::number(available)));
            // The row may stay short by one gap. At 788 there are 2 columns, which would be 387
            // wide each; capped at 380 they fill 2 * 380 + 14 = 774 and leave 14.
            if (n > 1)
                QVERIFY2(std::abs(n * w + (n - 1) * 14 - available) <= 14,
                         qPrintable(QString::number(available)));
        }
        QCOMPARE(HomeTexts::gridColumns(200), 1);
        QCOMPARE(HomeTexts::cardWidth(200), 200.0);
        QCOMPARE(HomeTexts::gridColumns(394), 1);
        QCOMPARE(HomeTexts::cardWidth(394), 380.0);
        QCOMPARE(HomeTexts::gridColumns(395), 2);
        // Two columns share what the gap leaves: (700 - 14) / 2 = 343.
        QCOMPARE(HomeTexts::cardWidth(700), 343.0);
        QCOMPARE(HomeTexts::gridColumns(1168), 3);
        // The widest row that three full cards fill exactly: 3 * 380 + 2 * 14 = 1168.
        QCOMPARE(HomeTexts::cardWidth(1168), 380.0);
        // When the first argument is true the second makes no difference; when it is false the
        // second chooses between 132 and 190.
        QCOMPARE(HomeTexts::radarSize(true, false), 220);
        QCOMPARE(HomeTexts::radarSize(true, true), 220);
        QCOMPARE(HomeTexts::radarSize(false, true), 132);
        QCOMPARE(HomeTexts::radarSize(false, false), 190);
    }

    // A device's direction on the radar comes from a hash of its id. Fixed expected values make
    // sure that the same id keeps its direction from one run to the next.
    void radarHashIsStable()
    {
        // The FNV-1a reference values.
        QCOMPARE(RadarPainter::stableHash(QStringLiteral("a")), 0xe40c292cu);
        QCOMPARE(RadarPainter::stableHash(QStringLiteral("foobar")), 0xbf9cf968u);
        // The remainder is taken of the unsigned value, giving 340 degrees for "a". As a signed
        // int this hash would be negative, and so would the angle.
        QCOMPARE(RadarPainter::angleDegrees(QStringLiteral("a")), int(0xe40c292cu % 360u));
        for (int i = 0; i < 500; ++i) {
            const int a = RadarPainter::angleDegrees(QStringLiteral("device-%1").arg(i));
            QVERIFY(a >= 0 && a < 360);
        }
    }

    void radarPositions_data()
    {
        QTest::addColumn<int>("latency"); // -1: none
        QTest::addColumn<double>("fraction");
        // The distance grows in a straight line from 0.3 of the radius at 0 ms to 0.9 at 120 ms,
        // so 60 ms gives 0.3 + 0.6 * 60 / 120 = 0.6. Slower devices stay at 0.9, inside the
        // circle, and an unknown latency sits at 0.5.
        QTest::newRow("0 ms") << 0 << 0.3;
        QTest::newRow("none") << -1 << 0.5;
        QTest::newRow("60 ms") << 60 << 0.6;
        QTest::newRow("120 ms") << 120 << 0.9;
        QTest::newRow("250 ms") << 250 << 0.9;
        QTest::newRow("negative") << -5 << 0.5; // no measurement counts as none
    }

    void radarPositions()
    {
        QFETCH(int, latency);
        QFETCH(double, fraction);
        // Negative numbers become "no measurement" here, so the rows with -1 and -5 reach the
        // painter as the same input.
        const std::optional<int> l = latency < 0 ? std::nullopt : std::optional<int>(latency);
        // qFuzzyCompare is relative and fails around zero. It works here because the smallest
        // expected distance is 30.
        QVERIFY(qFuzzyCompare(RadarPainter::distance(l, 100), fraction * 100));
        const QString id = QStringLiteral("foobar"); // 160 degrees
        const RadarPainter::Blip b = RadarPainter::blip({id, l}, QPointF(110, 110), 100, 0);
        const double theta = 160 * std::numbers::pi / 180;
        QVERIFY(std::abs(b.centre.x() - (110 + fraction * 100 * std::cos(theta))) < 1e-9);
        // The sine is added to y, which grows downwards on screen, so angles run clockwise from
        // the right. For 0 ms the blip lies 30 from the centre at 160 degrees, about (81.8,
        // 120.3).
        QVERIFY(std::abs(b.centre.y() - (110 + fraction * 100 * std::sin(theta))) < 1e-9);
        QCOMPARE(b.color, HomeTexts::latencyColor(l));
    }

    // The first argument is the beam's angle and the second the blip's, both in radians. The light
    // falls in a straight line with the part of a turn since the beam passed, and stops falling at
    // 0.35.
    void blipBrightness()
    {
        const double pi = std::numbers::pi;
        QVERIFY(qFuzzyCompare(RadarPainter::brightness(1.0, 1.0), 1.0));
        // Just passed: bright; half a turn later: half; just before the beam: the floor.
        QVERIFY(RadarPainter::brightness(1.01, 1.0) > 0.99);
        QVERIFY(qFuzzyCompare(RadarPainter::brightness(1.0 + pi, 1.0), 0.5));
        // The beam is 0.01 short of the blip, so it passed almost a full turn ago. The straight
        // line would give about 0.002, and the floor lifts that to 0.35.
        QVERIFY(qFuzzyCompare(RadarPainter::brightness(0.99, 1.0), 0.35));
        // The beam angle may be below the blip's: the difference wraps.
        QVERIFY(qFuzzyCompare(RadarPainter::brightness(0.5, 0.5 + pi), 0.5));
    }

    // The painted radar shows a blip of the latency colour where the geometry puts it.
    void radarPaintsBlips()
    {
        // A new QImage has undefined contents, so it is filled with a known dark colour before
        // painting.
        QImage image(220, 220, QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor(0x0A, 0x0C, 0x14));
        // The two ids lie well apart, at 160 and 340 degrees, and the latencies put them in the
        // green and the red band, so neither blip covers the other.
        const QList<RadarPainter::Target> targets{{QStringLiteral("foobar"), 10}, {QStringLiteral("a"), 100}};
        // The beam just past both blips' directions would not matter; choose t so "foobar" is at full light.
        const double t = 161.0 / 360.0;
        {
            // The inner block ends the painter before pixels are read; QPainter finishes its work
            // on the image when it is destroyed.
            QPainter p(&image);
            RadarPainter::paint(p, QRectF(0, 0, 220, 220), targets, t);
        }
        // The geometry is asked for with the centre and radius of the 220 by 220 square painted
        // above; other values would look at the wrong pixel.
        const RadarPainter::Blip fast = RadarPainter::blip(targets[0], QPointF(110, 110), 110, t);
        const QColor at = image.pixelColor(fast.centre.toPoint());
        // Blending and smoothing shift the colour a little, so the green channel has a margin of
        // 40. The low red channel rules out the amber and the red.
        QVERIFY2(std::abs(at.green() - 0xB9) < 40 && at.red() < 80, qPrintable(at.name()));
        const RadarPainter::Blip slow = RadarPainter::blip(targets[1], QPointF(110, 110), 110, t);
        const QColor at2 = image.pixelColor(slow.centre.toPoint());
        // The beam passed this blip about half a turn ago, so it is dimmer. The check asks that
        // red clearly leads, not for an exact shade.
        QVERIFY2(at2.red() > at2.green() && at2.red() > 90, qPrintable(at2.name()));
        // The centre is the accent disc.
        QCOMPARE(image.pixelColor(110, 110), QColor(0x81, 0x8C, 0xF8));
    }

    // New lists are matched to the old rows by id and reported as single inserts, moves, removals
    // and data changes. A model reset would make a view rebuild its cards on each latency update.
    void peerRowsSurviveUpdates()
    {
        PeerListModel model;
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy moved(&model, &QAbstractItemModel::rowsMoved);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        model.setPeers({peer(QStringLiteral("a"), QStringLiteral("Ana")),
                        peer(QStringLiteral("c"), QStringLiteral("Cy"))});
        QCOMPARE(ids(model), (QStringList{"a", "c"}));
        // Counts signals, one for each inserted row.
        QCOMPARE(inserted.count(), 2);

        // A latency change only changes data.
        inserted.clear();
        model.setPeers({peer(QStringLiteral("a"), QStringLiteral("Ana"), 12),
                        peer(QStringLiteral("c"), QStringLiteral("Cy"))});
        QCOMPARE(inserted.count(), 0);
        QCOMPARE(removed.count(), 0);
        // How many dataChanged signals carry the update is left open; there must be at least one.
        QVERIFY(changed.count() >= 1);
        QCOMPARE(model.data(model.index(0), PeerListModel::LatencyTextRole).toString(),
                 QStringLiteral("12 ms"));
        QCOMPARE(model.data(model.index(0), PeerListModel::LatencyRole).toInt(), 12);
        // A missing latency comes out of the role as -1, so QML gets an int in both cases.
        QCOMPARE(model.data(model.index(1), PeerListModel::LatencyRole).toInt(), -1);

        // A newcomer in the middle, one leaves, and a rename reorders.
        model.setPeers({peer(QStringLiteral("a"), QStringLiteral("Ana")),
                        peer(QStringLiteral("b"), QStringLiteral("Bo")),
                        peer(QStringLiteral("c"), QStringLiteral("Cy"))});
        QCOMPARE(ids(model), (QStringList{"a", "b", "c"}));
        QCOMPARE(inserted.count(), 1);
        // Device c takes a new name and now comes first in the list passed in. The model follows
        // the order it is given: b is removed, c is moved once, and nothing is inserted, so c
        // keeps its row.
        model.setPeers({peer(QStringLiteral("c"), QStringLiteral("Al")),
                        peer(QStringLiteral("a"), QStringLiteral("Ana"))});
        QCOMPARE(ids(model), (QStringList{"c", "a"}));
        QCOMPARE(removed.count(), 1);
        QCOMPARE(moved.count(), 1);
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(model.data(model.index(0), PeerListModel::NameRole).toString(), QStringLiteral("Al"));

        const QVariantMap m = model.peerMap(1);
        QCOMPARE(m.value("id").toString(), QStringLiteral("a"));
        QCOMPARE(m.value("os").toString(), QStringLiteral("linux"));
        QCOMPARE(m.value("port").toInt(), 47800);
        // Two rows are left, so row 2 is past the end and gives an empty map.
        QVERIFY(model.peerMap(2).isEmpty());
        model.setPeers({});
        QCOMPARE(model.count(), 0);
    }

    void viewModelSendsAndReports()
    {
        UiHooks hooks;
        QList<std::pair<QString, QStringList>> sent;
        QStringList toController;
        // Stands in for the service: it records each call and fails for device b alone. It does
        // not suspend, so the captured list is used while the call is still running.
        hooks.sendFilesToPeer = [&sent](Peer p, QStringList files) -> QCoro::Task<Result<>> {
            sent.append({p.id, files});
            if (p.id == QStringLiteral("b"))
                co_return Error(QStringLiteral("connection refused"));
            co_return {};
        };
        hooks.sendFilesToController = [&toController](QStringList files) -> QCoro::Task<> {
            toController += files;
            co_return;
        };
        HomeViewModel home(hooks);
        QSignalSpy failed(&home, &HomeViewModel::sendFailed);
        QSignalSpy changed(&home, &HomeViewModel::changed);
        home.setPeers({peer(QStringLiteral("a"), QStringLiteral("Ana")),
                       peer(QStringLiteral("b"), QStringLiteral("Bo"))});
        QCOMPARE(home.peerCount(), 2);
        QCOMPARE(home.scanTitle(), QStringLiteral("Tap a device to take control"));
        QCOMPARE(home.radarLabel(), QStringLiteral("Scanning. 2 devices found"));
        QCOMPARE(home.radarTargets().size(), 2);

        home.sendToPeer(0, {QStringLiteral("/tmp/x")});
        home.sendToPeer(1, {QStringLiteral("/tmp/y")});
        // An empty list of files and a row that does not exist are dropped before the hook is
        // called. That is why four calls leave two entries in "sent".
        home.sendToPeer(1, {});
        home.sendToPeer(5, {QStringLiteral("/tmp/z")});
        // Results come back through coroutines, so the signal is polled. One failure is expected,
        // from the second call; the first succeeds silently.
        QTRY_COMPARE(failed.count(), 1);
        QCOMPARE(failed.at(0).at(0).toString(), QStringLiteral("Could not send to Bo: connection refused"));
        QCOMPARE(sent.size(), 2);

        // An empty drop does not reach the hook here either.
        home.sendToController({});
        QVERIFY(toController.isEmpty());
        home.sendToController({QStringLiteral("/tmp/x")});
        QTRY_COMPARE(toController, QStringList{QStringLiteral("/tmp/x")});

        // setPeers() may have signalled changes before this point, so the count starts again from
        // zero.
        changed.clear();
        home.setHosting({true, true, QStringLiteral("Ana"), {}});
        QCOMPARE(changed.count(), 1);
        QVERIFY(home.controlPanelVisible());
        QVERIFY(!home.cameraBannerVisible());
        QCOMPARE(home.controlPanelTitle(), QStringLiteral("Ana is controlling this device"));
        QCOMPARE(home.pillText(), QStringLiteral("Controlled by Ana"));
        QCOMPARE(home.disconnectLabel(), QStringLiteral("Disconnect Ana"));
        // The same state again must stay silent, or the page would update its bindings for
        // nothing.
        home.setHosting({true, true, QStringLiteral("Ana"), {}});
        QCOMPARE(changed.count(), 1);
        // Both can be active together: the banner appears for the camera, and the pill changes
        // from the controller to the camera.
        home.setHosting({true, true, QStringLiteral("Ana"), QStringLiteral("Bo")});
        QVERIFY(home.cameraBannerVisible());
        QCOMPARE(home.pillText(), QStringLiteral("Camera shared with Bo"));
    }

    void lastSeenText_data()
    {
        QTest::addColumn<QDateTime>("seen");
        QTest::addColumn<QString>("text");
        // Must be the same day as the "now" in the test below, which is noon on 17 December 2026.
        const QDate today(2026, 12, 17);
        // An invalid QDateTime is how "never" is expressed.
        QTest::newRow("never") << QDateTime() << "Not seen yet";
        QTest::newRow("today") << QDateTime(today, QTime(9, 5)) << "Last seen 09:05";
        QTest::newRow("just after midnight") << QDateTime(today, QTime(0, 0)) << "Last seen 00:00";
        // Calendar days count, not hours passed: 23:59 is just over twelve hours before noon and
        // still reads as yesterday.
        QTest::newRow("yesterday") << QDateTime(today.addDays(-1), QTime(23, 59))
                                   << "Last seen yesterday 23:59";
        QTest::newRow("this year") << QDateTime(QDate(2026, 3, 2), QTime(8, 0)) << "Last seen 2 Mar";
        // The year appears as soon as it differs from the current one, even though less than
        // twelve months have passed.
        QTest::newRow("last year") << QDateTime(QDate(2025, 12, 30), QTime(8, 0)) << "Last seen 30 Dec 2025";
        // A clock set back: seen "later" than now still reads as today's time.
        QTest::newRow("ahead of the clock") << QDateTime(today, QTime(23, 0)) << "Last seen 23:00";
    }

    void lastSeenText()
    {
        QFETCH(QDateTime, seen);
        QFETCH(QString, text);
        // The current time is passed in, so the result does not depend on the day the test runs.
        QCOMPARE(HomeTexts::lastSeenText(seen, QDateTime(QDate(2026, 12, 17), QTime(12, 0))), text);
    }

    void addressText_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("text");
        // The port is shown when it tells the user something; the default port and 0, which means
        // unknown, are left out.
        QTest::newRow("default port") << "10.0.5.7" << 47800 << "10.0.5.7";
        QTest::newRow("unknown port") << "studio.local" << 0 << "studio.local";
        QTest::newRow("other port") << "studio.local" << 47900 << "studio.local:47900";
        // The brackets keep the port apart from the address, as "fe80::1:47900" could be read as a
        // longer address. Without a port they are not needed.
        QTest::newRow("IPv6, other port") << "fe80::1" << 47900 << "[fe80::1]:47900";
        QTest::newRow("IPv6, default port") << "fe80::1" << 47800 << "fe80::1";
    }

    void addressText()
    {
        QFETCH(QString, host);
        QFETCH(int, port);
        QFETCH(QString, text);
        QCOMPARE(HomeTexts::addressText(host, port), text);
    }

    // Remembered devices follow the discovered ones; one that discovery sees is its discovered row (with the
    // latency) and offers Forget; the others show their state and offer what it allows.
    void rememberedRowsFollowTheDiscovered()
    {
        PeerListModel model;
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        model.setPeers({peer(QStringLiteral("a"), QStringLiteral("Ana"), 12),
                        peer(QStringLiteral("b"), QStringLiteral("Bo"))});
        // The list is given as c, a, d. Since a is already a discovered row it adds no row of its
        // own, and c and d follow the discovered ones in the order given.
        model.setRemembered({remembered(QStringLiteral("c"), QStringLiteral("Cy"), false, false, true),
                             remembered(QStringLiteral("a"), QStringLiteral("Ana")),
                             remembered(QStringLiteral("d"), QStringLiteral("Di"), true)});
        QCOMPARE(ids(model), (QStringList{"a", "b", "c", "d"}));
        // peers() leaves the remembered rows out, so its size differs from the row count: 2 of 4.
        QCOMPARE(model.peers().size(), 2);

        // a: discovered and remembered.
        QCOMPARE(role(model, 0, PeerListModel::StateTextRole).toString(), QStringLiteral("12 ms"));
        QVERIFY(role(model, 0, PeerListModel::RememberedRole).toBool());
        QVERIFY(role(model, 0, PeerListModel::OnlineRole).toBool());
        // A device that discovery sees is awake, so Wake is not offered even if it is also
        // remembered.
        QVERIFY(!role(model, 0, PeerListModel::CanWakeRole).toBool());
        QCOMPARE(role(model, 0, PeerListModel::SubtitleRole).toString(),
                 QStringLiteral("Linux · 192.168.1.20"));
        // b: discovered only.
        QVERIFY(!role(model, 1, PeerListModel::RememberedRole).toBool());
        // c: remembered, offline, can be woken; reached at the name and port it was added with.
        QCOMPARE(role(model, 2, PeerListModel::StateTextRole).toString(), QStringLiteral("Not seen yet"));
        QCOMPARE(role(model, 2, PeerListModel::StateColorRole).value<QColor>(), muted);
        QVERIFY(!role(model, 2, PeerListModel::OnlineRole).toBool());
        QVERIFY(role(model, 2, PeerListModel::CanWakeRole).toBool());
        QCOMPARE(role(model, 2, PeerListModel::SubtitleRole).toString(),
                 QStringLiteral("macOS · studio.local:47900"));
        // The spoken label leaves out the port, which the visible subtitle shows, and adds the
        // state, which is otherwise visible in the pill alone.
        QCOMPARE(role(model, 2, PeerListModel::AccessibleLabelRole).toString(),
                 QStringLiteral("Connect to Cy, macOS, studio.local, Not seen yet"));
        QCOMPARE(model.peerMap(2).value("address").toString(), QStringLiteral("studio.local"));
        QCOMPARE(model.peerMap(2).value("port").toInt(), 47900);
        // Memory stores the system as the text "macos"; peerAt() turns it back into the enum that
        // discovered peers use.
        QCOMPARE(model.peerAt(2)->os, DeviceOs::Macos);
        // d: remembered and answering.
        QCOMPARE(role(model, 3, PeerListModel::StateTextRole).toString(), QStringLiteral("Online"));
        QCOMPARE(role(model, 3, PeerListModel::StateColorRole).value<QColor>(), green);
        QVERIFY(role(model, 3, PeerListModel::OnlineRole).toBool());

        // Being woken: the pill says so and pulses; Wake is not offered twice.
        inserted.clear();
        model.setRemembered({remembered(QStringLiteral("c"), QStringLiteral("Cy"), false, true, true),
                             remembered(QStringLiteral("a"), QStringLiteral("Ana")),
                             remembered(QStringLiteral("d"), QStringLiteral("Di"), true)});
        // A change of state updates the row in place, so the card keeps its position and is not
        // built again.
        QCOMPARE(inserted.count(), 0);
        QCOMPARE(role(model, 2, PeerListModel::StateTextRole).toString(), QStringLiteral("Waking Cy…"));
        QCOMPARE(role(model, 2, PeerListModel::StateColorRole).value<QColor>(), amber);
        QVERIFY(role(model, 2, PeerListModel::StatePulseRole).toBool());
        QVERIFY(!role(model, 2, PeerListModel::CanWakeRole).toBool());

        // Discovery loses a: its card stays, from memory, after the other remembered ones' place in order.
        model.setPeers({peer(QStringLiteral("b"), QStringLiteral("Bo"))});
        // What remains discovered comes first, then the remembered list in its own order c, a, d.
        // The row of a moves from position 0 to 2 and is neither removed nor inserted again.
        QCOMPARE(ids(model), (QStringList{"b", "c", "a", "d"}));
        QCOMPARE(removed.count(), 0);
        // The latency text went with the discovered entry; from memory, a has no time of last
        // contact.
        QCOMPARE(role(model, 2, PeerListModel::StateTextRole).toString(), QStringLiteral("Not seen yet"));
        // Forgotten and not discovered: gone.
        model.setRemembered({});
        QCOMPARE(ids(model), (QStringList{"b"}));
    }

    // The dialog's stages: a text that is no address fails at once; a check shows "Checking …", then the
    // device or the failure; Enter on the same text adds it; typing drops an answer still on its way.
    void addDialogStages()
    {
        QHash<QString, Result<CheckedDevice>> answers;
        answers.insert(QStringLiteral("10.0.5.7:47800"),
                       checked(QStringLiteral("s"), QStringLiteral("Studio"), QStringLiteral("10.0.5.7")));
        answers.insert(QStringLiteral("10.0.5.8:47800"),
                       Error(QStringLiteral("No answer from 10.0.5.8:47800 — is hosting on there?")));
        QStringList remembered;
        bool canStore = true;
        UiHooks hooks;
        hooks.checkAddress = [&answers](DeviceAddress a) -> QCoro::Task<Result<CheckedDevice>> {
            // Looked up before the coroutine suspends, so after the sleep it needs its own local
            // copy and nothing captured.
            const Result<CheckedDevice> answer =
                answers.value(a.display(), Error(QStringLiteral("unexpected")));
            // The delay keeps the check open long enough for the test to see the Checking stage
            // and to type over it.
            co_await QCoro::sleepFor(30ms);
            co_return answer;
        };
        // The return value says whether the device could be stored. The flag is captured by
        // reference, so the test can turn storing off later.
        hooks.rememberDevice = [&](CheckedDevice d) {
            remembered << d.id;
            return canStore;
        };
        AddAddressModel model(hooks);
        QSignalSpy added(&model, &AddAddressModel::added);

        // An address that cannot be parsed fails inside submit(), without the hook and without a
        // Checking stage.
        model.submit(QStringLiteral("10.0.5."));
        QCOMPARE(model.stage(), AddAddressModel::Stage::Failed);
        QCOMPARE(model.message(), QStringLiteral("10.0.5. is not an address"));
        // Blanks count as nothing typed and get a hint with examples rather than "is not an
        // address".
        model.submit(QStringLiteral("  "));
        QCOMPARE(model.message(), QStringLiteral("Type an address, such as 192.168.1.20 or studio.local"));

        model.submit(QStringLiteral("10.0.5.8"));
        QCOMPARE(model.stage(), AddAddressModel::Stage::Checking);
        QCOMPARE(model.message(), QStringLiteral("Checking 10.0.5.8:47800…"));
        QTRY_COMPARE(model.stage(), AddAddressModel::Stage::Failed);
        QCOMPARE(model.message(), QStringLiteral("No answer from 10.0.5.8:47800 — is hosting on there?"));
        // After a failure the button offers another check. It changes to "Add …" when a device has
        // been found.
        QCOMPARE(model.actionText(), QStringLiteral("Check"));

        model.submit(QStringLiteral("10.0.5.7"));
        QTRY_COMPARE(model.stage(), AddAddressModel::Stage::Found);
        QCOMPARE(model.foundName(), QStringLiteral("Studio"));
        QCOMPARE(model.foundDetail(), QStringLiteral("Linux · 10.0.5.7:47800"));
        QCOMPARE(model.foundOsIcon(), QStringLiteral("os_linux"));
        QCOMPARE(model.actionText(), QStringLiteral("Add Studio"));
        QVERIFY(model.message().isEmpty());
        // The same text a second time means "add it". The device is stored, added() carries its
        // name, and the dialog is ready for the next address.
        model.submit(QStringLiteral("10.0.5.7"));
        QCOMPARE(remembered, QStringList{QStringLiteral("s")});
        QCOMPARE(added.count(), 1);
        QCOMPARE(added.at(0).at(0).toString(), QStringLiteral("Studio"));
        QCOMPARE(model.stage(), AddAddressModel::Stage::Editing);

        // Typed over while the check runs: its answer no longer counts.
        model.submit(QStringLiteral("10.0.5.7"));
        model.edited();
        QCOMPARE(model.stage(), AddAddressModel::Stage::Editing);
        // Longer than the 30 ms the check takes, so the dropped answer has arrived by now and
        // would show if it still counted.
        QTest::qWait(100);
        QCOMPARE(model.stage(), AddAddressModel::Stage::Editing);
        QCOMPARE(model.foundName(), QString());
        // Found, then the text changed: Enter checks the new text rather than adding the old device.
        model.submit(QStringLiteral("10.0.5.7"));
        QTRY_COMPARE(model.stage(), AddAddressModel::Stage::Found);
        model.submit(QStringLiteral("10.0.5.8"));
        QCOMPARE(model.stage(), AddAddressModel::Stage::Checking);
        QTRY_COMPARE(model.stage(), AddAddressModel::Stage::Failed);
        // Still the one device from before: the second text started a check and did not add the
        // device that had been found.
        QCOMPARE(remembered.size(), 1);

        // Settings that cannot be written: said, nothing added.
        canStore = false;
        model.submit(QStringLiteral("10.0.5.7"));
        QTRY_COMPARE(model.stage(), AddAddressModel::Stage::Found);
        // confirm() adds the found device without comparing any text, unlike submit().
        model.confirm();
        QCOMPARE(model.stage(), AddAddressModel::Stage::Failed);
        QCOMPARE(model.message(),
                 QStringLiteral("Studio could not be remembered: the settings cannot be written"));
        QCOMPARE(added.count(), 1);
    }

    // The page's actions on remembered devices go to the services through the hooks; the page being seen
    // turns probing on and off once per change.
    void viewModelForgetsWakesAndProbes()
    {
        // One shared list for the three hooks, so the order of calls can be checked as well as
        // their content.
        QStringList calls;
        UiHooks hooks;
        hooks.forgetDevice = [&calls](QString id) { calls << QStringLiteral("forget:") + id; };
        hooks.wakeDevice = [&calls](QString id) -> Result<> {
            calls << QStringLiteral("wake:") + id;
            if (id == QStringLiteral("c"))
                return Error(QStringLiteral("Cy was last seen on a network this device is not on"));
            return {};
        };
        hooks.probeRemembered = [&calls](bool on) {
            calls << (on ? QStringLiteral("probe:on") : QStringLiteral("probe:off"));
        };
        HomeViewModel home(hooks);
        QSignalSpy wakeFailed(&home, &HomeViewModel::wakeFailed);
        home.setPeers({peer(QStringLiteral("a"), QStringLiteral("Ana"))});
        home.setRemembered({remembered(QStringLiteral("c"), QStringLiteral("Cy"), false, false, true),
                            remembered(QStringLiteral("d"), QStringLiteral("Di"), false, false, true)});
        QCOMPARE(home.peerCount(), 1);
        // The page shows three cards, but peerCount() and the radar cover just the discovered
        // device, as a remembered one has no place on the radar.
        QCOMPARE(home.cardCount(), 3);
        QCOMPARE(home.radarTargets().size(), 1);

        // Rows are a, c, d, so row 2 is d and row 1 is c. Rows 7 and -1 have no card and must not
        // reach the hooks.
        home.wake(2);
        home.wake(1);
        home.wake(7);
        home.forget(1);
        home.forget(-1);
        QCOMPARE(calls, (QStringList{"wake:d", "wake:c", "forget:c"}));
        // Only c was refused. For d the hook accepted the request, so no failure is reported.
        QCOMPARE(wakeFailed.count(), 1);
        QCOMPARE(wakeFailed.at(0).at(0).toString(),
                 QStringLiteral("Could not wake Cy: Cy was last seen on a network this device is not on"));

        calls.clear();
        // The page may report the same state several times. Probing is switched when the state
        // changes, so five calls give three switches.
        home.setPageSeen(true);
        home.setPageSeen(true);
        home.setPageSeen(false);
        home.setPageSeen(false);
        home.setPageSeen(true);
        QCOMPARE(calls, (QStringList{"probe:on", "probe:off", "probe:on"}));
        QVERIFY(home.pageSeen());
    }

    // After the wake-up packet the page says how it ended: awake, or no answer within the wake window.
    void wakeEndsWithANotice_data()
    {
        QTest::addColumn<bool>("answers");
        QTest::addColumn<QString>("said");
        QTest::newRow("woke") << true << QStringLiteral("Di is awake");
        QTest::newRow("no answer") << false
                                   << QStringLiteral(
                                          "Could not wake Di: it did not answer after the wake-up "
                                          "packet. Wake-on-LAN may be off in its firmware or network "
                                          "settings, or it is not plugged in.");
    }
    void wakeEndsWithANotice()
    {
        QFETCH(bool, answers);
        UiHooks hooks;
        // The packet counts as sent here, so the outcome depends on wokenDevice alone.
        hooks.wakeDevice = [](QString) -> Result<> { return {}; };
        // The result comes after a pause, as from a device that needs time to start. The captured
        // flag lives in the lambda, not in the coroutine, so the hooks must stay alive until it
        // has resumed; they last to the end of the test.
        hooks.wokenDevice = [answers](QString id) -> QCoro::Task<bool> {
            co_await QCoro::sleepFor(30ms);
            co_return answers&& id == QStringLiteral("d");
        };
        HomeViewModel home(hooks);
        QSignalSpy failed(&home, &HomeViewModel::wakeFailed);
        QSignalSpy succeeded(&home, &HomeViewModel::wakeSucceeded);
        home.setRemembered({remembered(QStringLiteral("d"), QStringLiteral("Di"), false, false, true)});
        home.wake(0);
        QVERIFY(failed.isEmpty() && succeeded.isEmpty()); // not before the device answers or the window ends
        // Picks the signal this row expects, so the same checks serve both outcomes.
        QSignalSpy& told = answers ? succeeded : failed;
        QTRY_COMPARE(told.count(), 1);
        // QTEST compares with the "said" column of the current row.
        QTEST(told.at(0).at(0).toString(), "said");
        // One wake gives one notice: the opposite signal must stay silent.
        QCOMPARE((answers ? failed : succeeded).count(), 0);
    }

    // A remembered card that offers no Wake while its device is offline says why; none does while it is
    // online, being woken, or can be woken.
    void cardSaysWhyItCannotWake_data()
    {
        QTest::addColumn<bool>("online");
        QTest::addColumn<bool>("waking");
        QTest::addColumn<QStringList>("macs");
        QTest::addColumn<QStringList>("targets");
        QTest::addColumn<QString>("hint");
        const QStringList mac{QStringLiteral("52:54:00:12:34:56")};
        const QStringList subnet{QStringLiteral("10.0.5.255")};
        // Both lists are empty here, and the hint names the missing hardware address. That reason
        // comes first, since a network to send to is of no use without it.
        QTest::newRow("added by address")
            << false << false << QStringList() << QStringList()
            << QStringLiteral("No Wake yet: Di's hardware address is not known. "
                              "Connect to it once while it is awake, with "
                              "\"Always allow\".");
        QTest::newRow("other network")
            << false << false << mac << QStringList()
            << QStringLiteral("No Wake: Di was last seen on a network this device is "
                              "not on.");
        QTest::newRow("can wake") << false << false << mac << subnet << QString();
        // The lists are as empty as in the first row, but a device that is online has nothing to
        // be woken from, so no hint appears.
        QTest::newRow("online") << true << false << QStringList() << QStringList() << QString();
        QTest::newRow("waking") << false << true << mac << subnet << QString();
    }
    void cardSaysWhyItCannotWake()
    {
        QFETCH(bool, online);
        QFETCH(bool, waking);
        QFETCH(QStringList, macs);
        QFETCH(QStringList, targets);
        // The builder leaves both wake lists empty without its last argument; the row then sets
        // them separately, which the builder cannot do.
        RememberedState s = remembered(QStringLiteral("d"), QStringLiteral("Di"), online, waking);
        s.device.macs = macs;
        s.device.wakeTargets = targets;
        PeerListModel model;
        model.setRemembered({s});
        QCOMPARE(model.rowCount(), 1);
        QTEST(model.data(model.index(0), PeerListModel::WakeHintRole).toString(), "hint");
    }

    // The headings say what is shown: "Scanning…" only while no card is, and the heading over the cards
    // names discovered and remembered devices for what they are.
    void headingsSayWhatIsShown_data()
    {
        QTest::addColumn<int>("discovered");
        QTest::addColumn<int>("rememberedOnly");
        QTest::addColumn<QString>("scan");
        QTest::addColumn<QString>("heading");
        const QString tap = QStringLiteral("Tap a device to take control");
        // The one row with no card at all, and the one that keeps the scanning title. A single
        // remembered device is enough to change it.
        QTest::newRow("nothing") << 0 << 0 << QStringLiteral("Scanning your Wi-Fi…")
                                 << QStringLiteral("Devices on this network");
        QTest::newRow("remembered only") << 0 << 1 << tap << QStringLiteral("Remembered devices");
        QTest::newRow("discovered only") << 2 << 0 << tap << QStringLiteral("Devices on this network");
        QTest::newRow("both") << 1 << 1 << tap << QStringLiteral("On this network and remembered");
    }
    void headingsSayWhatIsShown()
    {
        QFETCH(int, discovered);
        QFETCH(int, rememberedOnly);
        // Nothing is sent or woken in this test, so the hooks can stay empty.
        HomeViewModel home(UiHooks{});
        QList<Peer> peers;
        // The ids p0, p1 and r0 do not overlap, so no remembered device merges with a discovered
        // one and the number of cards is the plain sum.
        for (int i = 0; i < discovered; ++i)
            peers << peer(QStringLiteral("p%1").arg(i), QStringLiteral("P%1").arg(i));
        QList<RememberedState> kept;
        for (int i = 0; i < rememberedOnly; ++i)
            kept << remembered(QStringLiteral("r%1").arg(i), QStringLiteral("R%1").arg(i));
        home.setPeers(peers);
        home.setRemembered(kept);
        QCOMPARE(home.cardCount(), discovered + rememberedOnly);
        QTEST(home.scanTitle(), "scan");
        QTEST(home.devicesHeading(), "heading");
    }
};

// QTEST_MAIN defines main() for this one class, so two such tests cannot be linked into the same
// program.
QTEST_MAIN(HomeModelsTest)
#include "test_home_models.moc"
