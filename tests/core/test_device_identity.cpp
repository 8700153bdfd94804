// The device identity kept next to the settings, what the stored pairing records keep of certificates, and
// what a person compares.

#include "core/app_settings.h"
#include "core/device_identity.h"

#include <QDateTime>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace tavro;

class DeviceIdentityTest : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_dir;
    QString path() const { return m_dir->filePath(QStringLiteral("cfg/identity.pem")); }

    static QByteArray readAll(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void writeAll(const QString& file, const QByteArray& bytes)
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(f.write(bytes), bytes.size());
    }

private Q_SLOTS:
    void init() { m_dir = std::make_unique<QTemporaryDir>(); }

    void madeOnceOwnerOnlyAndReadBack()
    {
        const DeviceIdentity made = DeviceIdentity::load(path());
        QVERIFY(!made.isNull());
        QCOMPARE(made.key().algorithm(), QSsl::Ec);
        QCOMPARE(made.certificate().publicKey().length(), 256);
        QVERIFY(made.certificate().expiryDate() > QDateTime::currentDateTimeUtc().addYears(9).addMonths(11));
        QVERIFY(made.certificate().effectiveDate() <= QDateTime::currentDateTimeUtc());
        const QString fp = made.fingerprint();
        QCOMPARE(fp.size(), 64);
        QCOMPARE(fp, fp.toLower());
        QCOMPARE(QFile::permissions(path()) &
                     ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
                 QFileDevice::Permissions());

        const DeviceIdentity again = DeviceIdentity::load(path());
        QCOMPARE(again.fingerprint(), fp);
        QCOMPARE(again.key().toPem(), made.key().toPem());
    }

    void damagedFileIsReplaced_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("garbage") << QByteArray("not a key at all\n");
        QTest::newRow("cut short") << QByteArray("-----BEGIN PRIVATE KEY-----\nMIGHAgEAMBMGByqGSM49AgEG\n");
        QTest::newRow("no certificate") << QByteArray("key-only");          // replaced by a real key below
        QTest::newRow("key of another identity") << QByteArray("mismatch"); // built below
        QTest::newRow("oversized") << QByteArray(200 * 1024, 'A');
    }
    void damagedFileIsReplaced()
    {
        QFETCH(QByteArray, contents);
        const DeviceIdentity first = DeviceIdentity::load(path());
        QVERIFY(!first.isNull());
        if (contents == "key-only") {
            contents = first.key().toPem();
        } else if (contents == "mismatch") {
            const DeviceIdentity other = DeviceIdentity::generate();
            contents = other.key().toPem() + first.certificate().toPem();
        }
        writeAll(path(), contents);

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("damaged")));
        const DeviceIdentity replaced = DeviceIdentity::load(path());
        QVERIFY(!replaced.isNull());
        QVERIFY(replaced.fingerprint() != first.fingerprint());
        // The new identity was stored and is the one read from now on.
        QCOMPARE(DeviceIdentity::load(path()).fingerprint(), replaced.fingerprint());
    }

    void settingsKeepTheirIdentityBesideThem()
    {
        const QString ini = m_dir->filePath(QStringLiteral("cfg/settings.ini"));
        QString fp;
        {
            auto s = AppSettings::load(ini);
            QVERIFY(s);
            fp = s->identity().fingerprint();
            QVERIFY(!fp.isEmpty());
        }
        QVERIFY(QFile::exists(path()));
        QCOMPARE(AppSettings::load(ini)->identity().fingerprint(), fp);
    }

    // Certificates are stored after the keys earlier versions wrote, so a record written now still reads
    // there, and a record written then reads here with no certificate.
    void pairingRecordsKeepCertificatesReadableByOlderReaders()
    {
        const QString ini = m_dir->filePath(QStringLiteral("cfg/settings.ini"));
        auto s = AppSettings::load(ini);
        QVERIFY(s->addTrustedDevice(
            {QStringLiteral("a"), QStringLiteral("Laptop"), QStringLiteral("k1"), QStringLiteral("ab12")}));
        QVERIFY(s->addTrustedDevice({QStringLiteral("b"), QStringLiteral("Phone"), QStringLiteral("k2")}));
        QCOMPARE(s->trustedDevice(QStringLiteral("a"))->fingerprint, QStringLiteral("ab12"));
        QVERIFY(s->trustedDevice(QStringLiteral("b"))->fingerprint.isEmpty());
        QVERIFY(s->setPairingKey(QStringLiteral("h1"), QStringLiteral("ff00"), QStringLiteral("cd34")));
        QVERIFY(s->setPairingKey(QStringLiteral("h2"), QStringLiteral("ee11")));
        QCOMPARE(s->pinnedFingerprint(QStringLiteral("h1")), QStringLiteral("cd34"));
        QVERIFY(s->pinnedFingerprint(QStringLiteral("h2")).isEmpty());
        // Forgetting the key forgets the pin with it.
        QVERIFY(s->setPairingKey(QStringLiteral("h1"), QString()));
        QVERIFY(s->pinnedFingerprint(QStringLiteral("h1")).isEmpty());

        QSettings raw(ini, QSettings::IniFormat);
        QCOMPARE(raw.value(QStringLiteral("trustedDevices")).toString(),
                 QStringLiteral(R"([{"id":"a","name":"Laptop","key":"k1","cert":"ab12"},)"
                                R"({"id":"b","name":"Phone","key":"k2"}])"));
        raw.setValue(QStringLiteral("pairingKeys"), QStringLiteral(R"([{"hostId":"old","key":"aa"}])"));
        raw.sync();
        auto reread = AppSettings::load(ini);
        QCOMPARE(reread->pairingKey(QStringLiteral("old")), QStringLiteral("aa"));
        QVERIFY(reread->pinnedFingerprint(QStringLiteral("old")).isEmpty());
    }

    void shortForm()
    {
        QCOMPARE(DeviceIdentity::shortForm(QStringLiteral("0123456789abcdef0011223344556677")),
                 QStringLiteral("01:23:45:67:89:AB:CD:EF"));
        QVERIFY(DeviceIdentity::shortForm(QString()).isEmpty());
    }
};

QTEST_GUILESS_MAIN(DeviceIdentityTest)
#include "test_device_identity.moc"
