// The headless host's approver, driven through real pipes as a script at the terminal would drive it.

#include "cli/stdin_approver.h"
#include "core/app_settings.h"
#include "host/access_gate.h"

#include <QMap>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <fcntl.h>
#include <qcoro/qcorotask.h>
#include <unistd.h>

using namespace tavro;

namespace {
// Only the id, name, viewer id and address are filled in; a test that needs encryption, a code or
// claimed trust sets those fields on the result.
AccessRequest request(quint64 id, const QString& name, const QString& viewerId = QStringLiteral("abc"))
{
    AccessRequest r;
    r.id = id;
    r.viewerName = name;
    r.viewerId = viewerId;
    r.address = QStringLiteral("192.168.1.3");
    return r;
}
} // namespace

// An answer goes round in a circle: type() writes it to the input pipe, the event loop lets the
// approver read it, the callback from ask() stores the decision in m_got, and printed() collects
// what the approver wrote. Qt Test runs init() and cleanup() around each test and each data row,
// so each starts with new pipes and a new approver.
class StdinApproverTest : public QObject {
    Q_OBJECT

    int m_in[2] = {-1, -1};  // the test writes [1], the approver reads [0]
    int m_out[2] = {-1, -1}; // the approver writes [1] through m_outFile, the test reads [0]
    // Owns m_out[1] once fdopen() succeeds, so closing this stream also closes that descriptor.
    FILE* m_outFile = nullptr;
    std::unique_ptr<StdinApprover> m_approver;
    // Decisions by request id. A missing id means that its callback has not run; "no answer" is
    // checked with isEmpty(), since value() would return a default decision for it.
    QMap<quint64, AccessDecision> m_got;

    // The caller supplies the newline that ends an answer. A failed comparison returns from this
    // helper only, though Qt Test still marks the test as failed.
    void type(const QByteArray& line)
    {
        QCOMPARE(::write(m_in[1], line.constData(), size_t(line.size())), ssize_t(line.size()));
        QTest::qWait(50); // the approver reads when the event loop says there is something
    }
    // Drains the pipe, so a second call returns only what was written since the first; some tests
    // call it just to discard the request lines. Text still buffered in m_outFile is not seen, so
    // the approver has to flush.
    QStringList printed()
    {
        QByteArray all;
        char chunk[4096];
        ssize_t n;
        // m_out[0] is non-blocking: an empty pipe makes read() return -1 and ends the loop. A
        // blocking read would hang here, because the write end stays open.
        while ((n = ::read(m_out[0], chunk, sizeof chunk)) > 0)
            all.append(chunk, n);
        QStringList lines = QString::fromUtf8(all).split(u'\n');
        // "a\nb\n" splits into "a", "b" and an empty piece, which is dropped; when nothing was
        // printed, the single empty piece goes too and the list is empty.
        if (!lines.isEmpty() && lines.constLast().isEmpty())
            lines.removeLast();
        return lines;
    }
    void ask(const AccessRequest& r)
    {
        // The id is copied into the callback because r is often a temporary that is gone when the
        // answer comes.
        m_approver->ask(r, [this, id = r.id](AccessDecision d) { m_got.insert(id, d); });
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(::pipe(m_in) == 0 && ::pipe(m_out) == 0);
        ::fcntl(m_out[0], F_SETFL, O_NONBLOCK);
        m_outFile = ::fdopen(m_out[1], "w");
        QVERIFY(m_outFile);
        m_approver = std::make_unique<StdinApprover>(m_in[0], m_outFile);
        // The same test object serves the whole run, so decisions of an earlier test would
        // otherwise still be here.
        m_got.clear();
    }
    void cleanup()
    {
        // The approver was given m_in[0] and m_outFile, so it goes before either is closed.
        m_approver.reset();
        std::fclose(m_outFile);
        // m_out[1] is left out because fclose() has closed it; a second close could hit a
        // descriptor that has been reused since.
        for (int fd : {m_in[0], m_in[1], m_out[0]})
            ::close(fd);
    }

