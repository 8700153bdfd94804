#include "core/http_request_head.h"

#include <QTest>

using namespace tavro;

namespace {
const QByteArray kUpgrade = "Upgrade: websocket\r\nConnection: keep-alive, Upgrade\r\n";
}

class HttpRequestHeadTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parse_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("method"); // empty: the request line is malformed
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<bool>("webSocket");
        QTest::newRow("origin-form") << QByteArray("GET /camera.mjpg HTTP/1.1\r\nHost: a\r\n\r\n")
                                     << QByteArray("GET") << QByteArray("/camera.mjpg") << false;
        QTest::newRow("bare LF") << QByteArray("GET /camera.mjpg HTTP/1.1\nHost: a\n\n") << QByteArray("GET")
                                 << QByteArray("/camera.mjpg") << false;
        QTest::newRow("mixed endings") << QByteArray("GET /a HTTP/1.0\r\nHost: a\n\r\n") << QByteArray("GET")
                                       << QByteArray("/a") << false;
        QTest::newRow("query and fragment") << QByteArray("GET /tavro?x=1#y HTTP/1.1\r\n\r\n")
                                            << QByteArray("GET") << QByteArray("/tavro") << false;
        QTest::newRow("fragment before query")
            << QByteArray("GET /a#b?c HTTP/1.1\r\n\r\n") << QByteArray("GET") << QByteArray("/a") << false;
        QTest::newRow("absolute-form")
            << QByteArray("GET http://127.0.0.1:47810/camera.mjpg HTTP/1.1\r\n\r\n") << QByteArray("GET")
            << QByteArray("/camera.mjpg") << false;
        QTest::newRow("absolute-form, scheme in capitals")
            << QByteArray("GET HTTP://host/snapshot.jpg?t=1 HTTP/1.1\r\n\r\n") << QByteArray("GET")
            << QByteArray("/snapshot.jpg") << false;
        QTest::newRow("absolute-form without path") << QByteArray("GET http://host:1 HTTP/1.1\r\n\r\n")
                                                    << QByteArray("GET") << QByteArray("/") << false;
        QTest::newRow("lower-case method kept as sent")
            << QByteArray("get /a HTTP/1.1\r\n\r\n") << QByteArray("get") << QByteArray("/a") << false;
        QTest::newRow("upgrade") << "GET /tavro HTTP/1.1\r\n" + kUpgrade + "\r\n"
                                 << QByteArray("GET") << QByteArray("/tavro") << true;
        QTest::newRow("upgrade, bare LF, other case")
            << QByteArray("GET /tavro HTTP/1.1\nupgrade: WebSocket\nCONNECTION: UPGRADE\n\n")
            << QByteArray("GET") << QByteArray("/tavro") << true;
        QTest::newRow("upgrade without connection")
            << QByteArray("GET /tavro HTTP/1.1\r\nUpgrade: websocket\r\n\r\n") << QByteArray("GET")
            << QByteArray("/tavro") << false;
        QTest::newRow("connection names another token")
            << QByteArray("GET /tavro HTTP/1.1\r\nUpgrade: websocket\r\nConnection: upgraded\r\n\r\n")
            << QByteArray("GET") << QByteArray("/tavro") << false;
        QTest::newRow("header after the head is not read")
            << "GET /tavro HTTP/1.1\r\n\r\n" + kUpgrade << QByteArray("GET") << QByteArray("/tavro") << false;

        QTest::newRow("not HTTP") << QByteArray("hello there\r\n\r\n") << QByteArray() << QByteArray()
                                  << false;
        QTest::newRow("empty line first") << QByteArray("\r\n\r\n") << QByteArray() << QByteArray() << false;
        QTest::newRow("no version") << QByteArray("GET /a\r\n\r\n") << QByteArray() << QByteArray() << false;
        QTest::newRow("unknown version")
            << QByteArray("GET /a HTTP/9.9\r\n\r\n") << QByteArray() << QByteArray() << false;
        QTest::newRow("relative target")
            << QByteArray("GET a HTTP/1.1\r\n\r\n") << QByteArray() << QByteArray() << false;
        QTest::newRow("other scheme")
            << QByteArray("GET https://h/a HTTP/1.1\r\n\r\n") << QByteArray() << QByteArray() << false;
        QTest::newRow("no authority")
            << QByteArray("GET http:///a HTTP/1.1\r\n\r\n") << QByteArray() << QByteArray() << false;
        QTest::newRow("two spaces") << QByteArray("GET  /a HTTP/1.1\r\n\r\n") << QByteArray() << QByteArray()
                                    << false;
        QTest::newRow("control byte in target")
            << QByteArray("GET /a\x01 HTTP/1.1\r\n\r\n") << QByteArray() << QByteArray() << false;
        QTest::newRow("method not a word")
            << QByteArray("G3T /a HTTP/1.1\r\n\r\n") << QByteArray() << QByteArray() << false;
        QTest::newRow("method too long") << "A" + QByteArray(16, 'A') + " /a HTTP/1.1\r\n\r\n"
                                         << QByteArray() << QByteArray() << false;
        QTest::newRow("malformed upgrade") << "GET tavro HTTP/1.1\r\n" + kUpgrade + "\r\n"
                                           << QByteArray() << QByteArray() << false;
    }
    void parse()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, method);
        QFETCH(QByteArray, path);
        QFETCH(bool, webSocket);
        const auto head = HttpRequestHead::parse(bytes);
        QVERIFY(head);
        QCOMPARE(head->valid(), !method.isEmpty());
        QCOMPARE(head->method, method);
        QCOMPARE(head->path, path);
        QCOMPARE(head->wantsWebSocket, webSocket);
    }

    void incompleteHeadGivesNone_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("nothing") << QByteArray();
        QTest::newRow("part of the request line") << QByteArray("GET /camera");
        QTest::newRow("request line only") << QByteArray("GET /a HTTP/1.1\r\n");
        QTest::newRow("headers without the empty line") << "GET /tavro HTTP/1.1\r\n" + kUpgrade;
        QTest::newRow("carriage return of the empty line") << QByteArray("GET /a HTTP/1.1\r\nHost: a\r\n\r");
        QTest::newRow("malformed line, head not ended") << QByteArray("hello\r\n");
    }
    void incompleteHeadGivesNone()
    {
        QFETCH(QByteArray, bytes);
        QVERIFY(!HttpRequestHead::parse(bytes));
    }

    void requestLineAlone()
    {
        QCOMPARE(HttpRequestHead::parseRequestLine("GET /camera.mjpg?x HTTP/1.1").path,
                 QByteArray("/camera.mjpg"));
        QVERIFY(!HttpRequestHead::parseRequestLine("GET /camera.mjpg HTTP/1.1\r").valid());
        QVERIFY(!HttpRequestHead::parseRequestLine("").valid());
    }
};

QTEST_GUILESS_MAIN(HttpRequestHeadTest)
#include "test_http_request_head.moc"
