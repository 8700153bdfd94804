// Runs inside a network namespace of its own (tests/support/isolated-net): the services start discovery
// and the server listens on its product port there.

#include "artifacts.h"
#include "core/app_settings.h"
#include "fake_native_host.h"
#include "host/host_server.h"
#include "isolation_guard.h"
#include "scripted_approver.h"
#include "services/app_services.h"
#include "shell/app_ui_wiring.h"
#include "shell/desktop_shell.h"
#include "test_home.h"
#include "test_viewer.h"
#include "ui/settings/settings_view_model.h"
#include "ui/shared/theme_colors.h"
#include "ui/tavro_app_model.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

using namespace tavro;

// Drives the desktop shell against real services and a real window, and checks that its menu,
// closing and quitting follow the hosting state and the remembered answer. Each test gets a new
// settings file, services, window and shell, built in that order and taken down in reverse because
// each relies on the ones before. Viewers connect to the server's actual port, while exit codes
// are collected in a list instead of ending the test program. Effects that arrive through the
// event loop are waited for with the QTRY macros.
class DesktopShellTest : public QObject {
    Q_OBJECT
    std::optional<test::TestHome> m_dir;
    // Handed to the services by pointer, as is the approver. Both are declared before m_services
    // and so outlive it.
    FakeNativeHost m_fake;
    ScriptedApprover m_approver{AccessDecision::AllowOnce};
    std::unique_ptr<AppServices> m_services;
    std::unique_ptr<QWindow> m_window;
    std::unique_ptr<DesktopShell> m_shell;
    // Keeps every exit code, so quitting twice would give {0, 0} and fail the comparison with {0}.
    QList<int> m_exits;

    // The whole menu from top to bottom, with "-" for a separator. Only the status and the hosting
    // entry vary: with listening false the latter reads "Start hosting".
    QStringList expectedMenu(const QString& status, bool listening)
    {
        return {QStringLiteral("KELVANE TAVRO · ") + status,
                QStringLiteral("-"),
                QStringLiteral("Open KELVANE TAVRO"),
                listening ? QStringLiteral("Stop hosting") : QStringLiteral("Start hosting"),
                QStringLiteral("-"),
                QStringLiteral("Quit")};
    }

private Q_SLOTS:
    void initTestCase() { requireIsolatedNetwork(); }
    void init()
    {
        // Replaces the home of the previous test. cleanup() leaves it in place, so the folder is
        // still there while the services shut down.
        m_dir.emplace();
        AppServices::Options o;
        o.settingsPath = m_dir->filePath(QStringLiteral("settings.ini"));
        o.native = &m_fake;
        o.observeLifecycle = false;
        o.approver = &m_approver;
        // start() is a coroutine; waitFor turns the event loop until it has finished, so the
        // server can be used right after.
        m_services = QCoro::waitFor(AppServices::start(o));
        QVERIFY(m_services);
        m_window = std::make_unique<QWindow>();
        m_window->show();
        m_shell = std::make_unique<DesktopShell>(*m_services, m_window.get());
        m_exits.clear();
        // Set before init() and before any test acts, so a quit is recorded here and the test
        // program keeps running.
        m_shell->setExit([this](int code) { m_exits.append(code); });
        m_shell->init();
    }
    // The shell refers to both the window and the services, so it goes first. Qt Test calls this
    // after a failed test too, and resetting an empty pointer does nothing.
    void cleanup()
    {
        m_shell.reset();
        m_window.reset();
        m_services.reset();
    }

    // Follows one menu through four states: ready, controlled, camera shared, and controlled
    // again.
    void menuFollowsTheServer()
    {
        QCOMPARE(m_shell->menuTexts(), expectedMenu(QStringLiteral("Hosting · ready"), true));

        TestViewer controller;
        QVERIFY(controller.openAndGreet(m_services->server().port()));
        controller.auth(QStringLiteral("control"), QStringLiteral("v-1"), QStringLiteral("Laptop"));
        QVERIFY(controller.next("welcome"));
        QTRY_COMPARE(m_shell->menuTexts(), expectedMenu(QStringLiteral("Controlled by Laptop"), true));

        // A camera viewer takes precedence in the status line.
        TestViewer camera;
        QVERIFY(camera.openAndGreet(m_services->server().port()));
        camera.auth(QStringLiteral("camera"), QStringLiteral("v-2"), QStringLiteral("Phone"));
        QVERIFY(camera.next("welcome"));
        QTRY_COMPARE(m_shell->menuTexts(), expectedMenu(QStringLiteral("Camera shared with Phone"), true));

        // The controller is still connected, so the status falls back to it and not to "ready".
        camera.close();
        QTRY_COMPARE(m_shell->menuTexts(), expectedMenu(QStringLiteral("Controlled by Laptop"), true));
    }

