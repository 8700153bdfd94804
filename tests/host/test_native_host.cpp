#include "channel/native_host.h"

#include <QCoroTask>
#include <QSet>
#include <QTest>
#include <functional>

using namespace tavro;

namespace {

// Answers every call with what `reply` gives and remembers the last call.
class ScriptedHandler : public HostMethodHandler {
public:
    std::function<HostReply(const QString&, const QVariantMap&)> reply =
        [](const QString&, const QVariantMap&) { return HostReply::success(); };
    QString lastMethod;
    QVariant lastArgument;
    void handle(const QString& method, const QVariant& argument, Reply r) override
    {
        lastMethod = method;
        lastArgument = argument;
        r(reply(method, argument.toMap()));
    }
};

template <typename T> QCoro::Task<> store(QCoro::Task<T> task, std::optional<T>* out)
{
    *out = co_await task;
}

// Runs a facade call to completion; the scripted handler answers at once, so no event loop is needed.
template <typename T> T run(QCoro::Task<T> task)
{
    std::optional<T> out;
    store(std::move(task), &out);
    Q_ASSERT(out);
    return std::move(*out);
}

QVariantMap frame(const QVariant& seq, const QVariant& w, const QVariant& h, const QVariant& data)
{
    return {{QStringLiteral("seq"), seq},
            {QStringLiteral("w"), w},
            {QStringLiteral("h"), h},
            {QStringLiteral("data"), data}};
}

} // namespace

class NativeHostTest : public QObject {
    Q_OBJECT
    HostChannel channel;
    ScriptedHandler handler;
    std::optional<NativeHost> native;

private Q_SLOTS:
    void init()
    {
        handler = ScriptedHandler();
        channel.setHandler(&handler);
        native.emplace(channel);
    }

    void neutralAnswersWithoutNativeLayer()
    {
        channel.setHandler(nullptr);
        QCOMPARE(run(native->capabilities()).value(), HostCaps{});
        QVERIFY(!run(native->latestFrame(0)).value());
        QVERIFY(!run(native->latestCameraFrame(0)).value());
        QVERIFY(run(native->cameras()).value().isEmpty());
        QVERIFY(run(native->clipboardFiles()).value().isEmpty());
        QCOMPARE(run(native->setAutoStart(true)).value(), false);
        QCOMPARE(run(native->setLidClosedAwake(true)).value(), false);
        QCOMPARE(run(native->setKeepAwake(true)).value(), false);
        QVERIFY(!run(native->focusedWindow()).value());
        QVERIFY(run(native->startCapture(30, 1920, 70)).ok());
    }

    void capabilitiesConversion_data()
    {
        QTest::addColumn<QVariantMap>("reply");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<HostCaps>("caps");
        QTest::newRow("doubles truncate")
            << QVariantMap{{"supported", true}, {"screenW", 800.9}, {"screenH", 600}} << true
            << HostCaps{true, 800, 600, false, false, false, false};
        QTest::newRow("granted only when boolean true")
            << QVariantMap{{"supported", true},
                           {"captureGranted", 1},
                           {"inputGranted", true},
                           {"cameraGranted", QStringLiteral("true")}}
            << true << HostCaps{true, 0, 0, false, true, false, false};
        QTest::newRow("negative width truncates toward zero")
            << QVariantMap{{"screenW", -3.7}} << true << HostCaps{false, -3, 0, false, false, false, false};
        QTest::newRow("size of the wrong type")
            << QVariantMap{{"screenW", QStringLiteral("800")}} << false << HostCaps{};
        QTest::newRow("empty map") << QVariantMap{} << true << HostCaps{};
        QTest::newRow("backend named")
            << QVariantMap{{"supported", true}, {"backend", QStringLiteral("wayland")}} << true
            << HostCaps{true, 0, 0, false, false, false, false, QStringLiteral("wayland")};
        QTest::newRow("reasons for what is not granted")
            << QVariantMap{{"supported", true},
                           {"captureReason", QStringLiteral("Screen sharing was not allowed")},
                           {"inputReason", QStringLiteral("No remote input")}}
            << true
            << HostCaps{true,
                        0,
                        0,
                        false,
                        false,
                        false,
                        false,
                        {},
                        QStringLiteral("Screen sharing was not allowed"),
                        QStringLiteral("No remote input")};
        QTest::newRow("a long reason is cut")
            << QVariantMap{{"captureReason", QString(1000, QLatin1Char('x'))}} << true
            << HostCaps{false, 0, 0, false, false, false, false, {}, QString(300, QLatin1Char('x'))};
        QTest::newRow("backend of the wrong type is unknown")
            << QVariantMap{{"supported", true}, {"backend", 2}} << true
            << HostCaps{true, 0, 0, false, false, false, false};
    }
    void capabilitiesConversion()
    {
        QFETCH(QVariantMap, reply);
        QFETCH(bool, ok);
        QFETCH(HostCaps, caps);
        handler.reply = [&](const QString&, const QVariantMap&) { return HostReply::success(reply); };
        const auto r = run(native->capabilities());
        QCOMPARE(r.ok(), ok);
        if (ok)
            QCOMPARE(r.value(), caps);
        else
            QCOMPARE(r.error().kind, NativeError::Kind::Type);
        QCOMPARE(handler.lastMethod, HostMethod::capabilities);
    }

