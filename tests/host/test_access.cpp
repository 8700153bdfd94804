/*
 * Runs a host server on a local port, connects scripted viewers to it and checks who gets in, who
 * is put before the user and who is turned away. Each test builds its own TestHost, whose approver
 * either gives a preset decision at once or, when built with std::nullopt, holds the prompt until
 * the test answers it or it is withdrawn. A viewer greets first, then sends its auth, and the
 * outcome is read from three sides: the messages it receives, the prompts recorded in
 * approver.asked, and the server's own state. Tests that depend on a time limit shorten it through
 * HostServer::Timings before the host is built.
 */
#include "core/messages.h"
#include "core/pairing.h"
#include "host/access_gate.h"
#include "host/session.h"
#include "test_host.h"
#include "test_viewer.h"

#include <QCoroTask>
#include <QSignalSpy>
#include <QTest>
#include <memory>

using namespace tavro;

namespace {

// Greets, sends "auth" and returns the viewer; the test then looks for "welcome" or "denied".
std::unique_ptr<TestViewer> knock(TestHost& host, const QString& mode, const QString& id,
                                  const QString& keyHex = {}, const QString& name = QStringLiteral("Knocker"))
{
    // Comes back null if the connection or greeting fails, so callers check the pointer before
    // using it. The outcome is not awaited here, which lets a test look at a prompt while it is
    // still open.
    auto v = std::make_unique<TestViewer>();
    if (!v->openAndGreet(host.port()))
        return nullptr;
    // Has to follow the greeting: a proof is computed over the nonce and host id that the viewer
    // holds only once it has been greeted.
    v->auth(mode, id, name, keyHex);
    return v;
}

// Both texts are compared word for word. The first is expected after a denial, an unanswered
// prompt, a missing approver or too many waiting prompts; the second only once an address has used
// up its failed proofs or its prompts.
const QString userRefused = QStringLiteral("Test Host did not allow this device");
const QString limitRefused = QStringLiteral("Test Host is not taking requests from this device for a minute");

// The viewer was turned away the way a refusal looks on the wire, "denied" giving `reason`.
bool refused(TestViewer& v, const QString& reason = userRefused)
{
    // Both messages are fetched before anything is judged, and either may be absent, so the chain
    // below tests each one before reading its reason.
    const auto denied = v.next("denied");
    const auto bye = v.next("bye");
    // The close code and reason mean something only after waitClosed(), so the order of the terms
    // matters. Counting "welcome" comes last because nothing more can arrive on a closed
    // connection, which makes a count of zero final.
    return denied && textOf(*denied, "reason") == reason && bye &&
           textOf(*bye, "reason") == QStringLiteral("not allowed") && v.waitClosed() &&
           v.closeCode() == 1000 && v.closeReason() == QStringLiteral("not allowed") &&
           v.count("welcome") == 0;
}

} // namespace

