/*
 * Checks the port that serves browser viewers over TLS: the files and headers it answers with,
 * which pages may open a session through it, and how a browser without a certificate is verified
 * and paired. Plain requests go through httpsRequest(), which collects the answer until the server
 * closes and hands it to parseAnswer(). Session tests use a TestViewer that greets first and then
 * sends browserAuth(), because a proof needs the nonce and host id from the greeting. The port is
 * off until webOn() is called, and its number is known only afterwards. Where a prompt matters,
 * the approver either answers at once or holds the request so that the test can look at it.
 */
#include "core/app_settings.h"
#include "core/code_commitment.h"
#include "core/device_identity.h"
#include "core/http_request_head.h"
#include "core/messages.h"
#include "core/pairing.h"
#include "core/wire_constants.h"
#include "host/host_server.h"
#include "host/session.h"
#include "host/viewer_admission.h"
#include "host/web_content.h"
#include "test_host.h"
#include "test_viewer.h"

#include <QSslConfiguration>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTest>

using namespace tavro;

namespace {

// The parts of an HTTP answer that the tests look at. A status of 0 means that no complete head
// arrived or that its status line had no number.
struct HttpAnswer {
    int status = 0;
    QHash<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body;
    bool closedWithoutAnswer = false;
};

HttpAnswer parseAnswer(const QByteArray& raw)
{
    HttpAnswer a;
    const qsizetype end = raw.indexOf("\r\n\r\n");
    if (end < 0) {
        // Set only when not a single byte came. A head that was cut off halfway leaves it false,
        // and the status is 0 in both cases.
        a.closedWithoutAnswer = raw.isEmpty();
        return a;
    }
    // Splitting at the line feed leaves a carriage return at the end of the lines; the trimmed()
    // calls below remove it.
    const QList<QByteArray> lines = raw.left(end).split('\n');
    const QList<QByteArray> statusLine = lines.first().trimmed().split(' ');
    // "HTTP/1.1 200 OK" splits at the spaces and the second part is the number. value() gives an
    // empty array when that part is absent, so a malformed line yields 0 instead of an index
    // error.
    a.status = statusLine.value(1).toInt();
    for (qsizetype i = 1; i < lines.size(); ++i) {
        // Only the first colon separates name from value, so a value may contain colons itself. A
        // line without a colon or without a name is skipped, and a name that occurs twice keeps
        // its last value.
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            a.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
    }
    // The four bytes skipped are the two line ends that close the head.
    a.body = raw.mid(end + 4);
    return a;
}

// One request over TLS (no client certificate, as a browser) to the web port; the whole answer up to the
// server's close.
HttpAnswer httpsRequest(quint16 port, const QByteArray& request)
{
    QSslSocket socket;
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    // The handshake completes whatever certificate the host presents, so this helper says nothing
    // about the host's identity; hostFactsNameThisHost() compares the fingerprint.
    config.setPeerVerifyMode(QSslSocket::VerifyNone);
    socket.setSslConfiguration(config);
    socket.connectToHostEncrypted(QStringLiteral("127.0.0.1"), port);
    // The server runs on this thread: wait with its events served.
    if (!QTest::qWaitFor([&] { return socket.isEncrypted(); }, 5000))
        return {};
    socket.write(request);
    QByteArray raw;
    (void)QTest::qWaitFor(
        [&] {
            // The predicate runs again and again and adds what has arrived since the last time, so
            // the answer grows in raw. The server's close marks the end, not the Content-Length,
            // which lets answers() check that length on its own.
            raw += socket.readAll();
            return socket.state() == QAbstractSocket::UnconnectedState;
        },
        5000);
    // After a timeout this still parses whatever has come, so a server that kept the connection
    // open would cost five seconds and not lose the answer.
    return parseAnswer(raw + socket.readAll());
}

// Builds a bare request for any method, not only GET. The path goes in exactly as given, so paths
// with ".." or capitals reach the server without a client tidying them first.
QByteArray get(const QByteArray& method, const QByteArray& path)
{
    return method + ' ' + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
}

// The "auth" the page sends: the plain keys, then its offer of the code's exchange and what it is.
Json browserAuth(const QString& id, const QString& commitment, const QString& clientKey,
                 const QString& proof = {})
{
    // The ordinary auth message is the base, and the fields that only a browser sends are added to
    // it below.
    Json auth = Messages::auth(id, QStringLiteral("Browser on Android"), DeviceOs::Android,
                               QStringLiteral("control"), proof);
    // An empty commitment or key is left out, not sent as an empty string. A browser that comes
    // back with a proof sends neither of them.
    if (!commitment.isEmpty())
        auth["codeCommit"] = toStd(commitment);
    auth["client"] = "browser";
    if (!clientKey.isEmpty())
        auth["clientKey"] = toStd(clientKey);
    return auth;
}

} // namespace