    void capsEqualityAndHash()
    {
        const HostCaps a{true, 1280, 800, true, true, false};
        const HostCaps b{true, 1280, 800, true, true, false};
        QCOMPARE(a, b);
        QCOMPARE(qHash(a), qHash(b));
        const HostCaps changes[] = {
            {false, 1280, 800, true, true, false}, {true, 1281, 800, true, true, false},
            {true, 1280, 801, true, true, false},  {true, 1280, 800, false, true, false},
            {true, 1280, 800, true, false, false}, {true, 1280, 800, true, true, true}};
        QSet<HostCaps> set{a};
        for (const HostCaps& c : changes) {
            QVERIFY(c != a);
            set.insert(c);
        }
        QCOMPARE(set.size(), 7);
    }

    void latestFrameConversion()
    {
        const QByteArray jpeg("\xff\xd8jpeg", 6);
        handler.reply = [&](const QString&, const QVariantMap& args) {
            // The newest frame is 9: nothing newer than 9 exists.
            if (args.value(QStringLiteral("afterSeq")).toLongLong() >= 9)
                return HostReply::success();
            return HostReply::success(frame(qint64(9), 640.0, 480, jpeg));
        };
        QVERIFY(!run(native->latestFrame(9)).value());
        const auto r = run(native->latestFrame(8));
        QVERIFY(r.ok() && r.value());
        QCOMPARE(r.value()->seq, 9);
        QCOMPARE(r.value()->w, 640);
        QCOMPARE(r.value()->h, 480);
        QCOMPARE(r.value()->data, jpeg);
        // Handed on, not copied.
        QCOMPARE(r.value()->data.constData(), jpeg.constData());
        QCOMPARE(handler.lastArgument.toMap().value(QStringLiteral("afterSeq")).toLongLong(), 8);
    }

    void latestFrameTypeErrors_data()
    {
        QTest::addColumn<QVariant>("reply");
        QTest::newRow("seq text") << QVariant(frame(QStringLiteral("1"), 1, 1, QByteArray("x")));
        QTest::newRow("w missing") << QVariant(frame(1, QVariant(), 1, QByteArray("x")));
        QTest::newRow("h bool") << QVariant(frame(1, 1, true, QByteArray("x")));
        QTest::newRow("data text") << QVariant(frame(1, 1, 1, QStringLiteral("x")));
        QTest::newRow("not a map") << QVariant(QStringLiteral("frame"));
    }
    void latestFrameTypeErrors()
    {
        QFETCH(QVariant, reply);
        handler.reply = [&](const QString&, const QVariantMap&) { return HostReply::success(reply); };
        const auto r = run(native->latestFrame(0));
        QVERIFY(!r.ok());
        QCOMPARE(r.error().kind, NativeError::Kind::Type);
    }

