// The transfers overlay's rows over real transfer managers joined in memory, byte formatting and placement.

#include "memory_link.h"
#include "test_home.h"
#include "transfer/transfer_manager.h"
#include "transfer_test_util.h"
#include "ui/shared/format_bytes.h"
#include "ui/shared/transfers_overlay_model.h"

#include <QAbstractItemModelTester>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace tavro;
using namespace tavro::test;
using namespace std::chrono_literals;

namespace {
// Being a qint64 it keeps size products in 64 bits and matches the qint64 test columns without a
// cast.
constexpr qint64 MiB = 1024 * 1024;

// Reads through data() and a role, as a view does, so the tests cover the model's roles and not
// just its static helpers.
QString text(const TransfersOverlayModel& model, int row, int role)
{
    return model.data(model.index(row), role).toString();
}
// A role without a value also reads as false, so a false flag means more where another row or
// state shows it true.
bool flag(const TransfersOverlayModel& model, int row, int role)
{
    return model.data(model.index(row), role).toBool();
}
QStringList names(const TransfersOverlayModel& model)
{
    QStringList out;
    for (int i = 0; i < model.rowCount(); ++i)
        out << text(model, i, TransfersOverlayModel::NameRole);
    return out;
}
} // namespace

// Runs two real transfer managers in one process, joined by a pair of in-memory links. Tests put
// filters on a link's end to hold, drop or alter messages, and watch the outcome through models
// attached to either manager. init builds the whole setup for each test and cleanup takes it down
// in reverse.
class OverlayModelTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestHome> home;
    // Holds the files to be sent, apart from the folder in which received ones are saved.
    std::unique_ptr<QTemporaryDir> source;
    std::unique_ptr<TransferManager> laptop; // sends
    std::unique_ptr<TransferManager> desk;   // receives
    std::unique_ptr<MemoryLinkPair> pair;    // a: the laptop's end, b: the desk's end
    QStringList revealed;

    // The seed varies the contents, so files sent together need not hold the same bytes.
    QString file(const QString& name, qint64 size, quint32 seed = 1)
    {
        return writeFile(source->path(), name, pattern(size, seed));
    }
    // Sends and waits until both sides have finished.
    void sendAll(const QStringList& paths)
    {
        // The outcome speaks for the sending as a whole: it is a success even in the checksum
        // test, where the file itself fails and only its record says so.
        const auto result = startSend(*laptop, &pair->a, paths);
        QTRY_VERIFY(result->done);
        QCOMPARE(result->outcome, Result<>());
    }
    std::unique_ptr<TransfersOverlayModel> model(TransferManager* manager)
    {
        // The callback notes the path instead of opening a file manager, so the tests can see what
        // would have been shown.
        auto m = std::make_unique<TransfersOverlayModel>(manager, nullptr,
                                                         [this](const QString& path) { revealed << path; });
        // The tester checks the model's signals and indexes on each change and reports a breach as
        // a test failure. It is a child of the model, which deletes it.
        new QAbstractItemModelTester(m.get(), QAbstractItemModelTester::FailureReportingMode::QtTest,
                                     m.get());
        return m;
    }

