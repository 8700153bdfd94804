// The clipboard of the file grab on Wayland desktops: the native host layer's Wayland backend reads and owns
// the CLIPBOARD selection of the compositor's Xwayland, which the compositor bridges to the Wayland
// clipboard. On real headless mutter with the desktop portal, a Wayland client copies what each case gives it
// when it receives Control+c, sent through the portal's remote desktop as a grab sends it; everything is
// checked through the host channel, and the restored clipboard through the client's own paste.
//
// Not on sway: wlroots (sway 1.7) lets an X client read or take the clipboard only while an Xwayland window
// has the keyboard focus, so there the grab still finds no files (and no stale ones).

#include "clipboard/clipboard_files.h"
#include "clipboard/x_selection_clipboard.h"
#include "core/messages.h"
#include "core/native_host_layer.h"
#include "host_call.h"
#include "test_host.h"
#include "wayland_colour_client.h"
#include "wayland_desktop.h"
#include "wayland_host_fixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QUrl>
#include <memory>

using namespace tavro;
using namespace tavro::test;

namespace {
const QSize screen(1280, 800);
const QString uriList = QStringLiteral("text/uri-list");

QByteArray uris(const QStringList& paths)
{
    QByteArray list;
    for (const QString& path : paths)
        list += QUrl::fromLocalFile(path).toEncoded() + "\r\n";
    return list;
}
} // namespace

class WaylandClipboardTest : public WaylandHostFixture {
    Q_OBJECT

    void key(const QString& name, bool down) { QVERIFY(done(plugin->key(name, down))); }
    // The clipboard emptied as a grab does, its paths kept for `restore`; whether that worked.
    bool clear() { return callHost(plugin->clipboardFiles(true)).ok(); }
    bool restore() { return done(plugin->restoreClipboard()); }
    QStringList filesNow()
    {
        const auto r = callHost(plugin->clipboardFiles(false));
        return r.ok() ? r.value() : QStringList{QStringLiteral("!")};
    }
    // Polls as a grab does until the clipboard names files; none when it did not within `timeoutMs`.
    QStringList waitForFiles(int timeoutMs = 4000)
    {
        QStringList paths;
        (void)QTest::qWaitFor([&] { return !(paths = filesNow()).isEmpty(); }, timeoutMs);
        return paths;
    }
    // The client copies `bytes` as `format` on Control+c, pressed as the grab presses it. Whether it copied.
    bool copyInClient(const QString& format, const QByteArray& bytes)
    {
        client.offerCopy(format, bytes);
        client.dropReports();
        for (const auto& [name, down] :
             {std::pair(QStringLiteral("Control"), true), std::pair(QStringLiteral("c"), true),
              std::pair(QStringLiteral("c"), false), std::pair(QStringLiteral("Control"), false)})
            key(name, down);
        return client.nextReport(QStringLiteral("copied ")) == QStringLiteral("copied ") + format;
    }
    // The client's clipboard in `format`, once it is `expected` or after `timeoutMs` (the compositor passes
    // a new owner's offer on to the focused client a moment later).
    std::optional<QByteArray> pasteWhenItIs(const QString& format, const std::optional<QByteArray>& expected,
                                            int timeoutMs = 4000)
    {
        std::optional<QByteArray> pasted;
        (void)QTest::qWaitFor([&] { return (pasted = client.paste(format)) == expected; }, timeoutMs);
        return pasted;
    }

private Q_SLOTS:
    void initTestCase()
    {
        desktop = std::make_unique<WaylandDesktop>(screen, WaylandDesktop::Compositor::MutterPortal,
                                                   WaylandDesktop::X11::Xwayland);
        if (!desktop->skipReason().isEmpty())
            QSKIP(qPrintable(QStringLiteral("no headless mutter with Xwayland and the desktop portal: ") +
                             desktop->skipReason()));
        qputenv("XAUTHORITY", desktop->value(QStringLiteral("XAUTHORITY")).toLocal8Bit());
        newPlugin(consentFile(), desktop->value(QStringLiteral("DISPLAY")).toLocal8Bit());
        QVERIFY(client.start(desktop->clientEnvironment(clientRuntime.path())));

        // Input comes with the screen's consent, given here in the portal's dialog.
        QVERIFY(desktop->setConsent(true));
        QVERIFY(done(plugin->requestPermission(QStringLiteral("capture"))));
        const HostCaps c = caps();
        QVERIFY2(c.canInput, qPrintable(c.inputReason));
        // mutter 43 may lose the first key press of a remote desktop session.
        key(QStringLiteral("Shift"), true);
        key(QStringLiteral("Shift"), false);
        (void)client.nextReport(QStringLiteral("key "), 3000);
        // The host's X client is there: "clipboardFiles" answers through it.
        QVERIFY(callHost(plugin->clipboardFiles(false)).ok());
    }