// Qt Test runs the private slots one after another and calls a slot once per row where one of the
// same name ending in _data exists. No fixture is shared: hosts, viewers and approvers are locals,
// so a test cannot inherit another's trusted devices or used-up limits.
class AccessTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void trustedWithGoodProofNeedsNoPrompt()
    {
        // Deny is the telling choice here: had the host asked at all, the viewer would have been
        // refused, so a welcome can only come from the proof.
        TestHost host(AccessDecision::Deny);
        const QString key = host.trust(QStringLiteral("laptop"));
        auto v = knock(host, QStringLiteral("control"), QStringLiteral("laptop"), key);
        QVERIFY(v);
        const auto welcome = v->next("welcome");
        QVERIFY(welcome);
        // Keys are handed out as the result of an approval. This viewer already holds its key, so
        // the welcome must carry neither kind.
        QVERIFY(!welcome->contains("pairKey"));
        QVERIFY(!welcome->contains("onceKey"));
        QVERIFY(host.approver.asked.isEmpty());
        // Polled, so the test does not depend on the controller being set by the time the viewer
        // reads its welcome.
        QTRY_VERIFY(host.server->controller());
        // An uppercase proof is the same proof.
        auto again = std::make_unique<TestViewer>();
        // Built by hand because knock() offers no way to alter the proof before it is sent. The
        // nonce belongs to this connection, so the first viewer's proof could not be reused.
        QVERIFY(again->openAndGreet(host.port()));
        again->send(Messages::auth(
            QStringLiteral("laptop"), QStringLiteral("Knocker"), DeviceOs::Linux, QStringLiteral("files"),
            Pairing::proof(key, again->nonce, QStringLiteral("laptop"), again->hostId).toUpper()));
        QVERIFY(again->next("welcome"));
        QVERIFY(host.approver.asked.isEmpty());
    }

    void notAdmittedWithoutValidProof_data()
    {
        // The value selects a branch in the test below. A kind that matches no branch leaves the
        // proof empty, which is what "none" relies on, so a misspelt kind would quietly test the
        // wrong thing.
        QTest::addColumn<QString>("proofKind");
        QTest::newRow("no proof, unknown device") << QStringLiteral("none");
        QTest::newRow("trusted id, wrong key") << QStringLiteral("wrongKey");
        QTest::newRow("proof for another nonce") << QStringLiteral("otherNonce");
        QTest::newRow("proof for another host") << QStringLiteral("otherHost");
        QTest::newRow("proof too short") << QStringLiteral("short");
        QTest::newRow("proof too long") << QStringLiteral("long");
        QTest::newRow("proof not hex") << QStringLiteral("notHex");
    }
    void notAdmittedWithoutValidProof()
    {
        QFETCH(QString, proofKind);
        TestHost host(AccessDecision::Deny);
        const QString id = QStringLiteral("phone");
        const QString key = host.trust(id);
        TestViewer v;
        QVERIFY(v.openAndGreet(host.port()));
        QString proof;
        // Each branch spoils one thing in an otherwise valid proof: the key, the nonce, the host
        // id, the length or the alphabet. The short one keeps 62 characters, the long one gains
        // two, and the last has 64 characters of which none is a hex digit.
        if (proofKind == QLatin1String("wrongKey"))
            proof = Pairing::proof(Pairing::randomHex(32), v.nonce, id, v.hostId);
        else if (proofKind == QLatin1String("otherNonce"))
            proof = Pairing::proof(key, Pairing::randomHex(32), id, v.hostId);
        else if (proofKind == QLatin1String("otherHost"))
            proof = Pairing::proof(key, v.nonce, id, QStringLiteral("another-host"));
        else if (proofKind == QLatin1String("short"))
            proof = Pairing::proof(key, v.nonce, id, v.hostId).left(62);
        else if (proofKind == QLatin1String("long"))
            proof = Pairing::proof(key, v.nonce, id, v.hostId) + QStringLiteral("00");
        else if (proofKind == QLatin1String("notHex"))
            proof = QString(64, u'z');
        // Only the row without a proof uses an unknown id. The others keep the trusted id, so it
        // is the proof alone that fails them.
        v.send(Messages::auth(proofKind == QLatin1String("none") ? QStringLiteral("stranger") : id,
                              QStringLiteral("Knocker"), DeviceOs::Linux, QStringLiteral("control"), proof));
        // A bad proof does not end the connection by itself: the request falls back to a prompt,
        // and the refusal carries the text of a user's denial.
        QVERIFY(refused(v));
        // The user was asked, and said no.
        QCOMPARE(host.approver.asked.size(), 1);
        QVERIFY(!host.server->controller());
        // Turning a viewer away must not reach the capabilities call of the host's backend, which
        // the fake counts.
        QCOMPARE(host.fake.count(HostMethod::capabilities), 0);
    }

    void promptCarriesTheRequest()
    {
        TestHost host(AccessDecision::Deny);
        // The id and name differ from the defaults of knock(), so a field that was mixed up or
        // left out would show in the prompt.
        auto v = knock(host, QStringLiteral("camera"), QStringLiteral("tablet-7"), {},
                       QStringLiteral("Kitchen Tablet"));
        QVERIFY(v && refused(*v));
        QCOMPARE(host.approver.asked.size(), 1);
        const AccessRequest r = host.approver.asked.first();
        QCOMPARE(r.viewerName, QStringLiteral("Kitchen Tablet"));
        QCOMPARE(r.viewerId, QStringLiteral("tablet-7"));
        // The viewer passes no address in its auth, so this value has to come from the connection.
        QCOMPARE(r.address, QStringLiteral("127.0.0.1"));
        QCOMPARE(r.mode, SessionMode::Camera);
        QCOMPARE(r.prompt(), QStringLiteral("Kitchen Tablet wants to watch this device's camera"));
        // The id is the handle by which a prompt is later answered or withdrawn.
        QVERIFY(r.id > 0);
    }

    void oversizedNameAndId()
    {
        TestHost host(AccessDecision::AlwaysAllow);
        // The four UTF-8 bytes become one character of two UTF-16 units, at positions 127 and 128
        // counted from zero. A plain cut after 128 units would keep half of that pair; the
        // expected result stops at 127.
        const QString longName =
            QString(127, u'n') + QString::fromUtf8("\xF0\x9F\x98\x80") + QStringLiteral("tail");
        auto v = knock(host, QStringLiteral("control"), QString(200, u'i'), {}, longName);
        QVERIFY(v);
        const auto welcome = v->next("welcome");
        QVERIFY(welcome);
        // An id that cannot be a device id is never trusted: no key is handed out for it.
        QVERIFY(!welcome->contains("pairKey"));
        QVERIFY(!welcome->contains("onceKey"));
        // "Always allow" still lets this viewer in, but with no usable id there is nothing to
        // store the trust under.
        QVERIFY(host.settings->trustedDevices().isEmpty());
        // The 200-character id is dropped entirely, not shortened as the name is.
        QCOMPARE(host.approver.asked.first().viewerId, QString());
        // The name is cut before the emoji rather than through it.
        QCOMPARE(host.approver.asked.first().viewerName, QString(127, u'n'));
        // The session carries the same shortened name as the prompt, so the full one does not slip
        // through by another route.
        QTRY_COMPARE(host.server->controllerName(), QString(127, u'n'));
    }

    void promptTexts()
    {
        AccessRequest r;
        r.viewerName = QStringLiteral("Ana's laptop");
        r.mode = SessionMode::Control;
        QCOMPARE(r.prompt(), QStringLiteral("Ana's laptop wants to control this device"));
        r.mode = SessionMode::Files;
        QCOMPARE(r.prompt(), QStringLiteral("Ana's laptop wants to send files to this device"));
        // The mode is still Files here, yet the text no longer mentions files: the warning takes
        // the place of the usual wording whatever the mode.
        r.claimsTrusted = true;
        QCOMPARE(
            r.prompt(),
            QStringLiteral("Ana's laptop claims to be a device you trusted before, but could not prove it"));
        QCOMPARE(accessDecisionLabel(AccessDecision::Deny), QStringLiteral("Deny"));
        QCOMPARE(accessDecisionLabel(AccessDecision::AllowOnce), QStringLiteral("Allow once"));
        QCOMPARE(accessDecisionLabel(AccessDecision::AlwaysAllow), QStringLiteral("Always allow"));
    }

    void unansweredPromptIsDenied()
    {
        HostServer::Timings t;
        // Short enough to run out within the test. With std::nullopt below nobody answers, so the
        // limit is what ends the wait.
        t.approvalLimit = std::chrono::milliseconds(300);
        TestHost host(std::nullopt, t);
        auto v = knock(host, QStringLiteral("control"), QStringLiteral("slow"));
        QVERIFY(v);
        // Seeing the prompt held first proves that the refusal that follows comes from a question
        // left open and not from a request turned away unasked.
        QTRY_COMPARE(host.approver.heldCount(), 1);
        // Waiting for approval is not an auth timeout.
        QVERIFY(refused(*v));
        // Exactly one withdrawal, for the very prompt that was asked, so the approver can take it
        // off the screen. The gate must free its slot too, or expired prompts would use up the
        // room for later ones.
        QCOMPARE(host.approver.withdrawn, QList<quint64>{host.approver.asked.first().id});
        QCOMPARE(host.approver.heldCount(), 0);
        QCOMPARE(host.server->gate().waitingPrompts(), 0);
    }

    void answerAfterTheLimitIsIgnored()
    {
        HostServer::Timings t;
        t.approvalLimit = std::chrono::milliseconds(200);
        TestHost host(std::nullopt, t);
        // An approver that keeps its answer callback beyond the limit.
        struct Stubborn : AccessApprover {
            Answer kept;
            void ask(const AccessRequest&, Answer a) override { kept = std::move(a); }
            // Ignoring the withdrawal leaves the callback in hand after the request is over, which
            // is the case under test.
            void withdraw(quint64) override {}
        } stubborn;
        host.server->setApprover(&stubborn);
        auto v = knock(host, QStringLiteral("control"), QStringLiteral("late"));
        QVERIFY(v && refused(*v));
        // By now the viewer is refused and its connection closed. The late answer must neither
        // crash nor pair the device, though it is the decision that would normally store a key.
        stubborn.kept(AccessDecision::AlwaysAllow);
        QVERIFY(host.settings->trustedDevices().isEmpty());
        // The server holds a pointer to a local that is destroyed before the host, since locals go
        // in reverse order of declaration. Clearing it keeps the server from calling a dead
        // approver while it shuts down.
        host.server->setApprover(nullptr);
    }

    void waitingLongerThanTheAuthLimit()
    {
        HostServer::Timings t;
        // Only the auth limit is shortened; the approval limit keeps its default. The wait of 500
        // ms below runs well past 200 ms, so a viewer wrongly held to the auth limit would be gone
        // by then.
        t.authLimit = std::chrono::milliseconds(200);
        TestHost host(std::nullopt, t);
        auto v = knock(host, QStringLiteral("control"), QStringLiteral("patient"));
        QVERIFY(v);
        QTRY_COMPARE(host.approver.heldCount(), 1);
        QTest::qWait(500);
        QVERIFY(v->isOpen());
        QVERIFY(host.approver.answer(host.approver.asked.first().id, AccessDecision::AllowOnce));
        QVERIFY(v->next("welcome"));
    }

    void alwaysAllowPairs()
    {
        TestHost host(AccessDecision::AlwaysAllow);
        auto v =
            knock(host, QStringLiteral("control"), QStringLiteral("desk"), {}, QStringLiteral("Desk PC"));
        QVERIFY(v);
        const auto welcome = v->next("welcome");
        QVERIFY(welcome);
        // 64 hex digits stand for 32 bytes, the size the other tests ask of Pairing::randomHex for
        // a key.
        const QString pairKey = textOf(*welcome, "pairKey");
        QCOMPARE(pairKey.size(), 64);
        QVERIFY(!welcome->contains("onceKey"));
        const auto stored = host.settings->trustedDevice(QStringLiteral("desk"));
        QVERIFY(stored);
        QCOMPARE(stored->name, QStringLiteral("Desk PC"));
        // Host and viewer must hold the same key, since the host checks later proofs against the
        // stored one.
        QCOMPARE(stored->key, pairKey);

        // Next time the key gets it in without asking, and no key is sent again.
        host.approver.setAutoAnswer(AccessDecision::Deny);
        auto again = knock(host, QStringLiteral("files"), QStringLiteral("desk"), pairKey);
        QVERIFY(again);
        const auto welcome2 = again->next("welcome");
        QVERIFY(welcome2);
        QVERIFY(!welcome2->contains("pairKey"));
        // Still the one prompt of the first visit. With the approver now set to deny, the second
        // welcome can only be due to the key.
        QCOMPARE(host.approver.asked.size(), 1);
    }

    void allowOnceLastsWhileHosting()
    {
        TestHost host(AccessDecision::AllowOnce);
        auto v = knock(host, QStringLiteral("control"), QStringLiteral("guest"));
        QVERIFY(v);
        const auto welcome = v->next("welcome");
        QVERIFY(welcome);
        const QString onceKey = textOf(*welcome, "onceKey");
        QCOMPARE(onceKey.size(), 64);
        QVERIFY(!welcome->contains("pairKey"));
        // The once key must work without leaving a trace in the settings, which is what sets it
        // apart from pairing.
        QVERIFY(host.settings->trustedDevices().isEmpty());

        // A reconnect of the same session proves itself with the once key.
        host.approver.setAutoAnswer(AccessDecision::Deny);
        auto reconnect = knock(host, QStringLiteral("control"), QStringLiteral("guest"), onceKey);
        QVERIFY(reconnect && reconnect->next("welcome"));
        QCOMPARE(host.approver.asked.size(), 1);
        // Another device cannot use it.
        auto other = knock(host, QStringLiteral("control"), QStringLiteral("someone-else"), onceKey);
        // The key is tied to the id it was given to. Under another id the proof fails, the request
        // goes to a prompt and the preset Deny refuses it.
        QVERIFY(other && refused(*other));

        // Once hosting stops the key is worthless.
        host.server->stop();
        // Stopping is waited for before starting again, so that the restart is a true end of
        // hosting and not a start on top of a server still listening.
        QTRY_VERIFY(!host.server->listening());
        host.server->start();
        // knock() reads the port afresh, so this still finds the host if the restart changed it.
        auto afterRestart = knock(host, QStringLiteral("control"), QStringLiteral("guest"), onceKey);
        QVERIFY(afterRestart && refused(*afterRestart));
    }

    void noApproverRefusesStrangers()
    {
        TestHost host;
        // Takes away the approver that TestHost installed. It still exists, which is why its list
        // of questions can be checked below.
        host.server->setApprover(nullptr);
        auto v = knock(host, QStringLiteral("files"), QStringLiteral("stranger"));
        QVERIFY(v && refused(*v));
        QVERIFY(host.approver.asked.isEmpty());
        // Trusted devices still get in.
        const QString key = host.trust(QStringLiteral("friend"));
        auto f = knock(host, QStringLiteral("files"), QStringLiteral("friend"), key);
        QVERIFY(f && f->next("welcome"));
    }

    void atMostFourPromptsWait()
    {
        HostServer::Timings t;
        t.promptWindow = {}; // no limit per address: every viewer here comes from 127.0.0.1
        TestHost host(std::nullopt, t);
        // Keeps the viewers connected. One that went out of scope would drop its connection, and
        // its prompt would be withdrawn, freeing the slot the test needs filled.
        std::vector<std::unique_ptr<TestViewer>> waiting;
        for (int i = 0; i < AccessGate::maxWaitingPrompts; ++i) {
            waiting.push_back(knock(host, QStringLiteral("control"), QStringLiteral("w%1").arg(i)));
            QVERIFY(waiting.back());
        }
        // The plain 4 pins the value of the constant, so changing maxWaitingPrompts fails here
        // instead of passing unnoticed.
        QTRY_COMPARE(host.approver.heldCount(), 4);
        auto fifth = knock(host, QStringLiteral("control"), QStringLiteral("w5"));
        // The refusal uses the user's wording, not that of the address limit, although no prompt
        // was shown for this viewer.
        QVERIFY(fifth && refused(*fifth));
        QCOMPARE(host.approver.asked.size(), 4);
        // Answering one makes room again.
        QVERIFY(host.approver.answer(host.approver.asked.first().id, AccessDecision::AllowOnce));
        QVERIFY(waiting.front()->next("welcome"));
        auto sixth = knock(host, QStringLiteral("control"), QStringLiteral("w6"));
        QVERIFY(sixth);
        // One of four was answered and one new prompt joined, 4 - 1 + 1, so a count of four shows
        // that the sixth viewer was asked about.
        QTRY_COMPARE(host.approver.heldCount(), 4);
    }

    void repeatedFailedProofsBlockTheAddress()
    {
        HostServer::Timings t;
        t.failureWindow = std::chrono::milliseconds(1500);
        // Every denied prompt would also count towards the prompt limit, which is lower and would
        // turn the viewer away before the failed proofs could add up.
        t.promptWindow = {}; // failed proofs alone block here
        TestHost host(AccessDecision::Deny, t);
        const QString key = host.trust(QStringLiteral("laptop"));
        const QString wrongKey = Pairing::randomHex(32);
        for (int i = 0; i < AccessGate::maxFailedProofs; ++i) {
            // With a limit of six, i from 0 to 4 gives attempts 1 to 5, each prompted and denied
            // by the user. At i = 5 the test 6 < 6 fails, so the limit's wording is expected and
            // only five prompts are on record.
            auto v = knock(host, QStringLiteral("control"), QStringLiteral("laptop"), wrongKey);
            // The sixth failure already goes unprompted, and the viewer is told so.
            QVERIFY(v && refused(*v, i + 1 < AccessGate::maxFailedProofs ? userRefused : limitRefused));
        }
        // From now on even the right key is refused, unasked.
        QCOMPARE(host.approver.asked.size(), AccessGate::maxFailedProofs - 1);
        // The block comes before the proof is honoured. That differs from the prompt limit, under
        // which a valid proof still gets in.
        auto good = knock(host, QStringLiteral("control"), QStringLiteral("laptop"), key);
        QVERIFY(good && refused(*good, limitRefused));
        auto stranger = knock(host, QStringLiteral("control"), QStringLiteral("stranger"));
        // Another id with no proof fares the same, so the block follows the address and not the
        // device named in the auth.
        QVERIFY(stranger && refused(*stranger, limitRefused));
        QCOMPARE(host.approver.asked.size(), AccessGate::maxFailedProofs - 1);

        // Once the refusal has run its time the right key works again.
        QTest::qWait(1600);
        auto later = knock(host, QStringLiteral("control"), QStringLiteral("laptop"), key);
        QVERIFY(later && later->next("welcome"));
    }

    void promptsPerAddressAreLimited()
    {
        HostServer::Timings t;
        t.promptWindow = std::chrono::milliseconds(1500);
        TestHost host(AccessDecision::Deny, t);
        const QString key = host.trust(QStringLiteral("laptop"));
        for (int i = 0; i < AccessGate::maxPromptsPerAddress; ++i) {
            // A new id each round shows that the count belongs to the address: changing the id
            // does not earn further prompts.
            auto v = knock(host, QStringLiteral("control"), QStringLiteral("pest-%1").arg(i));
            QVERIFY(v && refused(*v));
        }
        QCOMPARE(host.approver.asked.size(), AccessGate::maxPromptsPerAddress);
        // One more, with another id and another mode: refused unasked.
        auto more = knock(host, QStringLiteral("files"), QStringLiteral("pest-more"));
        QVERIFY(more && refused(*more, limitRefused));
        QCOMPARE(host.approver.asked.size(), AccessGate::maxPromptsPerAddress);
        // A device that proves itself needs no prompt and still gets in.
        auto paired = knock(host, QStringLiteral("files"), QStringLiteral("laptop"), key);
        QVERIFY(paired && paired->next("welcome"));

        // The refusal lasts its time, then the address may ask again.
        QTest::qWait(1600);
        // The approver has been denying so far. It must now allow, or a welcome could not tell the
        // lifted limit from a continued refusal.
        host.approver.setAutoAnswer(AccessDecision::AllowOnce);
        auto later = knock(host, QStringLiteral("control"), QStringLiteral("pest-later"));
        QVERIFY(later && later->next("welcome"));
        QCOMPARE(host.approver.asked.size(), AccessGate::maxPromptsPerAddress + 1);
    }

    // Measured: a host answering "Allow once" to everything refused the fourth request of a minute, unasked,
    // with words that blamed its user.
    void allowedPromptsDoNotCount()
    {
        TestHost host(AccessDecision::AllowOnce);
        // Two rounds more than the limit, so counting allowed prompts would fail the test. No
        // viewer presents its once key, so each round raises a new prompt, and the total below
        // confirms it.
        for (int i = 0; i < AccessGate::maxPromptsPerAddress + 2; ++i) {
            auto v = knock(host, QStringLiteral("files"), QStringLiteral("sender"));
            QVERIFY(v && v->next("welcome"));
        }
        QCOMPARE(host.approver.asked.size(), AccessGate::maxPromptsPerAddress + 2);
    }

    void unansweredAndDeniedPromptsCount_data()
    {
        QTest::addColumn<bool>("answered");
        QTest::newRow("denied") << true;
        QTest::newRow("unanswered") << false;
    }

    // Prompts the user said no to, or let run out, count; the viewer turned away by that limit is told so,
    // and the host reports it.
    void unansweredAndDeniedPromptsCount()
    {
        QFETCH(bool, answered);
        HostServer::Timings t;
        // Matters only for the unanswered row, where each round lasts until this limit runs out.
        // The denied row gets its answer at once.
        t.approvalLimit = std::chrono::milliseconds(300);
        TestHost host(answered ? std::optional(AccessDecision::Deny) : std::nullopt, t);
        // Attached before any viewer connects, so that the zero checked after the loop covers
        // every round.
        QSignalSpy turnedAway(host.server.get(), &HostServer::viewerTurnedAway);
        for (int i = 0; i < AccessGate::maxPromptsPerAddress; ++i) {
            auto v = knock(host, QStringLiteral("control"), QStringLiteral("pest"));
            QVERIFY(v && refused(*v));
        }
        // Refusals that went through a prompt are not reported, as the user has already seen those
        // requests. Only one turned away unasked raises the signal.
        QCOMPARE(turnedAway.count(), 0);
        auto more =
            knock(host, QStringLiteral("control"), QStringLiteral("pest"), {}, QStringLiteral("Pest"));
        QVERIFY(more && refused(*more, limitRefused));
        QCOMPARE(host.approver.asked.size(), AccessGate::maxPromptsPerAddress);
        QCOMPARE(turnedAway.count(), 1);
        // The name comes from the last viewer, the only one here called "Pest", which shows that
        // the signal describes the request just refused and not an earlier one.
        QCOMPARE(turnedAway.first().first().toString(), QStringLiteral("Pest from 127.0.0.1"));
    }

    void claimingATrustedIdShowsTheWarning()
    {
        TestHost host(AccessDecision::AlwaysAllow);
        const QString key = host.trust(QStringLiteral("laptop"));
        // The id is one the host trusts but no key is given, so the request cannot be proved and
        // the prompt must say so.
        auto v =
            knock(host, QStringLiteral("control"), QStringLiteral("laptop"), {}, QStringLiteral("Laptop"));
        QVERIFY(v);
        const auto welcome = v->next("welcome");
        QVERIFY(welcome);
        QCOMPARE(host.approver.asked.size(), 1);
        const AccessRequest r = host.approver.asked.first();
        QVERIFY(r.claimsTrusted);
        QCOMPARE(r.prompt(),
                 QStringLiteral("Laptop claims to be a device you trusted before, but could not prove it"));
        // The user was warned and chose to trust it anyway: the new key replaces the old one.
        const QString pairKey = textOf(*welcome, "pairKey");
        QCOMPARE(pairKey.size(), 64);
        QVERIFY(pairKey != key);
        QCOMPARE(host.settings->trustedDevice(QStringLiteral("laptop"))->key, pairKey);
        // Still one entry: pairing again under a known id overwrites its record and does not add a
        // second.
        QCOMPARE(host.settings->trustedDevices().size(), 1);
    }

    void alwaysAllowWithoutTheWarningKeepsTheTrustedKey()
    {
        // Two viewers claim the same new id; both prompts are shown before either is answered, so neither
        // warns. The first "Always allow" pairs; the second must not replace that key unwarned.
        TestHost host(std::nullopt);
        auto first =
            knock(host, QStringLiteral("control"), QStringLiteral("desk"), {}, QStringLiteral("Desk"));
        auto second =
            knock(host, QStringLiteral("files"), QStringLiteral("desk"), {}, QStringLiteral("Desk"));
        QVERIFY(first && second);
        // Both prompts must be open before either is answered. Whether a prompt warns is settled
        // when it is shown, so answering sooner would let the second one carry the warning and
        // test another case.
        QTRY_COMPARE(host.approver.heldCount(), 2);
        QVERIFY(!host.approver.asked[0].claimsTrusted && !host.approver.asked[1].claimsTrusted);
        QVERIFY(host.approver.answer(host.approver.asked[0].id, AccessDecision::AlwaysAllow));
        const auto welcome1 = first->next("welcome");
        QVERIFY(welcome1);
        const QString pairKey = textOf(*welcome1, "pairKey");
        QCOMPARE(host.settings->trustedDevice(QStringLiteral("desk"))->key, pairKey);

        QVERIFY(host.approver.answer(host.approver.asked[1].id, AccessDecision::AlwaysAllow));
        const auto welcome2 = second->next("welcome");
        QVERIFY(welcome2);
        // The second viewer is still let in, but with a once key, as if "Allow once" had been
        // chosen. The first viewer's pairing therefore stays valid.
        QVERIFY(!welcome2->contains("pairKey"));
        QCOMPARE(textOf(*welcome2, "onceKey").size(), 64);
        QCOMPARE(host.settings->trustedDevice(QStringLiteral("desk"))->key, pairKey);
    }

    void cameraSwitchedOff()
    {
        // The approver would allow, so a refusal can only come from the switched-off setting, and
        // it has to come before any prompt.
        TestHost host(AccessDecision::AllowOnce);
        host.settings->setAllowCamera(false);
        auto v = knock(host, QStringLiteral("camera"), QStringLiteral("watcher"));
        QVERIFY(v);
        // refused() does not fit here, because both the denial and the farewell carry reasons
        // particular to the camera.
        const auto denied = v->next("denied");
        QVERIFY(denied);
        QCOMPARE(textOf(*denied, "reason"), QStringLiteral("Camera access is turned off on Test Host"));
        const auto bye = v->next("bye");
        QVERIFY(bye);
        QCOMPARE(textOf(*bye, "reason"), QStringLiteral("camera disabled"));
        QVERIFY(v->waitClosed());
        QCOMPARE(v->closeCode(), 1000);
        QVERIFY(host.approver.asked.isEmpty());
        QVERIFY(!host.server->cameraSession());
        QCOMPARE(host.fake.count(HostMethod::startCamera), 0);
    }

    void leavingWhileWaiting()
    {
        TestHost host(std::nullopt);
        auto v = knock(host, QStringLiteral("control"), QStringLiteral("impatient"));
        QVERIFY(v);
        QTRY_COMPARE(host.approver.heldCount(), 1);
        const quint64 id = host.approver.asked.first().id;
        // Drops the connection without a farewell, as a lost network would, so the host has to
        // notice the loss by itself.
        v->abort();
        QTRY_COMPARE(host.approver.withdrawn, QList<quint64>{id});
        QCOMPARE(host.server->gate().waitingPrompts(), 0);
        // A viewer waiting for approval counts as unauthenticated. If it stayed counted after
        // leaving, departed viewers would pile up.
        QTRY_COMPARE(host.server->unauthenticatedCount(), 0);
        // An answer that comes anyway does nothing.
        QVERIFY(!host.approver.answer(id, AccessDecision::AlwaysAllow));
        QVERIFY(host.settings->trustedDevices().isEmpty());
        QVERIFY(!host.server->controller());
        // The server goes on.
        host.approver.setAutoAnswer(AccessDecision::AllowOnce);
        auto next = knock(host, QStringLiteral("control"), QStringLiteral("next"));
        QVERIFY(next && next->next("welcome"));
    }

    void refusedViewerCannotAct()
    {
        TestHost host(std::nullopt);
        auto v = knock(host, QStringLiteral("control"), QStringLiteral("pushy"));
        QVERIFY(v);
        QTRY_COMPARE(host.approver.heldCount(), 1);
        // While waiting, nothing it sends is acted on.
        v->send(Messages::stream(QualityPreset::Auto));
        v->send(Messages::ptr(PointerKind::Down, RemoteButton::Left, 0.5, 0.5));
        v->send(Messages::ping(5));
        v->sendBinary(QByteArray::fromHex("0200000001ff"));
        // Gives the messages time to arrive while the prompt is open. Without the pause, the zeros
        // below might only mean that the host had not read them yet.
        QTest::qWait(200);
        QVERIFY(host.approver.answer(host.approver.asked.first().id, AccessDecision::Deny));
        QVERIFY(refused(*v));
        // Checked after refused() has seen the connection close, so messages that were merely kept
        // back during the wait would also show up here.
        QCOMPARE(v->count("pong"), 0);
        QCOMPARE(host.fake.count(HostMethod::startCapture), 0);
        QCOMPARE(host.fake.count(HostMethod::pointer), 0);
        QVERIFY(host.transfers.transfers().isEmpty());
    }

    // The person at the host ends a control session: the viewer is told so, and its "Allow once" no longer
    // brings it back unasked.
    void hostUserDisconnectsTheController()
    {
        TestHost host(AccessDecision::AllowOnce);
        auto v = knock(host, QStringLiteral("control"), QStringLiteral("phone"));
        QVERIFY(v);
        const auto welcome = v->next("welcome");
        QVERIFY(welcome);
        const QString onceKey = textOf(*welcome, "onceKey");
        QVERIFY(!onceKey.isEmpty());
        QTRY_VERIFY(host.server->controller());
        QCOMPARE(host.approver.asked.size(), 1);

        // waitFor runs an event loop until the coroutine finishes, so the sockets of host and
        // viewer are still served while the test waits.
        QCoro::waitFor(host.server->disconnectController());
        const auto bye = v->next("bye");
        QVERIFY(bye);
        QCOMPARE(textOf(*bye, "reason"), QStringLiteral("disconnected by host"));
        QVERIFY(v->waitClosed());
        QTRY_VERIFY(!host.server->controller());

        // Set to deny, so that a once key still honoured would show as a welcome.
        host.approver.setAutoAnswer(AccessDecision::Deny);
        auto back = knock(host, QStringLiteral("control"), QStringLiteral("phone"), onceKey);
        QVERIFY(back);
        QVERIFY(refused(*back));
        // The second prompt proves that the old key was rejected and the user asked anew. A viewer
        // turned away unasked would leave the count at one.
        QCOMPARE(host.approver.asked.size(), 2);
        // Nothing to end when nobody controls this device.
        QCoro::waitFor(host.server->disconnectController());
    }
};

// Starts a QCoreApplication, which gives the tests an event loop without needing a display. The
// .moc include has to follow the class, because the Q_OBJECT class is defined in a source file and
// not in a header.
QTEST_GUILESS_MAIN(AccessTest)
#include "test_access.moc"