private Q_SLOTS:
    void init()
    {
        home = std::make_unique<TestHome>();
        source = std::make_unique<QTemporaryDir>();
        laptop = std::make_unique<TransferManager>();
        desk = std::make_unique<TransferManager>();
        // Each name is what the other side shows: the desk's rows say "From Laptop" and the
        // laptop's say "To Desk PC".
        pair = std::make_unique<MemoryLinkPair>(*laptop, *desk, QStringLiteral("Laptop"),
                                                QStringLiteral("Desk PC"));
        // The same test object serves all tests, so paths noted by the previous one must be
        // cleared.
        revealed.clear();
    }
    void cleanup()
    {
        // The pair was built on both managers, so it goes before them; the home they work in goes
        // last.
        pair.reset();
        desk.reset();
        laptop.reset();
        source.reset();
        home.reset();
    }

    void timeLeft_data()
    {
        QTest::addColumn<qint64>("remaining");
        QTest::addColumn<double>("rate");
        QTest::addColumn<QString>("left");
        QTest::newRow("done") << 0ll << 100.0 << QString();
        // With no rate there is nothing to divide by, so no time is given.
        QTest::newRow("stalled") << 100ll << 0.0 << QString();
        QTest::newRow("seconds") << 59'000ll << 1000.0 << QStringLiteral("under a minute left");
        QTest::newRow("one minute") << 60'000ll << 1000.0 << QStringLiteral("1 min left");
        // 61,000 bytes at 1,000 a second take 61 seconds, and a begun minute counts in full, so
        // this says 2 minutes.
        QTest::newRow("rounded up") << 61'000ll << 1000.0 << QStringLiteral("2 min left");
        QTest::newRow("an hour") << 3'600'000ll << 1000.0 << QStringLiteral("1 h 0 min left");
        // 7,500,000 bytes at 1,000 a second take 7,500 seconds, which is 125 minutes or 2 h 5 min.
        QTest::newRow("hours") << 7'500'000ll << 1000.0 << QStringLiteral("2 h 5 min left");
    }
    void timeLeft()
    {
        QFETCH(qint64, remaining);
        QFETCH(double, rate);
        // QTEST compares the result with the row's value in the named column.
        QTEST(TransfersOverlayModel::timeLeft(remaining, rate), "left");
    }

    void formatBytes_data()
    {
        QTest::addColumn<double>("n");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0.0 << "0 B";
        QTest::newRow("1023") << 1023.0 << "1023 B";
        // Plain bytes are cut, not rounded: otherwise 1023.9 would read as 1024 B, a number that
        // belongs to the next unit.
        QTest::newRow("rate 999.6 is cut") << 999.6 << "999 B";
        QTest::newRow("1023.9 is cut") << 1023.9 << "1023 B";
        QTest::newRow("1024") << 1024.0 << "1.0 KB";
        QTest::newRow("1536") << 1536.0 << "1.5 KB";
        // The unit is chosen from the exact number and the rounding comes after: 1,048,575 / 1024
        // is 1023.999, still KB, and prints as 1024.0.
        QTest::newRow("1,048,575 rounds up before the unit changes") << 1048575.0 << "1024.0 KB";
        QTest::newRow("1,048,576") << 1048576.0 << "1.0 MB";
        // A tie rounds up: 3.25 becomes 3.3 at one decimal. GB are shown with two decimals
        // instead.
        QTest::newRow("3.25 MiB") << 3.25 * MiB << "3.3 MB";
        QTest::newRow("1,073,741,823") << 1073741823.0 << "1024.0 MB";
        QTest::newRow("1,073,741,824") << 1073741824.0 << "1.00 GB";
        QTest::newRow("5.5 GiB") << 5.5 * 1024 * MiB << "5.50 GB";
        // GB is the largest unit, so bigger amounts simply grow in front of it.
        QTest::newRow("2 TiB stays in GB") << 2048.0 * 1024 * MiB << "2048.00 GB";
        QTest::newRow("negative") << -5.0 << "0 B";
        // NaN fails every ordinary comparison, so a check for negative numbers alone would let it
        // through.
        QTest::newRow("not a number") << std::nan("") << "0 B";
        QTest::newRow("infinite") << HUGE_VAL << "0 B";
    }
    void formatBytes()
    {
        QFETCH(double, n);
        QFETCH(QString, text);
        // The namespace is needed because the test function of the same name hides the free
        // function inside this class.
        QCOMPARE(tavro::formatBytes(n), text);
    }

    // Every status from a record, including those the engine never produces on its own (a waiting record
    // lives only inside one call; the engine always gives a failure a reason).
    void rowPieces_data()
    {
        // The enums travel as ints and are cast back in rowPieces.
        QTest::addColumn<int>("direction");
        QTest::addColumn<int>("status");
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<double>("rate");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("savedPath");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QString>("percent");
        QTest::addColumn<QString>("actions"); // r: show in folder, d: dismiss, c: cancel
        const int in = int(TransferDirection::Incoming);
        const int out = int(TransferDirection::Outgoing);
        using S = TransferStatus;
        // Accent marks rows that wait or run, green those that are done, red failures, and muted
        // both paused and cancelled rows.
        const QColor accent(0x81, 0x8C, 0xF8), green(0x10, 0xB9, 0x81), red(0xEF, 0x44, 0x44),
            muted(0x9A, 0xA1, 0xB5);
        QTest::newRow("waiting, outgoing") << out << int(S::Waiting) << 0ll << 2048ll << 0.0 << ""
                                           << ""
                                           << "To Desk PC · 0 B / 2.0 KB · 0 B/s"
                                           << "upload" << accent << "0%"
                                           << "c";
        // 3,145,728 - 1,048,575 leaves 2,097,153 bytes, which at 999.6 a second take about 2,098
        // seconds, just under 35 minutes and rounded up to it. The share is 33.3%, shown as 33%.
        QTest::newRow("active, incoming") << in << int(S::Active) << 1048575ll << 3 * MiB << 999.6 << ""
                                          << ""
                                          << "From Desk PC · 1024.0 KB / 3.0 MB · 999 B/s · 35 min left"
                                          << "download" << accent << "33%"
                                          << "c";
        // 2 of 3 bytes is 66.7%, which rounds to 67%.
        QTest::newRow("active, outgoing, two thirds")
            << out << int(S::Active) << 2ll << 3ll << 1536.0 << ""
            << ""
            << "To Desk PC · 2 B / 3 B · 1.5 KB/s · under a minute left"
            << "upload" << accent << "67%"
            << "c";
        // A size of zero must not be divided by, so progress stays at 0%.
        QTest::newRow("active, empty file") << in << int(S::Active) << 0ll << 0ll << 0.0 << ""
                                            << ""
                                            << "From Desk PC · 0 B / 0 B · 0 B/s"
                                            << "download" << accent << "0%"
                                            << "c";
        // 5000 of 4000 bytes would be 125%; the progress stops at 100% while the subtitle still
        // tells the real amounts.
        QTest::newRow("active, more than announced") << in << int(S::Active) << 5000ll << 4000ll << 0.0 << ""
                                                     << ""
                                                     << "From Desk PC · 4.9 KB / 3.9 KB · 0 B/s"
                                                     << "download" << accent << "100%"
                                                     << "c";
        // The record still has a rate of 300, but a paused row shows neither rate nor time left.
        // It keeps the arrow of its direction, in the muted colour.
        QTest::newRow("paused, outgoing") << out << int(S::Paused) << 1024ll << 4096ll << 300.0 << ""
                                          << ""
                                          << "Paused — waiting for Desk PC · 1.0 KB / 4.0 KB"
                                          << "upload" << muted << "25%"
                                          << "c";
        QTest::newRow("paused, incoming") << in << int(S::Paused) << 0ll << 20ll << 0.0 << ""
                                          << ""
                                          << "Paused — waiting for Desk PC · 0 B / 20 B"
                                          << "download" << muted << "0%"
                                          << "c";
        // The saved path is what makes "show in folder" available here. The rate left in the
        // record is no longer shown.
        QTest::newRow("done, received") << in << int(S::Done) << 1073741824ll << 1073741824ll << 5e6 << ""
                                        << "/saved/big.iso"
                                        << "Saved from Desk PC · 1.00 GB"
                                        << "check_circle" << green << "100%"
                                        << "rd";
        // Even when done, an empty file counts as 0%, as its size gives no share to work out.
        QTest::newRow("done, received, empty") << in << int(S::Done) << 0ll << 0ll << 0.0 << ""
                                               << "/saved/e"
                                               << "Saved from Desk PC · 0 B"
                                               << "check_circle" << green << "0%"
                                               << "rd";
        // Without a saved path there is nothing to show in the folder, so dismissing is all that
        // is offered.
        QTest::newRow("done, received, no path") << in << int(S::Done) << 10ll << 10ll << 0.0 << ""
                                                 << ""
                                                 << "Saved from Desk PC · 10 B"
                                                 << "check_circle" << green << "100%"
                                                 << "d";
        QTest::newRow("done, sent") << out << int(S::Done) << 1024ll << 1024ll << 0.0 << ""
                                    << ""
                                    << "Sent to Desk PC · 1.0 KB"
                                    << "check_circle" << green << "100%"
                                    << "d";
        // The reason takes the place of the amounts, while the progress keeps how far the transfer
        // got: 10 of 20 bytes, 50%.
        QTest::newRow("failed with a reason")
            << in << int(S::Failed) << 10ll << 20ll << 0.0 << "Bad state: checksum mismatch"
            << ""
            << "From Desk PC · Bad state: checksum mismatch"
            << "error" << red << "50%"
            << "d";
        // Without a reason the row falls back to the plain word Failed.
        QTest::newRow("failed without a reason") << out << int(S::Failed) << 0ll << 20ll << 0.0 << ""
                                                 << ""
                                                 << "To Desk PC · Failed"
                                                 << "error" << red << "0%"
                                                 << "d";
        // The saved path is set on purpose: a cancelled file must not be offered in the folder
        // even so.
        QTest::newRow("cancelled, received") << in << int(S::Cancelled) << 0ll << 20ll << 0.0 << ""
                                             << "/x"
                                             << "From Desk PC · Cancelled"
                                             << "cancel" << muted << "0%"
                                             << "d";
        QTest::newRow("cancelled, sent") << out << int(S::Cancelled) << 5ll << 20ll << 0.0 << ""
                                         << ""
                                         << "To Desk PC · Cancelled"
                                         << "cancel" << muted << "25%"
                                         << "d";
    }
    void rowPieces()
    {
        QFETCH(int, direction);
        QFETCH(int, status);
        QFETCH(qint64, bytes);
        QFETCH(qint64, size);
        QFETCH(double, rate);
        QFETCH(QString, reason);
        QFETCH(QString, savedPath);
        QFETCH(QString, subtitle);
        QFETCH(QString, icon);
        QFETCH(QColor, color);
        QFETCH(QString, percent);
        QFETCH(QString, actions);
        // The record is filled in by hand and given straight to the static functions, so no
        // manager or model takes part.
        Transfer t;
        t.name = QStringLiteral("clip.mov");
        t.remoteName = QStringLiteral("Desk PC");
        t.direction = TransferDirection(direction);
        t.status = TransferStatus(status);
        t.bytes = bytes;
        t.size = size;
        t.rate = rate;
        t.reason = reason;
        t.savedPath = savedPath;

        using M = TransfersOverlayModel;
        QCOMPARE(M::subtitle(t), subtitle);
        QCOMPARE(M::iconName(t), icon);
        QCOMPARE(M::iconColor(t), color);
        QCOMPARE(M::progressValue(t), percent);
        QCOMPARE(M::progressLabel(t), QStringLiteral("clip.mov transfer"));
        // The bar is shown exactly as long as the transfer is not finished, whatever its progress.
        QCOMPARE(M::showsProgress(t), !t.finished());
        // This holds for the row with more bytes than announced as well, which would otherwise
        // give 1.25.
        QVERIFY(M::progress(t) >= 0 && M::progress(t) <= 1);
        QCOMPARE(M::canReveal(t), actions.contains(u'r'));
        QCOMPARE(M::canDismiss(t), actions.contains(u'd'));
        QCOMPARE(M::canCancel(t), actions.contains(u'c'));
        // A screen reader gets the file name followed by the same subtitle that is seen.
        QCOMPARE(M::accessibleName(t), QStringLiteral("clip.mov, ") + subtitle);
    }

    void resumedRowSaysSo()
    {
        Transfer t;
        t.remoteName = QStringLiteral("Desk PC");
        t.status = TransferStatus::Active;
        t.bytes = 2;
        t.size = 3;
        t.resumed = true;
        // The direction has not been set yet, so this also shows that a new record counts as
        // outgoing. With a rate of 0 the line ends at the rate, without a time left.
        QCOMPARE(TransfersOverlayModel::subtitle(t),
                 QStringLiteral("Resumed · To Desk PC · 2 B / 3 B · 0 B/s"));
        t.direction = TransferDirection::Incoming;
        QCOMPARE(TransfersOverlayModel::subtitle(t),
                 QStringLiteral("Resumed · From Desk PC · 2 B / 3 B · 0 B/s"));
    }

    // The rows of both sides as a real transfer runs: active while the file is on its way, done at the end.
    void rowsFollowARealTransfer()
    {
        // The end of the file is held back, so that both sides stay active until it is let through.
        std::optional<Json> heldEnd;
        // A filter returns the message to let it pass, or nothing to keep it from the other side.
        // The kept end message is delivered by hand further down.
        pair->a.jsonFilter = [&](const Json& m) -> std::optional<Json> {
            if (m.value("t", "") == "fend") {
                heldEnd = m;
                return std::nullopt;
            }
            return m;
        };
        auto sending = model(laptop.get());
        auto receiving = model(desk.get());
        // Set up before the sending starts, so that the row's insertion is counted.
        QSignalSpy rowsIn(receiving.get(), &QAbstractItemModel::rowsInserted);
        const auto result = startSend(*laptop, &pair->a, {file(QStringLiteral("photo.jpg"), 3 * MiB)});

        // Every chunk arrived and was acknowledged; the last acknowledgement reaches the sender's row.
        QTRY_COMPARE(laptop->transfers().value(0) ? laptop->transfers()[0]->bytes : -1, 3 * MiB);
        QTRY_VERIFY(heldEnd.has_value());
        QCOMPARE(receiving->count(), 1);
        QCOMPARE(rowsIn.size(), 1);
        QCOMPARE(text(*receiving, 0, TransfersOverlayModel::NameRole), QStringLiteral("photo.jpg"));
        QTRY_COMPARE(text(*sending, 0, TransfersOverlayModel::ProgressValueRole), QStringLiteral("100%"));
        // The pattern is tied to the end of the subtitle: with no bytes remaining, no time left
        // may follow the rate.
        const QRegularExpression rate(QStringLiteral(" · \\d+(\\.\\d)? (B|KB|MB)/s$"));
        const QString out = text(*sending, 0, TransfersOverlayModel::SubtitleRole);
        QVERIFY2(out.startsWith(QStringLiteral("To Desk PC · 3.0 MB / 3.0 MB · ")), qPrintable(out));
        QVERIFY2(rate.match(out).hasMatch(), qPrintable(out));
        // The row must show the record's own rate, put into words by the same formatter.
        QVERIFY(out.endsWith(tavro::formatBytes(laptop->transfers()[0]->rate) + QStringLiteral("/s")));
        QTRY_COMPARE(text(*receiving, 0, TransfersOverlayModel::ProgressValueRole), QStringLiteral("100%"));
        const QString in = text(*receiving, 0, TransfersOverlayModel::SubtitleRole);
        QVERIFY2(in.startsWith(QStringLiteral("From Laptop · 3.0 MB / 3.0 MB · ")), qPrintable(in));
        QCOMPARE(text(*receiving, 0, TransfersOverlayModel::IconRole), QStringLiteral("download"));
        QCOMPARE(text(*sending, 0, TransfersOverlayModel::IconRole), QStringLiteral("upload"));
        // Although it shows 100%, the transfer is still active until the end message is answered,
        // so it can be cancelled and not yet dismissed.
        QVERIFY(flag(*sending, 0, TransfersOverlayModel::CanCancelRole));
        QVERIFY(!flag(*receiving, 0, TransfersOverlayModel::CanDismissRole));
        QVERIFY(!flag(*receiving, 0, TransfersOverlayModel::CanRevealRole));

        // A new spy at this point counts only the changes that finishing brings.
        QSignalSpy changed(receiving.get(), &QAbstractItemModel::dataChanged);
        // Handing the message to the desk directly goes past the filter, which would catch it
        // again.
        desk->handleJson(&pair->b, *heldEnd);
        QTRY_VERIFY(result->done);
        QVERIFY(changed.size() >= 1);
        QCOMPARE(text(*receiving, 0, TransfersOverlayModel::SubtitleRole),
                 QStringLiteral("Saved from Laptop · 3.0 MB"));
        QCOMPARE(text(*sending, 0, TransfersOverlayModel::SubtitleRole),
                 QStringLiteral("Sent to Desk PC · 3.0 MB"));
        QCOMPARE(text(*receiving, 0, TransfersOverlayModel::IconRole), QStringLiteral("check_circle"));
        QVERIFY(flag(*receiving, 0, TransfersOverlayModel::FinishedRole));
        // Only the received file is offered in the file manager.
        QVERIFY(flag(*receiving, 0, TransfersOverlayModel::CanRevealRole));
        QVERIFY(!flag(*sending, 0, TransfersOverlayModel::CanRevealRole));
        // The model itself refuses rows that cannot be revealed, so a sent file never reaches the
        // callback.
        sending->showInFolder(0);
        QVERIFY(revealed.isEmpty());
        receiving->showInFolder(0);
        QCOMPARE(revealed, QStringList{home->saveDir() + QStringLiteral("/photo.jpg")});
        QCOMPARE(rowsIn.size(), 1); // the row was updated in place, never made again
    }

    // During an outage nothing moves: after the stall limit both rows say they wait for the other device,
    // and once the pieces arrive again they show the transfer under way.
    void rowsShowAnOutageAsPaused()
    {
        // A short limit makes the stall show quickly, without a long wait in the test.
        laptop->setStallLimit(300ms);
        desk->setStallLimit(300ms);
        // After the first MiB the link holds everything the laptop sends, in order, until let through.
        QList<std::function<void()>> held;
        qint64 passed = 0;
        pair->a.binaryFilter = [&](const QByteArray& b) -> std::optional<QByteArray> {
            // The limit is tested before the size is added, so the piece that crosses the first
            // MiB still goes through whole.
            if (passed >= MiB) {
                // The bytes are captured by value, because this runs long after the filter's
                // argument has gone.
                held.append([&, b] { desk->handleBinary(&pair->b, b); });
                return std::nullopt;
            }
            passed += b.size();
            return b;
        };
        pair->a.jsonFilter = [&](const Json& m) -> std::optional<Json> {
            // Messages are held from the same point as the data, in one common list, so the end of
            // the file cannot overtake pieces that still wait.
            if (passed >= MiB) {
                held.append([&, m] { desk->handleJson(&pair->b, m); });
                return std::nullopt;
            }
            return m;
        };
        const auto release = [&](qsizetype n) {
            // The pieces are taken out of the list before any is delivered: a delivery may lead
            // the laptop to send more, which the filters append to held. Releasing 4 of 10 leaves
            // 6 waiting, still in order.
            const auto some = held.mid(0, n);
            held = held.mid(n);
            for (const auto& deliver : some)
                deliver();
        };
        auto sending = model(laptop.get());
        auto receiving = model(desk.get());
        const auto result = startSend(*laptop, &pair->a, {file(QStringLiteral("clip.mov"), 3 * MiB)});
        QTRY_VERIFY(!held.isEmpty());
        const QString in = text(*receiving, 0, TransfersOverlayModel::SubtitleRole);
        QVERIFY2(in.startsWith(QStringLiteral("From Laptop · ")), qPrintable(in));
        QTRY_VERIFY(text(*receiving, 0, TransfersOverlayModel::SubtitleRole)
                        .startsWith(QStringLiteral("Paused — waiting for Laptop · ")));
        QTRY_VERIFY(text(*sending, 0, TransfersOverlayModel::SubtitleRole)
                        .startsWith(QStringLiteral("Paused — waiting for Desk PC · ")));
        // The record stays active during the outage; it is its stalled mark that makes the row say
        // paused.
        QCOMPARE(desk->transfers()[0]->status, TransferStatus::Active);
        QCOMPARE(text(*receiving, 0, TransfersOverlayModel::IconRole), QStringLiteral("download"));
        QVERIFY(flag(*sending, 0, TransfersOverlayModel::CanCancelRole));

        // Some pieces get through: the row shows the transfer under way again (until the next stall).
        release(4);
        QTRY_VERIFY(!desk->transfers()[0]->stalled);
        const QString moving = text(*receiving, 0, TransfersOverlayModel::SubtitleRole);
        QVERIFY2(moving.startsWith(QStringLiteral("From Laptop · ")), qPrintable(moving));

        // The filters go first. The count of passed bytes never falls, so they would go on holding
        // whatever is sent from here on.
        pair->a.binaryFilter = nullptr;
        pair->a.jsonFilter = nullptr;
        release(held.size());
        QTRY_VERIFY(result->done);
        QCOMPARE(result->outcome, Result<>());
        QCOMPARE(text(*receiving, 0, TransfersOverlayModel::SubtitleRole),
                 QStringLiteral("Saved from Laptop · 3.0 MB"));
        // Finishing must leave no stalled mark behind, or a finished record would still count as
        // waiting.
        QVERIFY(!desk->transfers()[0]->stalled);
    }

    void emptyFileIsSavedAsZeroBytes()
    {
        auto receiving = model(desk.get());
        sendAll({file(QStringLiteral("empty.txt"), 0)});
        QTRY_COMPARE(text(*receiving, 0, TransfersOverlayModel::SubtitleRole),
                     QStringLiteral("Saved from Laptop · 0 B"));
        // The transfer is done, yet its progress is 0, the same rule as for the empty file among
        // the row pieces.
        QCOMPARE(receiving->data(receiving->index(0), TransfersOverlayModel::ProgressRole).toDouble(), 0.0);
    }

    void checksumFailureShowsItsReason()
    {
        // Only the end message is altered, in a copy, so the data arrives whole and the mismatch
        // comes from the announced checksum alone.
        pair->a.jsonFilter = [](const Json& m) -> std::optional<Json> {
            if (m.value("t", "") != "fend")
                return m;
            Json changed = m;
            changed["sha256"] = std::string(64, '0');
            return changed;
        };
        auto sending = model(laptop.get());
        auto receiving = model(desk.get());
        sendAll({file(QStringLiteral("a.bin"), 100000)});
        const QString reason = QStringLiteral("Bad state: checksum mismatch");
        // The sender cannot see the mismatch itself: the desk finds it and reports back, so both
        // rows give the same reason.
        QTRY_COMPARE(text(*sending, 0, TransfersOverlayModel::SubtitleRole),
                     QStringLiteral("To Desk PC · ") + reason);
        QCOMPARE(text(*receiving, 0, TransfersOverlayModel::SubtitleRole),
                 QStringLiteral("From Laptop · ") + reason);
        QCOMPARE(text(*receiving, 0, TransfersOverlayModel::IconRole), QStringLiteral("error"));
        QVERIFY(!flag(*receiving, 0, TransfersOverlayModel::CanRevealRole));
        QVERIFY(flag(*receiving, 0, TransfersOverlayModel::CanDismissRole));
        // The call is refused by the model as well, not just left out of the row's offered
        // actions.
        receiving->showInFolder(0);
        QVERIFY(revealed.isEmpty());
    }

    void cancelFromTheRow()
    {
        // The receiver never acknowledges, so the sender stays active until cancelled.
        pair->b.jsonFilter = [](const Json& m) -> std::optional<Json> {
            // The filter sits on the desk's end, so it drops what the desk sends back and leaves
            // the data coming in alone. Both branches need the optional type, hence the explicit
            // wrapping of m.
            return m.value("t", "") == "fack" ? std::nullopt : std::optional<Json>(m);
        };
        auto sending = model(laptop.get());
        auto receiving = model(desk.get());
        const auto result = startSend(*laptop, &pair->a, {file(QStringLiteral("movie.mkv"), 10 * MiB)});
        QTRY_COMPARE(receiving->count(), 1);
        // Bytes must have arrived first, so that the cancel meets a transfer that is truly under
        // way on both sides.
        QTRY_VERIFY(desk->transfers()[0]->bytes > 0);
        // Dismiss is not offered while it runs: nothing happens.
        sending->dismiss(0);
        QCOMPARE(sending->count(), 1);

        sending->cancel(0);
        // The sender's own row changes within the call, so it is compared at once; the desk learns
        // of it by message and has to be waited for.
        QCOMPARE(text(*sending, 0, TransfersOverlayModel::SubtitleRole),
                 QStringLiteral("To Desk PC · Cancelled"));
        QTRY_COMPARE(text(*receiving, 0, TransfersOverlayModel::SubtitleRole),
                     QStringLiteral("From Laptop · Cancelled"));
        QCOMPARE(text(*receiving, 0, TransfersOverlayModel::IconRole), QStringLiteral("cancel"));
        QVERIFY(!flag(*receiving, 0, TransfersOverlayModel::CanRevealRole));
        QTRY_VERIFY(result->done);
        // A cancelled row can be dismissed; cancelling it again changes nothing.
        receiving->cancel(0);
        QCOMPARE(text(*receiving, 0, TransfersOverlayModel::SubtitleRole),
                 QStringLiteral("From Laptop · Cancelled"));
        receiving->dismiss(0);
        QCOMPARE(receiving->count(), 0);
        // Dismissing removes the record from the manager, not just the row from the model.
        QVERIFY(desk->transfers().isEmpty());
    }

    // Finished rows leave by themselves after the linger; while the pointer holds the panel nothing leaves,
    // and once let go the rows get the whole linger again.
    void finishedRowsLeaveUnlessHeld()
    {
        auto receiving = model(desk.get());
        // Short enough for a quick test, yet long enough to find the row still there right after
        // the sending.
        receiving->setFinishedLinger(400ms);
        sendAll({file(QStringLiteral("first.txt"), 10)});
        QElapsedTimer since;
        since.start();
        QCOMPARE(receiving->count(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(receiving->count(), 0, 3000);
        // The clock starts after sendAll returns, when part of the linger may already have passed,
        // so the bound is 300 ms and not the full 400.
        QVERIFY2(since.elapsed() >= 300, "left before its linger");
        QVERIFY(desk->transfers().isEmpty());

        // Held: the finished row stays well past its linger.
        receiving->setHeld(true);
        sendAll({file(QStringLiteral("second.txt"), 10)});
        QCOMPARE(receiving->count(), 1);
        // 900 ms is more than twice the linger, so a row that ignored the hold would have gone by
        // now.
        QTest::qWait(900);
        QCOMPARE(receiving->count(), 1);
        // Let go: it leaves, after a fresh linger.
        since.restart();
        // The clock is restarted just before. A linger counted from the finish would have run out
        // long ago and the row would leave at once, failing the check below.
        receiving->setHeld(false);
        QTRY_COMPARE_WITH_TIMEOUT(receiving->count(), 0, 3000);
        QVERIFY2(since.elapsed() >= 300, "left before its linger once let go");
    }

    void fourNewestRowsAndTheFifthComesBack()
    {
        auto receiving = model(desk.get());
        QSignalSpy count(receiving.get(), &TransfersOverlayModel::countChanged);
        QStringList paths;
        for (int i = 1; i <= 5; ++i)
            paths << file(QStringLiteral("file%1.txt").arg(i), 1000 * i, i);
        sendAll(paths);
        // The newest record comes first, so the finished state of entry 0 is that of the fifth
        // file.
        QTRY_VERIFY(desk->transfers().size() == 5 && desk->transfers()[0]->finished());
        // The manager keeps five records while the model shows at most four.
        QCOMPARE(receiving->count(), 4);
        QCOMPARE(names(*receiving), (QStringList{"file5.txt", "file4.txt", "file3.txt", "file2.txt"}));
        // The fifth record pushes out the oldest row, so the count stays at 4 and no fifth signal
        // comes.
        QCOMPARE(count.size(), 4); // one per record that joined while there was room

        // New spies leave out the rows that moved during the sending and see just the dismissal.
        QSignalSpy removed(receiving.get(), &QAbstractItemModel::rowsRemoved);
        QSignalSpy inserted(receiving.get(), &QAbstractItemModel::rowsInserted);
        receiving->dismiss(1);
        QCOMPARE(names(*receiving), (QStringList{"file5.txt", "file3.txt", "file2.txt", "file1.txt"}));
        QCOMPARE(removed.size(), 1);
        // The arguments of these signals are the parent, the first row and the last row, so entry
        // 1 is where the change starts: file4 left at row 1 and file1 came in at row 3, the end.
        QCOMPARE(removed[0][1].toInt(), 1);
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(inserted[0][1].toInt(), 3);

        // With fewer than four records left every one of them shows.
        receiving->dismiss(0);
        // The rows move up after each dismissal, so row 0 is first file5 and then file3.
        receiving->dismiss(0);
        QCOMPARE(names(*receiving), (QStringList{"file2.txt", "file1.txt"}));
        // Three of the five records were dismissed, and the manager has let go of them too.
        QCOMPARE(desk->transfers().size(), 2);
    }

    void managerComesAndGoes()
    {
        sendAll({file(QStringLiteral("a.txt"), 10), file(QStringLiteral("b.txt"), 20)});
        QTRY_VERIFY(desk->transfers().size() == 2 && desk->transfers()[0]->finished());

        // A model may be made before there is a manager; it is simply empty until one is set.
        auto rows = model(nullptr);
        QCOMPARE(rows->count(), 0);
        rows->dismiss(0); // no row, no manager: nothing happens
        rows->cancel(3);
        // Row numbers outside the list, negative ones included, must be ignored.
        rows->showInFolder(-1);
        QSignalSpy count(rows.get(), &TransfersOverlayModel::countChanged);
        rows->setManager(desk.get());
        QCOMPARE(names(*rows), (QStringList{"b.txt", "a.txt"}));
        // Both rows arrive with the new manager in one step, so the count is announced once and
        // not per row.
        QCOMPARE(count.size(), 1);
        rows->setManager(laptop.get());
        QCOMPARE(names(*rows), (QStringList{"b.txt", "a.txt"}));
        // The names are alike on both sides, so it is the subtitle that proves the rows now come
        // from the laptop.
        QCOMPARE(text(*rows, 0, TransfersOverlayModel::SubtitleRole),
                 QStringLiteral("Sent to Desk PC · 20 B"));

        // The manager is destroyed while the model still watches it. The model must empty itself
        // and forget the pointer; cleanup then resets pointers that are already empty, which does
        // nothing.
        pair.reset();
        laptop.reset();
        QCOMPARE(rows->count(), 0);
        QCOMPARE(rows->manager(), nullptr);
    }

    void placement_data()
    {
        QTest::addColumn<double>("window");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("right");
        QTest::addColumn<double>("bottom");
        QTest::newRow("wide") << 1100.0 << 380.0 << 20.0 << 20.0;
        QTest::newRow("760, rail") << 760.0 << 380.0 << 20.0 << 20.0;
        // Two widths switch the layout independently: below 760 the bottom margin grows from 20 to
        // 88, and below 560 the panel gives up its fixed 380.
        QTest::newRow("759, above the bottom bar") << 759.0 << 380.0 << 20.0 << 88.0;
        QTest::newRow("560") << 560.0 << 380.0 << 20.0 << 88.0;
        // A narrow panel fills the window less 12 on each side: 559 - 24 = 535 and 360 - 24 = 336.
        QTest::newRow("559, narrow") << 559.0 << 535.0 << 12.0 << 88.0;
        QTest::newRow("360") << 360.0 << 336.0 << 12.0 << 88.0;
        // 10 - 24 would be negative, so the width stops at 0.
        QTest::newRow("tiny") << 10.0 << 0.0 << 12.0 << 88.0;
    }
    void placement()
    {
        QFETCH(double, window);
        QFETCH(double, width);
        QFETCH(double, right);
        QFETCH(double, bottom);
        // The three functions depend on the window's width alone, so no model is needed to test
        // them.
        QCOMPARE(TransfersOverlayModel::panelWidthFor(window), width);
        QCOMPARE(TransfersOverlayModel::rightMarginFor(window), right);
        QCOMPARE(TransfersOverlayModel::bottomMarginFor(window), bottom);
    }
};

// The model is tested without any view, so no display is needed.
QTEST_GUILESS_MAIN(OverlayModelTest)
#include "test_overlay_model.moc"
