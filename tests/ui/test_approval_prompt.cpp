/*
 * Puts access requests to ApprovalPromptModel and checks what it shows and which decision comes
 * back. A test builds a request, passes it to ask() with a callback from Answers, then presses a
 * button method, lets the time run out or withdraws the request, and looks the decision up by
 * request id. The model shows the oldest open request and keeps later ones queued, so the order of
 * ask() calls decides which request a press answers. Three tests do the same through the QML
 * window found by its object name, and one lets an AccessGate do the asking, where the result
 * arrives through a coroutine.
 */
#include "core/app_settings.h"
#include "host/access_gate.h"
#include "qml_view_harness.h"
#include "quick_items.h"
#include "ui/approval/approval_prompt_model.h"

#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

using namespace tavro;
using namespace std::chrono_literals;

namespace {
// Fields not set here (encryption, code, fingerprint, claimsTrusted) keep the defaults of
// AccessRequest; tests that need them change the returned copy before ask().
AccessRequest request(quint64 id, const QString& name, SessionMode mode = SessionMode::Control,
                      const QString& viewerId = QStringLiteral("viewer-1"))
{
    AccessRequest r;
    r.id = id;
    r.viewerName = name;
    r.viewerId = viewerId;
    // The id becomes the last part of the address, so request 3 comes from 192.168.1.3. The texts
    // and queue tests compare against addresses made this way.
    r.address = QStringLiteral("192.168.1.%1").arg(id);
    r.mode = mode;
    return r;
}

// What the host heard back, by request id.
struct Answers {
    // An id that is absent has not been answered. QHash::value() returns a default-constructed
    // decision for such an id, which looks like a real one, so checks for "no answer" use
    // contains(), size() or isEmpty().
    QHash<quint64, AccessDecision> got;
    // The returned callback keeps a plain pointer to this object and must not be called once the
    // Answers object is gone.
    AccessApprover::Answer to(quint64 id)
    {
        return [this, id](AccessDecision d) {
            // On failure QVERIFY2 returns from the lambda alone, not from the test function: the
            // test is marked failed, the first decision stays recorded and the code after the
            // press runs on.
            QVERIFY2(!got.contains(id), "answered twice");
            got.insert(id, d);
        };
    }
};

// Starts a decision without waiting for it. A QCoro task runs at once up to its first real
// suspension, so the prompt is already up when this returns, and it goes on running although the
// callers drop the task. The request is taken by value because the caller's temporary is gone by
// the time the coroutine resumes; gate and out are plain pointers and must outlive the decision.
QCoro::Task<> decideInto(AccessGate* gate, AccessRequest r, const QObject* requester,
                         std::optional<AccessGate::Verdict>* out)
{
    *out = co_await gate->decide(std::move(r), QStringLiteral("00"), QString(), requester);
}
} // namespace

