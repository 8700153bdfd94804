// The keyboard alone and what a screen reader is told: Tab follows the reading order, Esc closes what is
// open, Enter, Return and Space press the focused control, and state changes reach the screen reader as
// alerts.

#include "accessibility_scenes.h"

using namespace tavro;
using namespace tavro::test;

// Drives the app by key events alone and checks the results in two ways. The first tests are
// data-driven: each row opens a named scene, then walks it with Tab, closes it with Esc or presses
// one focused control, and reads the effect from the window, the models or the recorded decision.
// The last two tests build an app by hand and route Qt's accessibility updates into AlertLog,
// whose spoken list is searched for the expected texts. Scene, view, app and host are inherited
// members shared by the tests, so each test relies on init() and cleanup() running around it.
class AccessibilityKeysTest : public QObject, protected AccessibilityScenes {
    Q_OBJECT

private Q_SLOTS:
    // Polls rather than checking once, because the bridge may become active only after the event
    // loop has run. A failure here makes Qt Test skip every test function in the class.
    void initTestCase() { QTRY_VERIFY2(QAccessible::isActive(), "the accessibility bridge did not start"); }
    // Qt Test calls init() and cleanup() around each data row too, not just each function, so one
    // row's scene is not carried into the next.
    void init() { initScenes(); }
    void cleanup() { cleanupScenes(); }

