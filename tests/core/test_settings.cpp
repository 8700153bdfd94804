#include "core/app_settings.h"
#include "core/platform_info.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

using namespace tavro;

class SettingsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_dir;
    QString path() const { return m_dir->filePath(QStringLiteral("cfg/settings.ini")); }

private Q_SLOTS:
    void init() { m_dir = std::make_unique<QTemporaryDir>(); }

    void firstRunDefaults()
    {
        auto s = AppSettings::load(path());
        QVERIFY(s);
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
        QTest::newRow("blanks") << QStringLiteral("   ") << QStringLiteral("My device");
        QTest::newRow("empty") << QString() << QStringLiteral("My device");
    }
    void deviceNameIsTrimmed()
    {
        QFETCH(QString, input);
        auto s = AppSettings::load(path());
        QVERIFY(s->setDeviceName(input));
        QTEST(s->deviceName(), "stored");
    }

    void settersNotifyAfterWriteAndPersist()
    {
        auto s = AppSettings::load(path());
        QSignalSpy spy(s.get(), &AppSettings::changed);
        QVERIFY(s->setHostEnabled(false));
        QVERIFY(s->setQuality(QualityPreset::Sharp));
        QVERIFY(s->setSetupDone());
        QCOMPARE(spy.count(), 3);
        s.reset();
        auto again = AppSettings::load(path());
        QVERIFY(!again->hostEnabled());
        QCOMPARE(again->quality(), QualityPreset::Sharp);
        QVERIFY(again->setupDone());
    }

    void unknownQualityReadsAuto_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("unknown") << QStringLiteral("ultra");
        QTest::newRow("other case") << QStringLiteral("Sharp");
    }
    void unknownQualityReadsAuto()
    {
        QFETCH(QString, stored);
        {
            auto s = AppSettings::load(path());
        }
        {
            QSettings raw(path(), QSettings::IniFormat);
            raw.setValue(QStringLiteral("quality"), stored);
            raw.setValue(QStringLiteral("hostEnabled"), QStringLiteral("garbage"));
        }
        auto s = AppSettings::load(path());
        QCOMPARE(s->quality(), QualityPreset::Auto);
        QVERIFY(s->hostEnabled());
    }

    void failedWriteNotifiesNobody()
    {
        auto s = AppSettings::load(path());
        QSignalSpy spy(s.get(), &AppSettings::changed);
        // A folder where the file should be: the write cannot land, whoever runs the test.
        QVERIFY(QFile::remove(path()));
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
        QVERIFY(s->addTrustedDevice({QStringLiteral("a"), QStringLiteral("Laptop 2"), QStringLiteral("k3")}));
        QCOMPARE(s->trustedDevices().size(), 2);
        QCOMPARE(s->trustedDevice(QStringLiteral("a"))->key, QStringLiteral("k3"));
        QVERIFY(s->forgetTrustedDevice(QStringLiteral("a")));
        QVERIFY(!s->trustedDevice(QStringLiteral("a")));

        QVERIFY(s->setPairingKey(QStringLiteral("host1"), QStringLiteral("ff00")));
        QCOMPARE(s->pairingKey(QStringLiteral("host1")), QStringLiteral("ff00"));
        QVERIFY(s->pairingKey(QStringLiteral("host2")).isEmpty());
    }

    void addressRanking()
    {
        const QStringList in = {QStringLiteral("10.0.0.5"), QStringLiteral("172.32.0.1"),
                                QStringLiteral("172.20.1.2"), QStringLiteral("192.168.1.7")};
        QCOMPARE(PlatformInfo::rankIPv4s(in),
                 QStringList({QStringLiteral("192.168.1.7"), QStringLiteral("10.0.0.5"),
                              QStringLiteral("172.20.1.2"), QStringLiteral("172.32.0.1")}));
        const QStringList real = PlatformInfo::localIPv4s();
        for (const QString& a : real) {
            QVERIFY(!a.startsWith(QLatin1String("127.")));
            QVERIFY(!a.startsWith(QLatin1String("169.254.")));
        }
    }
};

QTEST_GUILESS_MAIN(SettingsTest)
#include "test_settings.moc"