    void cleanupTestCase()
    {
        plugin.reset();
        client.stop();
        desktop.reset();
    }

    // Each case first empties the clipboard as a grab does: what a case reads can only be its own copy. Every
    // list ends in a file that is read, so that waiting for files waits for the case's own copy.
    void copiedFilesAreReadAndFiltered_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("expected");

        const QStringList plain{QStringLiteral("/tmp/report.pdf")};
        QTest::newRow("one file") << uriList << uris(plain) << plain;
        const QStringList awkward{QStringLiteral("/home/ann/Mes documents/Grüße ✓ 東京.txt"),
                                  QStringLiteral("/tmp/a%20b #1?.txt")};
        QTest::newRow("spaces, unicode, escapes") << uriList << uris(awkward) << awkward;
        const QStringList several{QStringLiteral("/tmp/c"), QStringLiteral("/tmp/a"),
                                  QStringLiteral("/tmp/b")};
        QTest::newRow("several, in the owner's order") << uriList << uris(several) << several;
        QTest::newRow("GNOME's format") << QStringLiteral("x-special/gnome-copied-files")
                                        << QByteArray("copy\nfile:///tmp/a%20b\nfile:///tmp/c")
                                        << QStringList{QStringLiteral("/tmp/a b"), QStringLiteral("/tmp/c")};

        const QStringList last{QStringLiteral("/tmp/last")};
        QTest::newRow("a web address is no file")
            << uriList << QByteArray("https://example.com/file.txt\r\n") + uris(last) << last;
        QTest::newRow("a relative path is no file")
            << uriList << QByteArray("file:relative/path.txt\r\n") + uris(last) << last;
        QTest::newRow("another machine's file is none here")
            << uriList << QByteArray("file://server/share/x.txt\r\nsmb://server/share/y\r\n") + uris(last)
            << last;
        QTest::newRow("comments, blank lines, dot segments")
            << uriList << QByteArray("# a comment\r\n\r\nfile:///tmp/x/../y\r\n")
            << QStringList{QStringLiteral("/tmp/y")};

