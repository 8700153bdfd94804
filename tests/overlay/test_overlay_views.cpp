// The transfers overlay and the file chooser sheet as shown: placement, size animation, rows and their
// buttons, the place above pushed pages and dialogs, and screenshots for a reviewer.

#include "core/app_settings.h"
#include "file_dialogs.h"
#include "memory_link.h"
#include "qml_view_harness.h"
#include "quick_items.h"
#include "services/session_file_sender.h"
#include "test_home.h"
#include "test_host.h"
#include "transfer/transfer_manager.h"
#include "transfer_test_util.h"
#include "ui/shared/transfers_overlay_model.h"
#include "ui/tavro_app_model.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickView>
#include <QSignalSpy>
#include <QTest>

using namespace tavro;
using namespace tavro::test;

namespace {
constexpr qint64 MiB = 1024 * 1024;
// Expected background of the panel. The screenshot tests sample it six pixels inside the panel's
// left edge, so a change of this theme colour has to be made here too.
const QColor raisedSurface(0x18, 0x1C, 0x2A);
const QColor accent(0x81, 0x8C, 0xF8);

// Text of the named item inside a row. A missing item gives "<missing nameText>" or the like
// instead of a null access, so a failed comparison says which item was not there.
QString textOf(QQuickItem* row, const char* name)
{
    QQuickItem* item = findItem(row, name);
    return item ? item->property("text").toString() : QStringLiteral("<missing %1>").arg(QLatin1String(name));
}

// False both for an item that does not exist and for one that is hidden, so "!shown(...)" also
// passes when the row has no such item. isVisible() takes hidden parents into account as well.
bool shown(QQuickItem* row, const char* name)
{
    QQuickItem* item = findItem(row, name);
    return item && item->isVisible();
}
} // namespace

// Fixture with two transfer managers joined in memory: the laptop's end mostly sends, and the
// desk's manager feeds the overlay under test. init() builds a fresh set for each test and
// cleanup() takes it apart, so no records, settings or link filters carry over between tests.
class OverlayViewsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestHome> home;
    // Holds the files to be sent, apart from the save folder under `home` where received ones
    // arrive.
    std::unique_ptr<QTemporaryDir> source;
    std::unique_ptr<TransferManager> laptop;
    std::unique_ptr<TransferManager> desk; // the manager the overlay shows
    std::unique_ptr<MemoryLinkPair> pair;  // a: the laptop's end, b: the desk's end
    std::unique_ptr<AppSettings> settings;
    std::unique_ptr<TavroAppModel> app;
    std::unique_ptr<QmlViewHarness> harness;
    // Paths handed to the reveal callback in rowsAndTheirButtons(), which records them here
    // instead of opening a folder.
    QStringList revealed;

    QString file(const QString& name, qint64 size, quint32 seed = 1)
    {
        return writeFile(source->path(), name, pattern(size, seed));
    }

    // The laptop sends these files to the desk; returns when both sides have finished.
    void receive(const QStringList& names, qint64 size = 200000)
    {
        // Each file gets its own seed, counting from 1, for the pattern it is filled with. The
        // names go out as one send, and the given size applies to each of them.
        QStringList paths;
        quint32 seed = 1;
        for (const QString& name : names)
            paths << file(name, size, seed++);
        const auto result = startSend(*laptop, &pair->a, paths);
        QTRY_VERIFY(result->done);
        // Looks at the sender's outcome only. receiveCorrupted() comes through here too, so a
        // digest that the desk rejects is still expected to leave the sender with a plain success.
        QCOMPARE(result->outcome, Result<>());
    }

    // The desk sends a file back to the laptop.
    void sendBack(const QString& name, qint64 size)
    {
        // Starts from the desk's end of the pair, so the record in the desk's list is an outgoing
        // one. It waits for the end of the send but does not compare the outcome.
        const auto result = startSend(*desk, &pair->b, {file(name, size, 99)});
        QTRY_VERIFY(result->done);
    }

    // What travels between the two ends, steered by the tests: a transfer held on its way after some
    // pieces, "fend" messages with a wrong digest, and acknowledgements that never arrive.
    int holdAfter = -1; // pieces of the held transfer let through; -1: no transfer is held
    // Pieces of the held transfer seen so far, counting also those held back.
    int heldPassed = 0;
    // Id of the held transfer, unknown until its first piece passes the filter.
    std::optional<quint32> heldId;
    bool corruptEnds = false;
    bool dropAcks = false;
    // Clears the steering state and installs the filters on the current pair, so it has to run
    // after init() has made that pair. The filters read the members each time a message passes,
    // which lets a test change a flag while a transfer is running.
    void steerLinks()
    {
        holdAfter = -1;
        heldPassed = 0;
        heldId.reset();
        corruptEnds = dropAcks = false;
        pair->a.binaryFilter = [this](const QByteArray& b) -> std::optional<QByteArray> {
            if (holdAfter < 0)
                return b;
            // The first piece to pass once holdAfter is set decides which transfer is held. No
            // other file from the laptop may be under way at that moment, or the wrong one is
            // picked.
            if (!heldId)
                heldId = chunkId(b);
            // The id is compared first, so pieces of other transfers neither count nor stop. With
            // holdAfter at 27 the counter reads 0 to 26 for the first 27 pieces, which pass; the
            // 28th finds 27 and is held back.
            if (chunkId(b) == *heldId && heldPassed++ >= holdAfter)
                return std::nullopt;
            return b;
        };
        pair->a.jsonFilter = [this](const Json& m) -> std::optional<Json> {
            if (m.value("t", "") != "fend")
                return m;
            // The end message of the held file is held back as well; otherwise the desk would be
            // told that the file is finished while pieces are still missing.
            if (heldId && m.value("id", quint32(0)) == *heldId)
                return std::nullopt;
            Json changed = m;
            // Sixty-four hex digits, the length of a real SHA-256 digest, so the message keeps its
            // form and just the value fails to match.
            if (corruptEnds)
                changed["sha256"] = std::string(64, 'f');
            return changed;
        };
        pair->b.jsonFilter = [this](const Json& m) -> std::optional<Json> {
            // Sits on the desk's end because acknowledgements travel from the receiver back to the
            // sender.
            if (dropAcks && m.value("t", "") == "fack")
                return std::nullopt;
            return m;
        };
    }

    // A file the desk receives that stays on its way: after `chunks` pieces the rest and its end are held.
    void startHeldTransfer(const QString& name, qint64 size, int chunks)
    {
        // Set before the send starts, because the filter consults it from the first piece on. The
        // file must be larger than `chunks` full pieces, or the byte count awaited below is not
        // reached. It works once per test: heldId and heldPassed go back to their start values
        // only in steerLinks().
        holdAfter = chunks;
        startSend(*laptop, &pair->a, {file(name, size, 7)});
        // Waits for the exact byte count, so callers can check sizes and percentages without a
        // race. 27 pieces of 65,536 bytes make 1,769,472.
        QTRY_VERIFY(!desk->transfers().isEmpty() && desk->transfers()[0]->name == name &&
                    desk->transfers()[0]->bytes == chunks * TransferManager::pieceBytes);
    }

    // The desk receives a file that fails its checksum.
    void receiveCorrupted(const QString& name)
    {
        // The flag is read when the end message passes. receive() returns after the send is done,
        // so clearing the flag afterwards leaves this file's bad digest in place and spares later
        // ones.
        corruptEnds = true;
        receive({name}, 150000);
        corruptEnds = false;
    }

    // The desk receives a file and cancels it on the way.
    void receiveCancelled(const QString& name)
    {
        // Acknowledgements stay away while the 12 MiB file is sent, and the desk cancels as soon
        // as the first bytes are counted. The flag is cleared after the sender has finished too,
        // so that later transfers get their acknowledgements again.
        dropAcks = true;
        const auto result = startSend(*laptop, &pair->a, {file(name, 12 * MiB, 5)});
        QTRY_VERIFY(!desk->transfers().isEmpty() && desk->transfers()[0]->name == name &&
                    desk->transfers()[0]->bytes > 0);
        desk->cancel(desk->transfers()[0]);
        QTRY_VERIFY(result->done);
        dropAcks = false;
    }

