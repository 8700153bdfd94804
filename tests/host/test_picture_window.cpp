// The window of pictures in flight: the plain rule of two, and the window sized by what the link holds.

#include "host/picture_window.h"

#include <QTest>

using namespace tavro;
using namespace std::chrono_literals;

class PictureWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void admits_data()
    {
        QTest::addColumn<bool>("sized");
        QTest::addColumn<double>("kbps");
        QTest::addColumn<int>("rttMs");
        QTest::addColumn<int>("fps");
        QTest::addColumn<int>("pictures");
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<bool>("admitted");
        // A peer that offers nothing: two pictures, however much the link holds.
        QTest::newRow("plain, none") << false << 40000.0 << 50 << 60 << 0 << qint64(0) << true;
        QTest::newRow("plain, one") << false << 40000.0 << 50 << 60 << 1 << qint64(100000) << true;
        QTest::newRow("plain, two") << false << 40000.0 << 50 << 60 << 2 << qint64(1000) << false;
        // Not measured yet: the floor alone.
        QTest::newRow("sized, unmeasured") << true << 0.0 << 0 << 60 << 2 << qint64(1000) << false;
        QTest::newRow("sized, no rate") << true << 0.0 << 50 << 60 << 2 << qint64(1000) << false;
        QTest::newRow("sized, under the floor") << true << 0.0 << 0 << 60 << 1 << qint64(1 << 20) << true;
        // 40 Mbit/s and 50 ms hold 250,000 bytes, up to twice that in flight; at 60 fps at most 4 pictures.
        QTest::newRow("far, room") << true << 40000.0 << 50 << 60 << 2 << qint64(250000) << true;
        QTest::newRow("far, room for a fourth") << true << 40000.0 << 50 << 60 << 3 << qint64(499999) << true;
        QTest::newRow("far, link full") << true << 40000.0 << 50 << 60 << 3 << qint64(500000) << false;
        QTest::newRow("far, at the ceiling") << true << 40000.0 << 50 << 60 << 4 << qint64(10) << false;
        // On a LAN one round trip is less than a frame interval: two, as on the plain protocol.
        QTest::newRow("near") << true << 900000.0 << 1 << 60 << 2 << qint64(10) << false;
    }
    void admits()
    {
        QFETCH(bool, sized);
        QFETCH(double, kbps);
        QFETCH(int, rttMs);
        QFETCH(int, fps);
        QFETCH(int, pictures);
        QFETCH(qint64, bytes);
        QFETCH(bool, admitted);
        PictureWindow window;
        window.setSized(sized);
        QCOMPARE(window.admits(pictures, bytes, {kbps, std::chrono::milliseconds(rttMs), fps}), admitted);
    }

    // Small pictures on a link that holds far more: the count stops at one round trip plus one frame.
    void holdsItsCeiling_data()
    {
        QTest::addColumn<int>("rttMs");
        QTest::addColumn<int>("fps");
        QTest::addColumn<int>("ceiling");
        QTest::newRow("LAN") << 1 << 60 << 2;
        QTest::newRow("20 ms at 60 fps") << 20 << 60 << 3;
        QTest::newRow("48 ms at 30 fps") << 48 << 30 << 3;
        QTest::newRow("100 ms at 60 fps") << 100 << 60 << 7;
    }
    void holdsItsCeiling()
    {
        QFETCH(int, rttMs);
        QFETCH(int, fps);
        QFETCH(int, ceiling);
        PictureWindow window;
        window.setSized(true);
        const PictureWindow::Link link{1'000'000.0, std::chrono::milliseconds(rttMs), fps};
        int pictures = 0;
        while (pictures < 100 && window.admits(pictures, qint64(pictures) * 1000, link))
            ++pictures;
        QCOMPARE(pictures, ceiling);
        QCOMPARE(window.pictureCeiling(link), ceiling);
    }
};

QTEST_GUILESS_MAIN(PictureWindowTest)
#include "test_picture_window.moc"