    // Toggles twice. The first must say goodbye to the viewer, store the setting and change the
    // menu; the second must bring hosting back.
    void stopHostingFromTheMenuSendsTheViewerAway()
    {
        TestViewer controller;
        QVERIFY(controller.openAndGreet(m_services->server().port()));
        controller.auth(QStringLiteral("control"), QStringLiteral("v-1"), QStringLiteral("Laptop"));
        QVERIFY(controller.next("welcome"));

        QCoro::waitFor(m_shell->toggleHosting());
        // The result may be empty, so it is checked before it is dereferenced.
        const auto bye = controller.next("bye");
        QVERIFY(bye);
        QCOMPARE((*bye)["reason"].get<std::string>(), std::string("host stopped"));
        QVERIFY(!m_services->settings().hostEnabled());
        QTRY_COMPARE(m_shell->menuTexts(), expectedMenu(QStringLiteral("Hosting off"), false));

        QCoro::waitFor(m_shell->toggleHosting());
        QVERIFY(m_services->settings().hostEnabled());
        QTRY_COMPARE(m_shell->menuTexts(), expectedMenu(QStringLiteral("Hosting · ready"), true));
    }

    void closeHidesWhileHostingAndQuitsOtherwise()
    {
        QVERIFY(m_services->settings().setCloseKeepsHosting(true));
        // close() returns false when the close event is refused: the shell hides the window itself
        // and hosting goes on.
        QVERIFY(!m_window->close()); // intercepted
        QVERIFY(!m_window->isVisible());
        QVERIFY(m_exits.isEmpty());
        QVERIFY(m_services->server().listening());

        m_shell->show();
        QVERIFY(m_window->isVisible());

        // Keeping hosting is still the remembered answer, but with hosting off there is nothing to
        // keep, so the close quits.
        QVERIFY(m_services->settings().setHostEnabled(false));
        m_window->close();
        QTRY_COMPARE(m_exits, QList<int>{0});
        QVERIFY(!m_services->server().listening());
    }

    // This platform has no tray: nothing but a new start leads back to a hidden window, so the first close
    // while hosting asks, and the answer holds for the closes after it.
    void closeWithoutATrayAsksOnce_data()
    {
        // "hidden" means hidden with the program still running. The "quit" row therefore has false
        // there, although its window disappears as well.
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<bool>("quits");
        QTest::newRow("keep hosting") << QStringLiteral("Keep hosting") << true << false;
        QTest::newRow("quit") << QStringLiteral("Quit") << false << true;
        QTest::newRow("cancel") << QStringLiteral("Cancel") << false << false;
    }
    void closeWithoutATrayAsksOnce()
    {
        QFETCH(QString, answer);
        QFETCH(bool, hidden);
        QFETCH(bool, quits);
        // The setting is an optional, so this checks that no answer is stored yet; a stored
        // "false" would fail it.
        QVERIFY(!m_services->settings().closeKeepsHosting());
        QVERIFY(!m_window->close());
        QVERIFY(m_window->isVisible()); // nothing happens before the answer
        QMessageBox* question = m_shell->closeQuestion();
        QVERIFY(question);
        QTRY_VERIFY(question->isVisible());
        QVERIFY(question->informativeText().contains(QStringLiteral("start KELVANE TAVRO again")));
        QAbstractButton* button = nullptr;
        // Button texts may carry an & for the keyboard shortcut, so "&Quit" has to match "Quit".
        // text() returns a copy, and the button keeps its label.
        for (QAbstractButton* b : question->buttons())
            if (b->text().remove(u'&') == answer)
                button = b;
        QVERIFY2(button, qPrintable(answer));
        button->click();

        QTRY_VERIFY(!m_shell->closeQuestion());
        QTRY_COMPARE(m_exits, quits ? QList<int>{0} : QList<int>{});
        // For "quit", hidden is false and quits is true, so the window is expected to be gone; for
        // "cancel" both are false and it must still be visible.
        QCOMPARE(!m_window->isVisible(), hidden || quits);
        // Quitting stores false and cancelling stores nothing, so the next close would ask again.
        // Only "keep hosting" goes on to the second close below.
        if (quits || !hidden) {
            QCOMPARE(m_services->settings().closeKeepsHosting(),
                     quits ? std::optional<bool>(false) : std::nullopt);
            return;
        }
        // Remembered: the next close hides at once.
        QCOMPARE(m_services->settings().closeKeepsHosting(), std::optional<bool>(true));
        m_shell->show();
        QVERIFY(!m_window->close());
        QVERIFY(!m_window->isVisible());
        QVERIFY(!m_shell->closeQuestion());
        QVERIFY(m_exits.isEmpty());
    }

