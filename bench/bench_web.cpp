// The browser viewer: what the page weighs, and how long a mouse press in headless Chromium takes to reach
// the host's native layer, against a bare WebSocket viewer's press in the same run (the wire's floor).
// Both against a real HostServer on 127.0.0.1 with the fake native layer, which stamps each press as it
// arrives; the browser's side stamps each press just before handing it to the browser (bench_web_input.mjs),
// on the same monotonic clock. Prints "bench:" lines; the picture figures of the browser viewer (fps,
// glass to glass, decode time, first picture after approval) are not measured here yet.

#include "core/messages.h"
#include "test_host.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QEventLoop>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

using namespace tavro;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int presses = 60;

qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

// Stamps every press the host passes to its native layer.
class StampingFake : public FakeNativeHost {
public:
    std::vector<qint64> pressed;
    QCoro::Task<Done> pointer(PointerKind kind, RemoteButton button, double x, double y) override
    {
        if (kind == PointerKind::Down)
            pressed.push_back(nowNs());
        return FakeNativeHost::pointer(kind, button, x, y);
    }
};

double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

void print(const char* name, double value, const char* unit)
{
    std::printf("bench: %s = %.2f %s\n", name, value, unit);
    std::fflush(stdout);
}

void printRatio(const char* name, double value, const char* ref, double refValue)
{
    std::printf("bench: %s = %.2f ms (ref %s = %.2f ms, ratio %.2f)\n", name, value, ref, refValue,
                refValue > 0 ? value / refValue : 0.0);
    std::fflush(stdout);
}

// Every file the page is made of, as the host serves them.
qint64 pageBytes(const QString& sourceDir)
{
    qint64 total = 0;
    QDirIterator it(sourceDir + QStringLiteral("/app/web"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        total += QFileInfo(it.next()).size();
    return total;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString source = QStringLiteral(TAVRO_SOURCE_ROOT);
    print("web_page_weight", double(pageBytes(source)) / 1024.0, "KiB");

    StampingFake fake;
    TestHost host(AccessDecision::AllowOnce, HostServer::Timings{}, &fake);

    // The reference: a bare WebSocket viewer sends the same messages as fast as the wire allows.
    std::vector<double> bare;
    {
        auto viewer = host.admit(QStringLiteral("control"));
        if (!viewer) {
            std::fprintf(stderr, "bench_web: the reference viewer was not admitted\n");
            return 1;
        }
        // Waits block on events (no polling sleeps), so that the host reads each press as it arrives.
        std::vector<qint64> sent;
        QEventLoop loop;
        QTimer tick;
        tick.setInterval(30);
        QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
            if (sent.size() == size_t(presses)) {
                loop.quit();
                return;
            }
            sent.push_back(nowNs());
            viewer->send(Messages::ptr(PointerKind::Down, RemoteButton::Left, 0.5, 0.5));
            viewer->send(Messages::ptr(PointerKind::Up, RemoteButton::Left, 0.5, 0.5));
        });
        tick.start();
        loop.exec();
        for (size_t i = 0; i < std::min(sent.size(), fake.pressed.size()); ++i)
            bare.push_back(double(fake.pressed[i] - sent[i]) / 1e6);
    }
    fake.pressed.clear();

    QProcess node;
    node.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    node.start(QStringLiteral("node"), {source + QStringLiteral("/bench/bench_web_input.mjs"),
                                        QString::number(host.port()), QString::number(presses)});
    {
        QEventLoop loop;
        QObject::connect(&node, &QProcess::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(120000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    if (node.state() != QProcess::NotRunning) {
        node.kill();
        std::fprintf(stderr, "bench_web: the browser did not finish\n");
        return 1;
    }
    std::vector<qint64> handed;
    for (const QByteArray& line : node.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() == 3 && parts[0] == "pressed")
            handed.push_back(parts[2].toLongLong());
    }
    std::vector<double> browser;
    for (size_t i = 0; i < std::min(handed.size(), fake.pressed.size()); ++i)
        browser.push_back(double(fake.pressed[i] - handed[i]) / 1e6);
    if (browser.size() != size_t(presses) || bare.size() != size_t(presses)) {
        std::fprintf(stderr, "bench_web: %zu of %d browser presses and %zu of %d reference presses arrived\n",
                     browser.size(), presses, bare.size(), presses);
        return 1;
    }
    printRatio("web_press_to_host_median", percentile(browser, 0.5), "bare_viewer_median",
               percentile(bare, 0.5));
    printRatio("web_press_to_host_p95", percentile(browser, 0.95), "bare_viewer_p95", percentile(bare, 0.95));
    std::printf(
        "bench: web_fps = not measured (the picture path through the web port has no benchmark yet)\n");
    return 0;
}
