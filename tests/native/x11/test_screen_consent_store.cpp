// The stored screen sharing consent (the portal's restore token): kept across instances, private to the
// user, forgotten on request, and not trusted when it could not have come from a portal.

#include "wayland/screen_consent_store.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace tavro;

class ScreenConsentStoreTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString path() const { return dir.filePath(QStringLiteral("sub/screen-consent.ini")); }

private Q_SLOTS:
    void init() { QFile::remove(path()); }

    void aNewStoreHasNoToken() { QCOMPARE(ScreenConsentStore(path()).token(), QString()); }

    void aTokenOutlivesTheStoreThatWroteIt()
    {
        QVERIFY(ScreenConsentStore(path()).setToken(QStringLiteral("4f1c-token")));
        QCOMPARE(ScreenConsentStore(path()).token(), QStringLiteral("4f1c-token"));
        // Only this user may read it: it lets this user's programs skip the dialog.
        QCOMPARE(QFile::permissions(path()) & (QFileDevice::ReadGroup | QFileDevice::ReadOther |
                                               QFileDevice::WriteGroup | QFileDevice::WriteOther),
                 QFileDevice::Permissions());
    }

    void anEmptyTokenForgetsIt()
    {
        ScreenConsentStore store(path());
        QVERIFY(store.setToken(QStringLiteral("abc")));
        QVERIFY(store.setToken(QString()));
        QCOMPARE(ScreenConsentStore(path()).token(), QString());
    }

    void anOverlongTokenIsNotTrusted()
    {
        QVERIFY(ScreenConsentStore(path()).setToken(QString(5000, QLatin1Char('t'))));
        QCOMPARE(ScreenConsentStore(path()).token(), QString());
    }

    void theDefaultFileSitsBesideTheSettings()
    {
        QVERIFY(ScreenConsentStore::defaultFilePath().endsWith(
            QLatin1String("/kelvane-tavro/screen-consent.ini")));
    }
};

QTEST_GUILESS_MAIN(ScreenConsentStoreTest)
#include "test_screen_consent_store.moc"