    // Tab walks each page as it reads: top to bottom, each row from left to right (the navigation rail first,
    // the bottom bar last; the viewer's bar above its picture). The walk is a cycle: it is compared from the
    // first expected stop on.
    void tabFollowsReadingOrder_data()
    {
        // Qt Test pairs this function with its test by the _data suffix. The column names and
        // types must match the QFETCH calls exactly, or the run aborts.
        QTest::addColumn<QString>("scene");
        QTest::addColumn<QStringList>("order");
        // The spoken name of a device's connect control joins action, device, system and address.
        // Both names are shared by the wide and the narrow home rows, so a change of wording is
        // made once.
        const QString mac = QStringLiteral("Connect to Ana's MacBook, macOS, 127.0.0.1");
        const QString pc = QStringLiteral("Connect to Living room PC, Windows, 192.168.1.41");
        // Each device's connect control comes straight before its own send button, so the list
        // goes device by device and not all connects first.
        QTest::newRow("home") << QStringLiteral("home")
                              << QStringList{"Devices",
                                             "Settings",
                                             "Add by address",
                                             "Rescan",
                                             "Stop sharing",
                                             "Choose files",
                                             "Disconnect Bo's laptop",
                                             mac,
                                             "Send files to Ana's MacBook",
                                             pc,
                                             "Send files to Living room PC"};
        // The same eleven stops as the wide layout, with Devices and Settings moved from the start
        // to the end. The send buttons are plain "Send files" here, so the two differ only by
        // their place after each device.
        QTest::newRow("home narrow") << QStringLiteral("home narrow") << QStringList{"Add by address",
                                                                                     "Rescan",
                                                                                     "Stop sharing",
                                                                                     "Choose files",
                                                                                     "Disconnect Bo's laptop",
                                                                                     mac,
                                                                                     "Send files",
                                                                                     pc,
                                                                                     "Send files",
                                                                                     "Devices",
                                                                                     "Settings"};
        // Each segment of a choice is a Tab stop of its own: Auto, Smooth, Balanced and Sharp make
        // four stops, not one group.
        QTest::newRow("settings") << QStringLiteral("settings")
                                  << QStringList{"Devices",
                                                 "Settings",
                                                 "Display name",
                                                 "Allow this device to be controlled",
                                                 "Grant",
                                                 "Allow camera access",
                                                 "Share the clipboard",
                                                 "Allow viewing from a web browser",
                                                 "Share sound",
                                                 "Start at sign-in",
                                                 "Ask",
                                                 "Keep hosting",
                                                 "Quit",
                                                 "Prevent sleep while hosting",
                                                 "Stay awake with lid closed",
                                                 "Language",
                                                 "Auto",
                                                 "Smooth",
                                                 "Balanced",
                                                 "Sharp",
                                                 "Re-run checks"};
        QTest::newRow("setup") << QStringLiteral("setup")
                               << QStringList{"Display name", "Grant", "Finish setup"};
        // The lists are complete, so any further control that takes Tab in this state fails the
        // row.
        QTest::newRow("add address") << QStringLiteral("add address") << QStringList{"Address", "Cancel"};
        QTest::newRow("file sheet") << QStringLiteral("file sheet")
                                    << QStringList{"Photos & videos", "Any files", "A whole folder"};
        QTest::newRow("viewer") << QStringLiteral("viewer")
                                << QStringList{"Back (disconnect)",
                                               "Hide controls",
                                               "Actual size (1:1)",
                                               "Quality / FPS",
                                               "Send files to Ana's MacBook (or drag & drop onto the screen)",
                                               "More",
                                               "Disconnect",
                                               "Ana's MacBook"};
        // Two stops more than the row above: the on-screen keyboard between quality and sending,
        // and a second Back just before the picture. The long names are adjacent literals that the
        // compiler joins, so a comma inside one would split it into two stops.
        QTest::newRow("viewer waiting") << QStringLiteral("viewer waiting")
                                        << QStringList{"Back (disconnect)",
                                                       "Hide controls",
                                                       "Actual size (1:1)",
                                                       "Quality / FPS",
                                                       "On-screen keyboard. Every key goes to the remote "
                                                       "device; press Ctrl+Alt+Shift together to give the "
                                                       "keyboard back to this device",
                                                       "Send files to Ana's MacBook (or drag & drop onto the "
                                                       "screen)",
                                                       "More",
                                                       "Disconnect",
                                                       "Back",
                                                       "Ana's MacBook"};
        QTest::newRow("camera") << QStringLiteral("camera")
                                << QStringList{"Back", "Quality", "Mirror", "Use as virtual camera", "Back"};
        QTest::newRow("approval") << QStringLiteral("approval")
                                  << QStringList{"Deny", "Allow once", "Always allow"};
        // The second step of the prompt: its two code answers replace the three access choices,
        // which must no longer be reachable.
        QTest::newRow("approval confirming")
            << QStringLiteral("approval confirming") << QStringList{"Different code", "Same code"};
    }
    void tabFollowsReadingOrder()
    {
        QFETCH(QString, scene);
        QFETCH(QStringList, order);
        openScene(scene);
        // A failed check inside openScene() returns only from that helper, so the test has to look
        // for the failure and stop by itself.
        if (QTest::currentTestFailed())
            return;
        QVERIFY(m_scene);
        // The viewport is passed as a sink because the remote picture takes keys for the remote
        // device, Tab included.
        QStringList walked = namesOf(tabWalk(m_scene, false, {QStringLiteral("viewport")}));
        // indexOf() gives -1 when the expected first stop was never met. The check below must come
        // before the rotation, which would otherwise start ahead of the list.
        const qsizetype first = walked.indexOf(order.first());
        QVERIFY2(first >= 0, qPrintable(walked.join(QStringLiteral(" | "))));
        // Turns the cycle so that it starts where the expected list does. A walk of Cancel,
        // Address has first = 1 and becomes Address, Cancel.
        std::rotate(walked.begin(), walked.begin() + first, walked.end());
        // Compares the whole lists, so a missing, extra or repeated stop fails as well as a
        // swapped one. The message shows the walk after rotation.
        QVERIFY2(walked == order, qPrintable(walked.join(QStringLiteral(" | "))));
    }

    // Esc closes each sheet, dialog and menu, whichever of its controls has the keyboard.
    void escapeClosesSheetsAndDialogs_data()
    {
        QTest::addColumn<QString>("scene");
        for (const char* scene : {"connect sheet", "file sheet", "add address", "viewer more menu",
                                  "viewer quality menu", "camera quality menu", "camera feed help"})
            QTest::newRow(scene) << QString::fromLatin1(scene);
    }
    void escapeClosesSheetsAndDialogs()
    {
        QFETCH(QString, scene);
        openScene(scene);
        if (QTest::currentTestFailed())
            return;
        // Proves that something is open first; without this the last check would pass on a scene
        // where nothing had opened.
        QVERIFY(keyboardPopup(window()));
        // Moves the focus on before Esc, so closing does not depend on the control that had the
        // keyboard at opening.
        QTest::keyClick(window(), Qt::Key_Tab);
        QTest::keyClick(window(), Qt::Key_Escape);
        QTRY_VERIFY(!keyboardPopup(window()));
    }

