// The QR code of the browser viewer's address and the Settings row's model.

#include "core/app_settings.h"
#include "core/device_identity.h"
#include "ui/settings/qr_code_item.h"
#include "ui/settings/web_viewing_model.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

using namespace tavro;

namespace {

// The 7 × 7 finder pattern whose top-left module is at (x, y): a dark ring, a light ring, a dark 3 × 3 core.
bool finderAt(const QrModules& m, int x, int y)
{
    // The rings are counted by distance from the centre module (3, 3), the larger of the two
    // offsets: 0 and 1 are the core, 2 the light ring, 3 the outer ring. So dx = 1, dy = 3 gives 2
    // and must be light, while dx = 0 gives 3 and must be dark.
    for (int dy = 0; dy < 7; ++dy)
        for (int dx = 0; dx < 7; ++dx) {
            const int ring = std::max(std::abs(dx - 3), std::abs(dy - 3));
            if (m.at(x + dx, y + dy) != (ring != 2))
                return false;
        }
    return true;
}

} // namespace

class TestQrCode : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void encodesTheAddress()
    {
        const auto m = QrModules::encode(QStringLiteral("https://192.168.1.10:47802/"));
        // QVERIFY leaves the test function on failure, so the dereferences below are reached with
        // a code present.
        QVERIFY(m);
        // Versions 1 to 40 are 21 to 177 modules wide, four more each.
        QVERIFY(m->size >= 21 && (m->size - 17) % 4 == 0);
        // Three corners carry a finder pattern and the bottom-right one does not, so a mirrored or
        // rotated matrix fails here.
        QVERIFY(finderAt(*m, 0, 0));
        QVERIFY(finderAt(*m, m->size - 7, 0));
        QVERIFY(finderAt(*m, 0, m->size - 7));
        QVERIFY(!finderAt(*m, m->size - 7, m->size - 7));
        // A longer text needs at least as many modules.
        const auto longer = QrModules::encode(QStringLiteral("https://[fe80::1234:5678:9abc:def0]:47802/"));
        QVERIFY(longer && longer->size >= m->size);
        // Empty text gives no code at all instead of an empty one.
        QVERIFY(!QrModules::encode(QString()));
    }

    void paintsWholeModulesWithAQuietZone()
    {
        QrCodeItem item;
        item.setText(QStringLiteral("https://10.0.0.2:47802/"));
        item.setSize(QSizeF(200, 200));
        const auto m = QrModules::encode(item.text());
        QVERIFY(m);
        QImage image(200, 200, QImage::Format_RGB32);
        // Red is neither module colour, so a pixel the item left unpainted can't pass for a dark
        // or a light one.
        image.fill(Qt::red);
        {
            QPainter painter(&image);
            item.paint(&painter);
        }
        // The expected geometry: whole pixels per module, with the remainder split around the
        // code. With 33 cells, for instance, the scale is 6, the code takes 198 pixels and the
        // origin is 1.
        const int cells = m->size + 2 * QrCodeItem::quietZone;
        const int scale = 200 / cells;
        const int origin = (200 - scale * cells) / 2;
        QVERIFY(scale >= 1);
        // Samples the middle of a module, away from its edges.
        const auto moduleColour = [&](int x, int y) {
            return image.pixel(origin + (x + QrCodeItem::quietZone) * scale + scale / 2,
                               origin + (y + QrCodeItem::quietZone) * scale + scale / 2);
        };
        for (int y = 0; y < m->size; ++y)
            for (int x = 0; x < m->size; ++x)
                QCOMPARE(moduleColour(x, y), m->at(x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        // The quiet zone is light, and nothing is painted outside the code.
        QCOMPARE(image.pixel(origin + 1, origin + 1), qRgb(255, 255, 255));
        // With an origin of 0 the corner pixel belongs to the quiet zone and is rightly white.
        if (origin > 0)
            QCOMPARE(image.pixel(0, 0), qRgb(255, 0, 0));
    }

    void rowShowsAddressAndFingerprint()
    {
        QTemporaryDir dir;
        auto settings = AppSettings::load(dir.filePath(QStringLiteral("settings.ini")));
        QVERIFY(settings);
        WebViewingModel model(*settings);
        QVERIFY(!model.on());
        QVERIFY(model.address().isEmpty());
        // The first address of the list is the one that goes into the URL.
        model.setAddresses({QStringLiteral("192.168.1.10"), QStringLiteral("10.0.0.2")});
        QCOMPARE(model.address(), QStringLiteral("https://192.168.1.10:47802/"));
        const QString fingerprint = model.fingerprint();
        // 32 bytes as two digits each with 31 colons between them: 95 characters.
        QCOMPARE(fingerprint.size(), 32 * 3 - 1);
        QCOMPARE(QString(fingerprint).remove(QLatin1Char(':')).toLower(), settings->identity().fingerprint());
        model.setOn(true);
        QVERIFY(settings->webViewing());
        QVERIFY(model.on());
        model.setOn(false);
        QVERIFY(!settings->webViewing());
    }
};

QTEST_MAIN(TestQrCode)
#include "test_qr_code.moc"
