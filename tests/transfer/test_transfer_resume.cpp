// Transfers interrupted by a dropped link and resumed over a new one between the same two devices: two
// managers joined in memory, the link closed and opened again by the test.

#include "core/messages.h"
#include "memory_link.h"
#include "test_home.h"
#include "transfer/transfer_manager.h"
#include "transfer_test_util.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

using namespace tavro;
using namespace tavro::test;
using namespace Qt::StringLiterals;

namespace {

// Exercises a sending and a receiving TransferManager, joined in memory by a MemoryLinkPair,
// through the loss and return of their link. The usual path is that sendAndCut stalls a transfer
// halfway and closes the link, the test alters files, limits or managers while it is down, and
// connectLink builds a new pair and announces it to both managers. Checks then cover the sender's
// result, the transfer rows, the files on disk and the messages logged by the pair. Those logs
// belong to one pair, so counts read after connectLink cover the new link alone.
constexpr qint64 MiB = 1024 * 1024;
const QString senderId = u"laptop-id"_s;
const QString receiverId = u"desk-id"_s;

} // namespace

// Qt Test runs init and cleanup around each test function and, for functions with a _data partner,
// around each row. No manager, file or link carries over from one case to the next.
class TransferResumeTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestHome> home;
    std::unique_ptr<QTemporaryDir> source;
    std::unique_ptr<TransferManager> sender;
    std::unique_ptr<TransferManager> receiver;
    // Declared after both managers it is built on, so that even implicit destruction takes the
    // pair down before them, the order cleanup also keeps.
    std::unique_ptr<MemoryLinkPair> pair; // a: sender's end, b: receiver's end
    // Read by the filter from connectLink for each message the receiver sends, so setting it takes
    // effect at once on a link that is already up. A test that installs its own jsonFilter on that
    // end loses this hold.
    bool holdAcks = false;

    // The newest transfer is at index 0: after a batch of two files, this is the second. With no
    // transfers yet, value(0) gives a null pointer, so code that polls early must check for it.
    std::shared_ptr<Transfer> sent() const { return sender->transfers().value(0); }
    std::shared_ptr<Transfer> received() const { return receiver->transfers().value(0); }
    QString partFile() const { return home->saveDir() + u"/data.bin.part"_s; }

    // A new link between the two devices, as after a reconnect; both ends agreed to resume unless `plain`.
    void connectLink(bool plain = false, const QString& receiverSeenAs = receiverId)
    {
        // The assignment destroys the previous pair. A test that needs the old link to stay alive
        // must move it out of the member first.
        pair = std::make_unique<MemoryLinkPair>(*sender, *receiver, u"Laptop"_s, u"Desk PC"_s);
        if (!plain) {
            // Each end carries the id of the device at its other side, so the sender's end gets
            // the receiver's id. Passing another id in receiverSeenAs makes the sender believe
            // that it is talking to a different device.
            pair->a.resumeWith = receiverSeenAs;
            pair->b.resumeWith = senderId;
        }
        // Returning nullopt drops the message. The filter is installed before linkReady so that it
        // already covers whatever the managers send when they learn of the link.
        pair->b.jsonFilter = [this](const Json& m) -> std::optional<Json> {
            if (holdAcks && m.value("t", "") == "fack")
                return std::nullopt;
            return m;
        };
        // The receiver is told first, because the sender's linkReady sends "fresume" before it
        // returns; the receiver then knows the link by the time the request arrives.
        receiver->linkReady(&pair->b);
        sender->linkReady(&pair->a);
    }
    // Starts sending `content` and drops the link once the receiver holds a full window, unacknowledged.
    std::shared_ptr<SendResult> sendAndCut(const QByteArray& content, bool close = true,
                                           bool toDesktop = false)
    {
        const QString path = writeFile(source->path(), u"data.bin"_s, content);
        // Set before sending starts, so that no "fack" slips through. The sender then stalls with
        // unacknowledged data instead of finishing, which leaves a transfer to interrupt.
        holdAcks = true;
        auto result = startSend(*sender, &pair->a, {path}, toDesktop);
        // QTRY_VERIFY leaves its function with a plain return on failure, which does not compile
        // in a function that returns a value, hence the lambda. After a timeout the failure is
        // recorded but sendAndCut still goes on. The content must be larger than windowBytes, or
        // the condition can't become true.
        [&] { QTRY_VERIFY(received() && received()->bytes > TransferManager::windowBytes); }();
        if (close)
            pair->close();
        // The held "fack" messages were dropped, not queued, so clearing the flag releases
        // nothing; it only lets later ones pass, including those on the next link.
        holdAcks = false;
        return result;
    }

