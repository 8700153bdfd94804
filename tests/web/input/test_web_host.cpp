// The page's input half against a real host server: headless Chromium (driven by drive_host.mjs) joins a
// HostServer on 127.0.0.1 as a new viewer, and what its mouse, keyboard, keys menu and touch gestures on an
// emulated phone give must reach the host's native layer exactly; a file picked on the page must land in
// the host's save folder byte for byte, and a file grabbed on the host must arrive as the page's download.

#include "test_home.h"
#include "test_host.h"

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

using namespace tavro;

namespace {

// A recorded call in a form that compares and prints well.
QString describe(const FakeNativeHost::Call& c)
{
    QStringList parts{c.method};
    for (auto it = c.args.cbegin(); it != c.args.cend(); ++it)
        parts << it.key() + QLatin1Char('=') +
                     (it.value().typeId() == QMetaType::Double
                          ? QString::number(it.value().toDouble(), 'f', 6)
                          : it.value().toString());
    return parts.join(QLatin1Char(' '));
}

QString pointer(const char* kind, int button, double x, double y)
{
    return QStringLiteral("pointer button=%1 kind=%2 x=%3 y=%4")
        .arg(button)
        .arg(QLatin1String(kind))
        .arg(QString::number(x, 'f', 6), QString::number(y, 'f', 6));
}

QString key(const char* name, bool down)
{
    return QStringLiteral("key down=%1 key=%2")
        .arg(down ? QStringLiteral("true") : QStringLiteral("false"), QLatin1String(name));
}

QByteArray randomBytes(qsizetype n)
{
    QByteArray b(n, Qt::Uninitialized);
    for (char& c : b)
        c = char(QRandomGenerator::global()->bounded(256));
    return b;
}

} // namespace

class TestWebHost : public QObject {
    Q_OBJECT

    // Runs the page through `scenario`; the host's input calls (pointer, scroll, key, text) in order.
    QStringList drive(TestHost& host, const QString& scenario, const QStringList& extra = {})
    {
        QProcess node;
        node.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        node.start(QStringLiteral("node"), QStringList{qEnvironmentVariable("TAVRO_SOURCE_DIR") +
                                                           QStringLiteral("/tests/web/input/drive_host.mjs"),
                                                       QString::number(host.port()), scenario} +
                                               extra);
        bool finished = false;
        connect(&node, &QProcess::finished, this, [&] { finished = true; });
        [&] { QTRY_VERIFY_WITH_TIMEOUT(finished, 45000); }();
        const QByteArray out = node.readAllStandardOutput();
        if (node.exitCode() != 0 || !out.contains("done"))
            qWarning("drive_host.mjs: exit %d, output: %s", node.exitCode(), out.constData());
        QStringList calls;
        for (const auto& c : host.fake.calls()) {
            if (c.method == QLatin1String("pointer") || c.method == QLatin1String("scroll") ||
                c.method == QLatin1String("key") || c.method == QLatin1String("text"))
                calls << describe(c);
        }
        return calls;
    }

private Q_SLOTS:
    void desktopMouseKeysAndFiles()
    {
        test::TestHome home;
        TestHost host;
        QTemporaryDir dir;
        // The page's upload, and the file selected on the host that "Get file" fetches.
        const QByteArray upload = randomBytes(200'003);
        const QByteArray grabbed = randomBytes(90'000);
        QFile up(dir.filePath(QStringLiteral("from browser.bin")));
        QVERIFY(up.open(QIODevice::WriteOnly) && up.write(upload) == upload.size());
        up.close();
        QFile hostFile(dir.filePath(QStringLiteral("report.pdf")));
        QVERIFY(hostFile.open(QIODevice::WriteOnly) && hostFile.write(grabbed) == grabbed.size());
        hostFile.close();
        host.fake.setSelection({hostFile.fileName()});
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("downloads"))));

        const QStringList calls = drive(host, QStringLiteral("desktop"),
                                        {up.fileName(), dir.filePath(QStringLiteral("downloads"))});