private Q_SLOTS:
    // Runs before each test. The order follows the dependencies: the managers before the pair that
    // joins them, the pair before its filters, and the settings before the app model that is built
    // on them.
    void init()
    {
        harness = std::make_unique<QmlViewHarness>();
        home = std::make_unique<TestHome>();
        source = std::make_unique<QTemporaryDir>();
        laptop = std::make_unique<TransferManager>();
        desk = std::make_unique<TransferManager>();
        // Far longer than the waits in these tests, so that a transfer held on its way is not
        // ended by the sender's time limits.
        laptop->setTimeLimits(std::chrono::minutes(5), std::chrono::minutes(5));
        // These names turn up in the rows: what the desk receives reads "Saved from Laptop", and
        // what it returns reads "Sent to Laptop".
        pair = std::make_unique<MemoryLinkPair>(*laptop, *desk, QStringLiteral("Laptop"),
                                                QStringLiteral("Desk PC"));
        steerLinks();
        settings = AppSettings::load(home->path() + QStringLiteral("/settings.ini"));
        QVERIFY(settings);
        QVERIFY(settings->setDeviceName(QStringLiteral("Studio")));
        QVERIFY(settings->setSetupDone());
        app = std::make_unique<TavroAppModel>(*settings, UiHooks{});
        // Finished rows stay while these tests look at them; the one test of their leaving sets its own.
        app->transfers()->setFinishedLinger(std::chrono::minutes(10));
        revealed.clear();
    }

    // Takes things down in the reverse order of init(), starting with the views that show the
    // models. The app model goes before the settings it was given, and the pair before the two
    // managers it joins. The check for warnings comes after all of that, so a warning raised
    // during the teardown fails the test as well.
    void cleanup()
    {
        harness->unload();
        app.reset();
        settings.reset();
        pair.reset();
        desk.reset();
        laptop.reset();
        source.reset();
        home.reset();
        harness->verifyNoWarnings();
        harness.reset();
    }

    void noTransfersNoPanel()
    {
        QQuickWindow* window = harness->showApp({1000, 700}, {app.get()});
        QVERIFY(window);
        QQuickItem* panel = harness->find("transfersPanel");
        QVERIFY(panel);
        QVERIFY(!panel->isVisible());
        QCOMPARE(panel->size(), QSizeF(0, 0));
        app->setTransferManager(desk.get());
        // A manager without records must leave the panel hidden; it takes a transfer to bring it
        // up.
        QVERIFY(!panel->isVisible());
        receive({QStringLiteral("a.txt")});
        QTRY_VERIFY(panel->isVisible());
        // Taking the manager away must empty the panel even though the manager still has its
        // finished record.
        app->setTransferManager(nullptr);
        QTRY_VERIFY(!panel->isVisible());
        QCOMPARE(panel->size(), QSizeF(0, 0));
    }

    // The program entry loads the window first and hands it the model once the services run.
    void modelArrivesLater()
    {
        app->setTransferManager(desk.get());
        receive({QStringLiteral("a.txt")});
        QQuickWindow* window = harness->showApp({1000, 700}, {});
        QVERIFY(window);
        QQuickItem* panel = harness->find("transfersPanel");
        QVERIFY(panel && !panel->isVisible());
        // The record was there before the window and the window before the model, so the panel has
        // to pick up existing rows when the property is set, not just new ones.
        window->setProperty("app", QVariant::fromValue(app.get()));
        QTRY_VERIFY(panel->isVisible());
    }

    // Covers both sides of the two width limits that placement() uses, 560 and 760. Of each panel
    // rectangle only the width is read; the zeros are placeholders. 396 is the narrow window's 420
    // less a margin of 12 on either side.
    void placement_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QRectF>("panel"); // x, y of the bottom-right corner as right, bottom; width
        QTest::newRow("wide, rail") << QSize(1100, 720) << QRectF(0, 0, 380, 0);
        QTest::newRow("bottom bar") << QSize(700, 800) << QRectF(0, 0, 380, 0);
        QTest::newRow("narrow") << QSize(420, 800) << QRectF(0, 0, 396, 0);
    }
    void placement()
    {
        QFETCH(QSize, window);
        QFETCH(QRectF, panel);
        app->setTransferManager(desk.get());
        receive({QStringLiteral("a.txt"), QStringLiteral("b.txt")});
        QQuickWindow* shownWindow = harness->showApp(window, {app.get()});
        QVERIFY(shownWindow);
        QQuickItem* item = harness->find("transfersPanel");
        QTRY_VERIFY(item->isVisible());
        const QRectF at = sceneRect(item);
        // At 1100 x 720 the panel's corner is expected at (1080, 700). At 700 x 800 the side
        // margin is still 20 but the bottom one is 88, giving (680, 712). At 420 x 800 it is (408,
        // 712).
        const double right = window.width() >= 560 ? 20 : 12;
        const double bottom = window.width() >= 760 ? 20 : 88;
        QCOMPARE(at.width(), panel.width());
        QCOMPARE(at.right(), window.width() - right);
        QCOMPARE(at.bottom(), window.height() - bottom);
        if (window.width() < 560)
            QCOMPARE(at.left(), 12.0);
        // Two rows, each tall enough for its 44-pixel buttons.
        QVERIFY(at.height() >= 2 * 44);
        QVERIFY(harness->find("transferRow1"));
        QVERIFY(!harness->find("transferRow2"));
        // Below the bar, the bar stays free to use.
        if (QQuickItem* bar = harness->find("navigationBar"); bar && bar->isVisible())
            QVERIFY(at.bottom() <= sceneRect(bar).top());
    }

    void sizeAnimates_data()
    {
        QTest::addColumn<bool>("reduced");
        QTest::newRow("motion") << false;
        QTest::newRow("reduced motion") << true;
    }
    void sizeAnimates()
    {
        QFETCH(bool, reduced);
        // Motion is chosen together with the engine, so the engine is remade before the window is
        // loaded from it.
        harness->remakeEngine(reduced ? QmlViewHarness::Motion::Reduced : QmlViewHarness::Motion::Full);
        app->setTransferManager(desk.get());
        QQuickWindow* window = harness->showApp({1000, 700}, {app.get()});
        QVERIFY(window);
        QQuickItem* panel = harness->find("transfersPanel");

        // The panel as drawn in every frame since the rows last changed in number.
        struct Frame {
            // Time since the row count last changed, not since the test began.
            qint64 ms;
            QSizeF size;
            QPointF corner;
        };
        QList<Frame> frames;
        QElapsedTimer clock;
        QObject watching; // ends both connections with this test: they use its locals
        // Each change of the count starts the measurement anew, so the frames describe just the
        // latest resize. The clock is invalid before the first change, and until then no frames
        // are recorded.
        connect(app->transfers(), &TransfersOverlayModel::countChanged, &watching, [&] {
            clock.start();
            frames.clear();
        });
        // Emitted on the GUI thread once the animations have advanced and before the scene is
        // handed to the renderer, so the items can be read here with the sizes that are about to
        // be drawn.
        connect(window, &QQuickWindow::afterAnimating, &watching, [&] {
            if (clock.isValid())
                frames << Frame{clock.elapsed(), panel->size(), sceneRect(panel).bottomRight()};
        });
        // Time of the first recorded frame with this size, or -1 if there is none yet, which lets
        // the caller poll it.
        const auto settledAt = [&](QSizeF size) {
            for (const Frame& f : frames)
                if (f.size == size)
                    return f.ms;
            return qint64(-1);
        };
        // Expected panel height, summed from the rows' real heights so the test does not fix a row
        // height of its own. The rows must already exist, because the found items are used without
        // a check.
        const auto rowsHeight = [&](int rows) {
            double height = 12; // the padding above and below the rows
            for (int i = 0; i < rows; ++i)
                height += findItem(window->contentItem(), QStringLiteral("transferRow%1").arg(i))->height();
            return height;
        };
        // Grows or shrinks to `size` over about 240 ms, or at once under reduced motion.
        const auto animatesTo = [&](QSizeF size) {
            // Under reduced motion there is no waiting: the panel must have its final size by the
            // time the caller gets here.
            if (reduced) {
                QCOMPARE(panel->size(), size);
                return;
            }
            QTRY_VERIFY(settledAt(size) >= 0);
            // 200 leaves some room below the nominal 240 ms for frames that fall unevenly, yet
            // still fails a panel that jumps to its size. The measured time is printed on failure.
            QVERIFY2(settledAt(size) >= 200, qPrintable(QString::number(settledAt(size))));
            // A single frame would mean that no size in between was drawn. The corner is compared
            // just for frames with a real area, as an empty panel has no meaningful one.
            QVERIFY(frames.size() >= 2);
            // Anchored at the bottom-right corner all the way.
            for (const Frame& f : std::as_const(frames))
                if (!f.size.isEmpty())
                    QCOMPARE(f.corner, QPointF(980, 680));
        };

        receive({QStringLiteral("a.txt")});
        animatesTo(QSizeF(380, rowsHeight(1)));
        // The check macros inside the lambda return from the lambda, not from the test, so a
        // failure has to be noticed here to stop.
        if (QTest::currentTestFailed())
            return;
        // The 1000 x 700 window less the margin of 20 at the right and at the bottom.
        QCOMPARE(sceneRect(panel).bottomRight(), QPointF(980, 680));

        receive({QStringLiteral("b.txt")});
        animatesTo(QSizeF(380, rowsHeight(2)));
        if (QTest::currentTestFailed())
            return;

        // Index 0 twice: once the first row is gone, the remaining one has moved up to 0. The
        // second change of the count restarts the clock, so the time is taken from there.
        app->transfers()->dismiss(0);
        app->transfers()->dismiss(0);
        animatesTo(QSizeF(0, 0));
        if (QTest::currentTestFailed())
            return;
        QVERIFY(!panel->isVisible());
    }

    void rowsAndTheirButtons()
    {
        // A model of its own, so that the reveal callback can be observed. It is declared before
        // the view and therefore outlives it, which matters because the view's root refers to it.
        TransfersOverlayModel rows(desk.get(), nullptr, [this](const QString& path) { revealed << path; });
        auto view =
            harness->showSnippet("Item { id: root\n"
                                 " required property TransfersOverlayModel overlayRows\n"
                                 " TransfersOverlay { anchors.fill: parent; model: root.overlayRows } }",
                                 {900, 700}, {{QStringLiteral("overlayRows"), QVariant::fromValue(&rows)}});
        QVERIFY(view);
        QStringList names;
        for (int i = 1; i <= 5; ++i)
            names << QStringLiteral("file%1.txt").arg(i);
        receive(names, 3000);
        sendBack(QStringLiteral("back.pdf"), 4096);
        // The desk now has six records, five received and one sent, but the panel shows four rows,
        // numbered 0 to 3.
        QTRY_VERIFY(findItem(view.get(), "transferRow3"));
        QVERIFY(!findItem(view.get(), "transferRow4"));

        // Newest on top: the file sent back, then the newest received ones.
        QQuickItem* sent = findItem(view.get(), "transferRow0");
        QCOMPARE(textOf(sent, "nameText"), QStringLiteral("back.pdf"));
        QCOMPARE(textOf(sent, "subtitleText"), QStringLiteral("Sent to Laptop · 4.0 KB"));
        // The sent file was not saved here, so there is no folder to offer.
        QVERIFY(!shown(sent, "showInFolderButton"));
        qDebug() << sent->property("canDismiss") << findItem(sent, "dismissButton")
                 << (findItem(sent, "dismissButton") ? findItem(sent, "dismissButton")->property("visible")
                                                     : QVariant());
        QVERIFY(shown(sent, "dismissButton"));
        QVERIFY(!shown(sent, "cancelButton"));
        QVERIFY(!shown(sent, "progressBar"));
        QCOMPARE(findItem(sent, "statusIcon")->property("name").toString(), QStringLiteral("check_circle"));

        QQuickItem* received = findItem(view.get(), "transferRow1");
        QCOMPARE(textOf(received, "nameText"), QStringLiteral("file5.txt"));
        // 3000 / 1024 is 2.93, shown as 2.9.
        QCOMPARE(textOf(received, "subtitleText"), QStringLiteral("Saved from Laptop · 2.9 KB"));
        QVERIFY(shown(received, "showInFolderButton"));
        QQuickItem* reveal = findItem(received, "showInFolderButton");
        QCOMPARE(reveal->size(), QSizeF(44, 44));
        clickItem(view.get(), reveal);
        QCOMPARE(revealed, QStringList{home->saveDir() + QStringLiteral("/file5.txt")});

        // Dismissing a row brings the fifth record back at the bottom.
        clickItem(view.get(), findItem(received, "dismissButton"));
        // Before: back.pdf, file5, file4, file3, with file2 and file1 out of sight. Without file5
        // the rest move up one place and file2 takes row 3; file1 stays hidden. The rows are
        // looked up again because the old items may now show another record or be gone.
        QTRY_COMPARE(textOf(findItem(view.get(), "transferRow1"), "nameText"), QStringLiteral("file4.txt"));
        QCOMPARE(textOf(findItem(view.get(), "transferRow3"), "nameText"), QStringLiteral("file2.txt"));
        QVERIFY(!findItem(view.get(), "transferRow4"));

        // A transfer on its way: its bar and "Cancel transfer".
        startHeldTransfer(QStringLiteral("movie.mp4"), 4 * MiB, 27); // 1,769,472 of 4,194,304 bytes
        QQuickItem* active = findItem(view.get(), "transferRow0");
        QTRY_COMPARE(textOf(active, "nameText"), QStringLiteral("movie.mp4"));
        // 1,769,472 bytes are 1.69 MiB, shown as 1.7 MB. Only the start is compared, as the text
        // goes on after the last dot.
        QTRY_VERIFY(
            textOf(active, "subtitleText").startsWith(QStringLiteral("From Laptop · 1.7 MB / 4.0 MB · ")));
        QVERIFY(shown(active, "cancelButton"));
        QVERIFY(!shown(active, "dismissButton"));
        QVERIFY(!shown(active, "showInFolderButton"));
        QQuickItem* bar = findItem(active, "progressBar");
        QVERIFY(bar && bar->isVisible());
        QCOMPARE(bar->height(), 4.0);
        QQuickItem* fill = findItem(active, "progressFill");
        // 27 of 64 pieces, or 0.421875. The fill follows the exact fraction, while the spoken
        // percentage below is the whole number 42.
        QCOMPARE(fill->width() / bar->width(), 1769472.0 / 4194304.0);
        QCOMPARE(findItem(active, "statusIcon")->property("name").toString(), QStringLiteral("download"));

        // Announced as a progress bar "{name} transfer" at "{percent}%" (Qt Quick gives a progress bar no
        // value of its own to announce, so the percentage is its description); the buttons by their labels.
        QAccessibleInterface* barAccess = QAccessible::queryAccessibleInterface(bar);
        QVERIFY(barAccess);
        QCOMPARE(barAccess->role(), QAccessible::ProgressBar);
        QCOMPARE(barAccess->text(QAccessible::Name), QStringLiteral("movie.mp4 transfer"));
        QCOMPARE(barAccess->text(QAccessible::Description), QStringLiteral("42%"));
        QAccessibleInterface* cancelAccess =
            QAccessible::queryAccessibleInterface(findItem(active, "cancelButton"));
        QVERIFY(cancelAccess);
        QCOMPARE(cancelAccess->role(), QAccessible::Button);
        QCOMPARE(cancelAccess->text(QAccessible::Name), QStringLiteral("Cancel transfer"));

        clickItem(view.get(), findItem(active, "cancelButton"));
        // A cancelled transfer keeps its row with the outcome in place of the progress; the bar
        // goes and the icon changes.
        QTRY_COMPARE(textOf(findItem(view.get(), "transferRow0"), "subtitleText"),
                     QStringLiteral("From Laptop · Cancelled"));
        QVERIFY(!shown(findItem(view.get(), "transferRow0"), "progressBar"));
        QCOMPARE(findItem(findItem(view.get(), "transferRow0"), "statusIcon")->property("name").toString(),
                 QStringLiteral("cancel"));
    }

    // Outside the panel the page below keeps its pointer: hover and clicks reach it; on the panel they do
    // not.
    void pageBelowKeepsThePointer()
    {
        TransfersOverlayModel rows(desk.get());
        auto view =
            harness->showSnippet("Item { id: root\n"
                                 " required property TransfersOverlayModel overlayRows\n"
                                 " property alias area: area\n"
                                 " MouseArea { id: area; anchors.fill: parent; hoverEnabled: true }\n"
                                 " TransfersOverlay { anchors.fill: parent; model: root.overlayRows } }",
                                 {900, 700}, {{QStringLiteral("overlayRows"), QVariant::fromValue(&rows)}});
        QVERIFY(view);
        auto* area = view->rootObject()->property("area").value<QQuickItem*>();
        // The signal is given by name because the pointer is a plain QQuickItem, a class that
        // declares no clicked signal.
        QSignalSpy clicked(area, SIGNAL(clicked(QQuickMouseEvent*)));

        // With no rows the overlay is nowhere.
        QTest::mouseMove(view.get(), QPoint(850, 650));
        QTRY_VERIFY(area->property("containsMouse").toBool());
        QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, QPoint(850, 650));
        QCOMPARE(clicked.size(), 1);

        receive({QStringLiteral("a.txt")});
        QQuickItem* panel = findItem(view.get(), "transfersPanel");
        QTRY_VERIFY(panel->isVisible());
        const QPoint onPanel = sceneRect(panel).center().toPoint() - QPoint(100, 0);
        QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, onPanel);
        // Still one: the click on the panel did not fall through to the area below.
        QCOMPARE(clicked.size(), 1);
        QTest::mouseMove(view.get(), QPoint(100, 100));
        QTRY_VERIFY(area->property("containsMouse").toBool());
        QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
        // One click before the panel came and one beside it now; the click on the panel is not
        // among them.
        QCOMPARE(clicked.size(), 2);
    }

    // The overlay lies above a page pushed over the shell and above a modal dialog opened on top of it.
    void overlayAbovePushedPageAndDialog()
    {
        app->setTransferManager(desk.get());
        receive({QStringLiteral("a.txt")});
        QQuickWindow* window = harness->showApp({1000, 700}, {app.get()});
        QVERIFY(window);
        QQmlComponent page(&harness->engine());
        // The page is plain red and the dialog plain green, and the dialog covers the whole 1000 x
        // 700 window, so a single pixel tells which layer is on top at that point.
        page.setData("import QtQuick\nimport QtQuick.Controls.Basic\n"
                     "Rectangle { color: \"#ff0000\"\n"
                     " property alias dialog: dialog\n"
                     " Dialog { id: dialog; modal: true; x: 0; y: 0; width: 1000; height: 700\n"
                     "  background: Rectangle { color: \"#00ff00\" } } }",
                     QUrl(QStringLiteral("qrc:/page.qml")));
        QVERIFY2(page.isReady(), qPrintable(page.errorString()));
        QQuickItem* navigator = harness->find("navigator");
        QJSValue stack = harness->engine().newQObject(navigator);
        // Wrapping an object for the script engine can hand its ownership to the garbage
        // collector. The navigator belongs to the window, so it is marked as owned by C++.
        QQmlEngine::setObjectOwnership(navigator, QQmlEngine::CppOwnership);
        // Calls push the way a script would, with the navigator as "this"; the value that comes
        // back is the item made from the component.
        const QJSValue pushed = stack.property(QStringLiteral("push"))
                                    .callWithInstance(stack, {harness->engine().newQObject(&page)});
        // The component lives on this function's stack, so the garbage collector must not delete
        // it.
        QQmlEngine::setObjectOwnership(&page, QQmlEngine::CppOwnership);
        auto* pageItem = qobject_cast<QQuickItem*>(pushed.toQObject());
        QVERIFY(pageItem);
        QQuickItem* panel = harness->find("transfersPanel");
        const QRectF at = sceneRect(panel);
        // Two points at the same height: one just inside the panel's left edge, where its bare
        // surface shows, and one 60 pixels to the left of the panel, where the layer below shows.
        // With the panel's left edge at 600 they lie at x 606 and 540.
        const QPoint inPanel = QPoint(int(at.left()) + 6, int(at.center().y()));
        const QPoint outside = QPoint(int(at.left()) - 60, int(at.center().y()));

        // Polled, because the pushed page may still be moving into place.
        QTRY_COMPARE(harness->grab().pixelColor(outside), QColor(0xff, 0, 0));
        QCOMPARE(harness->grab().pixelColor(inPanel), raisedSurface);

        QObject* dialog = pageItem->property("dialog").value<QObject*>();
        QVERIFY(QMetaObject::invokeMethod(dialog, "open"));
        QTRY_COMPARE(harness->grab().pixelColor(outside), QColor(0, 0xff, 0));
        const QImage withDialog = harness->grab(QStringLiteral("overlay-over-dialog.png"));
        QCOMPARE(withDialog.pixelColor(inPanel), raisedSurface);
        // The overlay's buttons still take clicks.
        harness->click(findItem(harness->find("transferRow0"), "dismissButton"));
        // Dismissing a row removes the record from the manager itself, not just from the view.
        QTRY_VERIFY(desk->transfers().isEmpty());
        // The click on the overlay must not count as a press outside the modal dialog, which would
        // close it.
        QVERIFY(dialog->property("visible").toBool());
    }

    void fileChooserSheet()
    {
        // Collects one entry for each picked signal. The list is wrapped in another array because
        // concat() flattens one level; without that, an empty choice would add nothing and could
        // not be counted.
        auto view = harness->showSnippet(
            "Item { property alias sheet: sheet\n"
            " property var results: []\n"
            " FilePickerSheet { id: sheet; onPicked: files => results = results.concat([files]) } }",
            {700, 600});
        QVERIFY(view);
        QObject* root = view->rootObject();
        QObject* sheet = root->property("sheet").value<QObject*>();
        // Reads the property afresh on each call, since the handler replaces the array instead of
        // changing it.
        const auto results = [&] { return root->property("results").toList(); };

        QVERIFY(QMetaObject::invokeMethod(sheet, "pickFiles"));
        QTRY_VERIFY(sheet->property("opened").toBool());
        QQuickItem* media = findItem(view.get(), "choice_media");
        QQuickItem* any = findItem(view.get(), "choice_any");
        QQuickItem* folder = findItem(view.get(), "choice_folder");
        QVERIFY(media && any && folder);
        QCOMPARE(media->property("title").toString(), QStringLiteral("Photos & videos"));
        QCOMPARE(any->property("explanation").toString(),
                 QStringLiteral("Documents, archives, apps, anything"));
        QCOMPARE(folder->property("iconName").toString(), QStringLiteral("folder"));
        // From the bottom of the window, above one another in the order given.
        QCOMPARE(sceneRect(sheet->property("contentItem").value<QQuickItem*>()).bottom() + 16, 600.0);
        QVERIFY(sceneRect(media).bottom() <= sceneRect(any).top());
        QVERIFY(sceneRect(any).bottom() <= sceneRect(folder).top());
        QVERIFY(media->height() >= 44);

        // Closed without a choice: no files, once.
        QTest::keyClick(view.get(), Qt::Key_Escape);
        QTRY_VERIFY(!sheet->property("visible").toBool());
        // Exactly one report for one closing; a second would reach the caller as another answer.
        QCOMPARE(results().size(), 1);
        QCOMPARE(results()[0].toStringList(), QStringList());

        // A press outside the sheet closes it the same way.
        QVERIFY(QMetaObject::invokeMethod(sheet, "pickFiles"));
        QTRY_VERIFY(sheet->property("opened").toBool());
        QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, QPoint(350, 20));
        QTRY_VERIFY(!sheet->property("visible").toBool());
        QCOMPARE(results().size(), 2);
        QCOMPARE(results()[1].toStringList(), QStringList());

        // "Any files" leads to the open panel; its files come back, and nothing else.
        const QString a = file(QStringLiteral("a.txt"), 10);
        const QString b = file(QStringLiteral("b.txt"), 20);
        QVERIFY(QMetaObject::invokeMethod(sheet, "pickFiles"));
        QTRY_VERIFY(sheet->property("opened").toBool());
        clickItem(view.get(), findItem(view.get(), "choice_any"));
        QFileDialog* panel = nullptr;
        // The assignment is part of the polled condition, so `panel` is set as soon as the file
        // dialog is up.
        QTRY_VERIFY((panel = shownFileDialog()));
        QTRY_VERIFY(!sheet->property("visible").toBool());
        // The sheet has closed, but because a choice was made it must not report an empty list the
        // way Escape did. The next entry comes from the file dialog.
        QCOMPARE(results().size(), 2);
        QCOMPARE(panel->fileMode(), QFileDialog::ExistingFiles);
        panel->setDirectory(source->path());
        // QFileDialog reads several names from one line when each is in quotes.
        typeFileName(panel, QStringLiteral("\"a.txt\" \"b.txt\""));
        // accept() is protected in QFileDialog but public in QDialog. It is virtual, so the call
        // through the base still runs the file dialog's own version.
        static_cast<QDialog*>(panel)->accept();
        QTRY_COMPARE(results().size(), 3);
        QStringList chosen = results()[2].toStringList();
        // Sorted because the order in which the dialog returns its files is not what is tested
        // here.
        chosen.sort();
        QCOMPARE(chosen, (QStringList{a, b}));
    }

    // A view hands the URLs of a drop over as they come.
    void droppedFilesFromAView()
    {
        const QString a = file(QStringLiteral("a.txt"), 1);
        const QString folder = source->path() + QStringLiteral("/folder");
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/inner")));
        const QString b = writeFile(folder, QStringLiteral("b.txt"), "b");
        // Turns the plain paths into file URLs first, the form in which a real drop delivers them.
        auto view = harness->showSnippet("Item { FilePickers { id: pickers }\n"
                                         " function drop(paths) { return pickers.dropped(paths.map(p => "
                                         "Qt.resolvedUrl(\"file://\" + p))) } }",
                                         {100, 100});
        QVERIFY(view);
        // One file, one path that does not exist, and a folder that holds b.txt and an empty
        // subfolder.
        const QVariant paths = QStringList{a, source->path() + QStringLiteral("/none"), folder};
        QVariant files;
        // A QML function without declared types takes and returns QVariant, so both sides of the
        // call have to be of that type to match.
        QVERIFY(QMetaObject::invokeMethod(view->rootObject(), "drop", Q_RETURN_ARG(QVariant, files),
                                          Q_ARG(QVariant, paths)));
        // The folder is replaced by the file inside it; the missing path and the empty subfolder
        // add nothing.
        QCOMPARE(files.toStringList(), (QStringList{a, b}));
    }

    // The home page's snack bar and a finished row: the snack bar rises above the panel; the row leaves by
    // itself, but not while the pointer rests on the panel.
    void noticesStayAboveAndRowsLeave()
    {
        // Short enough to see a row leave by itself, in place of the ten minutes from init().
        app->transfers()->setFinishedLinger(std::chrono::milliseconds(600));
        app->setTransferManager(desk.get());
        QQuickWindow* window = harness->showApp({1100, 720}, {app.get()}, QmlViewHarness::Readiness::Active);
        QVERIFY(window);
        harness->find("shell")->setProperty("currentIndex", 0);
        QQuickItem* panel = harness->find("transfersPanel");
        // Parks the pointer at the left, away from the panel, because a pointer resting on it
        // would hold the rows.
        QTest::mouseMove(window, QPoint(20, 300));
        receive({QStringLiteral("Holiday photos.zip")}, 2500000);
        QTRY_VERIFY(panel->isVisible());
        // 2,500,000 bytes are 2.38 MiB, shown as 2.4 MB.
        QTRY_COMPARE(textOf(harness->find("transferRow0"), "subtitleText"),
                     QStringLiteral("Saved from Laptop · 2.4 MB"));
        QQuickItem* homePage = harness->find("homePage");
        QVERIFY(homePage);
        QVERIFY(QMetaObject::invokeMethod(
            homePage, "showMessage",
            Q_ARG(QVariant, QStringLiteral("Hosting is on: other devices on this network can find and ask to "
                                           "control this computer"))));
        QQuickItem* snack = harness->find("snackBar");
        QTRY_VERIFY(isShown(snack) && snack->opacity() == 1);
        // Let the panel reach its size, then look: nothing of the snack bar under it.
        QTRY_VERIFY(!sceneRect(panel).isEmpty());
        // Longer than the roughly 240 ms of the size animation, so the rectangle read next is the
        // final one.
        QTest::qWait(300);
        const QRectF panelAt = sceneRect(panel);
        QVERIFY2(!sceneRect(snack).intersects(panelAt),
                 qPrintable(QStringLiteral("snack bar bottom %1, panel top %2")
                                .arg(sceneRect(snack).bottom())
                                .arg(panelAt.top())));
        harness->grab(QStringLiteral("overlay-notice-above-panel.png"));

        // The pointer came to the panel: the finished row stays past its time.
        QTest::mouseMove(window, panelAt.center().toPoint());
        QTRY_VERIFY(app->transfers()->held());
        // Twice the linger of 600 ms, so a row that was not held would be gone by now.
        QTest::qWait(1200);
        QCOMPARE(app->transfers()->count(), 1);
        // The pointer goes: the row leaves by itself.
        QTest::mouseMove(window, QPoint(20, 300));
        QTRY_VERIFY(!app->transfers()->held());
        QTRY_COMPARE_WITH_TIMEOUT(app->transfers()->count(), 0, 4000);
        // The row's leaving also removes the finished record from the manager.
        QVERIFY(desk->transfers().isEmpty());
    }

    // Files for a device that first asks its user: the sender's row says it waits for that answer, and
    // gives way to the file's own row once the device lets this one in.
    void waitingForTheReceiverToAccept()
    {
        TestHost host(std::nullopt); // the receiver's user has not answered yet
        QSignalSpy asked(&host.approver, &ScriptedApprover::wasAsked);
        app->setTransferManager(desk.get());
        QQuickWindow* window = harness->showApp({1100, 720}, {app.get()}, QmlViewHarness::Readiness::Active);
        QVERIFY(window);
        harness->find("shell")->setProperty("currentIndex", 0);
        std::optional<Result<>> sent;
        // The desk is the sender here, over a real session to a host on this machine and not
        // through the memory link. QCoro::connect calls the lambda with the result when the
        // coroutine ends; until then `sent` stays empty, which is what the wait further down
        // relies on.
        QCoro::connect(
            sendFilesOverSession({QStringLiteral("127.0.0.1"), host.port(), QStringLiteral("Living room PC")},
                                 {file(QStringLiteral("Slides.pdf"), 300000)}, *settings, *desk),
            this, [&](Result<> r) { sent = r; });
        QTRY_COMPARE_WITH_TIMEOUT(asked.size(), 1, 10000);
        QTRY_VERIFY(harness->find("transferRow0"));
        QTRY_COMPARE(textOf(harness->find("transferRow0"), "subtitleText"),
                     QStringLiteral("Waiting for Living room PC to accept…"));
        QCOMPARE(textOf(harness->find("transferRow0"), "nameText"), QStringLiteral("Slides.pdf"));
        // While the other side has not answered, the row offers no cancelling.
        QVERIFY(!app->transfers()
                     ->data(app->transfers()->index(0), TransfersOverlayModel::CanCancelRole)
                     .toBool());
        harness->grab(QStringLiteral("overlay-waiting-for-accept.png"));

        // The first argument of the recorded signal identifies the request to be answered.
        QVERIFY(host.approver.answer(asked.at(0).at(0).toULongLong(), AccessDecision::AllowOnce));
        QTRY_VERIFY_WITH_TIMEOUT(sent, 10000);
        QVERIFY(sent->ok());
        // One record, not two: the waiting row has given way to the file's row and left nothing
        // behind.
        QCOMPARE(desk->transfers().size(), 1);
        QVERIFY(!desk->transfers()[0]->awaitingAcceptance);
        // 300,000 / 1024 is 292.97, shown as 293.0.
        QTRY_COMPARE(textOf(harness->find("transferRow0"), "subtitleText"),
                     QStringLiteral("Sent to Living room PC · 293.0 KB"));
    }

    void screenshots()
    {
        app->setTransferManager(desk.get());
        // A file sent back, one received, and one on its way (newest on top).
        receive({QStringLiteral("Holiday photos.zip")}, 2500000);
        sendBack(QStringLiteral("Quarterly report.pdf"), 865000);
        // 300 pieces of 65,536 bytes are 19,660,800 of 50,331,648, which leaves the bar at about
        // 39 percent. The transfer stays held for the rest of the test, so the pictures do not
        // depend on timing.
        startHeldTransfer(QStringLiteral("Screen recording 2024-05-14.mp4"), 48 * MiB, 300);

        // One picture: its file name, the window size, and the index of the shell's page to show.
        struct Shot {
            const char* file;
            QSize size;
            int destination;
        };
        for (const Shot& shot :
             {Shot{"overlay-wide.png", {1100, 720}, 0}, Shot{"overlay-narrow.png", {420, 820}, 0},
              Shot{"overlay-settings-mid.png", {700, 760}, 1}}) {
            QQuickWindow* window = harness->showApp(shot.size, {app.get()});
            QVERIFY(window);
            harness->find("shell")->setProperty("currentIndex", shot.destination);
            QQuickItem* panel = harness->find("transfersPanel");
            QTRY_VERIFY(panel->isVisible());
            QVERIFY(harness->find("transferRow2"));
            const QImage image = harness->grab(QString::fromLatin1(shot.file));
            const QRectF at = sceneRect(panel);
            QCOMPARE(image.pixelColor(QPoint(int(at.left()) + 6, int(at.center().y()))), raisedSurface);
            // The bar of the transfer on its way shows in the accent colour.
            QQuickItem* fill = findItem(harness->find("transferRow0"), "progressFill");
            // Wide enough that the middle of the fill, sampled next, lies on solid colour and not
            // on an edge.
            QVERIFY(fill->width() > 4);
            QCOMPARE(image.pixelColor(sceneRect(fill).center().toPoint()), accent);
        }

        // Every outcome at once, and the file chooser over it all.
        receiveCorrupted(QStringLiteral("broken-archive.tar.gz"));
        receiveCancelled(QStringLiteral("Big backup.img"));
        QQuickWindow* window = harness->showApp({1100, 720}, {app.get()});
        QVERIFY(window);
        // Five records by now: the three from above, the corrupted one and the cancelled one. The
        // last two are the newest, so they take rows 0 and 1, and the oldest record falls outside
        // the four rows.
        QTRY_VERIFY(harness->find("transferRow3"));
        QCOMPARE(textOf(harness->find("transferRow0"), "subtitleText"),
                 QStringLiteral("From Laptop · Cancelled"));
        QCOMPARE(textOf(harness->find("transferRow1"), "subtitleText"),
                 QStringLiteral("From Laptop · Bad state: checksum mismatch"));
        harness->grab(QStringLiteral("overlay-outcomes.png"));

        QQmlComponent sheetComponent(&harness->engine());
        sheetComponent.setData("import Tavro\nFilePickerSheet {}", QUrl(QStringLiteral("qrc:/sheet.qml")));
        // A sheet made from C++ has no place in a window by itself, so the window's content item
        // is given as its parent at creation. The pointer owns the sheet and, being declared after
        // the component, releases it first.
        std::unique_ptr<QObject> sheet(sheetComponent.createWithInitialProperties(
            {{QStringLiteral("parent"), QVariant::fromValue(window->contentItem())}}));
        QVERIFY2(sheet, qPrintable(sheetComponent.errorString()));
        QVERIFY(QMetaObject::invokeMethod(sheet.get(), "pickFiles"));
        QTRY_VERIFY(sheet->property("opened").toBool());
        harness->grab(QStringLiteral("file-chooser-wide.png"));
        // The sheet stays open during the resize and must follow the window down to its full width
        // of 420.
        window->resize(420, 820);
        QTRY_COMPARE(sheet->property("width").toDouble(), 420.0);
        harness->grab(QStringLiteral("file-chooser-narrow.png"));
    }
};

// The file chooser test opens a QFileDialog, a widget, so the main function made here has to set
// up a QApplication; the macro does so when the test is built with Qt Widgets.
QTEST_MAIN(OverlayViewsTest)
#include "test_overlay_views.moc"
