/*
 * Qt Test suite that checks stored settings, remembered-device lists and IPv4 ranking. Settings
 * tests work on a real INI file: they load an AppSettings object, change it through setters, and
 * often drop it and load again so that the values must come from disk. Some tests write the file
 * through a raw QSettings or a file replacement instead, to see how loading or following copes
 * with content that did not come through the setters. Change signals are counted with QSignalSpy,
 * which ties a notification to a write that succeeded.
 */
#include "core/app_settings.h"
#include "core/platform_info.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>
#include <functional>

using namespace tavro;

// Qt Test runs the private slots that return void and take no arguments as tests, and takes the
// rows for a test from the slot of the same name ending in _data. The helper remembered() sits
// among the slots but takes an argument, so it is not run.
class SettingsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_dir;
    // The temporary directory starts out empty, so the cfg folder does not exist until the first
    // load creates it along with the file.
    QString path() const { return m_dir->filePath(QStringLiteral("cfg/settings.ini")); }

private Q_SLOTS:
    // Qt Test calls this before each test function and each data row. Assigning a new directory
    // destroys the previous one and deletes its files, so no test sees settings left by another.
    void init() { m_dir = std::make_unique<QTemporaryDir>(); }

    void firstRunDefaults()
    {
        auto s = AppSettings::load(path());
        QVERIFY(s);
        // 36 characters is a UUID written without braces: 32 hex digits and 4 hyphens. The braced
        // form would be 38.
        QCOMPARE(s->deviceId().size(), 36);
        QCOMPARE(QUuid::fromString(s->deviceId()).version(), QUuid::Random);
        QCOMPARE(s->deviceName(), PlatformInfo::defaultDeviceName());
        QVERIFY(!s->deviceName().isEmpty());
        QVERIFY(s->hostEnabled());
        QVERIFY(s->allowCamera());
        QVERIFY(s->hideLocalCursor());
        QVERIFY(!s->keepAwake());
        QVERIFY(!s->lidClosedAwake());
        QVERIFY(!s->autoStart());
        QVERIFY(!s->setupDone());
        QVERIFY(!s->trackpadMode());
        QCOMPARE(s->quality(), QualityPreset::Auto);
        // Pairing keys live here: only this user may read the file.
        QCOMPARE(QFile::permissions(path()) & (QFile::ReadGroup | QFile::ReadOther),
                 QFileDevice::Permissions());
    }

    void secondLoadKeepsIdentity()
    {
        // Declared outside the block so that it outlives the first object, which is gone before
        // the second load. The identity can then only match if it was read back from the file.
        QString id;
        {
            auto s = AppSettings::load(path());
            id = s->deviceId();
            QVERIFY(s->setDeviceName(QStringLiteral("Desk")));
        }
        auto again = AppSettings::load(path());
        QCOMPARE(again->deviceId(), id);
        QCOMPARE(again->deviceName(), QStringLiteral("Desk"));
    }

    void deviceNameIsTrimmed_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("stored");
        QTest::newRow("padded") << QStringLiteral("  Studio Mac \t") << QStringLiteral("Studio Mac");
        // A name with nothing left after trimming is not refused: the setter still returns true
        // and a fixed fallback name is stored.
        QTest::newRow("blanks") << QStringLiteral("   ") << QStringLiteral("My device");
        QTest::newRow("empty") << QString() << QStringLiteral("My device");
    }
    void deviceNameIsTrimmed()
    {
        QFETCH(QString, input);
        auto s = AppSettings::load(path());
        QVERIFY(s->setDeviceName(input));
        // QTEST compares against the "stored" column of the current row, so that column needs no
        // QFETCH.
        QTEST(s->deviceName(), "stored");
    }

    void settersNotifyAfterWriteAndPersist()
    {
        auto s = AppSettings::load(path());
        // Created after load, so the count covers only the setters below.
        QSignalSpy spy(s.get(), &AppSettings::changed);
        QVERIFY(s->setHostEnabled(false));
        QVERIFY(s->setQuality(QualityPreset::Sharp));
        QVERIFY(s->setSetupDone());
        // One signal per setter, already delivered when the setter returns, as no event loop runs
        // in between.
        QCOMPARE(spy.count(), 3);
        // Destroying the object first means the checks below test the file and not values held in
        // memory.
        s.reset();
        auto again = AppSettings::load(path());
        QVERIFY(!again->hostEnabled());
        QCOMPARE(again->quality(), QualityPreset::Sharp);
        QVERIFY(again->setupDone());
    }

    void soundIsSharedUntilSwitchedOff()
    {
        auto s = AppSettings::load(path());
        QVERIFY(s->shareSound());
        QSignalSpy spy(s.get(), &AppSettings::changed);
        QVERIFY(s->setShareSound(false));
        QCOMPARE(spy.count(), 1);
        s.reset();
        QVERIFY(!AppSettings::load(path())->shareSound());
    }

    void unknownQualityReadsAuto_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("unknown") << QStringLiteral("ultra");
        // Matching is case-sensitive: the capitalised spelling is treated like any unknown word
        // and reads as Auto.
        QTest::newRow("other case") << QStringLiteral("Sharp");
    }
    void unknownQualityReadsAuto()
    {
        QFETCH(QString, stored);
        {
            // Loading once creates the file, so the raw write below changes two keys in an
            // otherwise normal file.
            auto s = AppSettings::load(path());
        }
        {
            // QSettings writes pending values in its destructor, so this block must close before
            // the next load.
            QSettings raw(path(), QSettings::IniFormat);
            raw.setValue(QStringLiteral("quality"), stored);
            raw.setValue(QStringLiteral("hostEnabled"), QStringLiteral("garbage"));
        }
        auto s = AppSettings::load(path());
        QCOMPARE(s->quality(), QualityPreset::Auto);
        // Text that is not a boolean leaves the setting at its default, true.
        QVERIFY(s->hostEnabled());
    }

    void failedWriteNotifiesNobody()
    {
        auto s = AppSettings::load(path());
        QSignalSpy spy(s.get(), &AppSettings::changed);
        // A folder where the file should be: the write cannot land, whoever runs the test.
        QVERIFY(QFile::remove(path()));
        // The inner folder keeps settings.ini from being an empty directory, which a rename could
        // replace on some systems. The file has to be removed first, because mkpath cannot create
        // a folder where a file stands.
        QVERIFY(QDir().mkpath(path() + QStringLiteral("/blocked")));
        QVERIFY(!s->setKeepAwake(true));
        QCOMPARE(spy.count(), 0);
    }

    void listNestedPastTheBoundReadsEmpty()
    {
        {
            auto s = AppSettings::load(path());
        }
        {
            QSettings raw(path(), QSettings::IniFormat);
            // The brackets balance, so the text is well-formed JSON and only its depth can cause
            // the rejection. The valid Laptop entry in front is dropped too: the list is taken
            // whole or not at all.
            raw.setValue(QStringLiteral("trustedDevices"),
                         QStringLiteral(R"([{"id":"a","name":"Laptop","key":"k1"},)") +
                             QString(200000, u'[') + QString(200000, u']') + u']');
        }
        auto s = AppSettings::load(path());
        QVERIFY(s->trustedDevices().isEmpty());
        QVERIFY(s->addTrustedDevice({QStringLiteral("b"), QStringLiteral("Phone"), QStringLiteral("k2")}));
        QCOMPARE(s->trustedDevices().size(), 1);
    }

    void trustedDevicesAndPairingKeys()
    {
        auto s = AppSettings::load(path());
        QVERIFY(s->trustedDevices().isEmpty());
        QVERIFY(s->addTrustedDevice({QStringLiteral("a"), QStringLiteral("Laptop"), QStringLiteral("k1")}));
        QVERIFY(s->addTrustedDevice({QStringLiteral("b"), QStringLiteral("Phone"), QStringLiteral("k2")}));
        // The id is the key, so adding "a" again replaces the first record: two devices remain,
        // and "a" now has key k3.
        QVERIFY(s->addTrustedDevice({QStringLiteral("a"), QStringLiteral("Laptop 2"), QStringLiteral("k3")}));
        QCOMPARE(s->trustedDevices().size(), 2);
        QCOMPARE(s->trustedDevice(QStringLiteral("a"))->key, QStringLiteral("k3"));
        QVERIFY(s->forgetTrustedDevice(QStringLiteral("a")));
        QVERIFY(!s->trustedDevice(QStringLiteral("a")));

        QVERIFY(s->setPairingKey(QStringLiteral("host1"), QStringLiteral("ff00")));
        QCOMPARE(s->pairingKey(QStringLiteral("host1")), QStringLiteral("ff00"));
        QVERIFY(s->pairingKey(QStringLiteral("host2")).isEmpty());
    }

    // What another process writes reaches a copy that follows the file, each time the file is replaced
    // again; its own writes notify once, as before.
    void otherWritersAreFollowed()
    {
        auto s = AppSettings::load(path());
        QVERIFY(s->addTrustedDevice({QStringLiteral("a"), QStringLiteral("Laptop"), QStringLiteral("k1")}));
        // Called after the device is added and before the outside edits. The spy comes later
        // still, so it starts at zero.
        s->followOtherWriters();
        QSignalSpy changed(s.get(), &AppSettings::changed);
        // Another writer replaces the file, as QSettings does: a new file renamed over the old one.
        auto rewrite = [this](const std::function<QString(QString)>& edit) {
            QFile in(path());
            if (!in.open(QIODevice::ReadOnly))
                return false;
            const QString text = edit(QString::fromUtf8(in.readAll()));
            // Closed before the replacement, since Windows does not normally let an open file be
            // renamed over.
            in.close();
            QSaveFile out(path());
            // The chain stops at the first failure, so commit, which does the rename, is reached
            // only after a successful write.
            return out.open(QIODevice::WriteOnly) && out.write(text.toUtf8()) >= 0 && out.commit();
        };
        QVERIFY(rewrite([](QString text) {
            // With MultilineOption the caret matches at each line start, and the trailing newline
            // in the pattern removes the whole line instead of leaving a blank one.
            return text.remove(QRegularExpression(QStringLiteral("^trustedDevices=.*\n"),
                                                  QRegularExpression::MultilineOption));
        }));
        // The notice of an outside change arrives through the event loop, so this polls until the
        // count is 1 or the timeout ends.
        QTRY_COMPARE(changed.size(), 1);
        QVERIFY(!s->trustedDevice(QStringLiteral("a")));
        QVERIFY(rewrite([](QString text) {
            return text.replace(
                QRegularExpression(QStringLiteral("^deviceName=.*$"), QRegularExpression::MultilineOption),
                QStringLiteral("deviceName=Renamed elsewhere"));
        }));
        QTRY_COMPARE(changed.size(), 2);
        QCOMPARE(s->deviceName(), QStringLiteral("Renamed elsewhere"));

        QVERIFY(s->setDeviceName(QStringLiteral("Desk")));
        QCOMPARE(changed.size(), 3);
        // Gives the event loop time to deliver a late file notice for the object's own write. The
        // count must stay at 3, or one change would be announced twice.
        QTest::qWait(300);
        QCOMPARE(changed.size(), 3);
    }

    // Builds the same record for the same arguments, so tests can compare against a fresh call.
    // Only the id is unique: the last address octet wraps within 1 to 250, so n = 1 and n = 501
    // both get 10.0.5.2. A seenMs of 0 leaves lastSeen invalid, meaning never seen.
    static RememberedDevice remembered(int n, qint64 seenMs = 0)
    {
        RememberedDevice d;
        d.id = QStringLiteral("id-%1").arg(n);
        d.name = QStringLiteral("Device %1").arg(n);
        d.os = QStringLiteral("linux");
        d.address = QStringLiteral("10.0.5.%1").arg(n % 250 + 1);
        d.port = 47800;
        if (seenMs)
            d.lastSeen = QDateTime::fromMSecsSinceEpoch(seenMs);
        return d;
    }

    void rememberedDevicesRoundTripAndSurviveReload()
    {
        // The odd 123 milliseconds would be lost if the time were stored in whole seconds.
        RememberedDevice full = remembered(1, 1'700'000'000'123);
        full.macs = {QStringLiteral("52:54:00:12:34:56"), QStringLiteral("02:00:00:00:00:01")};
        full.wakeTargets = {QStringLiteral("192.168.77.255")};
        {
            auto s = AppSettings::load(path());
            QVERIFY(s->rememberedDevices().isEmpty());
            QSignalSpy spy(s.get(), &AppSettings::changed);
            QVERIFY(s->rememberDevice(full));
            QVERIFY(s->rememberDevice(remembered(2)));
            QCOMPARE(spy.count(), 2);
            // Replacing keeps the device's place in the list.
            RememberedDevice renamed = full;
            renamed.name = QStringLiteral("Renamed");
            QVERIFY(s->rememberDevice(renamed));
            QCOMPARE(s->rememberedDevices().first().name, QStringLiteral("Renamed"));
            // Puts the original record back, because the reload below compares the first entry
            // with it.
            QVERIFY(s->rememberDevice(full));
        }
        auto s = AppSettings::load(path());
        const QList<RememberedDevice> list = s->rememberedDevices();
        QCOMPARE(list.size(), 2);
        QCOMPARE(list[0], full);
        QCOMPARE(list[1], remembered(2));
        // A device that was never seen must come back with an invalid time, not with the 1970
        // epoch.
        QVERIFY(!list[1].lastSeen.isValid());
        QVERIFY(s->forgetRememberedDevice(full.id));
        QVERIFY(!s->rememberedDevice(full.id));
        QVERIFY(s->rememberedDevice(QStringLiteral("id-2")));
    }

    void rememberedDevicesStopAtTheBound()
    {
        auto s = AppSettings::load(path());
        // Device 0 is seen longest ago; device 50 was never seen at all, which counts as older still.
        for (int n = 0; n < RememberedDevice::maxDevices; ++n)
            QVERIFY(s->rememberDevice(remembered(n, n == 50 ? 0 : 1'000'000 + n)));
        QCOMPARE(s->rememberedDevices().size(), RememberedDevice::maxDevices);
        // The list is full, so each new device pushes out the one seen longest ago: 500 removes
        // id-50, then 501 removes id-0, seen at 1'000'000. id-1, seen at 1'000'001, stays.
        QVERIFY(s->rememberDevice(remembered(500, 5'000'000)));
        QVERIFY(s->rememberDevice(remembered(501, 5'000'001)));
        const QList<RememberedDevice> list = s->rememberedDevices();
        QCOMPARE(list.size(), RememberedDevice::maxDevices);
        QVERIFY(!s->rememberedDevice(QStringLiteral("id-50")));
        QVERIFY(!s->rememberedDevice(QStringLiteral("id-0")));
        QVERIFY(s->rememberedDevice(QStringLiteral("id-1")));
        QCOMPARE(list.last().id, QStringLiteral("id-501"));

        // A longer list written by someone else is read up to the bound.
        QByteArray text = "[";
        for (int n = 0; n < 150; ++n)
            text += (n ? "," : "") + QByteArray::fromStdString(remembered(n).toJson().dump());
        text += "]";
        const auto read = RememberedDevice::parseList(text);
        QVERIFY(read);
        QCOMPARE(read->size(), RememberedDevice::maxDevices);
        // The records run from id-0 to id-149, so ending at id-99 shows that the first 100 are
        // kept and the tail is cut.
        QCOMPARE(read->last().id, QStringLiteral("id-99"));
    }

    void damagedRememberedListIsDroppedAtLoad_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("not json") << QStringLiteral("[{\"id\":");
        QTest::newRow("not a list") << QStringLiteral(R"({"id":"a","address":"10.0.0.1","port":47800})");
        QTest::newRow("nested past the bound") << QString(100000, u'[') + QString(100000, u']');
        // Without the padding this is a valid empty list. The two brackets take it 2 bytes past
        // the limit, so length alone condemns it.
        QTest::newRow("too long") << QStringLiteral("[") + QString(RememberedDevice::maxListBytes, u' ') +
                                         QStringLiteral("]");
    }

    void damagedRememberedListIsDroppedAtLoad()
    {
        QFETCH(QString, stored);
        {
            auto s = AppSettings::load(path());
            QVERIFY(s->rememberDevice(remembered(1)));
        }
        {
            QSettings raw(path(), QSettings::IniFormat);
            raw.setValue(QStringLiteral("rememberedDevices"), stored);
        }
        // Must come before load, which emits the warning. Qt Test also fails the test if the
        // expected message never appears.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("remembered devices .* damaged")));
        auto s = AppSettings::load(path());
        QVERIFY(s);
        QVERIFY(s->rememberedDevices().isEmpty());
        // Checked through a separate QSettings: load removes the damaged key from the file, and
        // does not merely ignore it in memory.
        QVERIFY(!QSettings(path(), QSettings::IniFormat).contains(QStringLiteral("rememberedDevices")));
        QVERIFY(s->rememberDevice(remembered(2)));
        QCOMPARE(s->rememberedDevices().size(), 1);
    }

    // Each rejected row breaks one rule, so a failure points at that rule. Name, os, lastSeen,
    // macs and wake may be absent, as in the "good" record of the test below, but a value of the
    // wrong type or form drops the whole record.
    void badRememberedRecordsAreSkipped_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<bool>("kept");
        QTest::newRow("whole") << QByteArray(
                                      R"({"id":"x","name":"N","os":"linux","address":"h.local","port":1,)"
                                      R"("lastSeen":5,"macs":["aa:bb:cc:dd:ee:ff"],"wake":["10.1.2.255"]})")
                               << true;
        QTest::newRow("no id") << QByteArray(R"({"address":"10.0.0.1","port":47800})") << false;
        QTest::newRow("empty address") << QByteArray(R"({"id":"x","address":"","port":47800})") << false;
        QTest::newRow("port zero") << QByteArray(R"({"id":"x","address":"a","port":0})") << false;
        // One above the largest 16-bit port; cut down to 16 bits it would turn into 0.
        QTest::newRow("port too big") << QByteArray(R"({"id":"x","address":"a","port":65536})") << false;
        QTest::newRow("port text") << QByteArray(R"({"id":"x","address":"a","port":"47800"})") << false;
        QTest::newRow("name number") << QByteArray(R"({"id":"x","name":5,"address":"a","port":1})") << false;
        QTest::newRow("long name") << QByteArray(R"({"id":"x","address":"a","port":1,"name":")") +
                                          QByteArray(RememberedDevice::maxTextLength + 1, 'n') + "\"}"
                                   << false;
        QTest::newRow("bad mac") << QByteArray(R"({"id":"x","address":"a","port":1,"macs":["zz"]})") << false;
        // The repeated part holds maxMacs addresses, each with a comma, and the last one makes it
        // exactly one too many.
        QTest::newRow("too many macs")
            << QByteArray(R"({"id":"x","address":"a","port":1,"macs":[)") +
                   QByteArray(R"("aa:bb:cc:dd:ee:ff",)").repeated(RememberedDevice::maxMacs) +
                   R"("aa:bb:cc:dd:ee:ff"]})"
            << false;
        QTest::newRow("wake not ipv4")
            << QByteArray(R"({"id":"x","address":"a","port":1,"wake":["h"]})") << false;
        QTest::newRow("lastSeen text")
            << QByteArray(R"({"id":"x","address":"a","port":1,"lastSeen":"now"})") << false;
        QTest::newRow("not an object") << QByteArray(R"(["x"])") << false;
    }

    void badRememberedRecordsAreSkipped()
    {
        QFETCH(QByteArray, record);
        QFETCH(bool, kept);
        // The good record comes after the one under test, so finding it last shows that parsing
        // goes on past a bad record. The count is 2 when the record is kept and 1 when it is
        // skipped.
        const auto list = RememberedDevice::parseList("[" + record +
                                                      R"(,{"id":"good","address":"10.0.0.9","port":47800}])");
        QVERIFY(list);
        QCOMPARE(list->size(), kept ? 2 : 1);
        QCOMPARE(list->last().id, QStringLiteral("good"));
    }

    void addressRanking()
    {
        const QStringList in = {QStringLiteral("10.0.0.5"), QStringLiteral("172.32.0.1"),
                                QStringLiteral("172.20.1.2"), QStringLiteral("192.168.1.7")};
        QCOMPARE(PlatformInfo::rankIPv4s(in),
                 QStringList({QStringLiteral("192.168.1.7"), QStringLiteral("10.0.0.5"),
                              QStringLiteral("172.20.1.2"), QStringLiteral("172.32.0.1")}));
        const QStringList real = PlatformInfo::localIPv4s();
        // These are the addresses of the machine running the test, so only exclusions can be
        // checked: loopback and link-local. With no network the list may be empty and the loop
        // passes.
        for (const QString& a : real) {
            QVERIFY(!a.startsWith(QLatin1String("127.")));
            QVERIFY(!a.startsWith(QLatin1String("169.254.")));
        }
    }
};

// Runs the tests under QCoreApplication, which needs no display but still provides the event loop
// that the file-following test waits on. The moc include after it is needed because the Q_OBJECT
// class is defined in a .cpp file.
QTEST_GUILESS_MAIN(SettingsTest)
#include "test_settings.moc"