        QStringList many;
        for (int i = 0; i < 5000; ++i)
            many.append(QStringLiteral("/tmp/many/%1").arg(i));
        QTest::newRow("more paths than one answer holds")
            << uriList << uris(many) << many.mid(0, ClipboardFiles::maxPaths);
        // Beyond the bytes read, a file is not seen.
        QByteArray beyond = uris({QStringLiteral("/tmp/first")});
        while (beyond.size() <= XSelectionClipboard::maxFileListBytes)
            beyond += "https://example.com/" + QByteArray(200, 'x') + "\r\n";
        beyond += uris({QStringLiteral("/tmp/beyond")});
        QTest::newRow("a list longer than the bound")
            << uriList << beyond << QStringList{QStringLiteral("/tmp/first")};
    }
    void copiedFilesAreReadAndFiltered()
    {
        QFETCH(QString, format);
        QFETCH(QByteArray, content);
        QFETCH(QStringList, expected);
        QVERIFY(clear());
        QVERIFY2(copyInClient(format, content),
                 qPrintable(QStringLiteral("the client did not copy; it saw: ") +
                            client.passedOver.join(QLatin1String(", "))));
        QCOMPARE(waitForFiles(), expected);
        QVERIFY(restore());
    }

    // The fault as a viewer met it: the grab found "0 files". Real files (one named with spaces and unicode)
    // copied in the focused client are the grab's, and the user's own copy is back afterwards.
    void aViewersGrabFindsTheFilesCopiedInTheFocusedClient()
    {
        QTemporaryDir dir;
        const QStringList paths{dir.filePath(QStringLiteral("notes.txt")),
                                dir.filePath(QStringLiteral("Grüße ✓ report.txt"))};
        for (const QString& path : paths) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("content");
        }
        const QByteArray userText("what the user copied before");
        QVERIFY(copyInClient(QStringLiteral("text/plain"), userText));
        QCOMPARE(pasteWhenItIs(QStringLiteral("text/plain"), userText), userText);
        client.offerCopy(uriList, uris(paths)); // what the grab's Control+c copies

        TestHost host(AccessDecision::AllowOnce, {}, plugin.get());
        std::unique_ptr<TestViewer> viewer = host.admit(QStringLiteral("control"));
        QVERIFY(viewer);
        viewer->send(Messages::fgrab());
        const std::optional<Json> grabbed = viewer->next("fgrabres", 10000);
        QVERIFY(grabbed);
        QCOMPARE(intOf(*grabbed, "n"), qint64(paths.size()));
        QCOMPARE(pasteWhenItIs(QStringLiteral("text/plain"), userText), userText);
        viewer->close();
        QVERIFY(viewer->waitClosed());
    }

    // The stale-files fault: files copied before a grab must never be taken for the grab's own.
    void afterClearNothingIsReadUntilTheNextCopy()
    {
        const QStringList before{QStringLiteral("/tmp/copied before the grab.txt")};
        QVERIFY(copyInClient(uriList, uris(before)));
        QCOMPARE(waitForFiles(), before);
        QVERIFY(clear());
        // As long as a grab polls, and then some.
        QElapsedTimer polling;
        polling.start();
        while (polling.elapsed() < 2500) {
            QCOMPARE(filesNow(), QStringList());
            QTest::qWait(150);
        }
        const QStringList grabbed{QStringLiteral("/tmp/the grab's.txt")};
        QVERIFY(copyInClient(uriList, uris(grabbed)));
        QCOMPARE(waitForFiles(), grabbed);
        QVERIFY(restore());
    }

    void restoreGivesBackWhatTheUserHad_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("grabCopies"); // whether the grab's Control+c copied files in between

        const QByteArray text = QStringLiteral("Grüße ✓ 東京\nsecond line").toUtf8();
        QTest::newRow("text, after the grab copied files") << QStringLiteral("text/plain") << text << true;
        QTest::newRow("text, when the grab copied nothing") << QStringLiteral("text/plain") << text << false;
        QTest::newRow("HTML") << QStringLiteral("text/html") << QByteArray("<b>bold</b> words") << true;
        QTest::newRow("files") << uriList << uris({QStringLiteral("/tmp/the user's own.txt")}) << true;
        QByteArray large(3 * 1024 * 1024, 'z');
        large[0] = 'a';
        QTest::newRow("3 MiB of text") << QStringLiteral("text/plain") << large << true;
    }
    void restoreGivesBackWhatTheUserHad()
    {
        QFETCH(QString, format);
        QFETCH(QByteArray, content);
        QFETCH(bool, grabCopies);
        QVERIFY(copyInClient(format, content));
        QCOMPARE(pasteWhenItIs(format, content), content);

        QVERIFY(clear());
        QCOMPARE(pasteWhenItIs(format, std::nullopt), std::nullopt);
        if (grabCopies) {
            const QStringList grabbed{QStringLiteral("/tmp/grabbed.txt")};
            QVERIFY(copyInClient(uriList, uris(grabbed)));
            QCOMPARE(waitForFiles(), grabbed);
        }
        QVERIFY(restore());
        QCOMPARE(pasteWhenItIs(format, content), content);
        // The grab's files are gone with it; the user's own are the clipboard's files again.
        if (format != uriList) {
            QCOMPARE(client.paste(uriList), std::nullopt);
            QCOMPARE(filesNow(), QStringList());
        } else {
            QCOMPARE(filesNow(), QStringList{QStringLiteral("/tmp/the user's own.txt")});
        }
    }
};

int main(int argc, char** argv)
{
    if (argc == 2 && qstrcmp(argv[1], ColourClient::flag) == 0)
        return ColourClient::run(argc, argv);
    QCoreApplication app(argc, argv);
    WaylandClipboardTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_wayland_clipboard.moc"
