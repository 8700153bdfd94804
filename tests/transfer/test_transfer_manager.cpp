// The transfer engine between two managers joined in memory, and one manager fed by hand.

#include "core/messages.h"
#include "memory_link.h"
#include "recording_link.h"
#include "test_home.h"
#include "transfer/sha256.h"
#include "transfer/transfer_manager.h"
#include "transfer_test_util.h"

#include <QSignalSpy>
#include <QTest>
#include <csignal>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

using namespace tavro;
using namespace tavro::test;
using namespace Qt::StringLiterals;

namespace {

// Drives TransferManager from both ends of a transfer and checks records, saved files and messages
// on the wire. In the paired tests startSend begins a batch on the sender, MemoryLinkPair carries
// its messages to the receiver and the answers back, and filters on either end drop or alter
// messages on the way. Other tests replace one end with a RecordingLink and hand the manager
// single messages, so that refusals and late or foreign messages can be checked one by one. The
// records in transfers() are the shared view of progress, newest first. Much of the work needs the
// event loop, which is why results are awaited with QTRY macros.
constexpr qint64 MiB = 1024 * 1024;

// The digest as a QString, the form that Messages::fend takes and the data columns hold. The hex
// digits must stay lower case, because the receiver compares the text exactly: the "digest upper
// case" row ends in a checksum mismatch.
QString sha256Text(const QByteArray& bytes)
{
    return QString::fromLatin1(sha256Hex(bytes));
}

} // namespace

// Fixture whose private slots are the test cases. Qt Test calls init() before and cleanup() after
// each case and each data row, so no row sees the records, files or filters of the one before it.
class TransferManagerTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestHome> home;
    // Separate from the home folder, so a file being sent never shares a directory with the copy
    // being received, and home->saved() lists what the receiver wrote.
    std::unique_ptr<QTemporaryDir> source; // files to send
    std::unique_ptr<TransferManager> sender;
    std::unique_ptr<TransferManager> receiver;
    // Built from references to both managers, so it has to be created after them and destroyed
    // before them.
    std::unique_ptr<MemoryLinkPair> pair; // a: sender's end, b: receiver's end

    // The newest record, or a null pointer while the list is empty, because value(0) gives a
    // default-made entry instead of failing. Tests that poll for a transfer rely on that and check
    // the pointer before reading its fields. After several files this is the last one started, and
    // older ones need an index.
    std::shared_ptr<Transfer> sent() const { return sender->transfers().value(0); }
    std::shared_ptr<Transfer> received() const { return receiver->transfers().value(0); }
    QString sourceFile(const QString& name, const QByteArray& bytes) const
    {
        return writeFile(source->path(), name, bytes);
    }
    // Acknowledgements from the receiver are dropped while this is true (they carry running totals, so a
    // later one makes up for the lost ones).
    bool holdAcks = false;
    // Installs the filter once, after which the test switches holdAcks on and off. Returning
    // nullopt drops a message, and everything that is not a "fack" still passes. The filter takes
    // the single jsonFilter place of the receiver's end, so a test that needs its own filter there
    // cannot combine the two.
    void holdAcksWhileTrue()
    {
        pair->b.jsonFilter = [this](const Json& m) -> std::optional<Json> {
            if (holdAcks && m.value("t", "") == "fack")
                return std::nullopt;
            return m;
        };
    }
    // Lets the sender go on by passing on the receiver's current total.
    void releaseAcks()
    {
        // The flag must be cleared first, or the acknowledgements for the pieces that now follow
        // would be dropped too and the sender would stall again at the next full window.
        holdAcks = false;
        // Dropped acknowledgements are gone, not queued, so clearing the flag alone would leave
        // the sender waiting: the receiver has nothing new to confirm. One hand-made "fack" with
        // the receiver's running total covers all the lost ones.
        sender->handleJson(&pair->a, Messages::fack(received()->id, received()->bytes));
    }