    void cameraFailureWinsOverFrameKeys()
    {
        handler.reply = [](const QString&, const QVariantMap&) {
            QVariantMap m = frame(3, 2, 2, QByteArray("j"));
            m.insert(QStringLiteral("error"), QStringLiteral("Camera error: unplugged"));
            return HostReply::success(m);
        };
        const auto r = run(native->latestCameraFrame(0));
        QVERIFY(!r.ok());
        QCOMPARE(r.error().kind, NativeError::Kind::CameraFailure);
        QCOMPARE(r.error().message, QStringLiteral("Camera error: unplugged"));
        QCOMPARE(r.error().text(), QStringLiteral("Camera error: unplugged"));

        handler.reply = [](const QString&, const QVariantMap&) {
            QVariantMap m = frame(3, 2, 2, QByteArray("j"));
            m.insert(QStringLiteral("error"), QVariant());
            return HostReply::success(m);
        };
        const auto ok = run(native->latestCameraFrame(0));
        QVERIFY(ok.ok() && ok.value());
        QCOMPARE(ok.value()->seq, 3);
    }

    void errorRepliesReachTheCaller()
    {
        handler.reply = [](const QString&, const QVariantMap&) {
            return HostReply::error(QStringLiteral("camera"), QString());
        };
        const auto r = run(native->startCamera(30, std::nullopt, 1280, 70));
        QVERIFY(!r.ok());
        QCOMPARE(r.error().kind, NativeError::Kind::Platform);
        QCOMPARE(r.error().code, QStringLiteral("camera"));
        // No message: viewers are told the code.
        QCOMPARE(r.error().text(), QStringLiteral("camera"));
    }

    void camerasConversion()
    {
        handler.reply = [](const QString&, const QVariantMap&) {
            return HostReply::success(QVariantList{QVariantMap{{"id", QStringLiteral("a")},
                                                               {"name", QStringLiteral("Front")},
                                                               {"facing", QStringLiteral("front")},
                                                               {"rotation", 0}},
                                                   QVariantMap{}});
        };
        const auto r = run(native->cameras());
        QVERIFY(r.ok());
        QCOMPARE(r.value().size(), 2);
        QCOMPARE(r.value()[0], (CameraInfo{"a", "Front", "front", 0}));
        QCOMPARE(r.value()[1], (CameraInfo{"null", "Camera", "external", 0}));

        handler.reply = [](const QString&, const QVariantMap&) {
            return HostReply::success(QVariantList{QStringLiteral("not a map")});
        };
        QCOMPARE(run(native->cameras()).error().kind, NativeError::Kind::Type);
        handler.reply = [](const QString&, const QVariantMap&) {
            return HostReply::success(QVariantList{QVariantMap{{"rotation", QStringLiteral("90")}}});
        };
        QCOMPARE(run(native->cameras()).error().kind, NativeError::Kind::Type);
    }

    void clipboardFilesConversion()
    {
        handler.reply = [](const QString&, const QVariantMap&) {
            return HostReply::success(QVariantList{QStringLiteral("/tmp/a b.txt"), 42});
        };
        QCOMPARE(run(native->clipboardFiles()).value(), (QStringList{"/tmp/a b.txt", "42"}));
        QCOMPARE(handler.lastArgument.toMap().value(QStringLiteral("clear")), QVariant(false));
        run(native->clipboardFiles(true));
        QCOMPARE(handler.lastArgument.toMap().value(QStringLiteral("clear")), QVariant(true));
    }

    void restoreClipboardAsks()
    {
        QVERIFY(run(native->restoreClipboard()).ok());
        QCOMPARE(handler.lastMethod, HostMethod::clipboardFiles);
        QCOMPARE(handler.lastArgument.toMap(), (QVariantMap{{"restore", true}}));
    }