    // Esc on the access prompt answers Deny, as closing it does.
    void escapeDeniesOnThePrompt()
    {
        openScene(QStringLiteral("approval"));
        if (QTest::currentTestFailed())
            return;
        QTest::keyClick(m_scene, Qt::Key_Tab);
        QTest::keyClick(m_scene, Qt::Key_Escape);
        // Waits until the optional holds an answer; only then may the next line dereference it.
        QTRY_VERIFY(m_decision.has_value());
        QCOMPARE(*m_decision, AccessDecision::Deny);
    }

    // Enter, Return and Space press the button that Tab gave the keyboard to.
    void keysPressTheFocusedButton_data()
    {
        QTest::addColumn<QString>("scene");
        // Holds the control's identifier in the code, such as approvalDeny, not the spoken name
        // used in the Tab order lists.
        QTest::addColumn<QString>("control");
        // The key is stored as an int and cast back to Qt::Key when it is clicked. Return is the
        // main key and Enter the keypad one, so both need rows.
        QTest::addColumn<int>("key");
        QTest::newRow("prompt: Space on Deny")
            << QStringLiteral("approval") << QStringLiteral("approvalDeny") << int(Qt::Key_Space);
        QTest::newRow("prompt: Return on Allow once")
            << QStringLiteral("approval") << QStringLiteral("approvalOnce") << int(Qt::Key_Return);
        QTest::newRow("camera bar: Enter on Mirror")
            << QStringLiteral("camera") << QStringLiteral("camMirror") << int(Qt::Key_Enter);
        QTest::newRow("viewer bar: Space on Hide controls")
            << QStringLiteral("viewer") << QStringLiteral("barHide") << int(Qt::Key_Space);
        QTest::newRow("settings: Return on a switch")
            << QStringLiteral("settings") << QStringLiteral("allowCameraRowSwitch") << int(Qt::Key_Return);
        QTest::newRow("settings: Enter on a segment")
            << QStringLiteral("settings") << QStringLiteral("qualitySharp") << int(Qt::Key_Enter);
    }
    void keysPressTheFocusedButton()
    {
        QFETCH(QString, scene);
        QFETCH(QString, control);
        QFETCH(int, key);
        openScene(scene);
        if (QTest::currentTestFailed())
            return;
        // Keeps the Latin-1 bytes alive while the raw pointer is used, both for the search and for
        // the failure message.
        const QByteArray name = control.toLatin1();
        QVERIFY2(tabTo(m_scene, name.constData()), name.constData());
        SettingsViewModel* settings = m_app->settingsPage();
        // Read before the key press: the switch row expects the opposite of this value, whatever
        // it was at the start.
        const bool cameraAllowed = settings->allowCamera();
        QTest::keyClick(m_scene, Qt::Key(key));
        // Each control has its own visible effect. The final else belongs to qualitySharp, where
        // Sharp is index 3 after Auto 0, Smooth 1 and Balanced 2; a row for a new control needs
        // its own branch or it lands there.
        if (control == QLatin1String("approvalDeny"))
            QTRY_COMPARE(m_decision, std::optional(AccessDecision::Deny));
        else if (control == QLatin1String("approvalOnce"))
            QTRY_COMPARE(m_decision, std::optional(AccessDecision::AllowOnce));
        else if (control == QLatin1String("camMirror"))
            QTRY_VERIFY(
                m_view->find("cameraPage")->property("model").value<QObject*>()->property("mirror").toBool());
        else if (control == QLatin1String("barHide"))
            QTRY_VERIFY(m_view->find("controlBar")->property("collapsed").toBool());
        else if (control == QLatin1String("allowCameraRowSwitch"))
            QTRY_COMPARE(settings->allowCamera(), !cameraAllowed);
        else
            QTRY_COMPARE(settings->qualityIndex(), 3);
    }