    void outsideTextIsOneEscapedLine_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("shown");
        QTest::newRow("forged line") << QStringLiteral("Eve\nrequest 9: Boss wants to control this device")
                                     << QStringLiteral("abc")
                                     << QStringLiteral(
                                            "Eve\\x0arequest 9: Boss wants to control this device");
        // The literal is split before "Eve" because a hex escape takes every hex digit that
        // follows: \x07Eve would be read as \x07E, a tilde, and then "ve".
        QTest::newRow("terminal escape")
            << QStringLiteral("\x1b[2J\x1b]0;owned\x07"
                              "Eve")
            << QStringLiteral("abc") << QStringLiteral("\\x1b[2J\\x1b]0;owned\\x07Eve");
        QTest::newRow("carriage return")
            << QStringLiteral("Eve\rBoss") << QStringLiteral("abc") << QStringLiteral("Eve\\x0dBoss");
        QTest::newRow("bidi override")
            << QStringLiteral("Eve\u202Eevol") << QStringLiteral("abc") << QStringLiteral("Eve\\u{202e}evol");
        // U+009B comes out in the two-digit form and U+2028 in the braced one; the final c of
        // \x9bc is the letter from the name, not part of the escape.
        QTest::newRow("line separator and C1") << QStringLiteral("a\u2028b\u009bc") << QStringLiteral("abc")
                                               << QStringLiteral("a\\u{2028}b\\x9bc");
        // This name holds the four characters \x0a, not a newline. Doubling its backslash keeps it
        // apart from the escaped newline in the first row.
        QTest::newRow("backslash cannot imitate an escape")
            << QStringLiteral("Eve\\x0a") << QStringLiteral("abc") << QStringLiteral("Eve\\\\x0a");
        // The name is harmless here; the id tries to close the parenthesis and start a line of its
        // own, which the line count would catch.
        QTest::newRow("forged id") << QStringLiteral("Eve") << QStringLiteral("abc)\nrequest 9: x")
                                   << QStringLiteral("Eve");
        QTest::newRow("other scripts stay")
            << QStringLiteral("Zoë 文") << QStringLiteral("abc") << QStringLiteral("Zoë 文");
    }
    void outsideTextIsOneEscapedLine()
    {
        QFETCH(QString, name);
        QFETCH(QString, id);
        QFETCH(QString, shown);
        ask(request(7, name, id));
        // There is no wait before this, so ask() has to print and flush before it returns.
        const QStringList lines = printed();
        QCOMPARE(lines.size(), 1);
        QVERIFY2(
            lines[0].startsWith(QStringLiteral("request 7: ") + shown + QStringLiteral(" wants to control")),
            qPrintable(lines[0]));
        QVERIFY2(lines[0].endsWith(QStringLiteral(R"(- answer "7 once", "7 always" or "7 no")")),
                 qPrintable(lines[0]));
        // U+202E is in the format category and would be caught here. U+2028 and U+009B are neither
        // below 0x20 nor format characters, so the startsWith check decides their row.
        for (const QChar c : lines[0])
            QVERIFY(c.unicode() >= 0x20 && c.category() != QChar::Other_Format);
    }

    void aClaimedTrustedIdIsAnnounced()
    {
        AccessRequest r = request(3, QStringLiteral("Laptop"));
        r.claimsTrusted = true;
        ask(r);
        const QStringList lines = printed();
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines[0].startsWith(QStringLiteral(
                     "request 3: Laptop claims to be a device you trusted before, but could not prove it")),
                 qPrintable(lines[0]));
    }

    // The code the viewer shows is printed with the request; a plain connection says it is not encrypted.
    void verificationCodeIsPrinted_data()
    {
        QTest::addColumn<bool>("encrypted");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("part");
        QTest::newRow("tls") << true << "042917"
                             << ", id abc, code 042917) - answer";
        QTest::newRow("plain") << false << ""
                               << ", id abc, not encrypted) - answer";
    }
    void verificationCodeIsPrinted()
    {
        QFETCH(bool, encrypted);
        QFETCH(QString, code);
        QFETCH(QString, part);
        AccessRequest r = request(4, QStringLiteral("Laptop"));
        r.encrypted = encrypted;
        r.verificationCode = code;
        ask(r);
        const QStringList lines = printed();
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines[0].contains(part), qPrintable(lines[0]));
    }

    // The gate's time limit ran out: the line says so and how long the request waited, rather than that it
    // was withdrawn, which is what a viewer that went away does.
    void anUnansweredRequestTimesOut()
    {
        QTemporaryDir dir;
        auto settings = AppSettings::load(dir.filePath(QStringLiteral("host.ini")));
        QVERIFY(settings);
        AccessGate gate(*settings, QStringLiteral("host-1"));
        gate.setApprover(m_approver.get());
        // The first value is the limit under test, reported below as 1 s; the other two are far
        // longer than the test runs.
        gate.setTimings({std::chrono::milliseconds(1000), std::chrono::minutes(1), std::chrono::minutes(1)});
        // Each request is tied to its own object, so that withdraw(&leaving) ends Bob's and leaves
        // Eve's to run out.
        QObject unanswered, leaving;
        auto first = gate.decide(request(0, QStringLiteral("Eve")), {}, {}, &unanswered);
        auto second = gate.decide(request(0, QStringLiteral("Bob"), QStringLiteral("def")), {}, {}, &leaving);
        // Gives both requests time to be printed and stays well under the 1000 ms limit, so Bob's
        // is still waiting when it is withdrawn.
        QTest::qWait(100);
        gate.withdraw(&leaving);
        QCOMPARE(QCoro::waitFor(second).kind, AccessGate::Verdict::Kind::Refused);
        // Waiting here runs the event loop until Eve's limit passes. Both verdicts are Refused, so
        // only the printed lines tell the two endings apart.
        QCOMPARE(QCoro::waitFor(first).kind, AccessGate::Verdict::Kind::Refused);
        const QStringList lines = printed();
        QCOMPARE(lines.size(), 4);
        QVERIFY2(lines.at(2).endsWith(QLatin1String(": withdrawn")), qPrintable(lines.at(2)));
        QVERIFY2(lines.at(3).endsWith(QLatin1String(": timed out: no one answered within 1 s")),
                 qPrintable(lines.at(3)));
    }

    // "always" to a request with a code states that the viewer shows it; with the code typed after it,
    // the code is checked, and another code denies (someone may be in between).
    void alwaysConfirmsTheCode_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<int>("decision"); // -1: no answer
        QTest::addColumn<QString>("said");
        QTest::newRow("always") << QByteArray("4 always\n") << int(AccessDecision::AlwaysAllow)
                                << "request 4: Always allow";
        QTest::newRow("always with the code")
            << QByteArray("4 always 042917\n") << int(AccessDecision::AlwaysAllow)
            << "request 4: Always allow";
        QTest::newRow("bare, with the code")
            << QByteArray("always 042917\n") << int(AccessDecision::AlwaysAllow) << "request 4: Always allow";
        QTest::newRow("another code") << QByteArray("4 always 042918\n") << int(AccessDecision::Deny)
                                      << "request 4: Deny (the viewer's code is not this request's: another "
                                         "device may be in between)";
        QTest::newRow("a code after once")
            << QByteArray("4 once 042917\n") << -1
            << "answer \"N once\", \"N always\" or \"N no\" with the number of the "
               "request";
        // 42917 equals 042917 as a number, but the code is compared as six digits of text. A code
        // of the wrong length gets the hint and no decision, while a wrong one of six digits
        // denies.
        QTest::newRow("five digits") << QByteArray("4 always 42917\n") << -1
                                     << "answer \"N once\", \"N always\" or \"N no\" with the number of the "
                                        "request";
    }
    void alwaysConfirmsTheCode()
    {
        QFETCH(QByteArray, line);
        QFETCH(int, decision);
        QFETCH(QString, said);
        AccessRequest r = request(4, QStringLiteral("Laptop"));
        r.encrypted = true;
        r.verificationCode = QStringLiteral("042917");
        ask(r);
        const QStringList asked = printed();
        QCOMPARE(asked.size(), 1);
        QVERIFY2(asked[0].endsWith(
                     QStringLiteral("; \"4 always\" confirms that the viewer shows 042917 (\"4 always "
                                    "042917\" checks it)")),
                 qPrintable(asked[0]));
        type(line);
        if (decision < 0)
            QVERIFY(m_got.isEmpty());
        else
            QCOMPARE(m_got.value(4), AccessDecision(decision));
        QCOMPARE(printed(), QStringList{said});
    }

    // Over TLS without a verification code "always" is no answer: the request can only be allowed once, as
    // its line says; the request keeps waiting for an answer that is one.
    void withoutACodeAlwaysIsNoAnswer()
    {
        AccessRequest r = request(4, QStringLiteral("Laptop"));
        r.encrypted = true;
        r.viewerFingerprint = QString(64, u'a');
        ask(r);
        const QStringList asked = printed();
        QCOMPARE(asked.size(), 1);
        QVERIFY2(asked[0].endsWith(QStringLiteral(
                     ", encrypted) - answer \"4 once\" or \"4 no\" (Laptop shows no verification code, so it "
                     "can only be allowed once)")),
                 qPrintable(asked[0]));
        type("4 always\n");
        type("always\n");
        QVERIFY(m_got.isEmpty());
        const QString refusal = QStringLiteral(
            "request 4: cannot be paired without a verification code; answer \"4 once\" or \"4 no\"");
        // The outer parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(printed(), (QStringList{refusal, refusal}));
        type("4 once\n");
        QCOMPARE(m_got.value(4), AccessDecision::AllowOnce);
    }

    // Requests 2 and 3 are answered before 1, which shows that the number picks the request and
    // not its age.
    void numberedAnswersAnswerThatRequest()
    {
        ask(request(1, QStringLiteral("One")));
        ask(request(2, QStringLiteral("Two")));
        ask(request(3, QStringLiteral("Three")));
        printed();
        type("2 always\n");
        QCOMPARE(m_got.size(), 1);
        QCOMPARE(m_got.value(2), AccessDecision::AlwaysAllow);
        type("  3   NO \n");
        QCOMPARE(m_got.value(3), AccessDecision::Deny);
        // A bare answer still answers the oldest waiting request.
        type("once\n");
        QCOMPARE(m_got.value(1), AccessDecision::AllowOnce);
        QCOMPARE(printed(),
                 (QStringList{QStringLiteral("request 2: Always allow"), QStringLiteral("request 3: Deny"),
                              QStringLiteral("request 1: Allow once")}));
    }

    // A bare "once" goes to the oldest waiting request, so after the withdrawal it would admit the
    // stranger, who is number 2. The 1 in the late answer is what prevents that.
    void aLateAnswerAdmitsNoOtherRequest()
    {
        ask(request(1, QStringLiteral("Friend")));
        m_approver->withdraw(1); // timed out before the answer came
        ask(request(2, QStringLiteral("Stranger")));
        printed();
        type("1 once\n");
        QVERIFY(m_got.isEmpty());
        QCOMPARE(printed(), QStringList{QStringLiteral("request 1: not waiting for an answer")});
        type("2 no\n");
        QCOMPARE(m_got.value(2), AccessDecision::Deny);
    }

    void malformedAnswersAnswerNothing_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("unknown word") << QByteArray("yes\n");
        QTest::newRow("number alone") << QByteArray("1\n");
        QTest::newRow("not a number") << QByteArray("one once\n");
        QTest::newRow("negative number") << QByteArray("-1 once\n");
        // A third word is taken as a code after "always" only.
        QTest::newRow("three words") << QByteArray("1 once please\n");
        QTest::newRow("answer first") << QByteArray("once 1\n");
    }
    void malformedAnswersAnswerNothing()
    {
        QFETCH(QByteArray, line);
        ask(request(1, QStringLiteral("One")));
        printed();
        type(line);
        QVERIFY(m_got.isEmpty());
        QCOMPARE(printed().size(), 1); // says how to answer
        type("1 once\n");
        QCOMPARE(m_got.value(1), AccessDecision::AllowOnce);
    }
};

// No display is needed: the event loop of a QCoreApplication is enough for pipes and timeouts.
QTEST_GUILESS_MAIN(StdinApproverTest)
#include "test_stdin_approver.moc"