    // "Keep hosting" was remembered; the settings row changes the answer, and the next close follows it.
    void settingsChangeTheRememberedAnswer_data()
    {
        // The index is the position in the settings row: 0 asks, 1 keeps hosting, 2 quits.
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("asks");
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<bool>("quits");
        QTest::newRow("ask") << 0 << true << false << false;
        QTest::newRow("keep hosting") << 1 << false << true << false;
        QTest::newRow("quit") << 2 << false << true << true; // the window goes with the program
    }
    void settingsChangeTheRememberedAnswer()
    {
        QFETCH(int, index);
        QVERIFY(m_services->settings().setCloseKeepsHosting(true));
        // Works on the same settings object as the shell, so a change made here is in force at the
        // next close without a restart.
        SettingsViewModel page(m_services->settings(), {});
        QCOMPARE(page.closeAnswerLabels(), (QStringList{"Ask", "Keep hosting", "Quit"}));
        QCOMPARE(page.closeAnswerIndex(), 1);
        page.setCloseAnswerIndex(index);
        QCOMPARE(page.closeAnswerIndex(), index);

        QVERIFY(!m_window->close());
        // QTEST compares with the column of that name in the current row.
        QTEST(m_shell->closeQuestion() != nullptr, "asks");
        QFETCH(bool, quits);
        QTRY_COMPARE(m_exits, quits ? QList<int>{0} : QList<int>{});
        QTEST(!m_window->isVisible(), "hidden");
        // Only the "ask" row gets here with an open question; it is dismissed before the shell is
        // taken down.
        if (m_shell->closeQuestion())
            m_shell->closeQuestion()->reject();
    }

    // Back from hosting with the window hidden, the window offers "Quit"; Ctrl+Q's quit ends the program even
    // though a close would hide it again.
    void windowBackFromHidingOffersQuit()
    {
        QVERIFY(m_services->settings().setCloseKeepsHosting(true));
        std::unique_ptr<TavroAppModel> app = makeAppModel(*m_services, {}, [this] { m_shell->quit(); });
        // Connected before the first show(), so the empty note after it proves that showing a
        // window that was not hidden raises none.
        connect(m_shell.get(), &DesktopShell::returnedFromBackground, app.get(),
                &TavroAppModel::showBackgroundNote);
        m_shell->show();
        QCOMPARE(app->backgroundNote(), QString()); // never hidden

        QVERIFY(!m_window->close());
        QVERIFY(!m_window->isVisible());
        m_shell->show();
        QVERIFY(m_window->isVisible());
        QVERIFY(app->backgroundNote().contains(QStringLiteral("kept hosting while its window was closed")));
        app->dismissBackgroundNote();
        QCOMPARE(app->backgroundNote(), QString());

        // Keeping hosting is still remembered, so a plain close would only hide the window.
        // Quitting must bypass that answer and stop the server as well.
        QVERIFY(app->quit());
        QTRY_COMPARE(m_exits, QList<int>{0});
        QVERIFY(!m_services->server().listening());
    }

    // The question takes the program's dark theme, not the desktop's light one.
    void closeQuestionIsInTheTheme()
    {
        // A fresh home has no remembered answer, so this close raises the question.
        QVERIFY(!m_window->close());
        QMessageBox* question = m_shell->closeQuestion();
        QVERIFY(question);
        QTRY_VERIFY(question->isVisible());
        QCOMPARE(question->palette().color(QPalette::Window), QColor::fromRgba(ThemeColors::surface));
        QCOMPARE(question->palette().color(QPalette::WindowText), QColor::fromRgba(ThemeColors::text));
        // The palette shows only which colours were set. The picture shows what is drawn, so a
        // style that ignored the palette would fail the pixel check.
        const QImage picture = question->grab().toImage();
        QVERIFY(!picture.isNull());
        // The box's corner, away from text and buttons, is the theme's surface.
        QCOMPARE(picture.pixelColor(2, 2), QColor::fromRgba(ThemeColors::surface));
        picture.save(test::artifactPath(QStringLiteral("close_question.png")));
        // Dismisses the question so that it is not left open for cleanup().
        question->reject();
    }
};

// The close question is a widget, which needs a QApplication; the guiless main would not provide
// one.
QTEST_MAIN(DesktopShellTest)
#include "test_desktop_shell.moc"