    void focusedWindowConversion_data()
    {
        QTest::addColumn<QVariant>("reply");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QStringList>("names"); // instance and class; empty: none
        QTest::newRow("a window") << QVariant(QVariantMap{{"instance", "xterm"}, {"class", "XTerm"}}) << true
                                  << QStringList{"xterm", "XTerm"};
        QTest::newRow("unknown") << QVariant() << true << QStringList();
        QTest::newRow("not a map") << QVariant(QStringLiteral("xterm")) << false << QStringList();
        QTest::newRow("class not a text")
            << QVariant(QVariantMap{{"instance", "xterm"}, {"class", 3}}) << false << QStringList();
    }
    void focusedWindowConversion()
    {
        QFETCH(QVariant, reply);
        QFETCH(bool, ok);
        QFETCH(QStringList, names);
        handler.reply = [reply](const QString&, const QVariantMap&) { return HostReply::success(reply); };
        const auto r = run(native->focusedWindow());
        QCOMPARE(handler.lastMethod, HostMethod::focusedWindow);
        QCOMPARE(r.ok(), ok);
        if (!ok) {
            QCOMPARE(r.error().kind, NativeError::Kind::Type);
            return;
        }
        QCOMPARE(r.value().has_value(), !names.isEmpty());
        if (r.value())
            QCOMPARE((QStringList{r.value()->instance, r.value()->className}), names);
    }

    void argumentsSent()
    {
        run(native->pointer(PointerKind::Up, RemoteButton::Middle, 0.5, 0.5));
        QCOMPARE(handler.lastMethod, HostMethod::pointer);
        QCOMPARE(handler.lastArgument.toMap(),
                 (QVariantMap{{"kind", QStringLiteral("up")}, {"button", 2}, {"x", 0.5}, {"y", 0.5}}));
        run(native->startCamera(15, QStringLiteral("cam-2"), 1280, 55));
        QCOMPARE(
            handler.lastArgument.toMap(),
            (QVariantMap{{"id", QStringLiteral("cam-2")}, {"fps", 15}, {"quality", 55}, {"maxWidth", 1280}}));
        run(native->startCamera(15, std::nullopt, 1280, 55));
        QVERIFY(handler.lastArgument.toMap().contains(QStringLiteral("id")));
        QVERIFY(handler.lastArgument.toMap().value(QStringLiteral("id")).isNull());
        run(native->updateParams(60, 0, 30));
        QCOMPARE(handler.lastMethod, HostMethod::updateParams);
        QCOMPARE(handler.lastArgument.toMap(), (QVariantMap{{"fps", 60}, {"quality", 30}, {"maxWidth", 0}}));
        run(native->key(QStringLiteral("Enter"), true));
        QCOMPARE(handler.lastArgument.toMap(),
                 (QVariantMap{{"key", QStringLiteral("Enter")}, {"down", true}}));
        run(native->scroll(0.1, 0.2, -3, 4));
        QCOMPARE(handler.lastArgument.toMap(),
                 (QVariantMap{{"x", 0.1}, {"y", 0.2}, {"dx", -3.0}, {"dy", 4.0}}));
    }

    void powerSettingsAreTrueOnlyForBooleanTrue()
    {
        handler.reply = [](const QString&, const QVariantMap&) { return HostReply::success(1); };
        QCOMPARE(run(native->setAutoStart(true)).value(), false);
        handler.reply = [](const QString&, const QVariantMap&) { return HostReply::success(true); };
        QCOMPARE(run(native->setLidClosedAwake(true)).value(), true);
        QCOMPARE(handler.lastArgument.toMap(), (QVariantMap{{"on", true}}));
    }

    void laterRepliesComplete()
    {
        // A handler that answers only after the caller started waiting.
        struct Late : HostMethodHandler {
            Reply pending;
            void handle(const QString&, const QVariant&, Reply r) override { pending = std::move(r); }
        } late;
        channel.setHandler(&late);
        std::optional<NativeResult<HostCaps>> out;
        store(native->capabilities(), &out);
        QVERIFY(!out);
        late.pending(HostReply::success(QVariantMap{{"supported", true}}));
        QTRY_VERIFY(out);
        QVERIFY(out->ok());
        QVERIFY(out->value().supported);
    }
};

QTEST_GUILESS_MAIN(NativeHostTest)
#include "test_native_host.moc"