// QTest pairs a test with its rows by name: texts() runs once for each row of texts_data().
// Renaming one of a pair without the other leaves the test without its data.
class ApprovalPromptTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void answersMapToDecisions_data()
    {
        // The number is the index into the press table of the test below, so both must keep the
        // same order.
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("expected");
        QTest::newRow("deny") << 0 << int(AccessDecision::Deny);
        QTest::newRow("allow once") << 1 << int(AccessDecision::AllowOnce);
        QTest::newRow("always allow") << 2 << int(AccessDecision::AlwaysAllow);
    }

    void answersMapToDecisions()
    {
        QFETCH(int, button);
        QFETCH(int, expected);
        ApprovalPromptModel model;
        Answers answers;
        // Counts two changes in this test: from nothing to request 7 on ask(), and from request 7
        // back to nothing on the press.
        QSignalSpy shown(&model, &ApprovalPromptModel::shownChanged);
        model.ask(request(7, QStringLiteral("Ana's laptop")), answers.to(7));
        QVERIFY(model.active());
        QCOMPARE(model.shownId(), quint64(7));
        // The request has no verification code, so alwaysAllow() answers in one press like the
        // other two and the three rows can share the same checks.
        const std::function<void()> press[] = {[&] { model.deny(); }, [&] { model.allowOnce(); },
                                               [&] { model.alwaysAllow(); }};
        press[button]();
        QCOMPARE(int(answers.got.value(7)), expected);
        QVERIFY(!model.active());
        QCOMPARE(model.headline(), QString());
        QCOMPARE(shown.count(), 2);
        // Pressing again with nothing shown answers nothing.
        model.deny();
        // A second callback for request 7 would also trip the "answered twice" check in Answers.
        QCOMPARE(answers.got.size(), 1);
    }

    void texts_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("viewerId");
        QTest::addColumn<QString>("headline");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("icon");
        QTest::newRow("control") << int(SessionMode::Control) << "abc"
                                 << "Ana wants to control this device"
                                 << "192.168.1.3 · device id abc"
                                 << "screen_share";
        QTest::newRow("camera") << int(SessionMode::Camera) << "abc"
                                << "Ana wants to watch this device's camera"
                                << "192.168.1.3 · device id abc"
                                << "videocam";
        // With an empty viewer id the separator and the words "device id" go too, leaving the bare
        // address.
        QTest::newRow("files, no id") << int(SessionMode::Files) << ""
                                      << "Ana wants to send files to this device"
                                      << "192.168.1.3"
                                      << "upload";
    }

    void texts()
    {
        QFETCH(int, mode);
        QFETCH(QString, viewerId);
        ApprovalPromptModel model;
        Answers answers;
        QFETCH(QString, headline);
        QFETCH(QString, detail);
        QFETCH(QString, icon);
        model.ask(request(3, QStringLiteral("Ana"), SessionMode(mode), viewerId), answers.to(3));
        QCOMPARE(model.headline(), headline);
        QCOMPARE(model.detail(), detail);
        QCOMPARE(model.modeIcon(), icon);
        QCOMPARE(model.viewerName(), QStringLiteral("Ana"));
        QCOMPARE(model.address(), QStringLiteral("192.168.1.3"));
    }

    // The prompt says whether the connection is encrypted and, when both ends have certificates, shows the
    // code the viewer shows too.
    void securityLine_data()
    {
        QTest::addColumn<bool>("encrypted");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain") << false << ""
                               << "Not encrypted";
        // The six digits are shown in two groups of three: "042917" becomes "042 917". The code is
        // a string throughout, so its leading zero survives.
        QTest::newRow("tls with code") << true << "042917"
                                       << "Encrypted · verification code 042 917";
        QTest::newRow("tls, viewer without certificate") << true << ""
                                                         << "Encrypted";
    }
    void securityLine()
    {
        QFETCH(bool, encrypted);
        QFETCH(QString, code);
        QFETCH(QString, shown);
        ApprovalPromptModel model;
        Answers answers;
        // With no request shown there is nothing to say about a connection, so the line is empty
        // rather than "Not encrypted".
        QCOMPARE(model.security(), QString());
        AccessRequest r = request(9, QStringLiteral("Ana"));
        r.encrypted = encrypted;
        r.verificationCode = code;
        model.ask(r, answers.to(9));
        QCOMPARE(model.encrypted(), encrypted);
        QCOMPARE(model.security(), shown);
    }

    // "Always allow" on a request with a code asks first whether the viewer shows the same code; without a
    // code it answers at once, as does "Allow once".
    void alwaysAllowConfirmsTheCode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("same");
        QTest::addColumn<int>("decision");
        QTest::newRow("same code") << "042917" << true << int(AccessDecision::AlwaysAllow);
        // Saying that the codes differ is an answer in itself: the request is denied at once and
        // does not return to the three buttons.
        QTest::newRow("different code") << "042917" << false << int(AccessDecision::Deny);
        // The value of "same" has no effect in this row, as the test returns before it would be
        // used.
        QTest::newRow("no code") << "" << true << int(AccessDecision::AlwaysAllow);
    }
    void alwaysAllowConfirmsTheCode()
    {
        QFETCH(QString, code);
        QFETCH(bool, same);
        QFETCH(int, decision);
        ApprovalPromptModel model;
        Answers answers;
        AccessRequest r = request(7, QStringLiteral("Ana"));
        r.encrypted = true;
        r.verificationCode = code;
        model.ask(r, answers.to(7));
        // A second request waits behind the first, so the end of the test can check that the
        // question does not carry over to it.
        model.ask(request(8, QStringLiteral("Bo")), answers.to(8));
        // Created after both ask() calls, so it counts just what the press causes.
        QSignalSpy shown(&model, &ApprovalPromptModel::shownChanged);
        model.alwaysAllow();
        // Without a code there is no question to open, so the decision must be there as soon as
        // alwaysAllow() returns.
        if (code.isEmpty()) {
            QVERIFY(!model.confirming());
            QCOMPARE(answers.got.value(7), AccessDecision(decision));
            return;
        }
        QVERIFY(answers.got.isEmpty());
        QVERIFY(model.confirming());
        // The shown request is still number 7, yet the signal fires once: opening the question
        // counts as a change of what is shown, which lets a view update from this one signal.
        QCOMPARE(shown.size(), 1);
        QCOMPARE(model.confirmText(), QStringLiteral("Does Ana show 042 917?"));
        QCOMPARE(model.code(), QStringLiteral("042 917"));
        if (same)
            model.sameCode();
        else
            model.differentCode();
        QCOMPARE(answers.got.value(7), AccessDecision(decision));
        // The next request starts without the question.
        QCOMPARE(model.viewerName(), QStringLiteral("Bo"));
        // The question belongs to one request. If it stayed open, a press meant for the first
        // viewer's code would answer for the second viewer.
        QVERIFY(!model.confirming());
        QVERIFY(model.confirmText().isEmpty());
        // With no question open this press must do nothing; request 8 is on screen and still waits
        // for its own answer.
        model.sameCode();
        QVERIFY(!answers.got.contains(8));
    }

    // A viewer with a certificate that took no part in the code's exchange runs an older version: the prompt
    // says that no code can be compared.
    void olderViewerHasNoCode()
    {
        ApprovalPromptModel model;
        Answers answers;
        AccessRequest r = request(9, QStringLiteral("Ana"));
        r.encrypted = true;
        // A fingerprint together with an empty code produces the "older version" text. With no
        // fingerprint either, as in the last securityLine row, the line is just "Encrypted".
        r.viewerFingerprint = QString(64, u'a');
        model.ask(r, answers.to(9));
        QCOMPARE(model.security(), QStringLiteral("Encrypted · no verification code (older version)"));
        QVERIFY(model.code().isEmpty());
    }

    // "Always allow" is offered over the plain protocol and with a code; over TLS without one the prompt
    // says why it is not.
    void pairingNeedsACodeOverTls_data()
    {
        // The expected value in these rows is "not encrypted, or a code is present". The two rows
        // without a code over TLS differ in the fingerprint and have the same result, so the
        // fingerprint does not matter here.
        QTest::addColumn<bool>("encrypted");
        QTest::addColumn<QString>("fingerprint");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("canPair");
        QTest::newRow("plain") << false << QString() << QString() << true;
        QTest::newRow("TLS with a code") << true << QString(64, u'a') << QStringLiteral("042917") << true;
        QTest::newRow("TLS, a certificate, no code") << true << QString(64, u'a') << QString() << false;
        QTest::newRow("TLS, no certificate") << true << QString() << QString() << false;
    }
    void pairingNeedsACodeOverTls()
    {
        QFETCH(bool, encrypted);
        QFETCH(QString, fingerprint);
        QFETCH(QString, code);
        QFETCH(bool, canPair);
        ApprovalPromptModel model;
        // An idle model offers no pairing, since there is no request to pair with.
        QVERIFY(!model.canPair());
        Answers answers;
        AccessRequest r = request(3, QStringLiteral("Ana"));
        r.encrypted = encrypted;
        r.viewerFingerprint = fingerprint;
        r.verificationCode = code;
        model.ask(r, answers.to(3));
        QCOMPARE(model.canPair(), canPair);
        // The note and the offer exclude each other: the note is empty when pairing is possible
        // and gives the reason when it is not.
        QCOMPARE(model.pairingNote(),
                 canPair ? QString()
                         : QStringLiteral("Ana shows no verification code, so it can only be allowed once"));
    }

    // In the window, such a request shows no "Always allow" but the reason, and can be allowed once.
    void windowOffersOnlyOnceWithoutACode()
    {
        ApprovalPromptModel model;
        test::QmlViewHarness view;
        QQuickWindow* main = view.createApp({.approvals = &model});
        QVERIFY(main);
        // The prompt window exists as an object below the main window before any request arrives,
        // so it can be looked up once and watched for the rest of the test.
        auto* prompt = main->findChild<QQuickWindow*>(QStringLiteral("approvalWindow"));
        QVERIFY(prompt);
        Answers answers;
        AccessRequest r = request(6, QStringLiteral("Ana"));
        r.encrypted = true;
        r.viewerFingerprint = QString(64, u'a');
        model.ask(r, answers.to(6));
        QTRY_VERIFY(prompt->isVisible());
        // Being visible is not enough for input. Waiting for exposure makes sure that the window
        // is really on screen before items are checked and clicked.
        QVERIFY(QTest::qWaitForWindowExposed(prompt));
        QVERIFY(!test::findItem(prompt, "approvalAlways")->isVisible());
        QQuickItem* note = test::findItem(prompt, "approvalPairingNote");
        QVERIFY(note->isVisible());
        QCOMPARE(note->property("text").toString(),
                 QStringLiteral("Ana shows no verification code, so it can only be allowed once"));
        // An item has no height until the layout has run, and a click needs an area to hit.
        QTRY_VERIFY(test::findItem(prompt, "approvalOnce")->height() > 0);
        test::clickItem(prompt, test::findItem(prompt, "approvalOnce"));
        QCOMPARE(answers.got.value(6), AccessDecision::AllowOnce);
        // The next request, with a code, offers it again and says nothing of it.
        AccessRequest withCode = request(7, QStringLiteral("Bo"));
        withCode.encrypted = true;
        withCode.viewerFingerprint = QString(64, u'b');
        withCode.verificationCode = QStringLiteral("042917");
        // Request 6 is answered, so the queue is empty and this request is shown straight away,
        // not placed behind another.
        model.ask(withCode, answers.to(7));
        QTRY_VERIFY(test::findItem(prompt, "approvalAlways")->isVisible());
        QVERIFY(!test::findItem(prompt, "approvalPairingNote")->isVisible());
    }

    // In the window: "Always allow" shows the question with the code large, its buttons answer.
    void windowConfirmsTheCode()
    {
        ApprovalPromptModel model;
        test::QmlViewHarness view;
        QQuickWindow* main = view.createApp({.approvals = &model});
        QVERIFY(main);
        auto* prompt = main->findChild<QQuickWindow*>(QStringLiteral("approvalWindow"));
        QVERIFY(prompt);
        Answers answers;
        AccessRequest r = request(5, QStringLiteral("Ana"));
        r.encrypted = true;
        r.verificationCode = QStringLiteral("042917");
        model.ask(r, answers.to(5));
        QTRY_VERIFY(prompt->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(prompt));
        // Read before the press, so the later check proves that the press opened the question.
        QVERIFY(!test::findItem(prompt, "approvalConfirm")->isVisible());
        test::clickItem(prompt, test::findItem(prompt, "approvalAlways"));
        // The first press just opens the question. The host hears nothing until one of the
        // question's own buttons is used.
        QVERIFY(answers.got.isEmpty());
        QTRY_VERIFY(test::findItem(prompt, "approvalConfirm")->isVisible());
        // The question replaces the first set of buttons, so the same press cannot be repeated
        // while the code is being compared.
        QVERIFY(!test::findItem(prompt, "approvalAlways")->isVisible());
        QCOMPARE(test::findItem(prompt, "approvalCode")->property("text").toString(),
                 QStringLiteral("042 917"));
        QCOMPARE(test::findItem(prompt, "approvalConfirmText")->property("text").toString(),
                 QStringLiteral("Does Ana show 042 917?"));
        // The button was hidden until now, so it has to be laid out before it can be clicked.
        QTRY_VERIFY(test::findItem(prompt, "approvalSameCode")->height() > 0);
        test::clickItem(prompt, test::findItem(prompt, "approvalSameCode"));
        QCOMPARE(answers.got.value(5), AccessDecision::AlwaysAllow);
        // No other request is waiting, so the answer also closes the window. The change passes
        // through the event loop and is therefore polled.
        QTRY_VERIFY(!prompt->isVisible());
    }

    // A request withdrawn while its code is being confirmed takes the question with it.
    void withdrawnWhileConfirming()
    {
        ApprovalPromptModel model;
        Answers answers;
        AccessRequest r = request(7, QStringLiteral("Ana"));
        r.encrypted = true;
        r.verificationCode = QStringLiteral("042917");
        model.ask(r, answers.to(7));
        model.alwaysAllow();
        QVERIFY(model.confirming());
        model.withdraw(7);
        QVERIFY(!model.confirming());
        QVERIFY(!model.active());
        // Withdrawing drops the callback without calling it, also with the question open, so the
        // host gets no decision for request 7.
        QVERIFY(answers.got.isEmpty());
    }

    void aClaimedTrustedIdIsAWarning()
    {
        ApprovalPromptModel model;
        Answers answers;
        AccessRequest r = request(4, QStringLiteral("Ana"), SessionMode::Control, QStringLiteral("abc"));
        model.ask(r, answers.to(4));
        QVERIFY(!model.warning());
        // The first request has to be answered before the next ask(). Otherwise request 5 would
        // queue behind it and the checks below would still read request 4.
        model.answer(AccessDecision::Deny);
        r.id = 5;
        r.claimsTrusted = true;
        model.ask(r, answers.to(5));
        QVERIFY(model.warning());
        // The claim replaces the usual "wants to control this device" headline, although the mode
        // is still Control.
        QCOMPARE(model.headline(),
                 QStringLiteral("Ana claims to be a device you trusted before, but could not prove it"));
        // Changing r.id does not rebuild the address, which still comes from id 4, so just the end
        // of the detail is compared.
        QVERIFY(model.detail().endsWith(QStringLiteral("device id abc")));
    }

    void countdownStartsAtTheLimitAndCountsDown()
    {
        ApprovalPromptModel model;
        Answers answers;
        model.ask(request(1, QStringLiteral("A")), answers.to(1));
        // Seconds are rounded up: with 29.99 s left the prompt still says 30. The default limit is
        // therefore 30 s.
        QCOMPARE(model.secondsLeft(), 30);
        QCOMPARE(model.countdownText(), QStringLiteral("Denied automatically in 30 s"));
        QVERIFY(model.remainingFraction() > 0.99);
        QSignalSpy ticked(&model, &ApprovalPromptModel::ticked);
        // The view needs ticks more often than the text changes, so that the remaining fraction
        // moves smoothly; one must come within a second.
        QVERIFY(ticked.wait(1000));
        QVERIFY(model.remainingFraction() < 1.0);
        // The number changes once a full second has passed. The limit of 2500 ms leaves room for a
        // slow machine.
        QTRY_COMPARE_WITH_TIMEOUT(model.secondsLeft(), 29, 2500);
        QCOMPARE(model.countdownText(), QStringLiteral("Denied automatically in 29 s"));
    }

    void noAnswerInTimeIsDeny()
    {
        // A short limit keeps the test fast. Rounded up, 600 ms reads as 1 second, so an open
        // prompt does not start at 0.
        ApprovalPromptModel model(600ms);
        Answers answers;
        model.ask(request(1, QStringLiteral("A")), answers.to(1));
        model.ask(request(2, QStringLiteral("B")), answers.to(2));
        QCOMPARE(model.secondsLeft(), 1);
        // Request 2 is never on screen before request 1 ends. The 3 s are enough whether its time
        // runs while it queues or starts when it is shown (600 ms + 600 ms).
        QTRY_VERIFY_WITH_TIMEOUT(answers.got.size() == 2, 3000);
        QCOMPARE(answers.got.value(1), AccessDecision::Deny);
        QCOMPARE(answers.got.value(2), AccessDecision::Deny);
        QVERIFY(!model.active());
        // An idle model reports 0, not the last value shown.
        QCOMPARE(model.secondsLeft(), 0);
    }

    void withdrawnPromptsLeaveWithoutAnswer()
    {
        ApprovalPromptModel model;
        Answers answers;
        model.ask(request(1, QStringLiteral("A")), answers.to(1));
        model.ask(request(2, QStringLiteral("B")), answers.to(2));
        model.ask(request(3, QStringLiteral("C")), answers.to(3));
        // One behind the shown one.
        model.withdraw(2);
        QCOMPARE(model.shownId(), quint64(1));
        // The shown request is not counted: of three asked, one is withdrawn and one is on screen,
        // which leaves 1.
        QCOMPARE(model.waiting(), 1);
        // The shown one: the next shows at once.
        model.withdraw(1);
        QCOMPARE(model.shownId(), quint64(3));
        QCOMPARE(model.viewerName(), QStringLiteral("C"));
        model.withdraw(3);
        QVERIFY(!model.active());
        // Unknown ids change nothing.
        model.withdraw(99);
        // None of the four withdraw() calls has run a callback. Withdrawing is the host's own
        // step, so it needs no answer back.
        QVERIFY(answers.got.isEmpty());
    }

    void promptsQueueOldestFirst()
    {
        ApprovalPromptModel model;
        Answers answers;
        QCOMPARE(model.waitingText(), QString());
        model.ask(request(1, QStringLiteral("A")), answers.to(1));
        // One open request is the shown one, so nothing waits and the text stays empty.
        QCOMPARE(model.waitingText(), QString());
        model.ask(request(2, QStringLiteral("B")), answers.to(2));
        QCOMPARE(model.waitingText(), QStringLiteral("1 more request waiting"));
        model.ask(request(3, QStringLiteral("C")), answers.to(3));
        QCOMPARE(model.waitingText(), QStringLiteral("2 more requests waiting"));
        QCOMPARE(model.viewerName(), QStringLiteral("A"));
        // Each press answers the oldest request and brings up the next before it returns, so three
        // presses in a row reach requests 1, 2 and 3 in that order.
        model.allowOnce();
        QCOMPARE(model.viewerName(), QStringLiteral("B"));
        QCOMPARE(model.address(), QStringLiteral("192.168.1.2"));
        model.deny();
        model.alwaysAllow();
        QCOMPARE(answers.got.value(1), AccessDecision::AllowOnce);
        QCOMPARE(answers.got.value(2), AccessDecision::Deny);
        QCOMPARE(answers.got.value(3), AccessDecision::AlwaysAllow);
        QVERIFY(!model.active());
    }

    // The gate's own time limit: the prompt it withdraws disappears, and a late press answers nothing.
    void withTheHostsGate()
    {
        // Settings go to a temporary folder, so the device paired below does not end up in the
        // user's own settings. Locals are destroyed in reverse order, so the gate goes before the
        // model and the settings it uses.
        QTemporaryDir dir;
        auto settings = AppSettings::load(dir.filePath(QStringLiteral("s.ini")));
        QVERIFY(settings);
        ApprovalPromptModel model;
        AccessGate gate(*settings, QStringLiteral("host-id"));
        gate.setApprover(&model);
        // The 300 ms are far below the prompt's own 30 s, so it is the gate that ends the second
        // request, not the model's countdown.
        gate.setTimings({300ms, 60000ms});

        std::optional<AccessGate::Verdict> first;
        QObject requester1;
        decideInto(&gate, request(0, QStringLiteral("Ana"), SessionMode::Control, QStringLiteral("ana-id")),
                   &requester1, &first);
        // Can be checked without waiting, because decideInto() has run up to the point where the
        // gate waits for the user.
        QVERIFY(model.active());
        QCOMPARE(model.headline(), QStringLiteral("Ana wants to control this device"));
        model.alwaysAllow();
        // The press hands over the decision, but the verdict is written when the coroutine
        // resumes, so it is polled.
        QTRY_VERIFY(first.has_value());
        QCOMPARE(first->kind, AccessGate::Verdict::Kind::Paired);
        // "Always allow" does more than let this viewer in: the device is stored in the settings
        // under its viewer id.
        QCOMPARE(settings->trustedDevices().size(), 1);
        QCOMPARE(settings->trustedDevices().constFirst().id, QStringLiteral("ana-id"));

        std::optional<AccessGate::Verdict> second;
        QObject requester2;
        decideInto(&gate, request(0, QStringLiteral("Bo"), SessionMode::Files, QStringLiteral("bo-id")),
                   &requester2, &second);
        QVERIFY(model.active());
        // Nobody presses anything here. The gate's limit runs out, the verdict is Refused and the
        // prompt disappears with it.
        QTRY_VERIFY(second.has_value());
        QCOMPARE(second->kind, AccessGate::Verdict::Kind::Refused);
        QVERIFY(!model.active());

        // The viewer leaves while asked: the prompt goes.
        std::optional<AccessGate::Verdict> third;
        {
            // The requester object identifies the open request to gate.withdraw(), so it must
            // still exist at that call. The verdict is declared outside this block because it may
            // be written after the requester is gone.
            QObject requester3;
            decideInto(&gate, request(0, QStringLiteral("Cy")), &requester3, &third);
            QVERIFY(model.active());
            gate.withdraw(&requester3);
        }
        // A withdrawn decision still has to finish, or the coroutine would wait for ever. Which
        // verdict it gives is not checked here.
        QTRY_VERIFY(third.has_value());
        QVERIFY(!model.active());
    }

    // The prompt's window: shown alone while the main window is hidden, as the main window's dialog while it
    // is shown; its buttons answer; it closes when the request is withdrawn.
    void window()
    {
        ApprovalPromptModel model;
        test::QmlViewHarness view;
        QQuickWindow* main = view.createApp({.approvals = &model});
        QVERIFY(main);
        auto* prompt = main->findChild<QQuickWindow*>(QStringLiteral("approvalWindow"));
        QVERIFY(prompt);
        QVERIFY(!prompt->isVisible());

        // Main window hidden (started in the background): a window of its own.
        Answers answers;
        model.ask(request(5, QStringLiteral("Ana's phone"), SessionMode::Camera), answers.to(5));
        QTRY_VERIFY(prompt->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(prompt));
        QVERIFY(!main->isVisible());
        QVERIFY(!prompt->transientParent());
        // The pointer is used again after the window has closed and reopened, so this also relies
        // on the item surviving a hide.
        auto* headline = test::findItem(prompt, "approvalHeadline");
        QVERIFY(headline);
        QCOMPARE(headline->property("text").toString(),
                 QStringLiteral("Ana's phone wants to watch this device's camera"));
        // Holds as long as less than a second has passed since ask(), as the seconds are rounded
        // up.
        QCOMPARE(test::findItem(prompt, "approvalCountdown")->property("text").toString(),
                 QStringLiteral("Denied automatically in 30 s"));
        QCOMPARE(test::findItem(prompt, "approvalSecurity")->property("text").toString(),
                 QStringLiteral("Not encrypted"));
        // This request is plain and has no code, so one press on "Always allow" answers without
        // the question.
        test::clickItem(prompt, test::findItem(prompt, "approvalAlways"));
        QCOMPARE(answers.got.value(5), AccessDecision::AlwaysAllow);
        QTRY_VERIFY(!prompt->isVisible());

        // Main window shown: the prompt is its dialog, raised over it.
        main->resize(900, 640);
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main));
        model.ask(request(6, QStringLiteral("Bo")), answers.to(6));
        model.ask(request(7, QStringLiteral("Cy")), answers.to(7));
        QTRY_VERIFY(prompt->isVisible());
        // transientParent() returns a QWindow pointer and QCOMPARE needs the same type on both
        // sides, hence the cast.
        QCOMPARE(prompt->transientParent(), static_cast<QWindow*>(main));
        QCOMPARE(test::findItem(prompt, "approvalWaiting")->property("text").toString(),
                 QStringLiteral("1 more request waiting"));
        test::clickItem(prompt, test::findItem(prompt, "approvalOnce"));
        QCOMPARE(answers.got.value(6), AccessDecision::AllowOnce);
        // Request 7 is still open, so the window stays and changes its text instead of closing
        // after each answer.
        QVERIFY(prompt->isVisible());
        QCOMPARE(headline->property("text").toString(), QStringLiteral("Cy wants to control this device"));
        // Escape is Deny.
        QTest::keyClick(prompt, Qt::Key_Escape);
        // The fallback AllowOnce makes a missing answer compare as unequal; a default-constructed
        // decision could be taken for the real one.
        QTRY_COMPARE(answers.got.value(7, AccessDecision::AllowOnce), AccessDecision::Deny);
        QTRY_VERIFY(!prompt->isVisible());

        // Withdrawn by the host: it closes without an answer.
        model.ask(request(8, QStringLiteral("Di")), answers.to(8));
        QTRY_VERIFY(prompt->isVisible());
        model.withdraw(8);
        QTRY_VERIFY(!prompt->isVisible());
        QVERIFY(!answers.got.contains(8));
        // The view is taken down before the warnings are checked, so those raised during teardown
        // count as well.
        view.unload();
        view.verifyNoWarnings();
    }
};

// The Q_OBJECT class is defined in a .cpp file, so its moc output is included here, after the
// class is complete.
QTEST_MAIN(ApprovalPromptTest)
#include "test_approval_prompt.moc"