class TestWebPort : public QObject {
    Q_OBJECT

    std::unique_ptr<TestHost> m_host;

    // Switches the browser viewer's port on (at a free port) and waits until it listens.
    bool webOn()
    {
        // Port 0 lets the system pick a free port. It is set before the setting is switched on,
        // because the setting is what opens the listener. Tests must read the real number from
        // webPort() afterwards.
        m_host->server->setWebPort(0);
        m_host->settings->setWebViewing(true);
        return QTest::qWaitFor([&] { return m_host->server->webListening(); }, 3000);
    }

private Q_SLOTS:
    // Qt Test calls this before each test function and each data row, and cleanup() after it, so
    // settings, pairings and open ports do not carry over from one to the next.
    void init() { m_host = std::make_unique<TestHost>(); }
    void cleanup() { m_host.reset(); }

    void offByDefault()
    {
        QVERIFY(m_host->server->listening());
        QVERIFY(!m_host->settings->webViewing());
        QVERIFY(!m_host->server->webListening());
        // The default port is read from a second server that is never started, so nothing tries to
        // listen on that fixed number.
        QCOMPARE(HostServer(m_host->native, m_host->transfers, *m_host->settings).webPort(), Wire::webPort);
    }

    void followsTheSettingAndHosting()
    {
        QVERIFY(webOn());
        const quint16 port = m_host->server->webPort();
        QCOMPARE(httpsRequest(port, get("GET", "/")).status, 200);
        // The setting acts at once: the next line checks without letting events run.
        m_host->settings->setWebViewing(false);
        QVERIFY(!m_host->server->webListening());
        // The server's flag alone would not prove that the socket is gone, so a real connection is
        // tried. If something still listened, the probe would connect and not end with a refusal.
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, port);
        QVERIFY(QTest::qWaitFor([&] { return probe.state() == QAbstractSocket::UnconnectedState; }, 3000));
        QCOMPARE(probe.error(), QAbstractSocket::ConnectionRefusedError);
        // Hosting off closes it too; on again, it follows the setting again.
        m_host->settings->setWebViewing(true);
        QVERIFY(m_host->server->webListening());
        // The setting stays on while hosting stops, so start() has to open the web port again
        // without a new change of the setting.
        m_host->server->stop();
        QVERIFY(!m_host->server->webListening());
        m_host->server->start();
        QVERIFY(m_host->server->webListening());
    }

    void answers_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("type");
        QTest::newRow("page") << get("GET", "/") << 200 << QByteArray("text/html; charset=utf-8");
        QTest::newRow("page by name")
            << get("GET", "/index.html") << 200 << QByteArray("text/html; charset=utf-8");
        QTest::newRow("style") << get("GET", "/tavro.css") << 200 << QByteArray("text/css; charset=utf-8");
        QTest::newRow("module") << get("GET", "/js/session.js") << 200
                                << QByteArray("text/javascript; charset=utf-8");
        QTest::newRow("icon") << get("GET", "/icons/logo.svg") << 200 << QByteArray("image/svg+xml");
        QTest::newRow("host facts") << get("GET", "/host.json") << 200 << QByteArray("application/json");
        // The query is cut off before the file is looked up, so a versioned link finds the same
        // module.
        QTest::newRow("query ignored")
            << get("GET", "/js/session.js?v=2") << 200 << QByteArray("text/javascript; charset=utf-8");
        QTest::newRow("head") << get("HEAD", "/") << 200 << QByteArray("text/html; charset=utf-8");
        QTest::newRow("missing") << get("GET", "/nothing.js") << 404
                                 << QByteArray("text/plain; charset=utf-8");
        // Resolved, this path would name /index.html, which exists. The 404 shows that paths are
        // matched as written and ".." is not followed.
        QTest::newRow("upwards") << get("GET", "/js/../index.html") << 404
                                 << QByteArray("text/plain; charset=utf-8");
        QTest::newRow("folder") << get("GET", "/js/") << 404 << QByteArray("text/plain; charset=utf-8");
        // Names are matched by exact letter case, whatever the file system of the machine does.
        QTest::newRow("capitals") << get("GET", "/INDEX.HTML") << 404
                                  << QByteArray("text/plain; charset=utf-8");
        QTest::newRow("other resources")
            << get("GET", "/icons/../../icons/add.svg") << 404 << QByteArray("text/plain; charset=utf-8");
        // This is the path on which sessions are opened; a plain GET without a WebSocket upgrade
        // gets the same answer as an unknown file.
        QTest::newRow("session websocket without upgrade")
            << get("GET", "/tavro") << 404 << QByteArray("text/plain; charset=utf-8");
        QTest::newRow("post") << get("POST", "/") << 405 << QByteArray("text/plain; charset=utf-8");
        // The path exists, so the method alone causes the 405.
        QTest::newRow("put") << get("PUT", "/js/session.js") << 405
                             << QByteArray("text/plain; charset=utf-8");
    }

    void answers()
    {
        QFETCH(QByteArray, request);
        QFETCH(int, status);
        QFETCH(QByteArray, type);
        QVERIFY(webOn());
        const HttpAnswer a = httpsRequest(m_host->server->webPort(), request);
        QCOMPARE(a.status, status);
        QCOMPARE(a.headers.value("content-type"), type);
        const QByteArray csp = a.headers.value("content-security-policy");
        // Only the start of the policy is fixed here, so more directives may follow. The next two
        // checks keep inline code and wildcards out of the whole of it.
        QVERIFY2(csp.startsWith("default-src 'self'; script-src 'self';"), csp.constData());
        QVERIFY(!csp.contains("unsafe-inline"));
        QVERIFY(!csp.contains('*'));
        QCOMPARE(a.headers.value("x-content-type-options"), QByteArray("nosniff"));
        QCOMPARE(a.headers.value("referrer-policy"), QByteArray("no-referrer"));
        // httpsRequest() depends on this: it reads until the server closes, so a connection kept
        // alive would run into its timeout.
        QCOMPARE(a.headers.value("connection"), QByteArray("close"));
        QCOMPARE(a.headers.value("content-length").toLongLong() > 0, true);
        // A HEAD answer has the length that GET would have, but no body. For the other methods the
        // length must match the bytes received, error texts included.
        if (request.startsWith("HEAD"))
            QVERIFY(a.body.isEmpty());
        else
            QCOMPARE(a.body.size(), a.headers.value("content-length").toLongLong());
        // HTTP requires a 405 to name the methods that are allowed.
        if (status == 405)
            QCOMPARE(a.headers.value("allow"), QByteArray("GET, HEAD"));
    }

    void pageIsTheShippedFile()
    {
        QVERIFY(webOn());
        const HttpAnswer a = httpsRequest(m_host->server->webPort(), get("GET", "/"));
        QVERIFY(a.body.contains("<script type=\"module\" src=\"/js/main.js\"></script>"));
        // No inline script anywhere: the policy would block it.
        QCOMPARE(a.body.count("<script"), 1);
    }

    void hostFactsNameThisHost()
    {
        QVERIFY(webOn());
        const HttpAnswer a = httpsRequest(m_host->server->webPort(), get("GET", "/host.json"));
        QCOMPARE(a.status, 200);
        // Parsed without exceptions: a body that is not JSON gives a discarded value instead of
        // throwing out of the test.
        const Json facts = Json::parse(a.body.toStdString(), nullptr, false);
        QCOMPARE(textOf(facts, "name"), QStringLiteral("Test Host"));
        QCOMPARE(textOf(facts, "id"), m_host->settings->deviceId());
        QCOMPARE(textOf(facts, "fingerprint"), m_host->settings->identity().fingerprint());
        // 64 hex digits stand for 32 bytes.
        QCOMPARE(textOf(facts, "fingerprint").size(), 64);
    }

    void plainHttpIsNotServed()
    {
        QVERIFY(webOn());
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, m_host->server->webPort());
        // This blocks without serving the server's events. It still succeeds because the system
        // completes the TCP connection for a listening socket before the server accepts it.
        QVERIFY(socket.waitForConnected(3000));
        socket.write(get("GET", "/"));
        // Now events run, so the server reads bytes that are no TLS handshake and closes. Not even
        // an error page may come back.
        QVERIFY(QTest::qWaitFor([&] { return socket.state() == QAbstractSocket::UnconnectedState; }, 3000));
        QVERIFY(socket.readAll().isEmpty());
    }

    void sessionOverTheWebPort()
    {
        QVERIFY(webOn());
        TestViewer viewer;
        // The argument is the origin of the page, which has to match the address and port that are
        // being connected to.
        viewer.useTlsWithoutCertificate(
            QStringLiteral("https://127.0.0.1:%1").arg(m_host->server->webPort()));
        QVERIFY(viewer.openAndGreet(m_host->server->webPort()));
        viewer.auth(QStringLiteral("control"));
        QVERIFY(viewer.next("welcome"));
        QVERIFY(QTest::qWaitFor([&] { return m_host->server->controller() != nullptr; }, 3000));
        Session* session = m_host->server->controller();
        QVERIFY(session->viaWebPort());
        QVERIFY(session->encrypted());
        // A browser presents no client certificate, so the session is encrypted but has no
        // fingerprint for its viewer.
        QVERIFY(session->viewerFingerprint().isEmpty());
        // Switching the port off sends its viewers away.
        m_host->settings->setWebViewing(false);
        const auto bye = viewer.next("bye");
        QVERIFY(bye);
        QCOMPARE(textOf(*bye, "reason"), QStringLiteral("host stopped"));
    }

    void sessionPortSessionsAreNotFromTheWebPort()
    {
        QVERIFY(webOn());
        auto viewer = m_host->admit(QStringLiteral("control"));
        QVERIFY(viewer);
        QVERIFY(QTest::qWaitFor([&] { return m_host->server->controller() != nullptr; }, 3000));
        QVERIFY(!m_host->server->controller()->viaWebPort());
        m_host->settings->setWebViewing(false);
        // The absence of a message can only be shown by waiting. A viewer from the web port gets
        // its "bye" after the same change, as sessionOverTheWebPort() checks.
        QTest::qWait(200);
        QCOMPARE(viewer->count("bye"), 0);
    }

    void anotherSitesPageIsRefused_data()
    {
        QTest::addColumn<QString>("origin");
        QTest::addColumn<bool>("admitted");
        // The port is not known while the rows are built, so %1 stands in for it until the test
        // has opened the port.
        QTest::newRow("this host's page") << QStringLiteral("https://127.0.0.1:%1") << true;
        QTest::newRow("another site") << QStringLiteral("https://example.invalid") << false;
        // Scheme and port count as much as the name, so this row and the next are refused although
        // the address is the same.
        QTest::newRow("plain http of this host") << QStringLiteral("http://127.0.0.1:%1") << false;
        QTest::newRow("another port") << QStringLiteral("https://127.0.0.1:1") << false;
    }

    void anotherSitesPageIsRefused()
    {
        QFETCH(QString, origin);
        QFETCH(bool, admitted);
        QVERIFY(webOn());
        const quint16 port = m_host->server->webPort();
        TestViewer viewer;
        // An origin without %1 is used as it stands, since arg() would have no place to fill.
        viewer.useTlsWithoutCertificate(origin.contains(QLatin1String("%1")) ? origin.arg(port) : origin);
        QCOMPARE(viewer.openAndGreet(port, 3000), admitted);
    }

    // These rows call the comparison directly with made-up request heads, without a connection.
    void originRules_data()
    {
        QTest::addColumn<QByteArray>("host");
        QTest::addColumn<QByteArray>("origin");
        QTest::addColumn<bool>("same");
        // Browsers send an Origin with a WebSocket request, so a request without one is not
        // treated as coming from a page and passes.
        QTest::newRow("no origin: not a page") << QByteArray("h:1") << QByteArray() << true;
        QTest::newRow("same") << QByteArray("192.168.1.5:47802") << QByteArray("https://192.168.1.5:47802")
                              << true;
        QTest::newRow("letter case") << QByteArray("Box.local:47802") << QByteArray("https://box.LOCAL:47802")
                                     << true;
        // With no Host there is nothing to compare the origin with, so the answer is no.
        QTest::newRow("no host") << QByteArray() << QByteArray("https://a") << false;
        QTest::newRow("null origin") << QByteArray("a") << QByteArray("null") << false;
        // Here the expected origin is only the beginning of the one sent, so a comparison by
        // prefix would wrongly accept it.
        QTest::newRow("longer") << QByteArray("a") << QByteArray("https://a.evil") << false;
    }

    void originRules()
    {
        QFETCH(QByteArray, host);
        QFETCH(QByteArray, origin);
        QFETCH(bool, same);
        HttpRequestHead head;
        head.method = "GET";
        head.path = "/tavro";
        head.host = host;
        head.origin = origin;
        QCOMPARE(WebContent::sameOrigin(head), same);
    }

    void twiceSentHeadersCountAsNone()
    {
        // Origin comes twice with different values. The head still parses and keeps its single
        // Host, but neither origin is chosen.
        const auto head = HttpRequestHead::parse("GET / HTTP/1.1\r\nHost: a\r\nOrigin: https://a\r\n"
                                                 "Origin: https://b\r\n\r\n");
        QVERIFY(head);
        QCOMPARE(head->host, QByteArray("a"));
        QVERIFY(head->origin.isEmpty());
    }

    void browserCodeBindsTheClaimedFingerprintAndItsKey_data()
    {
        QTest::addColumn<bool>("honestReveal");
        QTest::newRow("honest") << true;
        QTest::newRow("another reveal") << false;
    }

    // The order is fixed: the browser commits to its nonce, the host sends its own, and only then
    // does the browser reveal. Neither side can choose its nonce to suit the other's, and the
    // person is asked only after the reveal has matched the commitment.
    void browserCodeBindsTheClaimedFingerprintAndItsKey()
    {
        QFETCH(bool, honestReveal);
        // Without an automatic answer the approver holds the request, so its prompt and code can
        // be examined before anything is decided.
        m_host->approver.setAutoAnswer(std::nullopt);
        QVERIFY(webOn());
        const QString hostFingerprint = m_host->settings->identity().fingerprint();
        const QString clientKey = Pairing::randomHex(32);
        const QString viewerNonce = Pairing::randomHex(CodeCommitment::nonceBytes);
        TestViewer viewer;
        viewer.useTlsWithoutCertificate();
        QVERIFY(viewer.openAndGreet(m_host->server->webPort()));
        viewer.send(browserAuth(QStringLiteral("browser-1"),
                                CodeCommitment::commitment(viewerNonce, hostFingerprint, clientKey),
                                clientKey));
        const auto codeNonce = viewer.next("codenonce");
        QVERIFY(codeNonce);
        const QString hostNonce = textOf(*codeNonce, "nonce");
        // The false case reveals a different random nonce, which does not fit the commitment sent
        // earlier.
        viewer.send(Messages::codeReveal(honestReveal ? viewerNonce
                                                      : Pairing::randomHex(CodeCommitment::nonceBytes)));
        if (!honestReveal) {
            const auto denied = viewer.next("denied");
            QVERIFY(denied);
            QCOMPARE(textOf(*denied, "reason"),
                     ViewerAdmission::codeCheckFailedText(QStringLiteral("Test Host")));
            // The refusal comes before any prompt, so nobody is asked to compare a code that
            // cannot be right.
            QVERIFY(m_host->approver.asked.isEmpty());
            return;
        }
        QVERIFY(QTest::qWaitFor([&] { return m_host->approver.heldCount() == 1; }, 3000));
        const AccessRequest& request = m_host->approver.asked.first();
        QVERIFY(request.browser);
        QCOMPARE(request.prompt(),
                 QStringLiteral("Browser on Android wants to control this device from a web browser"));
        // The test computes the code itself from the host's fingerprint, the browser's key and
        // both nonces. Equality shows that the host used these same four values, so a change to
        // any of them would change the input of the code.
        QCOMPARE(request.verificationCode,
                 CodeCommitment::code(hostFingerprint, clientKey, viewerNonce, hostNonce));
        QCOMPARE(request.verificationCode.size(), CodeCommitment::codeDigits);
        // The browser's key stands for no certificate: nothing is pinned with it.
        QVERIFY(request.viewerFingerprint.isEmpty());
    }

    void clientKeyCountsOnlyOnTheWebPort()
    {
        // On the session port a viewer without a certificate gets no exchange, whatever it says it is.
        m_host->approver.setAutoAnswer(std::nullopt);
        const QString clientKey = Pairing::randomHex(32);
        const QString viewerNonce = Pairing::randomHex(CodeCommitment::nonceBytes);
        TestViewer viewer;
        viewer.useTlsWithoutCertificate();
        QVERIFY(viewer.openAndGreet(m_host->port()));
        viewer.send(browserAuth(
            QStringLiteral("browser-1"),
            CodeCommitment::commitment(viewerNonce, m_host->settings->identity().fingerprint(), clientKey),
            clientKey));
        // Once the request is held the host has gone past the point where it would have sent a
        // nonce, so a count of 0 right after is meaningful.
        QVERIFY(QTest::qWaitFor([&] { return m_host->approver.heldCount() == 1; }, 3000));
        QCOMPARE(viewer.count("codenonce"), 0);
        QVERIFY(m_host->approver.asked.first().verificationCode.isEmpty());
    }

    void pairedBrowserComesBackWithoutAPrompt()
    {
        // This answer admits the browser and also pairs it, which is why the welcome carries a
        // pairKey.
        m_host->approver.setAutoAnswer(AccessDecision::AlwaysAllow);
        QVERIFY(webOn());
        const quint16 port = m_host->server->webPort();
        QString key;
        {
            // Only a browser whose code was shown can be paired: it runs the exchange.
            const QString clientKey = Pairing::randomHex(32);
            const QString viewerNonce = Pairing::randomHex(CodeCommitment::nonceBytes);
            TestViewer viewer;
            viewer.useTlsWithoutCertificate();
            QVERIFY(viewer.openAndGreet(port));
            viewer.send(browserAuth(QStringLiteral("browser-1"),
                                    CodeCommitment::commitment(
                                        viewerNonce, m_host->settings->identity().fingerprint(), clientKey),
                                    clientKey));
            QVERIFY(viewer.next("codenonce"));
            viewer.send(Messages::codeReveal(viewerNonce));
            const auto welcome = viewer.next("welcome");
            QVERIFY(welcome);
            key = textOf(*welcome, "pairKey");
            QVERIFY(Pairing::isHex(key));
        }
        QCOMPARE(m_host->approver.asked.size(), 1);
        const auto trusted = m_host->settings->trustedDevice(QStringLiteral("browser-1"));
        QVERIFY(trusted);
        // The pairing rests on the key alone, because there is no certificate whose fingerprint
        // could be stored with it.
        QVERIFY(trusted->fingerprint.isEmpty());
        // A browser cannot be reached from the home page: it is not remembered there.
        QVERIFY(!m_host->settings->rememberedDevice(QStringLiteral("browser-1")));

        // From here a prompt would be held and no welcome would follow, so the welcome below can
        // only come from the proof.
        m_host->approver.setAutoAnswer(std::nullopt);
        TestViewer again;
        again.useTlsWithoutCertificate();
        QVERIFY(again.openAndGreet(port));
        // The proof is computed from the key, the greeting's nonce, the viewer's id and the host's
        // id, so it can be built only after openAndGreet(). No new code exchange is needed.
        again.send(browserAuth(QStringLiteral("browser-1"), {}, {},
                               Pairing::proof(key, again.nonce, QStringLiteral("browser-1"), again.hostId)));
        QVERIFY(again.next("welcome"));
        QCOMPARE(m_host->approver.asked.size(), 1);

        // Forgotten, it is asked about again.
        again.close();
        // The browser still has its key, but the host no longer knows it, so an otherwise correct
        // proof must lead back to a prompt.
        m_host->settings->forgetTrustedDevice(QStringLiteral("browser-1"));
        TestViewer third;
        third.useTlsWithoutCertificate();
        QVERIFY(third.openAndGreet(port));
        third.send(browserAuth(QStringLiteral("browser-1"), {}, {},
                               Pairing::proof(key, third.nonce, QStringLiteral("browser-1"), third.hostId)));
        QVERIFY(QTest::qWaitFor([&] { return m_host->approver.heldCount() == 1; }, 3000));
        // The request is still held at this point, so no welcome may have been sent.
        QCOMPARE(third.count("welcome"), 0);
    }

    void pageLoadsDoNotCoolTheAddressDown()
    {
        QVERIFY(webOn());
        // More files than connections that may end unfinished: a browser loading the page a few times.
        for (int i = 0; i < HostServer::maxUnfinishedPerAddress + 5; ++i)
            QCOMPARE(httpsRequest(m_host->server->webPort(), get("GET", "/tavro.css")).status, 200);
        // Each request above was answered and closed in full, so none of them may count as
        // unfinished. If they did, the five beyond the limit would put this address into its
        // cooling-down time.
        QVERIFY(!m_host->server->coolingDown(QStringLiteral("127.0.0.1")));
    }
};

QTEST_GUILESS_MAIN(TestWebPort)
#include "test_web_port.moc"