private Q_SLOTS:
    // The home comes first, so that whatever the managers look up under the home folder lands in
    // the temporary one. The pair comes last because it needs both managers.
    void init()
    {
        home = std::make_unique<TestHome>();
        source = std::make_unique<QTemporaryDir>();
        sender = std::make_unique<TransferManager>();
        receiver = std::make_unique<TransferManager>();
        pair = std::make_unique<MemoryLinkPair>(*sender, *receiver, QStringLiteral("Laptop"),
                                                QStringLiteral("Desk PC"));
        holdAcks = false;
    }
    // Reverse order of init(): the link pair goes while the managers it refers to still exist, and
    // the managers go before the folders that their open files live in.
    void cleanup()
    {
        pair.reset();
        receiver.reset();
        sender.reset();
        source.reset();
        home.reset();
    }

    // Pairs of a name as a peer may send it and the name it must be saved under. The rows cover
    // folders being stripped, characters replaced one for one by an underscore, reserved names
    // prefixed with one, and "file" standing in when nothing usable is left.
    void sanitizeName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << u"report.pdf"_s << u"report.pdf"_s;
        QTest::newRow("traversal") << u"../../x.txt"_s << u"x.txt"_s;
        QTest::newRow("absolute") << u"/etc/passwd"_s << u"passwd"_s;
        QTest::newRow("windows path") << u"C:\\Users\\me\\notes.txt"_s << u"notes.txt"_s;
        QTest::newRow("trailing slash") << u"dir/"_s << u"file"_s;
        QTest::newRow("hidden") << u".profile"_s << u"profile"_s;
        QTest::newRow("only dots") << u"..."_s << u"file"_s;
        QTest::newRow("dot dot") << u".."_s << u"file"_s;
        QTest::newRow("empty") << u""_s << u"file"_s;
        QTest::newRow("spaces") << u"   "_s << u"file"_s;
        QTest::newRow("reserved characters") << u"a:b?.txt"_s << u"a_b_.txt"_s;
        QTest::newRow("all reserved") << u"<>\"|*"_s << u"_____"_s;
        QTest::newRow("control characters") << QStringLiteral("a\tb\nc\x01.txt") << u"a_b_c_.txt"_s;
        // The explicit length 3 is needed because a NUL would otherwise end the string after "a",
        // and the row would no longer test an embedded NUL.
        QTest::newRow("nul") << QString::fromUtf16(u"a\0b", 3) << u"a_b"_s;
        QTest::newRow("right-to-left override") << u"pwn-rtl\u202Etxt.exe"_s << u"pwn-rtl_txt.exe"_s;
        QTest::newRow("bidi isolate and mark") << u"a\u2067b\u2069\u200Fc.txt"_s << u"a_b__c.txt"_s;
        QTest::newRow("zero-width") << u"in\u200Bvoice\u200D\u2060.pdf"_s << u"in_voice__.pdf"_s;
        QTest::newRow("byte order mark") << u"\uFEFFreport.pdf"_s << u"_report.pdf"_s;
        QTest::newRow("line separator") << u"a\u2028b.txt"_s << u"a_b.txt"_s;
        QTest::newRow("delete and C1 controls") << u"a\u007Fb\u009Bc.txt"_s << u"a_b_c.txt"_s;
        // U+E0041 lies outside the basic plane and takes two UTF-16 units, yet one underscore is
        // expected. Replacement therefore has to work on whole code points, as a loop over QChar
        // would give "a__b.txt".
        QTest::newRow("tag character")
            << QStringLiteral("a") + QString::fromUcs4(U"\U000E0041") + u"b.txt"_s << u"a_b.txt"_s;
        QTest::newRow("letters of other scripts stay")
            << u"\u05E9\u05DC\u05D5\u05DD \u0645.txt"_s << u"\u05E9\u05DC\u05D5\u05DD \u0645.txt"_s;
        // Device names are matched without regard to case and by the part before the first dot, so
        // "nul.tar.gz" counts as "nul", while "console.txt" merely begins with one and stays as it
        // is.
        QTest::newRow("device name") << u"con.txt"_s << u"_con.txt"_s;
        QTest::newRow("device name upper") << u"LPT1"_s << u"_LPT1"_s;
        QTest::newRow("device name two dots") << u"nul.tar.gz"_s << u"_nul.tar.gz"_s;
        QTest::newRow("not a device name") << u"COM4.txt"_s << u"COM4.txt"_s;
        QTest::newRow("device name inside") << u"console.txt"_s << u"console.txt"_s;
        QTest::newRow("trimmed") << u"  a b.txt  "_s << u"a b.txt"_s;
        // ".part" is the ending of this program's unfinished files, which start-up deletes.
        QTest::newRow("part ending") << u"notes.part"_s << u"notes_part"_s;
        // The blanks go before the ending is looked at. In the other order "a.tar.part  " would
        // pass as not ending in ".part" and then be trimmed into a name that does.
        QTest::newRow("part ending after trimming") << u"a.tar.part  "_s << u"a.tar_part"_s;
        QTest::newRow("part twice") << u"x.part.part"_s << u"x.part_part"_s;
        QTest::newRow("only part") << u".part"_s << u"part"_s;
        QTest::newRow("part in other case") << u"X.PART"_s << u"X.PART"_s;
        // 196 letters and ".txt" make 200 UTF-16 units. The cut keeps the last 180, that is 176
        // letters and the extension, so the file type survives the shortening.
        const QString long200 = QString(196, u'n') + QStringLiteral(".txt");
        QTest::newRow("200 characters") << long200 << long200.right(180);
        // 120 three-byte characters: 360 UTF-8 bytes, too long for a Linux file name; the end is kept.
        const QString wide = QString(120, QChar(0x6587)) + QStringLiteral(".txt");
        // The limit in bytes bites here, not the one in characters: 65 characters of 3 bytes plus
        // ".txt" are 199 bytes, and a 66th would make 202.
        QTest::newRow("long in UTF-8") << wide << QString(65, QChar(0x6587)) + QStringLiteral(".txt");
        // A cut that would expose dots leaves none at the front.
        const QString dotted = QString(30, u'a') + QString(175, u'.') + QStringLiteral("x.txt");
        // The name has 30 + 175 + 5 = 210 units, so keeping the last 180 removes exactly the
        // letters and leaves 175 dots in front of "x.txt". Leading dots must therefore be stripped
        // after the cut as well, or the result would be a hidden file.
        QTest::newRow("cut exposes dots") << dotted << u"x.txt"_s;
    }
    void sanitizeName()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        const QString s = TransferManager::sanitizeName(name);
        QCOMPARE(s, expected);
        QVERIFY(s.toUtf8().size() <= 201);
        // A low surrogate in front would mean that the cut fell inside a pair. Calling front()
        // relies on the name not being empty, which the comparison with the expected name has
        // already settled.
        QVERIFY(!s.front().isLowSurrogate());
    }

    // Each emoji is two UTF-16 units and four UTF-8 bytes, so both limits apply to this name. At
    // most 49 emoji fit beside ".png" in 200 bytes: 49 * 4 + 4 = 200.
    void sanitizeNameNeverSplitsCharacters()
    {
        // 100 emoji are 200 UTF-16 units: any cut must fall between two of them.
        QString emoji;
        for (int i = 0; i < 100; ++i)
            emoji += QString::fromUcs4(U"\U0001F600");
        const QString s = TransferManager::sanitizeName(emoji + QStringLiteral(".png"));
        QVERIFY(s.endsWith(QStringLiteral(".png")));
        // isValidUtf16() fails on a lone surrogate anywhere in the string, so it would notice a
        // pair cut in half at any place, not just at the front.
        QVERIFY(s.isValidUtf16());
        QVERIFY(s.toUtf8().size() <= 200);
    }

    void uniquePath()
    {
        const QString dir = home->path();
        // Asks for a path and then creates that file, so the name is taken at the next call.
        // Without the write each call would give the same answer, since uniquePath looks at what
        // exists in the folder.
        const auto next = [&](const QString& name) {
            const QString p = TransferManager::uniquePath(dir, name);
            writeFile(dir, QFileInfo(p).fileName(), "x");
            return QFileInfo(p).fileName();
        };
        QCOMPARE(next(QStringLiteral("report.pdf")), QStringLiteral("report.pdf"));
        QCOMPARE(next(QStringLiteral("report.pdf")), QStringLiteral("report (1).pdf"));
        QCOMPARE(next(QStringLiteral("report.pdf")), QStringLiteral("report (2).pdf"));
        QCOMPARE(next(QStringLiteral("notes")), QStringLiteral("notes"));
        QCOMPARE(next(QStringLiteral("notes")), QStringLiteral("notes (1)"));
        QCOMPARE(next(QStringLiteral(".hidden")), QStringLiteral(".hidden"));
        // A leading dot does not begin an extension, so the number goes to the end of ".hidden".
        // For "a.tar.gz" the last dot counts, which gives "a.tar (1).gz".
        QCOMPARE(next(QStringLiteral(".hidden")), QStringLiteral(".hidden (1)"));
        QCOMPARE(next(QStringLiteral("a.tar.gz")), QStringLiteral("a.tar.gz"));
        QCOMPARE(next(QStringLiteral("a.tar.gz")), QStringLiteral("a.tar (1).gz"));
        // A name is taken while its ".part" file exists, and a dangling link takes its name too.
        writeFile(dir, QStringLiteral("draft.doc.part"), "x");
        QCOMPARE(QFileInfo(TransferManager::uniquePath(dir, QStringLiteral("draft.doc"))).fileName(),
                 QStringLiteral("draft (1).doc"));
        // The link's target does not exist, so a plain existence check, which follows links, would
        // call the name free. The expected "link (1).txt" shows that the link itself is looked at.
        QVERIFY(QFile::link(dir + QStringLiteral("/nowhere"), dir + QStringLiteral("/link.txt")));
        QCOMPARE(QFileInfo(TransferManager::uniquePath(dir, QStringLiteral("link.txt"))).fileName(),
                 QStringLiteral("link (1).txt"));
    }

    void folders()
    {
        const QString dir = TransferManager::defaultSaveDir();
        QCOMPARE(dir, home->saveDir());
        // Asking for the default folder is enough to have it on disk. The desktop is treated
        // differently: desktopDirectory() gives no value until the folder exists and does not
        // create it, which is why it is asked before and after the mkdir.
        QVERIFY(QFileInfo(dir).isDir());
        QVERIFY(!TransferManager::desktopDirectory());
        QVERIFY(QDir(home->path()).mkdir(QStringLiteral("Desktop")));
        QCOMPARE(TransferManager::desktopDirectory().value_or(QString()),
                 home->path() + QStringLiteral("/Desktop"));
    }

    // Sizes around the limits of the protocol: no piece at all, one short piece, exactly one full
    // piece of 65536 bytes, one byte over it, which needs a second piece, and a file that cannot
    // go out without acknowledgements coming back.
    void roundTrip_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::newRow("empty") << qint64(0);
        QTest::newRow("1 byte") << qint64(1);
        QTest::newRow("one piece") << qint64(65536);
        QTest::newRow("one piece and a byte") << qint64(65537);
        QTest::newRow("more than the window") << 8 * MiB + 70000;
    }
    void roundTrip()
    {
        QFETCH(qint64, size);
        const QByteArray content = pattern(size, 1);
        const QString path = sourceFile(QStringLiteral("data.bin"), content);
        // The sender's record holds exactly what was acknowledged: check the window at every chunk.
        qint64 sentBytes = 0, worstOutstanding = 0, biggestChunk = 0;
        // Runs for each chunk on its way out. The 5 bytes taken off are the chunk's header, so the
        // count is of file data. The outstanding amount is measured before this piece is added,
        // from sent()->bytes, and the record exists by then because "fstart" goes out before the
        // first chunk.
        pair->a.binaryFilter = [&](const QByteArray& b) -> std::optional<QByteArray> {
            worstOutstanding = std::max(worstOutstanding, sentBytes - sent()->bytes);
            sentBytes += b.size() - 5;
            biggestChunk = std::max<qint64>(biggestChunk, b.size() - 5);
            return b;
        };
        // Must be attached before startSend, which already sends the first pieces before it
        // returns. A later spy would miss signals and make the limit on announcements at the end
        // easier to meet.
        QSignalSpy receiverChanges(receiver.get(), &TransferManager::changed);

        const auto result = startSend(*sender, &pair->a, {path});
        QTRY_VERIFY(result->done);
        // Says that the batch ran to its end, not that the file arrived. A file that fails on the
        // receiver's side still gives this outcome, so the status of both records is checked
        // separately.
        QCOMPARE(result->outcome, Result<>());

        QCOMPARE(sender->transfers().size(), 1);
        QCOMPARE(receiver->transfers().size(), 1);
        const auto out = sent();
        const auto in = received();
        QCOMPARE(out->status, TransferStatus::Done);
        QCOMPARE(in->status, TransferStatus::Done);
        QCOMPARE(out->direction, TransferDirection::Outgoing);
        QCOMPARE(in->direction, TransferDirection::Incoming);
        QCOMPARE(out->id, in->id);
        QCOMPARE(out->name, QStringLiteral("data.bin"));
        QCOMPARE(in->name, QStringLiteral("data.bin"));
        QCOMPARE(out->remoteName, QStringLiteral("Desk PC"));
        QCOMPARE(in->remoteName, QStringLiteral("Laptop"));
        QCOMPARE(out->size, size);
        QCOMPARE(out->bytes, size);
        QCOMPARE(in->bytes, size);
        QCOMPARE(out->savedPath, QString());
        QCOMPARE(in->savedPath, home->saveDir() + QStringLiteral("/data.bin"));
        QCOMPARE(readFile(in->savedPath), content);
        QCOMPARE(home->saved(), QStringList{QStringLiteral("data.bin")});
        QVERIFY(in->reason.isEmpty() && out->reason.isEmpty());

        // The wire: "fstart" and "fend" with the file's digest; pieces of at most 64 KiB; the window kept.
        const auto starts = pair->a.sent("fstart");
        QCOMPARE(starts.size(), 1);
        // Comparing the dumped text checks the whole message, so an additional or missing key in
        // "fstart" is noticed too.
        QCOMPARE(starts[0].dump(), Messages::fstart(out->id, QStringLiteral("data.bin"), size, false).dump());
        QCOMPARE(QString::fromStdString(pair->a.sent("fend").value(0).value("sha256", "")),
                 sha256Text(content));
        QCOMPARE(pair->a.chunkBytesSent(), size);
        QCOMPARE(biggestChunk, std::min<qint64>(size, 65536));
        QVERIFY2(worstOutstanding <= TransferManager::windowBytes + 65536,
                 qPrintable(QString::number(worstOutstanding)));
        // One acknowledgement per piece, counted by rounding the division up: 0 bytes give 0,
        // 65536 give 1, 65537 give 2, and 8 MiB + 70000 give 128 + 2 = 130.
        QCOMPARE(pair->b.sent("fack").size(), (size + 65535) / 65536);
        QCOMPARE(pair->b.sent("fdone").size(), 1);
        // Progress is announced at most every 100 ms, not once per chunk.
        if (size > 4 * MiB)
            QVERIFY(receiverChanges.count() < pair->b.sent("fack").size() / 4);
    }

    // Without acknowledgements the sender has to stop by itself, and one acknowledgement has to
    // set it going again. The 20 MiB are well above the window, so the file cannot be finished
    // while they are held.
    void windowHoldsTheSenderBack()
    {
        const QByteArray content = pattern(20 * MiB, 2);
        holdAcksWhileTrue();
        holdAcks = true;
        const auto result = startSend(*sender, &pair->a, {sourceFile(QStringLiteral("big.bin"), content)});
        // These two waits let the sender fill its window and the receiver take in all of it. The
        // fixed pause afterwards gives a sender that ignored the window time to show itself.
        QTRY_VERIFY(pair->a.chunkBytesSent() > TransferManager::windowBytes);
        QTRY_COMPARE(received()->bytes, pair->a.chunkBytesSent());
        // Nothing acknowledged: the sender stops at the window plus one piece.
        QTest::qWait(300);
        // The total is exact: a piece may start while the unconfirmed amount has not passed the
        // window, so the last one goes out with the window just full and overshoots it by its own
        // 65536 bytes.
        QCOMPARE(pair->a.chunkBytesSent(), TransferManager::windowBytes + 65536);
        QCOMPARE(sent()->status, TransferStatus::Active);
        QCOMPARE(sent()->bytes, 0);

        releaseAcks();
        QTRY_VERIFY(result->done);
        QCOMPARE(sent()->status, TransferStatus::Done);
        QCOMPARE(readFile(received()->savedPath), content);
    }

    void filesGoOneAfterAnother()
    {
        const QByteArray first = pattern(300000, 3), second = pattern(5, 4), third = pattern(70000, 5);
        // Two files with the same name cannot lie in one source folder, so the second goes into
        // another. On the receiving side both land in one folder, and the second has to become
        // "same (1).txt".
        const QString dir2 = source->path() + QStringLiteral("/other");
        const QStringList paths{sourceFile(QStringLiteral("same.txt"), first),
                                writeFile(dir2, "same.txt", second),
                                sourceFile(QStringLiteral("third"), third)};
        const auto result = startSend(*sender, &pair->a, paths);
        QTRY_VERIFY(result->done);
        QCOMPARE(result->outcome, Result<>());

        // Newest first; each "fstart" only after the previous file was confirmed.
        QCOMPARE(sender->transfers().size(), 3);
        QCOMPARE(receiver->transfers().size(), 3);
        QCOMPARE(receiver->transfers()[0]->name, QStringLiteral("third"));
        // Chunks are left out because their number depends on the file size: 300000 bytes make 5
        // pieces and 5 bytes make one. What remains is the alternation of start and end, which
        // would break if two files of a batch overlapped.
        QStringList kinds;
        for (const auto& s : pair->a.log) {
            if (s.kind() != "chunk")
                kinds << QString::fromStdString(s.kind());
        }
        QCOMPARE(kinds, (QStringList{"fstart", "fend", "fstart", "fend", "fstart", "fend"}));
        QCOMPARE(readFile(home->saveDir() + QStringLiteral("/same.txt")), first);
        QCOMPARE(readFile(home->saveDir() + QStringLiteral("/same (1).txt")), second);
        QCOMPARE(readFile(home->saveDir() + QStringLiteral("/third")), third);
    }

    void sameNameAtTheSameTime()
    {
        // Two batches side by side: each file reserves its path with its ".part" file.
        const QByteArray one = pattern(2 * MiB, 6), two = pattern(3 * MiB, 7);
        const auto r1 = startSend(*sender, &pair->a, {sourceFile(QStringLiteral("photo.jpg"), one)});
        // The second batch starts without waiting for the first, so uniquePath has to choose while
        // "photo.jpg" is still unfinished. If only finished files counted as taken, both transfers
        // would write to the same path.
        const auto r2 = startSend(*sender, &pair->a,
                                  {writeFile(source->path() + QStringLiteral("/2"), "photo.jpg", two)});
        QTRY_VERIFY(r1->done && r2->done);
        QCOMPARE(home->saved(), (QStringList{"photo (1).jpg", "photo.jpg"}));
        QCOMPARE(readFile(home->saveDir() + QStringLiteral("/photo.jpg")), one);
        QCOMPARE(readFile(home->saveDir() + QStringLiteral("/photo (1).jpg")), two);
    }

    // Both rows name a path whose size cannot be taken as that of a regular file: one does not
    // exist and the other is a directory.
    void unreadableSizeStopsTheBatch_data()
    {
        QTest::addColumn<QString>("bad");
        QTest::newRow("missing") << u"missing.txt"_s;
        QTest::newRow("folder") << u"folder"_s;
    }
    void unreadableSizeStopsTheBatch()
    {
        QFETCH(QString, bad);
        QDir(source->path()).mkdir(QStringLiteral("folder"));
        const QString good = sourceFile(QStringLiteral("good.txt"), "good");
        const auto result = startSend(*sender, &pair->a, {good, source->path() + u'/' + bad, good});
        QTRY_VERIFY(result->done);
        // A file that cannot be opened for sending ends the whole batch with an error and gets no
        // record of its own. This differs from a file that fails on the receiver's side, after
        // which the batch goes on.
        QVERIFY(!result->outcome);
        QVERIFY2(result->outcome.error().text().contains(bad), qPrintable(result->outcome.error().text()));
        // The first file went; the bad one and everything after it did not.
        QCOMPARE(sender->transfers().size(), 1);
        QTRY_COMPARE(home->saved(), QStringList{QStringLiteral("good.txt")});
    }

    // Each fault is put in between the two managers, so both work correctly and the receiver must
    // notice the damage itself. The sender's record has to end with the same words, which reach it
    // in the "ferr" answer.
    void corruptionIsReportedOnBothSides_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("reason");
        QTest::newRow("flipped byte") << u"flip"_s << u"Bad state: checksum mismatch"_s;
        // The file has 300000 bytes, and the filter announces one more or one less. One more is
        // noticed when the file ends, with the count still short. One less is noticed as soon as
        // the last piece goes past the announced size.
        QTest::newRow("announced too big") << u"bigger"_s << u"Bad state: size mismatch (300000/300001)"_s;
        QTest::newRow("announced too small") << u"smaller"_s << u"Bad state: more data than announced"_s;
        QTest::newRow("digest missing") << u"nodigest"_s << u"Bad state: checksum mismatch"_s;
        QTest::newRow("digest upper case") << u"upper"_s << u"Bad state: checksum mismatch"_s;
    }
    void corruptionIsReportedOnBothSides()
    {
        QFETCH(QString, fault);
        QFETCH(QString, reason);
        // The chunk is taken by value, so it can be changed and passed on. Index 1000 lies beyond
        // the 5-byte header: the id stays valid and only file data is damaged, so the digest must
        // reveal it and not the lookup of the transfer.
        pair->a.binaryFilter = [&](QByteArray b) -> std::optional<QByteArray> {
            if (fault == QLatin1String("flip") && b.size() > 1000)
                b[1000] = char(b[1000] ^ 1);
            return b;
        };
        pair->a.jsonFilter = [&](Json m) -> std::optional<Json> {
            const std::string t = m.value("t", "");
            if (t == "fstart" && fault == QLatin1String("bigger"))
                m["size"] = m["size"].get<qint64>() + 1;
            if (t == "fstart" && fault == QLatin1String("smaller"))
                m["size"] = m["size"].get<qint64>() - 1;
            if (t == "fend" && fault == QLatin1String("nodigest"))
                m.erase("sha256");
            if (t == "fend" && fault == QLatin1String("upper"))
                m["sha256"] = QString::fromStdString(m["sha256"].get<std::string>()).toUpper().toStdString();
            return m;
        };
        const auto result =
            startSend(*sender, &pair->a, {sourceFile(QStringLiteral("f.bin"), pattern(300000, 8))});
        QTRY_VERIFY(result->done);
        // The batch counts as carried out even though its file failed. Whoever needs to know
        // whether a file arrived has to read the record.
        QCOMPARE(result->outcome, Result<>());
        QCOMPARE(received()->status, TransferStatus::Failed);
        QCOMPARE(received()->reason, reason);
        QCOMPARE(sent()->status, TransferStatus::Failed);
        QCOMPARE(sent()->reason, reason);
        QCOMPARE(received()->savedPath, QString());
        // A failed transfer must leave neither the final file nor its ".part" behind.
        QCOMPARE(home->saved(), QStringList());
    }

    void cancel_data()
    {
        QTest::addColumn<bool>("bySender");
        QTest::newRow("by the sender") << true;
        QTest::newRow("by the receiver") << false;
    }
    void cancel()
    {
        QFETCH(bool, bySender);
        holdAcksWhileTrue();
        // Holding the acknowledgements stalls the 20 MiB file at the window, so it is certain to
        // be unfinished when it is cancelled, however fast the machine is.
        holdAcks = true;
        const auto result =
            startSend(*sender, &pair->a, {sourceFile(QStringLiteral("c.bin"), pattern(20 * MiB, 9))});
        QTRY_VERIFY(received() && received()->bytes > 0);
        QCOMPARE(home->saved(), QStringList{QStringLiteral("c.bin.part")});
        // Chunks still in flight reach the receiver after it cancelled: they must be ignored.
        if (bySender)
            sender->cancel(sent());
        else
            receiver->cancel(received());
        QTRY_VERIFY(result->done);
        QTRY_COMPARE(received()->status, TransferStatus::Cancelled);
        QCOMPARE(sent()->status, TransferStatus::Cancelled);
        QCOMPARE(result->outcome, Result<>());
        QTRY_COMPARE(home->saved(), QStringList());
        QVERIFY(pair->a.sent("fend").isEmpty());
        const auto& log = bySender ? pair->a.log : pair->b.log;
        // The cancelling side must fall silent after "fcancel". A chunk or an acknowledgement sent
        // after it would be the last entry here instead.
        QCOMPARE(log.back().kind(), std::string("fcancel"));
        // Cancelling again, or a late "fcancel", changes nothing.
        sender->cancel(sent());
        // The count is of the sender's messages alone. It is 1 when the sender cancelled, so the
        // repeated call sent nothing, and 0 when the receiver did, because the sender does not
        // answer a "fcancel" with one of its own.
        QCOMPARE(pair->a.sent("fcancel").size(), bySender ? 1 : 0);
        QCOMPARE(sent()->status, TransferStatus::Cancelled);
    }

    void linkClosedMidTransfer()
    {
        holdAcksWhileTrue();
        holdAcks = true;
        const QString big = sourceFile(QStringLiteral("big.bin"), pattern(20 * MiB, 10));
        const QString small = sourceFile(QStringLiteral("small.bin"), "small");
        const auto result = startSend(*sender, &pair->a, {big, small});
        QTRY_VERIFY(received() && received()->bytes > 0);
        QSignalSpy senderChanges(sender.get(), &TransferManager::changed);
        pair->close();
        // Checked without QTRY on purpose: the signal has to come from within close(), before the
        // event loop runs again.
        QVERIFY(senderChanges.count() >= 1); // announced at once
        QCOMPARE(sent()->status, TransferStatus::Failed);
        QCOMPARE(sent()->reason, QStringLiteral("Connection closed"));
        QCOMPARE(received()->status, TransferStatus::Failed);
        QCOMPARE(received()->reason, QStringLiteral("Connection closed"));
        QCOMPARE(home->saved(), QStringList());
        QTRY_VERIFY(result->done);
        // A closed link ends the batch with an error, since the files after this one have no way
        // to travel. A receiver that is merely silent or rejects a file costs only that file.
        QCOMPARE(result->outcome, Error(QStringLiteral("Connection closed")));
        // The second file never started on the closed link.
        QCOMPARE(sender->transfers().size(), 1);
    }

    void receiverStopsAnswering_data()
    {
        QTest::addColumn<QString>("dropped");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<TransferStatus>("receiverEnd");
        // 9 MiB do not fit in the window, so the sender stalls halfway, and its "fcancel" finds
        // the receiver still incomplete. In the other row the 1000 bytes have arrived and been
        // saved, only the "fdone" is lost, and the late "fcancel" must not undo a finished file.
        QTest::newRow("no acknowledgements") << u"fack"_s << 9 * MiB << TransferStatus::Cancelled;
        QTest::newRow("no confirmation") << u"fdone"_s << 1000LL << TransferStatus::Done;
    }
    void receiverStopsAnswering()
    {
        QFETCH(QString, dropped);
        QFETCH(qint64, size);
        QFETCH(TransferStatus, receiverEnd);
        // Short limits keep the test quick; long enough that a busy machine does not trip the second file.
        sender->setTimeLimits(std::chrono::milliseconds(1000), std::chrono::milliseconds(1000));
        // Only the first file's answers are lost.
        pair->b.jsonFilter = [&](const Json& m) -> std::optional<Json> {
            // received() is the newest record, so once "next.bin" has started the name no longer
            // matches and its answers pass. The id is compared as well, so an answer for another
            // transfer is not dropped by mistake.
            if (QString::fromStdString(m.value("t", "")) == dropped && received()->name == u"t.bin"_s &&
                m.value("id", 0u) == received()->id)
                return std::nullopt;
            return m;
        };
        const auto result = startSend(*sender, &pair->a,
                                      {sourceFile(QStringLiteral("t.bin"), pattern(size, 11)),
                                       sourceFile(QStringLiteral("next.bin"), "next")});
        QTRY_VERIFY(result->done);
        // A silent receiver fails only its own file; the batch goes on.
        QCOMPARE(result->outcome, Result<>());
        QCOMPARE(sender->transfers().size(), 2);
        // Newest first: index 0 is "next.bin" and index 1 is the file that timed out.
        const auto timedOut = sender->transfers()[1];
        QCOMPARE(timedOut->status, TransferStatus::Failed);
        QCOMPARE(timedOut->reason, QStringLiteral("Receiver did not confirm"));
        // The receiver was told, so it does not keep a half file.
        QCOMPARE(pair->a.sent("fcancel").size(), 1);
        QTRY_COMPARE(receiver->transfers()[1]->status, receiverEnd);
        QVERIFY(!home->saved().contains(QStringLiteral("t.bin.part")));
    }

    void diskFull_data()
    {
        QTest::addColumn<bool>("tmpfs");
        QTest::newRow("small tmpfs") << true;
        QTest::newRow("file size limit") << false;
    }
    void diskFull()
    {
        QFETCH(bool, tmpfs);
        // Both source files are written before any limit is set, because the file size limit holds
        // for the whole process and would stop the test from writing its own 8 MiB file.
        const QString big = sourceFile(QStringLiteral("big.bin"), pattern(8 * MiB, 12));
        const QByteArray smallContent = pattern(16000, 13);
        const QString small = sourceFile(QStringLiteral("small.bin"), smallContent);
        // Asked for before mounting, since the folder has to exist as a mount point.
        const QString folder = TransferManager::defaultSaveDir();
        QString expected;
        rlimit oldLimit{};
        if (tmpfs) {
            // The private namespace comes first, then "/" is made private with everything below
            // it. Without that second step a mount could spread back to the system's own namespace
            // where mounts are shared. The short-circuit order matters: after a failed step
            // nothing is mounted.
            if (geteuid() != 0)
                QSKIP("mounting a small tmpfs needs root");
            // A private mount namespace: the tmpfs vanishes with this process whatever happens.
            if (unshare(CLONE_NEWNS) != 0 ||
                mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                mount("tmpfs", folder.toLocal8Bit().constData(), "tmpfs", 0, "size=4m") != 0)
                QSKIP(
                    qPrintable(QStringLiteral("cannot mount a tmpfs here: %1").arg(qt_error_string(errno))));
            expected = qt_error_string(ENOSPC);
        } else {
            // Writes past 4 MiB fail with EFBIG instead of killing the process.
            std::signal(SIGXFSZ, SIG_IGN);
            getrlimit(RLIMIT_FSIZE, &oldLimit);
            rlimit limit = oldLimit;
            // Only the soft limit is lowered. The hard one stays, so the old value can be restored
            // without special rights.
            limit.rlim_cur = 4 * MiB;
            QCOMPARE(setrlimit(RLIMIT_FSIZE, &limit), 0);
            expected = qt_error_string(EFBIG);
        }
        // A failing QCOMPARE returns from the test at once, so the clean-up is tied to the scope.
        // MNT_DETACH takes the folder out of the tree even if a file in it is still open.
        const auto restore = qScopeGuard([&] {
            if (tmpfs)
                umount2(folder.toLocal8Bit().constData(), MNT_DETACH);
            else
                setrlimit(RLIMIT_FSIZE, &oldLimit);
        });

        // Two batches run side by side, so the small file has to arrive while the big one runs
        // into the limit: a write error may end only its own transfer. The big file started first
        // and is therefore index 1 below.
        const auto r1 = startSend(*sender, &pair->a, {big});
        const auto r2 = startSend(*sender, &pair->a, {small});
        QTRY_VERIFY(r1->done && r2->done);
        const auto bigOut = sender->transfers()[1];
        const auto smallOut = sender->transfers()[0];
        QCOMPARE(bigOut->status, TransferStatus::Failed);
        // The sender's reason is the system's text for the receiver's write error, so that text
        // has to travel back in the "ferr" message.
        QCOMPARE(bigOut->reason, expected);
        QCOMPARE(smallOut->status, TransferStatus::Done);
        QCOMPARE(home->saved(), QStringList{QStringLiteral("small.bin")});
        QCOMPARE(readFile(home->saveDir() + QStringLiteral("/small.bin")), smallContent);
        for (const auto& t : receiver->transfers()) {
            if (t->name == QLatin1String("big.bin")) {
                QCOMPARE(t->status, TransferStatus::Failed);
                QCOMPARE(t->reason, expected);
            }
        }
    }

    void fileChangesWhileSending_data()
    {
        QTest::addColumn<qint64>("newSize");
        QTest::addColumn<QString>("reason");
        // A growing file still arrives as announced: 2 MiB are sent and the additional 1 MiB is
        // left out, so size and digest agree. A file cut to 1.5 MiB runs out early, and the
        // receiver counts 1572864 of 2097152 bytes.
        QTest::newRow("grows") << 3 * MiB << QString();
        QTest::newRow("shrinks") << MiB + MiB / 2 << u"Bad state: size mismatch (1572864/2097152)"_s;
    }
    void fileChangesWhileSending()
    {
        QFETCH(qint64, newSize);
        QFETCH(QString, reason);
        const QByteArray content = pattern(2 * MiB, 14);
        const QString path = sourceFile(QStringLiteral("log.txt"), content);
        const auto result = startSend(*sender, &pair->a, {path});
        // The first megabyte has gone by the time sendFiles first waits.
        QVERIFY(pair->a.chunkBytesSent() > 0 && pair->a.chunkBytesSent() < 2 * MiB);
        QFile f(path);
        // ReadWrite keeps the content, whereas WriteOnly alone would empty the file and turn both
        // rows into a different test.
        QVERIFY(f.open(QIODevice::ReadWrite));
        if (newSize > content.size()) {
            f.seek(content.size());
            f.write(pattern(newSize - content.size(), 15));
        } else {
            f.resize(newSize);
        }
        f.close();
        QTRY_VERIFY(result->done);
        QCOMPARE(pair->a.chunkBytesSent(), std::min<qint64>(newSize, content.size()));
        if (reason.isEmpty()) {
            QCOMPARE(sent()->status, TransferStatus::Done);
            QCOMPARE(readFile(received()->savedPath), content);
        } else {
            QCOMPARE(sent()->reason, reason);
            QCOMPARE(received()->reason, reason);
            QCOMPARE(home->saved(), QStringList());
        }
    }

    // Three things must come together for the desktop: the receiver expects it, the sender marks
    // the file, and the folder exists. Each later row takes one of them away, and the file then
    // goes to the normal folder without an error.
    void desktopDestination_data()
    {
        QTest::addColumn<bool>("hasDesktop");
        QTest::addColumn<bool>("expected");
        QTest::addColumn<bool>("toDesktop");
        QTest::addColumn<bool>("onDesktop");
        QTest::newRow("asked for, desktop exists") << true << true << true << true;
        QTest::newRow("not asked for") << true << false << true << false;
        QTest::newRow("no desktop folder") << false << true << true << false;
        QTest::newRow("sender did not say desktop") << true << true << false << false;
    }
    void desktopDestination()
    {
        QFETCH(bool, hasDesktop);
        QFETCH(bool, expected);
        QFETCH(bool, toDesktop);
        QFETCH(bool, onDesktop);
        if (hasDesktop)
            QDir(home->path()).mkdir(QStringLiteral("Desktop"));
        // Has to come before the sending, because the receiver chooses the folder when "fstart"
        // arrives.
        if (expected)
            receiver->expectDesktopSave();
        const QString a = sourceFile(QStringLiteral("a.txt"), "a"),
                      b = sourceFile(QStringLiteral("b.txt"), "b");
        // Every file that starts within the window goes to the desktop.
        const auto result = startSend(*sender, &pair->a, {a, b}, toDesktop);
        QTRY_VERIFY(result->done);
        const QString dir = onDesktop ? home->path() + QStringLiteral("/Desktop") : home->saveDir();
        QCOMPARE(received()->savedPath, dir + QStringLiteral("/b.txt"));
        QCOMPARE(receiver->transfers()[1]->savedPath, dir + QStringLiteral("/a.txt"));
        // The "dest" key is left out altogether when the desktop was not asked for, so its
        // presence is what is tested and not its value.
        QCOMPARE(pair->a.sent("fstart").value(0).contains("dest"), toDesktop);
    }

    void dismiss()
    {
        holdAcksWhileTrue();
        holdAcks = true;
        startSend(*sender, &pair->a, {sourceFile(QStringLiteral("d.bin"), pattern(10 * MiB, 16))});
        QTRY_VERIFY(received() && received()->bytes > 0);
        // Keeps the record alive and reachable after it has left the list, where sent() would give
        // null.
        const auto active = sent();
        // Dismissing a running transfer does nothing, so it cannot vanish from view while it still
        // sends. After the cancel the same call removes the record and announces that exactly
        // once.
        sender->dismiss(active);
        QCOMPARE(sender->transfers().size(), 1);
        sender->cancel(active);
        QSignalSpy changes(sender.get(), &TransferManager::changed);
        sender->dismiss(active);
        QCOMPARE(changes.count(), 1);
        QVERIFY(sender->transfers().isEmpty());
    }

    // What a peer can send, fed to the receiving manager by hand.
    void receiverIgnoresOrRejects_data()
    {
        QTest::addColumn<QString>("message");
        // What handleJson must return: true if the message is of a transfer kind, even when it is
        // malformed or names an unknown transfer, and false if it is left for others to handle.
        QTest::addColumn<bool>("claimed");
        QTest::addColumn<QString>("answer"); // the "reason" of the "ferr" sent back, or empty for none
        QTest::newRow("other kind") << u"{\"t\":\"ping\",\"ts\":1}"_s << false << u""_s;
        QTest::newRow("t not text") << u"{\"t\":7,\"id\":1}"_s << false << u""_s;
        // A late message for a transfer that has ended or never existed is normal, so it is
        // claimed and dropped without an answer. The one text carries the keys of several kinds,
        // so that the unknown id is the reason for ignoring it.
        for (const char* kind : {"fack", "fend", "fdone", "ferr", "fcancel"})
            QTest::newRow(qPrintable(QStringLiteral("%1 unknown id").arg(kind)))
                << QStringLiteral("{\"t\":\"%1\",\"id\":12345,\"bytes\":5,\"sha256\":\"00\"}").arg(kind)
                << true << u""_s;
        QTest::newRow("id text") << u"{\"t\":\"fstart\",\"id\":\"7\",\"name\":\"a\",\"size\":1}"_s << true
                                 << u""_s;
        QTest::newRow("id missing") << u"{\"t\":\"fstart\",\"name\":\"a\",\"size\":1}"_s << true << u""_s;
        QTest::newRow("id negative") << u"{\"t\":\"fstart\",\"id\":-1,\"name\":\"a\",\"size\":1}"_s << true
                                     << u""_s;
        // 4294967295 fits in 32 bits but is refused, so the largest id in use is 4294967294, the
        // bound that senderChecksAnswers checks on the sending side. A message without a usable id
        // gets no "ferr", as there is nothing to address it to.
        QTest::newRow("id too big") << u"{\"t\":\"fstart\",\"id\":4294967295,\"name\":\"a\",\"size\":1}"_s
                                    << true << u""_s;
        QTest::newRow("id absurd") << u"{\"t\":\"fstart\",\"id\":1e300,\"name\":\"a\",\"size\":1}"_s << true
                                   << u""_s;
        QTest::newRow("id object") << u"{\"t\":\"fstart\",\"id\":{},\"name\":\"a\",\"size\":1}"_s << true
                                   << u""_s;
        QTest::newRow("size text") << u"{\"t\":\"fstart\",\"id\":7,\"name\":\"a\",\"size\":\"10\"}"_s << true
                                   << u"Bad state: invalid size"_s;
        QTest::newRow("size negative") << u"{\"t\":\"fstart\",\"id\":7,\"name\":\"a\",\"size\":-5}"_s << true
                                       << u"Bad state: invalid size"_s;
        QTest::newRow("size absurd") << u"{\"t\":\"fstart\",\"id\":7,\"name\":\"a\",\"size\":1e300}"_s << true
                                     << u"Bad state: invalid size"_s;
        // 2^62 still fits in a qint64, so this row shows that the receiver has an upper limit of
        // its own and does not merely check that the number can be converted.
        QTest::newRow("size 2^62")
            << u"{\"t\":\"fstart\",\"id\":7,\"name\":\"a\",\"size\":4611686018427387904}"_s << true
            << u"Bad state: invalid size"_s;
    }
    void receiverIgnoresOrRejects()
    {
        QFETCH(QString, message);
        QFETCH(bool, claimed);
        QFETCH(QString, answer);
        RecordingLink peer;
        QCOMPARE(receiver->handleJson(&peer, Json::parse(message.toStdString())), claimed);
        // Chunks for the unknown id and for id 7, whose "fstart" some rows have just had refused.
        // Neither may create a record, a file or another answer.
        receiver->handleBinary(&peer, chunk(12345, "data"));
        receiver->handleBinary(&peer, chunk(7, "data"));
        QVERIFY(receiver->transfers().isEmpty());
        QCOMPARE(home->saved(), QStringList());
        if (answer.isEmpty()) {
            QVERIFY(peer.json.empty());
        } else {
            QCOMPARE(peer.json.size(), size_t(1));
            QCOMPARE(peer.json[0].dump(), Messages::ferr(7, answer).dump());
        }
    }

    // The receiver's checks at their edges, with five bytes of data: announced as 3, as 10, with
    // the digest of another text, and correctly. An empty file is valid as well and has the digest
    // of no data.
    void receiverChecksWhatArrives_data()
    {
        QTest::addColumn<qint64>("announced");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("digest");
        QTest::addColumn<QString>("reason");
        const QByteArray five("hello");
        QTest::newRow("more than announced")
            << 3LL << five << sha256Text(five) << u"Bad state: more data than announced"_s;
        QTest::newRow("less than announced")
            << 10LL << five << sha256Text(five) << u"Bad state: size mismatch (5/10)"_s;
        QTest::newRow("wrong digest")
            << 5LL << five << sha256Text("hellp") << u"Bad state: checksum mismatch"_s;
        QTest::newRow("right") << 5LL << five << sha256Text(five) << u""_s;
        QTest::newRow("empty") << 0LL << QByteArray() << sha256Text({}) << u""_s;
    }
    void receiverChecksWhatArrives()
    {
        QFETCH(qint64, announced);
        QFETCH(QByteArray, data);
        QFETCH(QString, digest);
        QFETCH(QString, reason);
        RecordingLink peer;
        receiver->handleJson(&peer, Messages::fstart(77, QStringLiteral("x.txt"), announced, false));
        QCOMPARE(home->saved(), QStringList{QStringLiteral("x.txt.part")});
        // The length is given because the bytes after the first are NUL. Three bytes cannot hold
        // the 5-byte header, so reading an id from them would go past the end.
        receiver->handleBinary(&peer, QByteArray("\x02\x00\x00", 3)); // too short: ignored
        if (!data.isEmpty())
            receiver->handleBinary(&peer, chunk(77, data));
        // With more data than announced the transfer has already failed at the chunk, and this
        // "fend" comes too late to matter. In the other rows it is what triggers the check of size
        // and digest, and so the answer.
        receiver->handleJson(&peer, Messages::fend(77, digest));
        const auto t = received();
        if (reason.isEmpty()) {
            QCOMPARE(t->status, TransferStatus::Done);
            QCOMPARE(readFile(t->savedPath), data);
            QCOMPARE(peer.json.back().dump(), Messages::fdone(77).dump());
        } else {
            QCOMPARE(t->status, TransferStatus::Failed);
            QCOMPARE(t->reason, reason);
            QCOMPARE(peer.json.back().dump(), Messages::ferr(77, reason).dump());
            QCOMPARE(home->saved(), QStringList());
        }
        // The transfer is over: later chunks and messages for it change nothing.
        const size_t answers = peer.json.size();
        const QStringList files = home->saved();
        receiver->handleBinary(&peer, chunk(77, data));
        receiver->handleJson(&peer, Messages::fend(77, digest));
        receiver->handleJson(&peer, Messages::fcancel(77));
        QCOMPARE(peer.json.size(), answers);
        QCOMPARE(home->saved(), files);
        QCOMPARE(t->status, reason.isEmpty() ? TransferStatus::Done : TransferStatus::Failed);
    }

    // The same cleaning as in sanitizeName, now through a whole transfer, to show that the name
    // from "fstart" cannot reach the disk without it. The over-long row keeps 180 of its 304
    // characters: 176 letters and ".txt".
    void namesStayInTheFolder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("saved");
        QTest::newRow("traversal") << u"../../x.txt"_s << u"x.txt"_s;
        QTest::newRow("absolute") << u"/tmp/evil.sh"_s << u"evil.sh"_s;
        QTest::newRow("backslashes") << u"..\\..\\win.ini"_s << u"win.ini"_s;
        QTest::newRow("only dots") << u"...."_s << u"file"_s;
        QTest::newRow("dot dot") << u".."_s << u"file"_s;
        QTest::newRow("reserved") << u"aux"_s << u"_aux"_s;
        QTest::newRow("control") << u"new\nline"_s << u"new_line"_s;
        QTest::newRow("over-long") << QString(300, u'z') + QStringLiteral(".txt")
                                   << QString(176, u'z') + QStringLiteral(".txt");
        QTest::newRow("no name") << u""_s << u"file"_s;
        QTest::newRow("part ending") << u"notes.part"_s << u"notes_part"_s;
    }
    void namesStayInTheFolder()
    {
        QFETCH(QString, name);
        QFETCH(QString, saved);
        RecordingLink peer;
        receiver->handleJson(&peer, Messages::fstart(5, name, 3, false));
        receiver->handleBinary(&peer, chunk(5, "abc"));
        receiver->handleJson(&peer, Messages::fend(5, sha256Text("abc")));
        QCOMPARE(received()->status, TransferStatus::Done);
        // The record carries the cleaned name too, so what is shown to the user matches the file
        // on disk.
        QCOMPARE(received()->name, saved);
        QCOMPARE(received()->savedPath, home->saveDir() + u'/' + saved);
        QCOMPARE(home->saved(), QStringList{saved});
    }

    void receivedFilesOutliveTheStartUpCleaning()
    {
        // A peer names its file as our unfinished ones end; the next start deletes only what is ours.
        RecordingLink peer;
        receiver->handleJson(&peer, Messages::fstart(5, u"evil.part"_s, 3, false));
        receiver->handleBinary(&peer, chunk(5, "abc"));
        receiver->handleJson(&peer, Messages::fend(5, sha256Text("abc")));
        QCOMPARE(received()->status, TransferStatus::Done);
        writeFile(home->saveDir(), u"killed.bin.part"_s, "x");
        writeFile(home->saveDir(), u"Mine.PART"_s, "x");
        // The one deleted file is "killed.bin.part". "Mine.PART" stays because the ending is
        // compared with its case, and the received file stays because it was saved as "evil_part".
        QCOMPARE(TransferManager::removeStaleParts(home->saveDir()), 1);
        QCOMPARE(readFile(received()->savedPath), QByteArray("abc"));
        QCOMPARE(home->saved(), (QStringList{u"Mine.PART"_s, u"evil_part"_s}));
    }

    void transferBelongsToItsLink()
    {
        // A transfer is identified by its link together with its id. The stranger uses the right
        // id on another link, and each of its messages, even the closing of its link, must leave
        // the owner's transfer running and get no answer.
        RecordingLink owner, stranger;
        receiver->handleJson(&owner, Messages::fstart(9, QStringLiteral("mine.txt"), 3, false));
        // Another connection cannot write into, end or cancel a transfer by guessing its id.
        receiver->handleBinary(&stranger, chunk(9, "xyz"));
        receiver->handleJson(&stranger, Messages::fend(9, sha256Text("xyz")));
        receiver->handleJson(&stranger, Messages::fcancel(9));
        receiver->linkClosed(&stranger);
        QVERIFY(stranger.json.empty());
        QCOMPARE(received()->status, TransferStatus::Active);
        // A second "fstart" with the same id does not restart it.
        receiver->handleJson(&owner, Messages::fstart(9, QStringLiteral("other.txt"), 100, false));
        // The repeated "fstart" announces 100 bytes under another name. Had it replaced the first,
        // the three bytes that follow would end in a size mismatch and not in Done.
        QCOMPARE(receiver->transfers().size(), 1);
        receiver->handleBinary(&owner, chunk(9, "abc"));
        receiver->handleJson(&owner, Messages::fend(9, sha256Text("abc")));
        QCOMPARE(received()->status, TransferStatus::Done);
        QCOMPARE(readFile(received()->savedPath), QByteArray("abc"));
    }

    void tooManyFilesAtOnce()
    {
        RecordingLink peer, other;
        // Sixteen running files on one link are the most that is allowed. The 17th is refused with
        // "ferr" and leaves no record, so a peer cannot open files without bound.
        for (quint32 id = 1; id <= 16; ++id)
            receiver->handleJson(&peer, Messages::fstart(id, QStringLiteral("f"), 10, false));
        QVERIFY(peer.json.empty());
        receiver->handleJson(&peer, Messages::fstart(17, QStringLiteral("f"), 10, false));
        QCOMPARE(peer.json.back().dump(),
                 Messages::ferr(17, QStringLiteral("Too many files at once")).dump());
        QCOMPARE(receiver->transfers().size(), 16);
        // Other connections are not held back, and the limit frees up as files end.
        receiver->handleJson(&other, Messages::fstart(1, QStringLiteral("g"), 10, false));
        receiver->handleJson(&peer, Messages::fcancel(1));
        receiver->handleJson(&peer, Messages::fstart(18, QStringLiteral("f"), 10, false));
        // 16 from the first link, one from the other and id 18 make 18. The cancelled id 1 frees a
        // place among the running files but keeps its record.
        QCOMPARE(receiver->transfers().size(), 18);
        receiver->linkClosed(&peer);
        receiver->linkClosed(&other);
        QCOMPARE(home->saved(), QStringList());
    }

    void recordsAreBounded()
    {
        RecordingLink peer;
        receiver->handleJson(&peer, Messages::fstart(1, QStringLiteral("keep"), 10, false));
        // Ids 2 to 699 add 698 finished records to the running one, 699 in all. The list is cut to
        // 500 by dropping the oldest finished ones, which leaves "keep" and the newest 499.
        for (quint32 id = 2; id < 700; ++id) {
            receiver->handleJson(&peer, Messages::fstart(id, QStringLiteral("gone"), 10, false));
            receiver->handleJson(&peer, Messages::fcancel(id));
        }
        // The oldest finished records went; the oldest record, still running, stayed.
        QCOMPARE(receiver->transfers().size(), 500);
        QCOMPARE(receiver->transfers().last()->name, QStringLiteral("keep"));
        QCOMPARE(receiver->transfers().last()->status, TransferStatus::Active);
        QCOMPARE(receiver->transfers().first()->id, 699u);
        QCOMPARE(home->saved(), QStringList{QStringLiteral("keep.part")});
    }

    void cannotSave()
    {
        // The save folder cannot be made: a file stands where the folder should be.
        QDir(home->path()).mkdir(QStringLiteral("Downloads"));
        writeFile(home->path() + QStringLiteral("/Downloads"), QStringLiteral("KELVANE TAVRO"), "in the way");
        RecordingLink peer;
        receiver->handleJson(&peer, Messages::fstart(3, QStringLiteral("a.txt"), 1, false));
        QCOMPARE(received()->status, TransferStatus::Failed);
        QVERIFY2(received()->reason.startsWith(QStringLiteral("Cannot save: ")),
                 qPrintable(received()->reason));
        // The peer gets a general sentence, while the detailed reason stays in the local record.
        // The chunk that follows must not bring a second "ferr".
        QCOMPARE(peer.json.back().dump(),
                 Messages::ferr(3, QStringLiteral("Receiver cannot save files")).dump());
        receiver->handleBinary(&peer, chunk(3, "a"));
        QCOMPARE(peer.json.size(), size_t(1));
    }

    // A listener of `changed` may end the transfer it is being told about, at once: the user cancels, or the
    // link closes. The receiver must not touch the ended transfer afterwards, nor leave a ".part" behind.
    void listenerEndsTheTransferAtItsStart_data()
    {
        QTest::addColumn<bool>("closeLink");
        QTest::newRow("cancel") << false;
        QTest::newRow("link closed") << true;
    }
    void listenerEndsTheTransferAtItsStart()
    {
        QFETCH(bool, closeLink);
        RecordingLink peer;
        bool ended = false;
        // The connection is direct, so the lambda runs inside handleJson, while the receiver is
        // still busy starting the transfer.
        const auto listener = connect(receiver.get(), &TransferManager::changed, this, [&] {
            const auto record = received();
            if (ended || !record || record->finished())
                return;
            // Set before the call, because cancel() and linkClosed() emit changed themselves and
            // would otherwise enter this lambda again.
            ended = true;
            if (closeLink)
                receiver->linkClosed(&peer);
            else
                receiver->cancel(record);
        });
        receiver->handleJson(&peer, Messages::fstart(4, QStringLiteral("a.txt"), 3, false));
        disconnect(listener);
        QVERIFY(ended);
        QCOMPARE(received()->status, closeLink ? TransferStatus::Failed : TransferStatus::Cancelled);
        QCOMPARE(home->saved(), QStringList());
        // Nothing more arrives for it, and the next transfer starts cleanly.
        receiver->handleBinary(&peer, chunk(4, "abc"));
        QCOMPARE(received()->bytes, qint64(0));
        // A fresh link, since in one of the rows the first has been reported closed.
        RecordingLink next;
        receiver->handleJson(&next, Messages::fstart(5, QStringLiteral("b.txt"), 3, false));
        receiver->handleBinary(&next, chunk(5, "xyz"));
        receiver->handleJson(&next, Messages::fend(5, sha256Text("xyz")));
        QCOMPARE(received()->status, TransferStatus::Done);
        QCOMPARE(readFile(received()->savedPath), QByteArray("xyz"));
    }

    // What a receiver can send back, fed to the sending manager by hand.
    void senderChecksAnswers()
    {
        RecordingLink peer;
        const auto result =
            startSend(*sender, &peer, {sourceFile(QStringLiteral("s.bin"), pattern(100, 17))});
        // A RecordingLink answers nothing, but 100 bytes fit in one piece, so everything up to
        // "fend" has gone out before startSend returns. From here the sender only waits for the
        // answer.
        QCOMPARE(peer.sent("fend").size(), 1);
        const quint32 id = sent()->id;
        QVERIFY(id <= 4294967294u);
        // Wrong types, a negative number, one far out of range, and 101 for a file of 100 bytes.
        // Such an acknowledgement is claimed but must not move the progress, or a peer could open
        // the window for data it never received.
        for (const char* bad : {"\"50\"", "-1", "1e30", "101", "null", "[]"}) {
            const auto m = Json::parse(
                QStringLiteral("{\"t\":\"fack\",\"id\":%1,\"bytes\":%2}").arg(id).arg(bad).toStdString());
            QVERIFY(sender->handleJson(&peer, m));
            QCOMPARE(sent()->bytes, 0);
        }
        sender->handleJson(&peer, Messages::fack(id, 100));
        QCOMPARE(sent()->bytes, 100);
        QVERIFY(sender->handleJson(&peer, json("{\"t\":\"ferr\",\"id\":1}"))); // another transfer
        // Having every byte acknowledged does not finish the file. The transfer stays active until
        // the receiver says "fdone" or "ferr", because the digest is checked after the last byte.
        QCOMPARE(sent()->status, TransferStatus::Active);
        sender->handleJson(&peer, Json{{"t", "ferr"}, {"id", id}, {"reason", std::string(5000, 'r')}});
        QCOMPARE(sent()->status, TransferStatus::Failed);
        // The reason comes from the peer and is kept in the record, so its length is limited to
        // 300 characters whatever was sent.
        QCOMPARE(sent()->reason, QString(300, u'r'));
        // Final: a later "fdone" changes nothing.
        sender->handleJson(&peer, Messages::fdone(id));
        QCOMPARE(sent()->status, TransferStatus::Failed);
        QTRY_VERIFY(result->done);
    }

    void rejectedWithoutReason()
    {
        RecordingLink peer;
        const auto result = startSend(*sender, &peer, {sourceFile(QStringLiteral("r.bin"), "r")});
        sender->handleJson(
            &peer, json(QStringLiteral("{\"t\":\"ferr\",\"id\":%1}").arg(sent()->id).toUtf8().constData()));
        QCOMPARE(sent()->status, TransferStatus::Failed);
        // Without a "reason" in the "ferr" the record gets a fixed word, so a failed transfer does
        // not end up with an empty explanation.
        QCOMPARE(sent()->reason, QStringLiteral("Rejected"));
        QTRY_VERIFY(result->done);
    }

    void idsAreRandom()
    {
        RecordingLink peer;
        const QString path = sourceFile(QStringLiteral("i"), "i");
        QSet<quint32> ids;
        for (int i = 0; i < 20; ++i) {
            startSend(*sender, &peer, {path});
            ids.insert(sent()->id);
            // Ends the send before the next one starts, as this peer never confirms anything. The
            // record stays in the list, and sent() moves on to the newer one in the next round.
            sender->cancel(sent());
        }
        // Twenty draws from about 4.3 billion values form 190 pairs, so two equal ids by chance
        // are far too rare to disturb the test.
        QCOMPARE(ids.size(), 20);
    }

    void managerGoneWhileSending()
    {
        RecordingLink peer;
        auto manager = std::make_unique<TransferManager>();
        const auto result =
            startSend(*manager, &peer, {sourceFile(QStringLiteral("g.bin"), pattern(9 * MiB, 18))});
        // The window divided by the piece size, plus the one piece that overshoots it: the sender
        // now waits for an acknowledgement that does not come.
        QTRY_COMPARE(qint64(peer.binary.size()), TransferManager::windowBytes / 65536 + 1);
        QVERIFY(!result->done);
        manager.reset();
        // Destroying the manager has to end the waiting send at once, without the event loop. A
        // send left waiting would later go on with a manager that no longer exists, which the
        // pause and the unchanged number of pieces rule out.
        QVERIFY(result->done);
        QTest::qWait(50);
        QCOMPARE(qint64(peer.binary.size()), TransferManager::windowBytes / 65536 + 1);
    }
};

// Runs the cases under a QCoreApplication: the event loop that the timers and QTRY macros need is
// there, but no display is required.
QTEST_GUILESS_MAIN(TransferManagerTest)
#include "test_transfer_manager.moc"