private Q_SLOTS:
    // Leaves each test with a resumable link already connected. A test that needs another kind of
    // link has to close or replace this one.
    void init()
    {
        home = std::make_unique<TestHome>();
        source = std::make_unique<QTemporaryDir>();
        sender = std::make_unique<TransferManager>();
        receiver = std::make_unique<TransferManager>();
        connectLink();
    }
    void cleanup()
    {
        // The pair was built on references to both managers, so it goes first; the directories go
        // last, once no manager is left to work with files in them.
        pair.reset();
        receiver.reset();
        sender.reset();
        source.reset();
        home.reset();
    }

    void resumesFromWhatTheReceiverHolds()
    {
        const QByteArray content = pattern(12 * MiB, 3);
        const auto result = sendAndCut(content);
        QCOMPARE(sent()->status, TransferStatus::Paused);
        QCOMPARE(received()->status, TransferStatus::Paused);
        QVERIFY(sent()->reason.isEmpty() && received()->reason.isEmpty());
        // Taken while paused, when the count stands still. It is the measure for the second half:
        // if 9 of the 12 MiB were kept, exactly 3 MiB may go over the new link.
        const qint64 kept = received()->bytes;
        QCOMPARE(QFileInfo(partFile()).size(), kept);
        QCOMPARE(home->saved(), QStringList{u"data.bin.part"_s});
        QVERIFY(!result->done);

        // Another device's link changes nothing.
        connectLink(false, u"someone-else"_s);
        // There is no condition to wait for when nothing should happen, so the event loop simply
        // runs for a while, giving an unwanted "fresume" the chance to show up.
        QTest::qWait(50);
        QCOMPARE(pair->a.sent("fresume").size(), 0);
        QCOMPARE(sent()->status, TransferStatus::Paused);
        pair->close();

        connectLink();
        QTRY_VERIFY(result->done);
        QCOMPARE(result->outcome, Result<>());
        QCOMPARE(sent()->status, TransferStatus::Done);
        QCOMPARE(received()->status, TransferStatus::Done);
        QCOMPARE(readFile(received()->savedPath), content);
        QCOMPARE(home->saved(), QStringList{u"data.bin"_s});
        // One row on each side, marked as resumed.
        QCOMPARE(sender->transfers().size(), 1);
        QCOMPARE(receiver->transfers().size(), 1);
        QVERIFY(sent()->resumed && received()->resumed);
        // Only what the receiver did not hold went again.
        QCOMPARE(pair->a.sent("fresume").size(), 1);
        // The default of -1 can't equal a real byte count, so an answer without the field fails
        // the comparison instead of passing as zero.
        QCOMPARE(pair->b.sent("fhave").value(0).value("bytes", qint64(-1)), kept);
        QCOMPARE(pair->a.chunkBytesSent(), content.size() - kept);
        QCOMPARE(pair->a.sent("fstart").size(), 0);
    }

    void newLinkTakesOverFromOneThatLooksOpen()
    {
        // Neither side has noticed that the old link is dead when the device is back on a new one.
        const QByteArray content = pattern(12 * MiB, 14);
        const auto result = sendAndCut(content, false);
        // No event loop runs between here and connectLink, so nothing more can be delivered and
        // this is still what the receiver holds when the new link is announced.
        const qint64 kept = received()->bytes;
        // Keeps the old link alive and open while connectLink fills the member again. As a local
        // it is also destroyed before cleanup destroys the managers.
        const auto old = std::move(pair);
        connectLink();
        QTRY_VERIFY(result->done);
        QCOMPARE(sent()->status, TransferStatus::Done);
        QCOMPARE(received()->status, TransferStatus::Done);
        QCOMPARE(readFile(received()->savedPath), content);
        QCOMPARE(pair->a.chunkBytesSent(), content.size() - kept);
        // Nothing more went over the old link, and its end changes nothing.
        const qint64 oldChunks = old->a.chunkBytesSent();
        old->close();
        QCOMPARE(old->a.chunkBytesSent(), oldChunks);
        QCOMPARE(sent()->status, TransferStatus::Done);
        QCOMPARE(home->saved(), QStringList{u"data.bin"_s});
    }

    void confirmationLostWithTheLink()
    {
        // The receiver saved the file, and its "fdone" never reached the sender.
        const QByteArray content = pattern(3 * MiB, 15);
        const QString path = writeFile(source->path(), u"data.bin"_s, content);
        // Replaces the filter from connectLink, so acknowledgements pass and only the final
        // confirmation is lost.
        pair->b.jsonFilter = [](const Json& m) -> std::optional<Json> {
            return m.value("t", "") == "fdone" ? std::nullopt : std::optional<Json>(m);
        };
        const auto result = startSend(*sender, &pair->a, {path});
        // Until the receiver has a row, Waiting stands in for its status, so that polling neither
        // reads through a null pointer nor ends early.
        QTRY_COMPARE(received() ? received()->status : TransferStatus::Waiting, TransferStatus::Done);
        pair->close();
        // All the data has gone out, yet the sender stays paused: without "fdone" it can't count
        // the file as delivered.
        QCOMPARE(sent()->status, TransferStatus::Paused);

        connectLink();
        QTRY_VERIFY(result->done);
        QCOMPARE(sent()->status, TransferStatus::Done);
        // The receiver answers for the finished file by confirming it again. No chunk, no second
        // row and no second file show that it did not receive the content twice.
        QCOMPARE(pair->b.sent("fdone").size(), 1);
        QCOMPARE(pair->a.chunkBytesSent(), 0);
        QCOMPARE(receiver->transfers().size(), 1);
        QCOMPARE(home->saved(), QStringList{u"data.bin"_s});
    }

    void changedSourceStartsAgain()
    {
        const auto result = sendAndCut(pattern(9 * MiB, 5));
        // Same size, another content and time: only the modification time can tell.
        const QByteArray changed = pattern(9 * MiB, 6);
        const QString path = writeFile(source->path(), u"data.bin"_s, changed);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Set after the content is written, since writing updates the time itself. A whole hour of
        // difference keeps the two versions apart even where file times are coarse. ReadWrite is
        // used because it does not truncate the file.
        QVERIFY(
            file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
        file.close();

        connectLink();
        QTRY_VERIFY(result->done);
        QCOMPARE(sent()->status, TransferStatus::Done);
        QCOMPARE(pair->a.sent("fresume").size(), 0);
        // The sender gives up the old transfer with "fcancel" instead of asking to resume it, then
        // sends all 9 MiB, so bytes of the two versions can't be mixed.
        QCOMPARE(pair->a.sent("fcancel").size(), 1);
        QCOMPARE(pair->a.chunkBytesSent(), changed.size());
        const auto done = receiver->transfers().value(0);
        QCOMPARE(done->status, TransferStatus::Done);
        QCOMPARE(readFile(done->savedPath), changed);
        QCOMPARE(home->saved(), QStringList{u"data.bin"_s});
    }

    void missingPartStartsAgain_data()
    {
        QTest::addColumn<bool>("shorter");
        QTest::newRow("deleted") << false;
        QTest::newRow("cut short") << true;
    }
    void missingPartStartsAgain()
    {
        QFETCH(bool, shorter);
        const QByteArray content = pattern(9 * MiB, 7);
        const auto result = sendAndCut(content);
        // Both cases must lead to the answer 0. A part of 1000 bytes is shorter than the count the
        // receiver recorded, and it is not resumed from byte 1000 either.
        if (shorter)
            QVERIFY(QFile(partFile()).resize(1000));
        else
            QVERIFY(QFile::remove(partFile()));

        connectLink();
        QTRY_VERIFY(result->done);
        QCOMPARE(sent()->status, TransferStatus::Done);
        QCOMPARE(pair->b.sent("fhave").value(0).value("bytes", qint64(-1)), 0);
        QCOMPARE(pair->a.chunkBytesSent(), content.size());
        const auto done = receiver->transfers().value(0);
        QCOMPARE(done->status, TransferStatus::Done);
        QCOMPARE(readFile(done->savedPath), content);
        QCOMPARE(home->saved().filter(u".part"_s), QStringList());
    }

    // A file grab that starts again from zero after the drop is saved on the desktop, as the grab asked, also
    // when the time for grabbed files to arrive there has passed meanwhile.
    void aGrabStartedAgainStaysOnTheDesktop_data()
    {
        QTest::addColumn<bool>("changeSource"); // else the kept part is lost
        QTest::addColumn<bool>("grabTimePassed");
        QTest::newRow("part lost") << false << false;
        QTest::newRow("part lost, grab long ago") << false << true;
        QTest::newRow("source changed, grab long ago") << true << true;
    }
    void aGrabStartedAgainStaysOnTheDesktop()
    {
        QFETCH(bool, changeSource);
        QFETCH(bool, grabTimePassed);
        const QString desktop = home->path() + u"/Desktop"_s;
        QVERIFY(QDir().mkpath(desktop));
        // The period starts before the file is sent, so 1500 ms has to be enough for the first
        // link to bring the file in. The wait of 1600 ms further down begins later than this call
        // and therefore ends after the period is over.
        receiver->expectDesktopSave(grabTimePassed ? std::chrono::milliseconds(1500)
                                                   : std::chrono::minutes(3));
        QByteArray content = pattern(9 * MiB, 15);
        const auto result = sendAndCut(content, true, true);
        QVERIFY(QFile::exists(desktop + u"/data.bin.part"_s));
        if (changeSource) {
            content = pattern(9 * MiB, 16);
            QFile file(writeFile(source->path(), u"data.bin"_s, content));
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                     QFileDevice::FileModificationTime));
        } else {
            QVERIFY(QFile::remove(desktop + u"/data.bin.part"_s));
        }
        if (grabTimePassed)
            QTest::qWait(1600);

        connectLink();
        QTRY_VERIFY(result->done);
        const auto done = receiver->transfers().value(0);
        QCOMPARE(done->status, TransferStatus::Done);
        QCOMPARE(QFileInfo(done->savedPath).absolutePath(), desktop);
        QCOMPARE(readFile(done->savedPath), content);
        QCOMPARE(QDir(desktop).entryList(QDir::Files), QStringList{u"data.bin"_s});
        // The ordinary save folder stays empty, so neither the first attempt nor the restarted one
        // put anything there.
        QCOMPARE(home->saved(), QStringList());
    }

    // The link drops after a batch's first file was confirmed and before its second starts: the second
    // waits with the batch and goes over the next link, or fails once the device stayed away too long.
    void nextFileOfABatchWaitsForTheLink_data()
    {
        QTest::addColumn<bool>("comesBack");
        QTest::newRow("device comes back") << true;
        QTest::newRow("device stays away") << false;
    }
    void nextFileOfABatchWaitsForTheLink()
    {
        QFETCH(bool, comesBack);
        // Shortened only where the limit should run out; the other case keeps the default, so that
        // it can't expire before the link is back.
        if (!comesBack)
            sender->setResumeLimit(std::chrono::milliseconds(300));
        const QByteArray first = pattern(1 * MiB, 17);
        const QByteArray second = pattern(2 * MiB, 18);
        const QString firstPath = writeFile(source->path(), u"first.bin"_s, first);
        const QString secondPath = writeFile(source->path(), u"second.bin"_s, second);
        // This filter lives on the first pair only. The link made by connectLink has its own, so
        // the second file's "fdone" closes nothing.
        pair->b.jsonFilter = [this](const Json& m) -> std::optional<Json> {
            // Closed after the confirmation arrives (it is delivered through the event loop after this) and
            // before the sender has moved on (woken through the event loop by the confirmation).
            if (m.value("t", "") == "fdone") {
                // The event queue runs in this order: outer call, delivery of "fdone", inner call
                // that closes the link, sender waking up. With a single queued call the link would
                // close before the delivery, and the first file would be left unconfirmed.
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        QMetaObject::invokeMethod(
                            this, [this] { pair->close(); }, Qt::QueuedConnection);
                    },
                    Qt::QueuedConnection);
            }
            return m;
        };
        const auto result = startSend(*sender, &pair->a, {firstPath, secondPath});
        QTRY_VERIFY(!pair->a.open);
        // Time for the sender to wake up and find the link gone. At 100 ms it is well below the
        // 300 ms limit, so the batch is still waiting in both cases. The second file has no row
        // until it starts.
        QTest::qWait(100);
        QCOMPARE(sender->transfers().size(), 1);
        QCOMPARE(sent()->status, TransferStatus::Done);
        if (!comesBack) {
            QTRY_VERIFY(result->done);
            QCOMPARE(result->outcome, Result<>(Error(u"Connection closed; not resumed in time"_s)));
            QCOMPARE(sender->transfers().size(), 1);
            return;
        }
        QVERIFY(!result->done);

        connectLink();
        QTRY_VERIFY(result->done);
        QCOMPARE(result->outcome, Result<>());
        QCOMPARE(sender->transfers().size(), 2);
        QCOMPARE(sent()->status, TransferStatus::Done);
        QCOMPARE(readFile(received()->savedPath), second);
        QCOMPARE(home->saved(), (QStringList{u"first.bin"_s, u"second.bin"_s}));
    }

    void keptBytesThatChangedFailTheDigest()
    {
        const auto result = sendAndCut(pattern(9 * MiB, 8));
        QFile part(partFile());
        QVERIFY(part.open(QIODevice::ReadWrite));
        // Overwrites bytes 100 to 103 and leaves the length as it was, so the part still looks
        // complete enough to resume. Only a digest that covers the kept bytes as well as the new
        // ones can notice.
        QVERIFY(part.seek(100));
        QVERIFY(part.write("XXXX") == 4);
        part.close();

        connectLink();
        QTRY_VERIFY(result->done);
        QCOMPARE(received()->status, TransferStatus::Failed);
        QCOMPARE(received()->reason, u"Bad state: checksum mismatch"_s);
        QCOMPARE(sent()->status, TransferStatus::Failed);
        // Nothing under the final name, and no ".part" left.
        QCOMPARE(home->saved(), QStringList());
    }

    void expiryRemovesWhatWasKept()
    {
        // Each manager counts its own time, so both limits are shortened, and before the link
        // drops so that they apply to this pause.
        sender->setResumeLimit(std::chrono::milliseconds(300));
        receiver->setResumeLimit(std::chrono::milliseconds(300));
        const auto result = sendAndCut(pattern(9 * MiB, 9));
        QCOMPARE(home->saved(), QStringList{u"data.bin.part"_s});
        QTRY_VERIFY(result->done);
        // The result belongs to the sender, so the receiver may expire slightly later and has to
        // be polled for as well.
        QTRY_COMPARE(received()->status, TransferStatus::Failed);
        QCOMPARE(sent()->status, TransferStatus::Failed);
        QCOMPARE(sent()->reason, u"Connection closed; not resumed in time"_s);
        QCOMPARE(received()->reason, u"Connection closed; not resumed in time"_s);
        QCOMPARE(home->saved(), QStringList());
        // The device coming back later finds nothing to go on with.
        connectLink();
        QTest::qWait(50);
        QCOMPARE(pair->a.sent("fresume").size(), 0);
    }

    void receiverRestartKeepsNothingUnderTheFinalName()
    {
        const QByteArray content = pattern(9 * MiB, 10);
        const auto result = sendAndCut(content);
        // The receiving program ends while the link is down and starts again.
        receiver.reset();
        // The old manager removed its ".part" when it was destroyed, and the new one knows nothing
        // of the transfer. The sender still has it paused, so the next link has to carry the whole
        // file.
        receiver = std::make_unique<TransferManager>();
        QCOMPARE(home->saved(), QStringList());
        // A ".part" left by a run that was killed goes at start; other files stay.
        writeFile(home->saveDir(), u"killed.bin.part"_s, "x");
        writeFile(home->saveDir(), u"kept.txt"_s, "x");
        QCOMPARE(TransferManager::removeStaleParts(home->saveDir()), 1);
        QCOMPARE(home->saved(), QStringList{u"kept.txt"_s});

        connectLink();
        QTRY_VERIFY(result->done);
        QCOMPARE(sent()->status, TransferStatus::Done);
        QCOMPARE(pair->a.chunkBytesSent(), content.size());
        QCOMPARE(readFile(received()->savedPath), content);
    }

    void cancelWhilePausedDropsBothSides_data()
    {
        QTest::addColumn<bool>("bySender");
        QTest::newRow("sender cancels") << true;
        QTest::newRow("receiver cancels") << false;
    }
    void cancelWhilePausedDropsBothSides()
    {
        QFETCH(bool, bySender);
        const auto result = sendAndCut(pattern(9 * MiB, 11));
        (bySender ? *sender : *receiver).cancel(bySender ? sent() : received());
        if (!bySender)
            QCOMPARE(home->saved(), QStringList());
        // A sender that cancels finishes its own result without a link. When the receiver cancels,
        // the sender can't know until the devices meet again, so the condition is true at once
        // here and the result is awaited after connectLink.
        QTRY_VERIFY(!bySender || result->done);

        connectLink();
        QTRY_VERIFY(result->done);
        // The side that did not cancel learns of it over the new link, so its status needs polling
        // when that side is the receiver.
        QTRY_COMPARE(received()->status, TransferStatus::Cancelled);
        QCOMPARE(sent()->status, TransferStatus::Cancelled);
        QCOMPARE(home->saved(), QStringList());
        QCOMPARE(pair->a.chunkBytesSent(), 0);
    }

    void plainLinkFailsAsBefore()
    {
        // Closes the resumable link from init, so that the transfer can only use the plain one.
        pair->close();
        connectLink(true);
        const auto result = sendAndCut(pattern(9 * MiB, 12));
        QCOMPARE(sent()->status, TransferStatus::Failed);
        // Without an agreement to resume, both sides fail as soon as the link closes: there is no
        // pause, the reason does not mention resuming, and the ".part" is gone straight away.
        QCOMPARE(sent()->reason, u"Connection closed"_s);
        QCOMPARE(received()->status, TransferStatus::Failed);
        QCOMPARE(home->saved(), QStringList());
        QTRY_VERIFY(result->done);
    }

    void receiverChecksResumeRequests_data()
    {
        QTest::addColumn<bool>("plain");
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("answer"); // the receiver's first message, or empty for none
        QTest::newRow("on a plain link") << true << R"({"t":"fresume","id":5,"name":"a","size":10})"
                                         << "";
        QTest::newRow("nothing kept: starts the file")
            << false << R"({"t":"fresume","id":5,"name":"a","size":10})"
            << "fhave";
        // The size is 2 to the power of 51 bytes, or 2 PiB, so the request is refused on any test
        // machine whatever space is free.
        QTest::newRow("size beyond any disk")
            << false << R"({"t":"fresume","id":5,"name":"a","size":2251799813685248})"
            << "ferr";
        QTest::newRow("negative size") << false << R"({"t":"fresume","id":5,"name":"a","size":-1})"
                                       << "ferr";
        // Unlike a bad size, which is answered with "ferr", an id out of range gets no answer at
        // all.
        QTest::newRow("id out of range") << false << R"({"t":"fresume","id":4294967295,"name":"a","size":1})"
                                         << "";
    }
    void receiverChecksResumeRequests()
    {
        QFETCH(bool, plain);
        QFETCH(QString, request);
        QFETCH(QString, answer);
        pair->close();
        connectLink(plain);
        // Handed straight to the manager instead of going through the link, so the answer is in
        // the log when the call returns. True means that the message was taken, which also holds
        // for requests that are refused or ignored.
        QVERIFY(receiver->handleJson(&pair->b, Json::parse(request.toStdString())));
        const std::string first = pair->b.log.empty() ? std::string() : pair->b.log.front().kind();
        QCOMPARE(QString::fromStdString(first), answer);
        if (answer == u"fhave"_s)
            QCOMPARE(pair->b.log.front().json.value("bytes", qint64(-1)), 0);
    }

    void senderChecksTheAnswer_data()
    {
        QTest::addColumn<qint64>("bytes");
        // One byte past the end: 9437185 for a file of 9437184 bytes, the smallest offset that is
        // too large.
        QTest::newRow("beyond the size") << 9 * MiB + 1;
        // The cast matters because Qt Test requires the exact column type, and a plain -1 would be
        // an int.
        QTest::newRow("negative") << qint64(-1);
    }
    void senderChecksTheAnswer()
    {
        QFETCH(qint64, bytes);
        const auto result = sendAndCut(pattern(9 * MiB, 13));
        // Built by hand because connectLink would announce the link to the receiver too, and its
        // real answer could arrive before the one made up here.
        pair = std::make_unique<MemoryLinkPair>(*sender, *receiver, u"Laptop"_s, u"Desk PC"_s);
        pair->a.resumeWith = receiverId;
        // The receiver's end says nothing by itself: the answer is the test's.
        pair->a.jsonFilter = [](const Json&) -> std::optional<Json> { return std::nullopt; };
        sender->linkReady(&pair->a);
        // The request is logged although the filter drops it, which shows that the sender has
        // asked and is waiting for an answer.
        QCOMPARE(pair->a.sent("fresume").size(), 1);
        sender->handleJson(&pair->a, Messages::fhave(sent()->id, bytes));
        QTRY_VERIFY(result->done);
        QCOMPARE(sent()->status, TransferStatus::Failed);
        QCOMPARE(sent()->reason, u"Bad state: invalid resume offset"_s);
        // The offset is checked before anything is read or sent from it, so a bad answer fails the
        // transfer without a single chunk.
        QCOMPARE(pair->a.chunkBytesSent(), 0);
    }
};

// Supplies a core application without a GUI. Its event loop, run by the QTRY macros and qWait, is
// what delivers messages between the two ends.
QTEST_GUILESS_MAIN(TransferResumeTest)
#include "test_transfer_resume.moc"