        QStringList expected{
            pointer("move", 0, 0.2, 0.75), pointer("down", 0, 0.2, 0.75), pointer("up", 0, 0.2, 0.75),
            pointer("move", 0, 0.2, 0.75), pointer("down", 1, 0.2, 0.75), pointer("up", 1, 0.2, 0.75),
        };
        // Text arrives as the page typed it, one message per character; joined it is the whole text.
        QString typed;
        qsizetype i = expected.size();
        QCOMPARE(calls.mid(0, i), expected);
        while (i < calls.size() && calls[i].startsWith(QLatin1String("text ")))
            typed += calls[i++].mid(QStringLiteral("text text=").size());
        QCOMPARE(typed, QStringLiteral("Grüße, world!"));
        const QStringList rest{
            key("Enter", true),
            key("Enter", false),
            key("Control", true),
            key("a", true),
            key("a", false),
            key("Control", false),
            QStringLiteral("scroll dx=%1 dy=%2 x=%3 y=%3")
                .arg(0.0, 0, 'f', 6)
                .arg(100.0, 0, 'f', 6)
                .arg(0.5, 0, 'f', 6),
            key("Control", true),
            key("Alt", true),
            key("Delete", true),
            key("Delete", false),
            key("Alt", false),
            key("Control", false),
            // The grab presses the host's own copy shortcut.
            key("Control", true),
            key("c", true),
            key("c", false),
            key("Control", false),
        };
        // Pointer moves on the way to the wheel and the buttons are hover: they land where the mouse was.
        QStringList tail;
        for (; i < calls.size(); ++i) {
            if (!calls[i].startsWith(QLatin1String("pointer button=0 kind=move")))
                tail << calls[i];
        }
        QCOMPARE(tail, rest);

        QFile landed(home.saveDir() + QStringLiteral("/from browser.bin"));
        QVERIFY2(landed.open(QIODevice::ReadOnly), qPrintable(home.saved().join(QLatin1Char(','))));
        QCOMPARE(landed.readAll(), upload);
        QFile downloaded(dir.filePath(QStringLiteral("downloads/report.pdf")));
        QVERIFY(downloaded.open(QIODevice::ReadOnly));
        QCOMPARE(downloaded.readAll(), grabbed);
    }

    void phoneTouchGestures()
    {
        test::TestHome home;
        TestHost host;
        const QStringList calls = drive(host, QStringLiteral("phone"));
        // The drag presses where the finger passed the slop (21 of 70 CSS pixels, the picture 350 wide).
        const double dragFrom = 0.2 + 21.0 / 350, dragTo = 0.2 + 70.0 / 350;
        QVERIFY(calls.size() > 12);
        const QStringList head{
            pointer("move", 0, 0.2, 0.5),      pointer("down", 0, 0.2, 0.5),      pointer("up", 0, 0.2, 0.5),
            pointer("move", 1, 0.8, 0.25),     pointer("down", 1, 0.8, 0.25),     pointer("up", 1, 0.8, 0.25),
            pointer("move", 0, dragFrom, 0.5), pointer("down", 0, dragFrom, 0.5),
        };
        QCOMPARE(calls.mid(0, head.size()), head);
        qsizetype i = head.size();
        while (i < calls.size() && calls[i].startsWith(QLatin1String("pointer button=0 kind=move")))
            ++i;
        QVERIFY(i < calls.size());
        QCOMPARE(calls[i++], pointer("up", 0, dragTo, 0.5));
        // Two fingers 10 CSS pixels up a step: the slop is passed at the second step, then each of the two
        // steps left scrolls the host by twice the movement, where the fingers are.
        const auto scroll = [](double y) {
            return QStringLiteral("scroll dx=%1 dy=%2 x=%3 y=%4")
                .arg(0.0, 0, 'f', 6)
                .arg(20.0, 0, 'f', 6)
                .arg(0.5, 0, 'f', 6)
                .arg(y, 0, 'f', 6);
        };
        QCOMPARE(calls.mid(i), (QStringList{scroll(0.5 - 30.0 / 280), scroll(0.5 - 40.0 / 280)}));
    }
};

QTEST_GUILESS_MAIN(TestWebHost)
#include "test_web_host.moc"
