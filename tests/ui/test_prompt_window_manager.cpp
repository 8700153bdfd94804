// The approval prompt as a real X11 window under a window manager that honours size hints (openbox on a
// private Xvfb): the window the user gets must hold the whole prompt, buttons included, whatever the texts'
// wrapping makes of its height. Under the offscreen platform nothing enforces the size hints, which is how a
// prompt whose buttons were cut off passed the other view tests.

#include "openbox_window_manager.h"
#include "qml_view_harness.h"
#include "quick_items.h"
#include "ui/approval/approval_prompt_model.h"
#include "xvfb_server.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTest>
#include <cstdio>
#include <memory>

using namespace tavro;

namespace {
AccessRequest request(quint64 id, const QString& name)
{
    AccessRequest r;
    r.id = id;
    r.viewerName = name;
    r.viewerId = QStringLiteral("5f0c2a9e-4b1d-4e8a-9c3f-7d2b8e6a1c40");
    r.address = QStringLiteral("192.168.178.254");
    r.mode = SessionMode::Control;
    return r;
}

QString longName()
{
    return QStringLiteral("The shared workstation in the second floor meeting room next to the kitchen");
}

} // namespace

class PromptWindowManagerTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ApprovalPromptModel> m_model;
    std::unique_ptr<test::QmlViewHarness> m_view;
    QQuickWindow* m_prompt = nullptr;

    // Everything of the prompt lies inside the window the window manager gave it.
    void verifyWholePromptShows(const char* what)
    {
        auto* content = test::findItem(m_prompt, "approvalContent");
        QVERIFY(content);
        // The height it needs follows the wrapping of its texts, which follows the width the window got. Each
        // look draws a frame first, so that the layout has caught up with the last change.
        const auto fits = [&] {
            m_prompt->grabWindow();
            const qreal needed = content->implicitHeight() + 2 * 24;
            return m_prompt->height() >= needed - 0.5 && m_prompt->height() <= needed + 1.5;
        };
        QTRY_VERIFY2_WITH_TIMEOUT(fits(), what, 3000);
        QTest::qWait(100);
        QVERIFY2(fits(), what);
        for (const char* name : {"approvalDeny", "approvalOnce", "approvalAlways"}) {
            QQuickItem* button = test::findItem(m_prompt, name);
            QVERIFY(button);
            const QRectF r = test::sceneRect(button);
            QVERIFY2(r.height() > 20, name);
            QVERIFY2(r.bottom() <= m_prompt->height(),
                     qPrintable(QStringLiteral("%1: %2 ends at %3 in a window %4 px high")
                                    .arg(QLatin1String(what), QLatin1String(name))
                                    .arg(r.bottom())
                                    .arg(m_prompt->height())));
            QVERIFY2(r.right() <= m_prompt->width(), name);
        }
    }

private Q_SLOTS:
    void init()
    {
        m_view = std::make_unique<test::QmlViewHarness>();
        m_model = std::make_unique<ApprovalPromptModel>();
        QQuickWindow* main = m_view->createApp({.approvals = m_model.get()});
        QVERIFY(main);
        m_prompt = main->findChild<QQuickWindow*>(QStringLiteral("approvalWindow"));
        QVERIFY(m_prompt);
    }

    void cleanup()
    {
        m_view->unload();
        m_model.reset();
        m_view->verifyNoWarnings();
        m_view.reset();
    }

    void fitsItsContent_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("width");
        QTest::newRow("short name") << QStringLiteral("Ana") << 0;
        QTest::newRow("long name") << longName() << 0;
        QTest::newRow("long name, narrowed") << longName() << 360;
        QTest::newRow("short name, widened") << QStringLiteral("Ana") << 900;
    }

    // Shown alone (the main window hidden), as after a start in the background; narrowed or widened by the
    // user afterwards.
    void fitsItsContent()
    {
        QFETCH(QString, name);
        QFETCH(int, width);
        m_model->ask(request(1, name), [](AccessDecision) {});
        QTRY_VERIFY(m_prompt->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(m_prompt));
        verifyWholePromptShows("as shown");
        if (width > 0) {
            m_prompt->resize(width, m_prompt->height());
            QTRY_COMPARE_WITH_TIMEOUT(m_prompt->width(), width, 3000);
            verifyWholePromptShows("after the width changed");
        }
        const QString artefact =
            QStringLiteral("approval-prompt-%1.png")
                .arg(QString::fromLatin1(QTest::currentDataTag())
                         .replace(QRegularExpression(QStringLiteral("[^a-z]+")), QStringLiteral("-")));
        QVERIFY(!m_view->grab(m_prompt, artefact).isNull());
    }

    // The texts change while the prompt shows (the next request in the queue has a name that wraps): the
    // window grows with them, and shrinks back.
    void growsWhenTheTextsWrap()
    {
        m_model->ask(request(1, QStringLiteral("Bo")), [](AccessDecision) {});
        m_model->ask(request(2, longName()), [](AccessDecision) {});
        m_model->ask(request(3, QStringLiteral("Cy")), [](AccessDecision) {});
        QTRY_VERIFY(m_prompt->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(m_prompt));
        verifyWholePromptShows("first request");
        const int before = m_prompt->height();
        m_model->deny();
        verifyWholePromptShows("second request, its name wrapping");
        QVERIFY(m_prompt->height() > before);
        QVERIFY(!m_view->grab(m_prompt, QStringLiteral("approval-prompt-grown.png")).isNull());
        const int grown = m_prompt->height();
        m_model->deny();
        verifyWholePromptShows("third request, no other waiting");
        QVERIFY(m_prompt->height() < grown);
        // Shorter than the first, too: the line saying that others wait went with the queue.
        QVERIFY(m_prompt->height() < before);
    }
};

// The test needs its own display and window manager before the application connects to a display.
int main(int argc, char** argv)
{
    test::XvfbServer x({1280, 800});
    if (!x.useForThisProcess())
        return 1;
    QGuiApplication app(argc, argv);
    test::OpenboxWindowManager wm;
    if (const QString error = wm.start(); !error.isEmpty()) {
        std::fprintf(stderr, "FAIL: %s\n", qPrintable(error));
        return 1;
    }
    PromptWindowManagerTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_prompt_window_manager.moc"