    // What a screen reader is told while a viewer connects: each state of the connection as an alert, the
    // waiting prompt with it, and the device once its picture shows.
    void connectionStatesAreAnnounced()
    {
        makeApp(true);
        QVERIFY(show({1100, 760}));
        QAccessible::installUpdateHandler(&AlertLog::record);
        // Must be set before the peer is opened. The host then holds back its welcome, so the
        // waiting state lasts until the test sends the welcome itself.
        m_host->autoWelcome = false;
        QQuickItem* page = openPeer(QStringLiteral("screen"));
        QVERIFY(page);
        auto* model = page->property("model").value<ViewerPageModel*>();
        QVERIFY(model);
        const QString waiting =
            QStringLiteral("Waiting for approval…\nAllow this device on Ana's MacBook to continue");
        QTRY_VERIFY2(AlertLog::spoken.contains(waiting), qPrintable(AlertLog::spoken.join(u'|')));
        QVERIFY2(AlertLog::spoken.indexOf(QStringLiteral("Connecting to Ana's MacBook…\nOpening a session on "
                                                         "your Wi-Fi")) < AlertLog::spoken.indexOf(waiting),
                 qPrintable(AlertLog::spoken.join(u'|')));

        m_host->send(Messages::welcome(m_host->welcome));
        // The frame is sent only once the model reports streaming, so the picture belongs to an
        // accepted session.
        QTRY_COMPARE(model->stateName(), QStringLiteral("streaming"));
        m_host->sendPaced(
            {VideoFrame::encode(1, 640, 360, makeJpeg(QImage(640, 360, QImage::Format_RGB32), 80))});
        QTRY_VERIFY2(AlertLog::spoken.contains(QStringLiteral("Ana's MacBook, Not encrypted")),
                     qPrintable(AlertLog::spoken.join(u'|')));

        // The host goes away: the reconnection is told.
        AlertLog::spoken.clear();
        m_host->client()->close();
        // filter() matches part of a text, so an alert with more words around "Reconnecting…"
        // counts too. The log was emptied before the close, so earlier alerts cannot satisfy this.
        QTRY_VERIFY2(!AlertLog::spoken.filter(QStringLiteral("Reconnecting…")).isEmpty(),
                     qPrintable(AlertLog::spoken.join(u'|')));
    }

    // A transfer that ends is told with its row's text: the file's name and how it ended.
    void finishedTransfersAreAnnounced()
    {
        TestHome home;
        QTemporaryDir source;
        TransferManager laptop;
        TransferManager desk;
        // Declared after both managers and so destroyed before them, as it is built over the two.
        MemoryLinkPair pair(laptop, desk, QStringLiteral("Laptop"), QStringLiteral("Desk PC"));
        makeApp(true);
        // Ten minutes keeps the finished row on the page far longer than the checks below take.
        m_app->transfers()->setFinishedLinger(std::chrono::minutes(10));
        m_app->setTransferManager(&desk);
        QVERIFY(show({1100, 760}));
        QAccessible::installUpdateHandler(&AlertLog::record);
        const auto sent = startSend(
            laptop, &pair.a, {writeFile(source.path(), QStringLiteral("report.pdf"), pattern(200000, 1))});
        QTRY_VERIFY(sent->done);
        QCOMPARE(sent->outcome, Result<>());
        QQuickItem* row = nullptr;
        // The row is looked up again at each poll, since it may not exist yet; the && keeps
        // property() from being called on a null row.
        QTRY_VERIFY((row = m_view->find("transferRow0")) && row->property("finished").toBool());
        // The expected alert is taken from the row itself, so the row's accessible name and the
        // alert must be the same text.
        const QString told = row->property("accessibleName").toString();
        QVERIFY2(told.startsWith(QStringLiteral("report.pdf, Saved from Laptop")), qPrintable(told));
        QTRY_VERIFY2(AlertLog::spoken.contains(told), qPrintable(AlertLog::spoken.join(u'|')));
        // While it ran, nothing about it was told: the alert comes with the end.
        QCOMPARE(AlertLog::spoken.filter(QStringLiteral("report.pdf")).size(), 1);
        QAccessible::installUpdateHandler(nullptr);
        // The app holds a pointer to desk, a local of this test, while view and app are members
        // that would outlive it. Both are therefore dropped here, the view before the models it
        // shows.
        m_view->unload();
        m_app.reset();
    }
};

int main(int argc, char** argv)
{
    return runOnAccessibleDesktop<AccessibilityKeysTest>(argc, argv);
}

#include "test_accessibility_keys.moc"
