// The X selection clipboard that file grabs read on Wayland desktops, on a private Xvfb: its display may end
// before the program does (the compositor restarts its Xwayland, the session ends), and from then on every
// call must still answer, the clipboard's thread must rest, and the end must be clean.

#include "clipboard/x_selection_clipboard.h"
#include "cpu_time.h"
#include "xvfb_server.h"

#include <QCoreApplication>
#include <QObject>
#include <QTest>
#include <memory>
#include <optional>
#include <sys/wait.h>

using namespace tavro;
using namespace tavro::test;

class XSelectionClipboardTest : public QObject {
    Q_OBJECT

    // The clipboard's answer to `files`, or none within the bound.
    std::optional<QStringList> files(XSelectionClipboard& clipboard)
    {
        std::optional<QStringList> answer;
        clipboard.files(this, [&answer](QStringList paths) { answer = std::move(paths); });
        (void)QTest::qWaitFor([&] { return answer.has_value(); }, 5000);
        return answer;
    }

private Q_SLOTS:
    void aDisplayThatEndsLeavesTheClipboardIdle()
    {
        auto xvfb = std::make_unique<XvfbServer>();
        QVERIFY2(!xvfb->name().isEmpty(), "Xvfb did not start");
        std::unique_ptr<XSelectionClipboard> clipboard = XSelectionClipboard::open(xvfb->name());
        QVERIFY(clipboard);
        // Nothing owns the selection: no files, and an answer.
        QCOMPARE(files(*clipboard), std::optional<QStringList>(QStringList()));

        ::kill(xvfb->pid(), SIGKILL);
        ::waitpid(xvfb->pid(), nullptr, 0);
        xvfb.reset();
        // The end of the connection reaches the clipboard's thread, which sees it first without being asked
        // anything. A broken connection is always ready to be read: watching it would keep a core busy.
        QTest::qWait(300);
        const double before = processCpuSeconds();
        QTest::qWait(1000);
        const double used = processCpuSeconds() - before;
        QVERIFY2(used < 0.3, qPrintable(QStringLiteral("%1 s of CPU in 1 s of rest").arg(used)));

        QCOMPARE(files(*clipboard), std::optional<QStringList>(QStringList()));
        bool cleared = true;
        clipboard->keepAndClear(this, [&cleared](bool ok) { cleared = ok; });
        QVERIFY(QTest::qWaitFor([&] { return !cleared; }, 5000));
        clipboard.reset();
    }
};

QTEST_GUILESS_MAIN(XSelectionClipboardTest)

#include "test_x_selection_clipboard.moc"
