/*
 * Pins down the wire format of the protocol: binary frames for video and clipboard, JSON text for
 * the other messages, and the names of codecs, presets and systems. Writing is tested by passing a
 * Messages builder through Msg::encode and comparing the exact text, so key order and omitted keys
 * count as much as values. Reading goes the other way: Msg::decode turns text into bounded JSON,
 * then a Readers function clamps, drops or refuses what it finds. Where a slot has a partner
 * ending in _data, Qt Test runs the partner first and then the slot once per table row. The slots
 * share no state, so they can run alone or in a different order.
 */
#include "core/bounded_json.h"
#include "core/camera_info.h"
#include "core/clipboard_content.h"
#include "core/device_os.h"
#include "core/message_readers.h"
#include "core/messages.h"
#include "core/msg.h"
#include "core/quality_preset.h"
#include "core/video_codec.h"
#include "core/video_frame.h"

#include <QTest>
#include <limits>

using namespace tavro;
using namespace Qt::StringLiterals;

// The class has no fixture or members, so each slot builds its own values. A new key in a message
// usually needs two kinds of check here: the exact text it is written as, and what its reader does
// with an absent or wrongly typed value.
class ProtocolTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void videoFrameEncodeMatchesLayout()
    {
        // Numbers are big-endian: 258 is 0x00000102, 640 is 0x0280 and 480 is 0x01e0. The expected
        // bytes are therefore kind 01, flags 01, sequence 00000102, width 0280, height 01e0, then
        // the picture ffd8 with no length field, because the payload runs to the end of the
        // message.
        const QByteArray jpeg = QByteArray::fromHex("ffd8");
        const QByteArray bytes = VideoFrame::encode(258, 640, 480, jpeg, 1);
        QCOMPARE(bytes.toHex(), QByteArray("01010000010202800"
                                           "1e0ffd8"));
        const auto f = VideoFrame::decode(bytes);
        QVERIFY(f);
        QCOMPARE(f->seq, 258u);
        QCOMPARE(f->width, 640);
        QCOMPARE(f->height, 480);
        QCOMPARE(f->flags, 1);
        QCOMPARE(QByteArray(f->data.data(), f->data.size()), jpeg);
    }

    void videoFrameDecodeIsAView()
    {
        // The received buffer has to be a named variable that outlives the decoded frame. Decoding
        // a temporary would leave the frame pointing at released memory once the statement ends.
        const QByteArray bytes = VideoFrame::encode(7, 2, 2, QByteArray(100, 'j'));
        const auto f = VideoFrame::decode(bytes);
        QVERIFY(f);
        // Same storage as the received buffer: no copy of the picture.
        QCOMPARE(f->data.data(), bytes.constData() + VideoFrame::headerSize);
        QCOMPARE(f->data.size(), 100);
    }

    void videoFrameDecodeRejects_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("jpegSize");
        // Ten bytes are the whole header with no picture after it, which is refused; the next row
        // adds a single payload byte and is the shortest frame that passes. The remaining hex rows
        // keep that valid length and change just the first byte, so their refusal comes from the
        // kind and not from the size.
        QTest::newRow("10 bytes") << QByteArray::fromHex("01010000000100010001") << false << 0;
        QTest::newRow("11 bytes kind 1") << QByteArray::fromHex("0101000000010001000199") << true << 1;
        QTest::newRow("kind 0") << QByteArray::fromHex("0001000000010001000199") << false << 0;
        QTest::newRow("kind 3") << QByteArray::fromHex("0301000000010001000199") << false << 0;
        QTest::newRow("kind 2 chunk") << QByteArray::fromHex("0201000000010001000199") << false << 0;
        QTest::newRow("empty") << QByteArray() << false << 0;
    }
    void videoFrameDecodeRejects()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, valid);
        QFETCH(int, jpegSize);
        const auto f = VideoFrame::decode(bytes);
        QCOMPARE(bool(f), valid);
        // Rows with valid set to false carry a jpegSize of 0 as a filler that is not compared,
        // since there is no frame to dereference.
        if (f)
            QCOMPARE(f->data.size(), jpegSize);
    }

    void msgDecode_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        // A message must be a JSON object whose "t" is a string. The rows break one condition
        // after another: no JSON, another top-level type, "t" missing, and "t" of another type.
        QTest::newRow("not json") << QStringLiteral("{nope") << false;
        QTest::newRow("array") << QStringLiteral("[1,2]") << false;
        QTest::newRow("no t") << QStringLiteral("{\"a\":1}") << false;
        QTest::newRow("t number") << QStringLiteral("{\"t\":5}") << false;
        QTest::newRow("t null") << QStringLiteral("{\"t\":null}") << false;
        QTest::newRow("t text") << QStringLiteral("{\"t\":\"x\"}") << true;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("string") << QStringLiteral("\"t\"") << false;
        // The text ends before the closing brace and also holds half of a surrogate pair, so it
        // has two reasons to be refused.
        QTest::newRow("truncated utf8-ish") << QStringLiteral("{\"t\":\"\\ud800\"") << false;
        // Puts the given number of nested arrays inside the message object. A depth of 2 gives
        // {"t":"x","v":[[]]}, which is three levels counting the object, so maxDepth - 1 arrays
        // just reach the bound and maxDepth arrays go one past it.
        const auto nested = [](int depth) {
            return QString::fromLatin1(R"({"t":"x","v":)" + QByteArray(depth, '[') + QByteArray(depth, ']') +
                                       "}");
        };
        // The message object is the first level.
        QTest::newRow("arrays to the depth bound") << nested(int(BoundedJson::maxDepth) - 1) << true;
        QTest::newRow("arrays one past the depth bound") << nested(int(BoundedJson::maxDepth)) << false;
        // Far beyond the bound: a parser that recursed once per level without a limit could
        // exhaust the stack here, so the refusal has to come before the nesting has been followed
        // to its end.
        QTest::newRow("arrays 50000 deep") << nested(50000) << false;
        // The same depth rule for objects. The outer object plus 40 nested ones make 41 levels,
        // hence 41 closing braces. The text is well-formed JSON, so the refusal can come only from
        // the depth bound.
        QString objects = QStringLiteral(R"({"t":"x","v":)");
        for (int i = 0; i < 40; ++i)
            objects += QStringLiteral(R"({"a":)");
        objects += QStringLiteral("1") + QString(41, u'}');
        QTest::newRow("objects 41 deep") << objects << false;
        // Builds an object with exactly the given number of keys. "t" is the first of them, which
        // is why the loop starts at 1: for 3 keys the result is {"t":"x","k1":0,"k2":0}.
        const auto withKeys = [](int keys) {
            QString text = QStringLiteral(R"({"t":"x")");
            for (int i = 1; i < keys; ++i)
                text += QStringLiteral(R"(,"k%1":0)").arg(i);
            return text + u'}';
        };
        QTest::newRow("keys to the bound") << withKeys(int(BoundedJson::maxKeysPerObject)) << true;
        QTest::newRow("one key past the bound") << withKeys(int(BoundedJson::maxKeysPerObject) + 1) << false;
        QTest::newRow("121000 keys") << withKeys(121000) << false;
        // The outer object has just two keys; the one inside the array has 100. The key bound
        // therefore has to be checked for nested objects too, not only for the message itself.
        QTest::newRow("too many keys in a nested object")
            << QStringLiteral(R"({"t":"x","v":[)") + withKeys(100) + QStringLiteral("]}") << false;
        // The counterpart to the key rows: 5000 objects with one key apiece pass, because the
        // bound counts keys per object and not over the whole message.
        QTest::newRow("long array of small objects")
            << QStringLiteral(R"({"t":"x","v":[)") +
                   QStringList(5000, QStringLiteral(R"({"a":1})")).join(u',') + QStringLiteral("]}")
            << true;
    }
    // The rows expected to decode all use "x" as their "t", so the name can be compared with a
    // constant instead of a column.
    void msgDecode()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        const auto m = Msg::decode(text);
        QCOMPARE(bool(m), valid);
        if (m)
            QCOMPARE(Msg::name(*m), std::string("x"));
    }

    void msgDecodeKeepsKeyOrder()
    {
        // Both levels are deliberately out of alphabetical order, "z" before "a" and "y" before
        // "b". A JSON type that sorts its keys would return a different text, and the exact
        // comparisons in the wire form tests depend on the order being kept.
        const QString text = QStringLiteral(R"({"t":"x","z":1,"a":{"y":2,"b":3}})");
        const auto m = Msg::decode(text);
        QVERIFY(m);
        QCOMPARE(Msg::encode(*m), text);
    }

    // Uses the byte array form of decode, since a QString could not carry these bytes unchanged.
    // 0xff and 0xfe cannot occur in UTF-8, so the message is refused although its JSON structure
    // is complete.
    void msgDecodeInvalidUtf8Bytes() { QVERIFY(!Msg::decode(QByteArray("{\"t\":\"\xff\xfe\"}"))); }

    void cameraInfoDefaults()
    {
        // An empty object is still a camera. The missing id becomes the four-letter text "null",
        // not an empty or null string, so code that tests for a missing id with isEmpty() would
        // not notice it.
        const CameraInfo c = CameraInfo::fromJson(Json::object());
        QCOMPARE(c.id, QStringLiteral("null"));
        QCOMPARE(c.name, QStringLiteral("Camera"));
        QCOMPARE(c.facing, QStringLiteral("external"));
        QCOMPARE(c.rotation, 0);
    }

    void cameraInfoRoundTripKeepsKeyOrder()
    {
        const CameraInfo c{QStringLiteral("cam-1"), QStringLiteral("Front"), QStringLiteral("front"), 90};
        const Json j = c.toJson();
        QCOMPARE(
            QString::fromStdString(j.dump()),
            QStringLiteral("{\"id\":\"cam-1\",\"name\":\"Front\",\"facing\":\"front\",\"rotation\":90}"));
        QCOMPARE(CameraInfo::fromJson(j), c);
        // The fraction is cut off and not rounded, so 89.9 gives 89 and not 90. The other fields
        // are absent and fall back to their defaults.
        QCOMPARE(CameraInfo::fromJson(Json{{"rotation", 89.9}}).rotation, 89);
    }

    void cameraInfoRotationTypeErrorReachesCaller()
    {
        // A rotation of the wrong type does not fall back to 0 as an absent one does: fromJson
        // throws, and the caller has to deal with it. Readers::welcome does so by refusing the
        // message, as its "bad rotation" row shows.
        QVERIFY_THROWS_EXCEPTION(Json::type_error, CameraInfo::fromJson(Json{{"rotation", "ninety"}}));
        // Values from the host channel can be NaN, which no integer represents.
        QVERIFY_THROWS_EXCEPTION(
            Json::type_error,
            CameraInfo::fromJson(Json{{"rotation", std::numeric_limits<double>::quiet_NaN()}}));
        // Infinity is no type error; it is pulled to the end of the range. The lower end is min()
        // + 1, that is -2147483647 for a 32-bit int, the mirror image of max().
        QCOMPARE(CameraInfo::fromJson(Json{{"rotation", -std::numeric_limits<double>::infinity()}}).rotation,
                 std::numeric_limits<int>::min() + 1);
    }

    void integersFromNonFiniteNumbers_data()
    {
        QTest::addColumn<double>("number");
        QTest::addColumn<bool>("typeError");
        QTest::addColumn<qint64>("value");
        // NaN has no nearest integer, so it sets typeError and leaves value at 0. The field still
        // counts as present, which keeps "absent" and "unusable" apart for the caller.
        QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << true << qint64(0);
        // The 64-bit limit is 9.2e18, a little under the largest qint64 of about 9.223e18.
        // Converting a double beyond the integer's range is undefined behaviour in C++, so the
        // number has to be clamped before the cast.
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << false << qint64(9.2e18);
        QTest::newRow("minus infinity")
            << -std::numeric_limits<double>::infinity() << false << qint64(-9.2e18);
        // Truncation goes towards zero: -2.75 becomes -2, where rounding down would give -3.
        QTest::newRow("finite") << -2.75 << false << qint64(-2);
    }
    void integersFromNonFiniteNumbers()
    {
        QFETCH(double, number);
        QFETCH(bool, typeError);
        QFETCH(qint64, value);
        const auto read = Field::integer(Json{{"n", number}}, "n");
        QVERIFY(read.present);
        QCOMPARE(read.typeError, typeError);
        QCOMPARE(read.value, value);
    }

    void qualityPresets()
    {
        // Names are matched exactly. An empty name and the capitalised "Balanced" both fall back
        // to Auto, so parse has no error result that a caller would have to check.
        QCOMPARE(Quality::parse(QString()), QualityPreset::Auto);
        QCOMPARE(Quality::parse(QStringLiteral("balanced")), QualityPreset::Balanced);
        QCOMPARE(Quality::parse(QStringLiteral("Balanced")), QualityPreset::Auto);
        QCOMPARE(Quality::parse(QStringLiteral("sharp")), QualityPreset::Sharp);
        QCOMPARE(Quality::label(QualityPreset::Smooth), QStringLiteral("Smooth"));
        QCOMPARE(Quality::debugText(QualityPreset::Auto), QStringLiteral("QualityPreset.auto"));
        QCOMPARE(Quality::params(QualityPreset::Sharp).maxWidth, 0);
        QCOMPARE(Quality::params(QualityPreset::Balanced).quality, 72);
        QCOMPARE(Quality::parse(QStringLiteral("fluid")), QualityPreset::Fluid);
        QCOMPARE(Quality::params(QualityPreset::Fluid).fps, 60);
        QCOMPARE(Quality::params(QualityPreset::Fluid).maxWidth, 0);
        // With false the menu equals Quality::all in the same order; with true it has five entries
        // and Fluid is the last. Reordering the array or adding a preset changes these results.
        QCOMPARE(Quality::menu(false),
                 QList<QualityPreset>(std::begin(Quality::all), std::end(Quality::all)));
        QCOMPARE(Quality::menu(true).last(), QualityPreset::Fluid);
        QCOMPARE(Quality::menu(true).size(), 5);
    }

    void deviceOs()
    {
        // Wire names are lower case and matched exactly, so "Linux" is Unknown. Unknown still has
        // a label, "Device", which gives an interface something to show for a system it cannot
        // identify.
        QCOMPARE(Os::parse(QStringLiteral("linux")), DeviceOs::Linux);
        QCOMPARE(Os::parse(QStringLiteral("Linux")), DeviceOs::Unknown);
        QCOMPARE(Os::parse(QString()), DeviceOs::Unknown);
        QCOMPARE(Os::label(DeviceOs::Unknown), QStringLiteral("Device"));
        QCOMPARE(Os::label(DeviceOs::Macos), QStringLiteral("macOS"));
        QCOMPARE(Os::debugText(DeviceOs::Ios), QStringLiteral("DeviceOs.ios"));
        // Holds only when the test is built for Linux; on another platform this comparison fails
        // although the code under test may be right.
        QCOMPARE(Os::current(), DeviceOs::Linux);
    }

    void messagesKeepKeyOrder()
    {
        QCOMPARE(
            Msg::encode(Messages::stream(QualityPreset::Sharp)),
            QStringLiteral("{\"t\":\"stream\",\"fps\":20,\"quality\":88,\"maxWidth\":0,\"auto\":false}"));
        // Two differences from the screen stream above: a missing camera id is written as null and
        // not left out, and the preset's maxWidth of 0 becomes 1920 for the camera.
        QCOMPARE(
            Msg::encode(Messages::cam(std::nullopt, QualityPreset::Sharp)),
            QStringLiteral(
                "{\"t\":\"cam\",\"id\":null,\"fps\":20,\"quality\":88,\"maxWidth\":1920,\"auto\":false}"));
        // The builder clamps coordinates to the range 0 to 1 before writing: 1.5 becomes 1.0 and
        // -0.25 becomes 0.0. They stay floating-point numbers, hence "1.0" and not "1" in the
        // text. The right button is written as 1.
        QCOMPARE(Msg::encode(Messages::ptr(PointerKind::Down, RemoteButton::Right, 1.5, -0.25)),
                 QStringLiteral("{\"t\":\"ptr\",\"k\":\"down\",\"b\":1,\"x\":1.0,\"y\":0.0}"));
        // "dest" appears only when the last argument is true. With false the key is left out
        // altogether, as the next comparison shows, instead of being written with another value.
        QCOMPARE(Msg::encode(Messages::fstart(3, QStringLiteral("a.txt"), 10, true)),
                 QStringLiteral(
                     "{\"t\":\"fstart\",\"id\":3,\"name\":\"a.txt\",\"size\":10,\"dest\":\"desktop\"}"));
        QCOMPARE(Msg::encode(Messages::fstart(3, QStringLiteral("a.txt"), 10, false)),
                 QStringLiteral("{\"t\":\"fstart\",\"id\":3,\"name\":\"a.txt\",\"size\":10}"));
        const Json hello =
            Messages::hello(QStringLiteral("id"), QStringLiteral("n"), DeviceOs::Linux, QStringLiteral("ab"));
        QCOMPARE(
            QString::fromStdString(hello.dump()),
            QStringLiteral(
                "{\"t\":\"hello\",\"v\":2,\"id\":\"id\",\"name\":\"n\",\"os\":\"linux\",\"nonce\":\"ab\"}"));
    }

    void videoOfferKeepsPlainMessagesUnchanged()
    {
        // Without an offer "auth" and "welcome" are the plain protocol's, byte for byte.
        const QString proof = QStringLiteral("ab");
        QCOMPARE(
            Msg::encode(Messages::auth(QStringLiteral("v"), QStringLiteral("n"), DeviceOs::Linux,
                                       QStringLiteral("control"), proof)),
            QStringLiteral(R"({"t":"auth","id":"v","name":"n","os":"linux","mode":"control","proof":"ab"})"));
        // An offer object with an empty codec list must give the same text as no offer at all.
        // Writing "codecs":[] here would already change the plain message.
        QCOMPARE(
            Msg::encode(Messages::auth(QStringLiteral("v"), QStringLiteral("n"), DeviceOs::Linux,
                                       QStringLiteral("control"), proof, Messages::AuthOffer{{}})),
            QStringLiteral(R"({"t":"auth","id":"v","name":"n","os":"linux","mode":"control","proof":"ab"})"));
        // A default Welcome writes its fixed fields even when they are 0 or false, but leaves out
        // the optional ones that are unset. Only onceKey is filled in here, so it is the one key
        // that follows "canCamera".
        Messages::Welcome w;
        w.onceKey = QStringLiteral("cd");
        const QString plain = QStringLiteral(
            R"({"t":"welcome","screenW":0,"screenH":0,"canCapture":false,"canInput":false,"canCamera":false,)"
            R"("onceKey":"cd"})");
        QCOMPARE(Msg::encode(Messages::welcome(w)), plain);

        // An offer and a choice go after the keys the wire format fixes.
        QCOMPARE(Msg::encode(Messages::auth(QStringLiteral("v"), QStringLiteral("n"), DeviceOs::Linux,
                                            QStringLiteral("control"), proof,
                                            Messages::AuthOffer{{QStringLiteral("h264")}})),
                 QStringLiteral(R"({"t":"auth","id":"v","name":"n","os":"linux","mode":"control",)"
                                R"("proof":"ab","codecs":["h264"]})"));
        w.codec = QStringLiteral("h264");
        // Cuts the closing brace off the plain text and continues from there, which shows that the
        // codec is appended and that nothing before it moves.
        QCOMPARE(Msg::encode(Messages::welcome(w)), plain.chopped(1) + QStringLiteral(R"(,"codec":"h264"})"));
        QCOMPARE(Msg::encode(Messages::keyframe()), QStringLiteral(R"({"t":"keyframe"})"));
    }

    void monitorChoiceWireForms()
    {
        // The offer and the list go after everything else, the codec included.
        Messages::AuthOffer offer{{QStringLiteral("h264")}};
        // The offer's flags are false by default, and a false flag writes no key. That is why the
        // expected text grows by "monitors":true alone.
        offer.monitors = true;
        QCOMPARE(Msg::encode(Messages::auth(QStringLiteral("v"), QStringLiteral("n"), DeviceOs::Linux,
                                            QStringLiteral("control"), QStringLiteral("ab"), offer)),
                 QStringLiteral(R"({"t":"auth","id":"v","name":"n","os":"linux","mode":"control",)"
                                R"("proof":"ab","codecs":["h264"],"monitors":true})"));
        Messages::Welcome w;
        w.codec = QStringLiteral("h264");
        // The first monitor lies to the left of the primary one, so its x is negative. Positions
        // have to stay signed from writer to reader; the read-back further down compares the
        // complete list.
        w.monitors = QList<MonitorInfo>{{QStringLiteral("DP-1"), QRect(-1920, 0, 1920, 1080), false},
                                        {QStringLiteral("eDP-1"), QRect(0, 0, 2560, 1600), true}};
        const QString list =
            QStringLiteral(R"([{"name":"DP-1","x":-1920,"y":0,"w":1920,"h":1080,"primary":false},)"
                           R"({"name":"eDP-1","x":0,"y":0,"w":2560,"h":1600,"primary":true}])");
        QCOMPARE(
            Msg::encode(Messages::welcome(w)),
            QStringLiteral(R"({"t":"welcome","screenW":0,"screenH":0,"canCapture":false,"canInput":false,)"
                           R"("canCamera":false,"codec":"h264","monitors":)") +
                list + QStringLiteral("}"));
        QCOMPARE(Msg::encode(Messages::monitor(QStringLiteral("DP-1"))),
                 QStringLiteral(R"({"t":"monitor","name":"DP-1"})"));
        // A null name is written out as null, and the reader takes it as a request for all
        // monitors. Leaving the key out would not mean the same: monitorRequest refuses a message
        // without "name".
        QCOMPARE(Msg::encode(Messages::monitor(std::nullopt)),
                 QStringLiteral(R"({"t":"monitor","name":null})"));
        QCOMPARE(Msg::encode(
                     Messages::monitorShown(QStringLiteral("eDP-1"), *w.monitors, QStringLiteral("HDMI-1"))),
                 QStringLiteral(R"({"t":"monitor","name":"eDP-1","monitors":)") + list +
                     QStringLiteral(R"(,"lost":"HDMI-1"})"));

        // What the viewer reads back.
        const auto welcome = Readers::welcome(Messages::welcome(w));
        // The list is an optional value, so a host that sends no list can be told from one that
        // sends an empty list. The bare "welcome" two lines below has to leave it unset.
        QVERIFY(welcome && welcome->monitors);
        QCOMPARE(*welcome->monitors, *w.monitors);
        QVERIFY(!Readers::welcome(*Msg::decode(QStringLiteral(R"({"t":"welcome"})"))).value().monitors);
        // Built without the last argument, so "lost" is not written and reads back as an empty
        // string, while the null name reads back as no name.
        const auto shown = Readers::monitorShown(Messages::monitorShown(std::nullopt, *w.monitors));
        QVERIFY(shown);
        QCOMPARE(shown->name, std::nullopt);
        QCOMPARE(shown->lost, QString());
        QCOMPARE(
            Readers::auth(*Msg::decode(QStringLiteral(R"({"t":"auth","monitors":true})"))).value().monitors,
            true);
        // The number 1 is not taken as true. Flags in "auth" and "welcome" count only when the
        // JSON value is the boolean true, so a peer that sends something similar is treated as not
        // offering the extension.
        QCOMPARE(Readers::auth(*Msg::decode(QStringLiteral(R"({"t":"auth","monitors":1})"))).value().monitors,
                 false);
    }

    void clipboardWireForms()
    {
        Messages::AuthOffer offer;
        offer.monitors = true;
        offer.clipboard = true;
        // The empty proof leaves out the "proof" key, and the empty codec list leaves out
        // "codecs", so "monitors" directly follows "mode". The relative order of the keys that
        // remain does not change.
        QCOMPARE(Msg::encode(Messages::auth(QStringLiteral("v"), QStringLiteral("n"), DeviceOs::Linux,
                                            QStringLiteral("control"), {}, offer)),
                 QStringLiteral(R"({"t":"auth","id":"v","name":"n","os":"linux","mode":"control",)"
                                R"("monitors":true,"clipboard":true})"));
        Messages::Welcome w;
        w.clipboard = true;
        QCOMPARE(
            Msg::encode(Messages::welcome(w)),
            QStringLiteral(R"({"t":"welcome","screenW":0,"screenH":0,"canCapture":false,"canInput":false,)"
                           R"("canCamera":false,"clipboard":true})"));
        QVERIFY(Readers::welcome(Messages::welcome(w)).value().clipboard);
        QVERIFY(Readers::auth(*Msg::decode(QStringLiteral(R"({"t":"auth","clipboard":true})")))
                    .value()
                    .clipboard);
        QVERIFY(!Readers::auth(*Msg::decode(QStringLiteral(R"({"t":"auth","clipboard":"yes"})")))
                     .value()
                     .clipboard);
        QCOMPARE(Msg::encode(Messages::clipboardTooLarge(9000000)),
                 QStringLiteral(R"({"t":"clipbig","bytes":9000000})"));
        QCOMPARE(Msg::encode(Messages::clipShare(false)), QStringLiteral(R"({"t":"clipshare","on":false})"));
        QCOMPARE(Readers::clipShareOn(Messages::clipShare(true)), std::optional(true));
        QCOMPARE(Readers::clipShareOn(Messages::clipShare(false)), std::optional(false));
        // Unlike the flags in "auth", this switch has a third outcome. A missing or non-boolean
        // "on" gives no value at all, not false, so a malformed message cannot be mistaken for a
        // request to turn sharing off.
        for (const char* broken : {R"({"t":"clipshare"})", R"({"t":"clipshare","on":1})",
                                   R"({"t":"clipshare","on":null})", R"({"t":"clipshare","on":"true"})"})
            QCOMPARE(Readers::clipShareOn(*Msg::decode(QString::fromUtf8(broken))), std::optional<bool>());

        // The binary form is a kind byte 04, a format byte 01 for text, and then the UTF-8 bytes.
        // "é" takes two bytes in UTF-8, c3 a9, so the message is 04 01 c3 a9.
        const ClipboardContent text{ClipboardContent::Format::Text, QStringLiteral("é").toUtf8()};
        QCOMPARE(text.encode(), QByteArray::fromHex("0401c3a9"));
        QCOMPARE(ClipboardContent::decode(text.encode()), std::optional(text));
        // The eight bytes of the PNG signature plus one more byte are enough to be accepted:
        // decode looks at the signature here and does not require a complete, displayable picture.
        const ClipboardContent picture{ClipboardContent::Format::Png,
                                       QByteArray::fromHex("89504e470d0a1a0a00")};
        QCOMPARE(ClipboardContent::decode(picture.encode()), std::optional(picture));
    }

    void grabReasonWireForms()
    {
        // The offer, the agreement and the reason each go after the keys the wire format fixes.
        Messages::AuthOffer offer;
        offer.wake = true;
        offer.grabReasons = true;
        QCOMPARE(Msg::encode(Messages::auth(QStringLiteral("v"), QStringLiteral("n"), DeviceOs::Linux,
                                            QStringLiteral("control"), {}, offer)),
                 QStringLiteral(R"({"t":"auth","id":"v","name":"n","os":"linux","mode":"control",)"
                                R"("wake":true,"grabReasons":true})"));
        Messages::Welcome w;
        w.onceKey = QStringLiteral("cd");
        w.grabReasons = true;
        QCOMPARE(
            Msg::encode(Messages::welcome(w)),
            QStringLiteral(R"({"t":"welcome","screenW":0,"screenH":0,"canCapture":false,"canInput":false,)"
                           R"("canCamera":false,"onceKey":"cd","grabReasons":true})"));
        // The reason is a separate key after the count, so a reader that only looks at "n" gets
        // the same answer with or without it.
        QCOMPARE(Msg::encode(Messages::fgrabres(0, QString::fromLatin1(Messages::grabReasonTerminal))),
                 QStringLiteral(R"({"t":"fgrabres","n":0,"reason":"terminal"})"));
        // Without a reason the answer is the plain protocol's.
        QCOMPARE(Msg::encode(Messages::fgrabres(2)), QStringLiteral(R"({"t":"fgrabres","n":2})"));

        // What each side reads back.
        QVERIFY(Readers::auth(Messages::auth(QStringLiteral("v"), QStringLiteral("n"), DeviceOs::Linux,
                                             QStringLiteral("control"), {}, offer))
                    .value()
                    .grabReasons);
        // A text value, even an affirmative one, is not the boolean true and is read as no offer,
        // while the rest of "auth" is still accepted.
        QVERIFY(!Readers::auth(*Msg::decode(QStringLiteral(R"({"t":"auth","grabReasons":"yes"})")))
                     .value()
                     .grabReasons);
        QVERIFY(Readers::welcome(Messages::welcome(w)).value().grabReasons);
        QVERIFY(!Readers::welcome(*Msg::decode(QStringLiteral(R"({"t":"welcome"})"))).value().grabReasons);
    }

    void linkWindowWireForms()
    {
        // The offer and the agreement go after the fixed keys and after the other extensions.
        Messages::AuthOffer offer;
        offer.grabReasons = true;
        offer.linkWindow = true;
        // Kept as JSON because it is used twice: encoded for the comparison of the text, then
        // handed to the reader below to show that the same message reads back with the flag set.
        const Json auth = Messages::auth(QStringLiteral("v"), QStringLiteral("n"), DeviceOs::Linux,
                                         QStringLiteral("control"), {}, offer);
        QCOMPARE(Msg::encode(auth),
                 QStringLiteral(R"({"t":"auth","id":"v","name":"n","os":"linux","mode":"control",)"
                                R"("grabReasons":true,"linkWindow":true})"));
        Messages::Welcome w;
        w.grabReasons = true;
        w.linkWindow = true;
        QCOMPARE(
            Msg::encode(Messages::welcome(w)),
            QStringLiteral(R"({"t":"welcome","screenW":0,"screenH":0,"canCapture":false,"canInput":false,)"
                           R"("canCamera":false,"grabReasons":true,"linkWindow":true})"));
        QVERIFY(Readers::auth(auth).value().linkWindow);
        QVERIFY(Readers::welcome(Messages::welcome(w)).value().linkWindow);
        // Only exactly true counts.
        QVERIFY(!Readers::auth(*Msg::decode(QStringLiteral(R"({"t":"auth","linkWindow":1})")))
                     .value()
                     .linkWindow);
        QVERIFY(!Readers::welcome(*Msg::decode(QStringLiteral(R"({"t":"welcome","linkWindow":"true"})")))
                     .value()
                     .linkWindow);
    }

    void exactTilesWireForms()
    {
        // After every key of today, the window's included.
        Messages::AuthOffer offer;
        // Sets the neighbouring extension as well, because the order can be checked only when both
        // keys are present: "exactTiles" has to come after "linkWindow".
        offer.linkWindow = true;
        offer.exactTiles = true;
        const Json auth = Messages::auth(QStringLiteral("v"), QStringLiteral("n"), DeviceOs::Linux,
                                         QStringLiteral("control"), {}, offer);
        QCOMPARE(Msg::encode(auth),
                 QStringLiteral(R"({"t":"auth","id":"v","name":"n","os":"linux","mode":"control",)"
                                R"("linkWindow":true,"exactTiles":true})"));
        Messages::Welcome w;
        w.linkWindow = true;
        w.exactTiles = true;
        QCOMPARE(
            Msg::encode(Messages::welcome(w)),
            QStringLiteral(R"({"t":"welcome","screenW":0,"screenH":0,"canCapture":false,"canInput":false,)"
                           R"("canCamera":false,"linkWindow":true,"exactTiles":true})"));
        QVERIFY(Readers::auth(auth).value().exactTiles);
        QVERIFY(Readers::welcome(Messages::welcome(w)).value().exactTiles);
        QVERIFY(!Readers::auth(*Msg::decode(QStringLiteral(R"({"t":"auth","exactTiles":1})")))
                     .value()
                     .exactTiles);
        QVERIFY(!Readers::welcome(*Msg::decode(QStringLiteral(R"({"t":"welcome","exactTiles":"true"})")))
                     .value()
                     .exactTiles);
        // Without the offer nothing changes.
        QVERIFY(!Messages::auth(QStringLiteral("v"), QStringLiteral("n"), DeviceOs::Linux,
                                QStringLiteral("control"), {}, {})
                     .contains("exactTiles"));
    }

    void tileAcknowledgements_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<qint64>("count"); // -1: refused
        // The first row takes its text from the builder, so writer and reader are checked against
        // each other. The later rows are written by hand because they include forms that the
        // reader must turn down.
        QTest::newRow("written") << Msg::encode(Messages::tileAck(12)) << qint64(12);
        QTest::newRow("zero") << QStringLiteral(R"({"t":"tileack","n":0})") << qint64(0);
        QTest::newRow("negative") << QStringLiteral(R"({"t":"tileack","n":-1})") << qint64(-1);
        QTest::newRow("text") << QStringLiteral(R"({"t":"tileack","n":"3"})") << qint64(-1);
        QTest::newRow("absent") << QStringLiteral(R"({"t":"tileack"})") << qint64(-1);
    }
    void tileAcknowledgements()
    {
        QFETCH(QString, message);
        QFETCH(qint64, count);
        const auto read = Readers::tileAck(*Msg::decode(message));
        // -1 can stand for "refused" because the reader turns negative counts down, so a real
        // result is never -1. Zero is a valid count and stays distinct from a refusal.
        QCOMPARE(read.value_or(-1), count);
    }

    void grabReasonsThatAreRead_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("reason");
        QTest::newRow("terminal") << R"({"t":"fgrabres","n":0,"reason":"terminal"})"
                                  << "terminal";
        QTest::newRow("none") << R"({"t":"fgrabres","n":0})"
                              << "";
        // A reason from a newer peer must do no harm: the unknown word reads as an empty string,
        // exactly like a missing reason. Callers therefore have to handle only the reasons this
        // side knows.
        QTest::newRow("one this side does not know") << R"({"t":"fgrabres","n":0,"reason":"printer"})"
                                                     << "";
        QTest::newRow("not a text") << R"({"t":"fgrabres","n":0,"reason":7})"
                                    << "";
    }
    void grabReasonsThatAreRead()
    {
        QFETCH(QString, message);
        QFETCH(QString, reason);
        // Column "reason" is compared with a plain string and not an optional, since the reader
        // reports "nothing usable" as an empty string.
        QCOMPARE(Readers::fgrabReason(*Msg::decode(message)), reason);
    }

    void clipboardDecodeRefuses_data()
    {
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("another kind") << QByteArray::fromHex("0201");
        // The message stops after the kind byte, so the format byte must not be read before the
        // length has been checked.
        QTest::newRow("no format") << QByteArray::fromHex("04");
        QTest::newRow("unknown format") << QByteArray::fromHex("040361");
        // c3 opens a two-byte UTF-8 sequence whose second byte is missing. Text is checked as a
        // whole before it is accepted and is not repaired with replacement characters.
        QTest::newRow("invalid UTF-8") << QByteArray::fromHex("0401c3");
        // The format byte says PNG, but the payload does not begin with the PNG signature. The
        // stated format alone is not enough.
        QTest::newRow("a picture that is no PNG") << QByteArray::fromHex("0402474946383961");
        QTest::newRow("one byte past the bound")
            << (QByteArray::fromHex("0401") + QByteArray(ClipboardContent::maxBytes + 1, 'a'));
    }
    void clipboardDecodeRefuses()
    {
        QFETCH(QByteArray, message);
        QVERIFY(!ClipboardContent::decode(message));
    }

    void clipboardDecodeTakesExactlyTheBound()
    {
        // The bound applies to the payload and not to the message: the two header bytes come on
        // top of maxBytes. Together with the refused row of maxBytes + 1 this fixes the comparison
        // to the exact byte.
        const QByteArray message = QByteArray::fromHex("0401") + QByteArray(ClipboardContent::maxBytes, 'a');
        QCOMPARE(ClipboardContent::decode(message).value().bytes.size(), ClipboardContent::maxBytes);
    }

    void monitorListReader_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("good") << R"([{"name":"A","w":10,"h":10}])" << QStringList{QStringLiteral("A")};
        // In order, the entries fail because of: not an object, an empty name, a width of 0, a
        // height given as text, and an x of 99999 that is out of range. Only "E" is left, and
        // since it has no "x", "y" or "primary", those keys may be absent. One bad entry does not
        // cost the others.
        QTest::newRow("bad entries are skipped")
            << R"([1,{"name":"","w":1,"h":1},{"name":"B","w":0,"h":1},{"name":"C","w":1,"h":"1"},)"
               R"({"name":"D","w":1,"h":1,"x":99999},{"name":"E","w":1,"h":1}])"
            << QStringList{QStringLiteral("E")};
        QStringList many;
        QString manyJson = QStringLiteral("[");
        // Writes 20 entries but expects only the first maxCount names, so the surplus is cut off
        // at the end and the list is not refused for being too long.
        for (int i = 0; i < 20; ++i) {
            if (i < MonitorInfo::maxCount)
                many.append(QString::number(i));
            manyJson += QStringLiteral(R"({"name":"%1","w":1,"h":1},)").arg(i);
        }
        // Removes the comma after the last entry. JSON allows no trailing comma, and the test
        // dereferences the parser's result unchecked.
        manyJson.chop(1);
        QTest::newRow("at most 16") << manyJson + QStringLiteral("]") << many;
    }
    void monitorListReader()
    {
        QFETCH(QString, list);
        QFETCH(QStringList, names);
        const auto read = MonitorInfo::listFromJson(*BoundedJson::parse(list.toUtf8()));
        QVERIFY(read);
        QStringList got;
        for (const MonitorInfo& m : *read)
            got.append(m.name);
        QCOMPARE(got, names);
    }

    void monitorRequestReader_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("name"); // "*": all
        QTest::newRow("a name") << R"({"t":"monitor","name":"A"})" << true << QStringLiteral("A");
        QTest::newRow("all") << R"({"t":"monitor","name":null})" << true << QStringLiteral("*");
        // A missing name is refused, while null in the row above asks for all monitors. The two
        // must not be merged, or a malformed request would switch the view to all monitors.
        QTest::newRow("absent") << R"({"t":"monitor"})" << false << QString();
        QTest::newRow("empty") << R"({"t":"monitor","name":""})" << false << QString();
        QTest::newRow("not a text") << R"({"t":"monitor","name":[1]})" << false << QString();
        // A name of 65 characters is refused as a whole; it is not shortened, because a shortened
        // name could match a different monitor or none.
        QTest::newRow("too long") << QStringLiteral(R"({"t":"monitor","name":"%1"})").arg(QString(65, u'a'))
                                  << false << QString();
    }
    void monitorRequestReader()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(QString, name);
        const auto r = Readers::monitorRequest(*Msg::decode(text));
        QCOMPARE(bool(r), valid);
        // "*" is only this table's way to write "no name given"; it does not occur on the wire.
        if (r)
            QCOMPARE(r->name.value_or(QStringLiteral("*")), name);
    }

    void resumeOfferGoesLast()
    {
        // The resume offer and its acceptance follow every other key, the video offer included; without them
        // nothing changes (checked above).
        Messages::AuthOffer offer;
        offer.codecs = {QStringLiteral("h264")};
        offer.resume = true;
        QCOMPARE(Msg::encode(Messages::auth(QStringLiteral("v"), QStringLiteral("n"), DeviceOs::Linux,
                                            QStringLiteral("files"), QStringLiteral("ab"), offer)),
                 QStringLiteral(R"({"t":"auth","id":"v","name":"n","os":"linux","mode":"files",)"
                                R"("proof":"ab","codecs":["h264"],"resume":true})"));
        Messages::Welcome w;
        w.onceKey = QStringLiteral("cd");
        w.codec = QStringLiteral("h264");
        w.resume = true;
        QCOMPARE(
            Msg::encode(Messages::welcome(w)),
            QStringLiteral(R"({"t":"welcome","screenW":0,"screenH":0,"canCapture":false,"canInput":false,)"
                           R"("canCamera":false,"onceKey":"cd","codec":"h264","resume":true})"));
        // "fresume" has the same fields as "fstart", and "fhave" carries the file id with a byte
        // count. As with "fstart", "dest" is added only when the extra argument is true.
        QCOMPARE(Msg::encode(Messages::fresume(7, QStringLiteral("a.bin"), 10)),
                 QStringLiteral(R"({"t":"fresume","id":7,"name":"a.bin","size":10})"));
        QCOMPARE(Msg::encode(Messages::fhave(7, 4)), QStringLiteral(R"({"t":"fhave","id":7,"bytes":4})"));
        QCOMPARE(Msg::encode(Messages::fresume(7, QStringLiteral("a.bin"), 10, true)),
                 QStringLiteral(R"({"t":"fresume","id":7,"name":"a.bin","size":10,"dest":"desktop"})"));
    }

    void resumeOfferReader_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("resume");
        // The null string means that the key is left out. It is tested with isNull() in the slot,
        // so a row that wants the key present needs a non-null text.
        QTest::newRow("absent") << QString() << false;
        QTest::newRow("true") << u"true"_s << true;
        QTest::newRow("false") << u"false"_s << false;
        QTest::newRow("text") << u"\"true\""_s << false;
        QTest::newRow("number") << u"1"_s << false;
    }
    void resumeOfferReader()
    {
        QFETCH(QString, value);
        QFETCH(bool, resume);
        // The value is inserted as raw JSON, quotes included, so u"\"true\""_s becomes
        // "resume":"true" with a text value and u"true"_s becomes the boolean. The same fragment
        // is appended to an "auth" and to a "welcome", since both directions follow the same rule.
        const QString extra = value.isNull() ? QString() : QStringLiteral(R"(,"resume":)") + value;
        const auto a =
            Readers::auth(*Msg::decode(QStringLiteral(R"({"t":"auth","mode":"files")") + extra + u'}'));
        QVERIFY(a);
        QCOMPARE(a->resume, resume);
        const auto w = Readers::welcome(*Msg::decode(QStringLiteral(R"({"t":"welcome")") + extra + u'}'));
        QVERIFY(w);
        QCOMPARE(w->resume, resume);
    }

    void wakeOfferAndAddressesGoLast()
    {
        Messages::AuthOffer offer{{QStringLiteral("h264")}};
        offer.wake = true;
        QCOMPARE(Msg::encode(Messages::auth(QStringLiteral("v"), QStringLiteral("n"), DeviceOs::Linux,
                                            QStringLiteral("control"), QStringLiteral("ab"), offer)),
                 QStringLiteral(R"({"t":"auth","id":"v","name":"n","os":"linux","mode":"control",)"
                                R"("proof":"ab","codecs":["h264"],"wake":true})"));
        Messages::Welcome w;
        w.pairKey = QStringLiteral("cd");
        w.codec = QStringLiteral("h264");
        // The addresses are written as a plain list in the order given, after the codec. An empty
        // list writes no "macs" key, as the other "welcome" texts in this class show.
        w.macs = {QStringLiteral("52:54:00:12:34:56"), QStringLiteral("02:00:00:00:00:01")};
        QCOMPARE(
            Msg::encode(Messages::welcome(w)),
            QStringLiteral(R"({"t":"welcome","screenW":0,"screenH":0,"canCapture":false,"canInput":false,)"
                           R"("canCamera":false,"pairKey":"cd","codec":"h264",)"
                           R"("macs":["52:54:00:12:34:56","02:00:00:00:00:01"]})"));
    }

    void codeExchangeWireForms()
    {
        // The commitment goes last in "auth", after every key before it; the two values have messages of
        // their own.
        Messages::AuthOffer offer;
        offer.grabReasons = true;
        // 64 characters, the length the reader below insists on. An offer without a commitment has
        // an empty string here and writes no key.
        offer.codeCommit = QString(64, u'c');
        QCOMPARE(
            Msg::encode(Messages::auth(QStringLiteral("v"), QStringLiteral("n"), DeviceOs::Linux,
                                       QStringLiteral("control"), QStringLiteral("ab"), offer)),
            QStringLiteral(R"({"t":"auth","id":"v","name":"n","os":"linux","mode":"control","proof":"ab",)"
                           R"("grabReasons":true,"codeCommit":"%1"})")
                .arg(QString(64, u'c')));
        QCOMPARE(Msg::encode(Messages::codeNonce(QStringLiteral("22").repeated(32))),
                 QStringLiteral(R"({"t":"codenonce","nonce":"%1"})").arg(QStringLiteral("22").repeated(32)));
        QCOMPARE(Msg::encode(Messages::codeReveal(QStringLiteral("11").repeated(32))),
                 QStringLiteral(R"({"t":"codereveal","nonce":"%1"})").arg(QStringLiteral("11").repeated(32)));
    }

    void codeExchangeReaders_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("commitRead");
        QTest::addColumn<bool>("nonceRead");
        // The digits are upper case on purpose: they are accepted, and the slot expects them back
        // in lower case. Without that folding, the same value in two spellings would fail a plain
        // string comparison.
        QTest::newRow("64 hex digits") << QStringLiteral(R"("%1")").arg(QString(64, u'A')) << true << true;
        QTest::newRow("absent") << QString() << false << false;
        QTest::newRow("63 digits") << QStringLiteral(R"("%1")").arg(QString(63, u'a')) << false << false;
        // 66 digits still form whole bytes, so this row shows that the length must be exactly 64
        // and not merely even or at least 64.
        QTest::newRow("66 digits") << QStringLiteral(R"("%1")").arg(QString(66, u'a')) << false << false;
        QTest::newRow("not hex") << QStringLiteral(R"("%1")").arg(QString(64, u'g')) << false << false;
        QTest::newRow("a number") << QStringLiteral("12") << false << false;
        // The list holds a text that would be valid on its own. The reader does not look inside
        // it; the value itself has to be a string.
        QTest::newRow("a list") << QStringLiteral(R"(["%1"])").arg(QString(64, u'a')) << false << false;
    }
    void codeExchangeReaders()
    {
        QFETCH(QString, value);
        QFETCH(bool, commitRead);
        QFETCH(bool, nonceRead);
        const QString extra = value.isEmpty() ? QString() : QStringLiteral(R"(,"codeCommit":)") + value;
        const auto a =
            Readers::auth(*Msg::decode(QStringLiteral(R"({"t":"auth","mode":"control")") + extra + u'}'));
        // A commitment that cannot be read is no offer; the rest of "auth" still counts.
        QVERIFY(a);
        QCOMPARE(a->codeCommit, commitRead ? QString(64, u'a') : QString());
        const QString nonce = value.isEmpty() ? QString() : QStringLiteral(R"(,"nonce":)") + value;
        // The same value is now read as a nonce. Here it is the whole content of the message, so
        // an unreadable one leaves no result at all, unlike the commitment, which is dropped while
        // "auth" survives.
        const auto n = Readers::codeNonce(*Msg::decode(QStringLiteral(R"({"t":"codenonce")") + nonce + u'}'));
        QCOMPARE(n.has_value(), nonceRead);
        if (n)
            QCOMPARE(*n, QString(64, u'a'));
    }

    void wakeReaders_data()
    {
        QTest::addColumn<QString>("auth");
        QTest::addColumn<bool>("wants");
        QTest::newRow("absent") << R"({"t":"auth"})" << false;
        QTest::newRow("true") << R"({"t":"auth","wake":true})" << true;
        QTest::newRow("text") << R"({"t":"auth","wake":"true"})" << false;
        QTest::newRow("one") << R"({"t":"auth","wake":1})" << false;
    }
    void wakeReaders()
    {
        QFETCH(QString, auth);
        QFETCH(bool, wants);
        const auto a = Readers::auth(*Msg::decode(auth));
        QVERIFY(a);
        // The key is called "wake" on the wire and in the offer that is written, but the reader
        // stores it as wantsMacs. A change to one name has to keep this pairing.
        QCOMPARE(a->wantsMacs, wants);
    }

    void macsReaderKeepsOnlyAddresses()
    {
        // Of eight entries two survive. The upper-case address is folded to lower case; the
        // number, the non-hex digits, the repeated address, the dashes, the short last group and
        // the object are dropped. Order follows the first appearance.
        const auto w = Readers::welcome(*Msg::decode(QStringLiteral(
            R"({"t":"welcome","macs":["52:54:00:12:34:56",7,"AA:BB:CC:DD:EE:FF","zz:bb:cc:dd:ee:ff",)"
            R"("52:54:00:12:34:56","52-54-00-12-34-57","52:54:00:12:34:5",{"a":1}]})")));
        QVERIFY(w);
        QCOMPARE(w->macs,
                 (QStringList{QStringLiteral("52:54:00:12:34:56"), QStringLiteral("aa:bb:cc:dd:ee:ff")}));
        QString many = QStringLiteral(R"({"t":"welcome","macs":[)");
        // Gives twelve different addresses ending in 00 to 11, and the line after the loop adds a
        // thirteenth and closes the list. They must differ, because duplicates are removed and
        // could otherwise bring the count below maxMacs without the limit taking effect.
        for (int n = 0; n < 12; ++n)
            many += QStringLiteral(R"("02:00:00:00:00:%1",)").arg(n, 2, 10, QLatin1Char('0'));
        many += QStringLiteral(R"("02:00:00:00:00:99"]})");
        QCOMPARE(Readers::welcome(*Msg::decode(many))->macs.size(), Readers::maxMacs);
        // A "macs" value that is no list yields an empty list, and the "welcome" itself stays
        // valid.
        QVERIFY(
            Readers::welcome(*Msg::decode(QStringLiteral(R"({"t":"welcome","macs":"x"})")))->macs.isEmpty());
    }

    void codecOfferReader_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("codecs");
        QTest::newRow("none") << R"({"t":"auth","mode":"control"})" << QStringList();
        QTest::newRow("h264") << R"({"t":"auth","codecs":["h264"]})" << QStringList{QStringLiteral("h264")};
        QTest::newRow("not a list") << R"({"t":"auth","codecs":"h264"})" << QStringList();
        // The number, the object, the null and the 17-character name are skipped, and "h264" is
        // kept although it stands between them.
        QTest::newRow("entries that are not names")
            << R"({"t":"auth","codecs":[1,{"a":1},"h264",null,"x1234567890123456"]})"
            << QStringList{QStringLiteral("h264")};
        // The ninth entry is dropped even though it is the one codec this program knows, because
        // the limit goes by position. The unknown names are kept: the reader checks their form,
        // and deciding which codec they stand for is left to Codec::parse.
        QTest::newRow("only the first 8 entries")
            << R"({"t":"auth","codecs":["a","b","c","d","e","f","g","h","h264"]})"
            << QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                           QStringLiteral("d"), QStringLiteral("e"), QStringLiteral("f"),
                           QStringLiteral("g"), QStringLiteral("h")};
    }
    void codecOfferReader()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, codecs);
        // A bad offer never costs the viewer its admission: the auth is still read.
        const auto a = Readers::auth(*Msg::decode(text));
        QVERIFY(a);
        QCOMPARE(a->codecs, codecs);
    }

    void codecChoiceReader()
    {
        QCOMPARE(Readers::welcome(*Msg::decode(QStringLiteral(R"({"t":"welcome","codec":"h264"})")))->codec,
                 QStringLiteral("h264"));
        // An unusable codec reads as an empty string, the same as an absent one, and does not
        // invalidate the "welcome".
        QCOMPARE(Readers::welcome(*Msg::decode(QStringLiteral(R"({"t":"welcome","codec":7})")))->codec,
                 QString());
        QCOMPARE(Readers::welcome(*Msg::decode(QStringLiteral(R"({"t":"welcome"})")))->codec, QString());
        QCOMPARE(Codec::parse(QStringLiteral("h264")), std::optional(VideoCodec::H264));
        QCOMPARE(Codec::parse(QStringLiteral("H264")), std::nullopt);
        // Jpeg adds no name to the offer, and the repeated H264 is named once, so the input list
        // need not be cleaned up before the call.
        QCOMPARE(Codec::offerNames({VideoCodec::Jpeg, VideoCodec::H264, VideoCodec::H264}),
                 QStringList{QStringLiteral("h264")});
    }

    void h264FrameLayout_data()
    {
        QTest::addColumn<bool>("keyframe");
        QTest::addColumn<QByteArray>("hex");
        // Same header layout as the JPEG frame, with kind 03: sequence 00000102, width 0780 for
        // 1920, height 0438 for 1080, then the unit. The second byte is 01 for a keyframe and 00
        // for a predicted one.
        QTest::newRow("keyframe") << true << QByteArray("030100000102078004380000000165");
        QTest::newRow("predicted") << false << QByteArray("030000000102078004380000000165");
    }
    void h264FrameLayout()
    {
        QFETCH(bool, keyframe);
        QFETCH(QByteArray, hex);
        const QByteArray unit = QByteArray::fromHex("0000000165");
        const QByteArray bytes = VideoFrame::encodeH264(258, 1920, 1080, unit, keyframe);
        QCOMPARE(bytes.toHex(), hex);
        const auto f = VideoFrame::decodeH264(bytes);
        QVERIFY(f);
        QVERIFY(f->h264);
        QCOMPARE(f->keyframe(), keyframe);
        QCOMPARE(f->seq, 258u);
        QCOMPARE(QByteArray(f->data.data(), f->data.size()), unit);
        // Each kind is read only by its own reader: a plain viewer never takes H.264 bytes for a JPEG.
        QVERIFY(!VideoFrame::decode(bytes));
        QVERIFY(!VideoFrame::decodeH264(VideoFrame::encode(258, 1920, 1080, unit)));
    }

    void streamReaderClamps_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("fps");
        QTest::addColumn<int>("quality");
        QTest::addColumn<int>("maxWidth");
        QTest::addColumn<bool>("autoQuality");
        // All three numbers lie outside their range and are moved to the nearest end: fps 120 to
        // 60, quality 5 to 20, maxWidth 10000 to 7680. A value out of range is corrected, and the
        // message still counts.
        QTest::newRow("over") << "{\"t\":\"stream\",\"fps\":120,\"quality\":5,\"maxWidth\":10000}" << true
                              << 60 << 20 << 7680 << false;
        QTest::newRow("defaults") << "{\"t\":\"stream\"}" << true << 30 << 70 << 1920 << false;
        // 24.9 becomes 24; -3.5 ends at the lower bound of 20 and -1 at 0. Together with the first
        // row this shows both ends of the range for quality and maxWidth.
        QTest::newRow("fractions truncate")
            << "{\"t\":\"stream\",\"fps\":24.9,\"quality\":-3.5,\"maxWidth\":-1}" << true << 24 << 20 << 0
            << false;
        QTest::newRow("auto exactly true")
            << "{\"t\":\"stream\",\"auto\":true}" << true << 30 << 70 << 1920 << true;
        QTest::newRow("auto truthy") << "{\"t\":\"stream\",\"auto\":1}" << true << 30 << 70 << 1920 << false;
        // 1e300 does not fit an integer type, so it has to be limited before the conversion; it
        // then ends at the upper fps bound of 60.
        QTest::newRow("huge") << "{\"t\":\"stream\",\"fps\":1e300}" << true << 60 << 70 << 1920 << false;
        // A number sent as text refuses the whole message, although a missing one would be
        // replaced by its default. The zeros after it are fillers that the slot does not compare.
        QTest::newRow("wrong type") << "{\"t\":\"stream\",\"fps\":\"30\"}" << false << 0 << 0 << 0 << false;
    }
    void streamReaderClamps()
    {
        QFETCH(QString, message);
        QFETCH(bool, valid);
        const auto s = Readers::stream(*Msg::decode(message));
        QCOMPARE(bool(s), valid);
        if (!s)
            return;
        // QTEST compares with the column of the given name in the current row, so the text has to
        // match the name passed to addColumn exactly.
        QTEST(s->fps, "fps");
        QTEST(s->quality, "quality");
        QTEST(s->maxWidth, "maxWidth");
        QTEST(s->autoQuality, "autoQuality");
    }

    void camReader()
    {
        auto c = Readers::cam(*Msg::decode(QStringLiteral("{\"t\":\"cam\",\"maxWidth\":10000}")));
        QVERIFY(c);
        // The camera has bounds of its own: at most 3840, and 1280 when the key is absent, against
        // 7680 and 1920 for the screen stream.
        QCOMPARE(c->maxWidth, 3840);
        QVERIFY(!c->cameraId);
        c = Readers::cam(*Msg::decode(QStringLiteral("{\"t\":\"cam\",\"id\":\"x\"}")));
        QCOMPARE(c->maxWidth, 1280);
        QCOMPARE(c->cameraId.value(), QStringLiteral("x"));
        // A missing id is fine and leaves cameraId unset, but an id that is present and not a
        // string refuses the message.
        QVERIFY(!Readers::cam(*Msg::decode(QStringLiteral("{\"t\":\"cam\",\"id\":4}"))));
    }

    void ptrReader_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("button");
        QTest::addColumn<double>("x");
        // An unknown or missing kind is refused, since no action could be derived from it. A
        // coordinate out of range is only moved to 0 or 1, while one given as text is refused
        // again.
        QTest::newRow("unknown kind") << "{\"t\":\"ptr\",\"k\":\"drag\",\"x\":0.5}" << false << 0 << 0.0;
        QTest::newRow("no kind") << "{\"t\":\"ptr\",\"x\":0.5}" << false << 0 << 0.0;
        // Button numbers above the highest known one are limited to 2, the middle button, and not
        // refused.
        QTest::newRow("button 7 is middle")
            << "{\"t\":\"ptr\",\"k\":\"down\",\"b\":7,\"x\":0.5}" << true << 2 << 0.5;
        QTest::newRow("negative x") << "{\"t\":\"ptr\",\"k\":\"move\",\"x\":-0.5}" << true << 0 << 0.0;
        QTest::newRow("x over") << "{\"t\":\"ptr\",\"k\":\"up\",\"x\":3}" << true << 0 << 1.0;
        QTest::newRow("x text") << "{\"t\":\"ptr\",\"k\":\"up\",\"x\":\"3\"}" << false << 0 << 0.0;
    }
    void ptrReader()
    {
        QFETCH(QString, message);
        QFETCH(bool, valid);
        const auto p = Readers::ptr(*Msg::decode(message));
        QCOMPARE(bool(p), valid);
        if (!p)
            return;
        QTEST(int(p->button), "button");
        QTEST(p->x, "x");
    }

    void scrollKeyTextPing()
    {
        const auto s =
            Readers::scroll(*Msg::decode(QStringLiteral("{\"t\":\"scroll\",\"dx\":-9000,\"dy\":12.5}")));
        QVERIFY(s);
        // Scroll distances are limited in size, so -9000 becomes -5000 with its sign kept; 12.5
        // stays as it is, fraction included. The missing x position reads as 0.
        QCOMPARE(s->dx, -5000.0);
        QCOMPARE(s->dy, 12.5);
        QCOMPARE(s->x, 0.0);

        QVERIFY(!Readers::key(*Msg::decode(QStringLiteral("{\"t\":\"key\",\"k\":5,\"d\":true}"))));
        const auto k = Readers::key(*Msg::decode(QStringLiteral("{\"t\":\"key\",\"k\":\"Enter\",\"d\":1}")));
        QVERIFY(k);
        // "d" is 1 and not true, so the key counts as released. Falling to that side means that a
        // malformed message cannot leave a key held down.
        QVERIFY(!k->down);

        // One character over the limit refuses the text entirely. It is not cut to 4096, which
        // would type something other than what was sent.
        Json text = Messages::text(QString(4097, u'a'));
        QVERIFY(!Readers::text(text));
        text = Messages::text(QString(4096, u'a'));
        QCOMPARE(Readers::text(text)->size(), 4096);
        QVERIFY(!Readers::text(*Msg::decode(QStringLiteral("{\"t\":\"text\"}"))));

        QVERIFY(Readers::pingTs(*Msg::decode(QStringLiteral("{\"t\":\"ping\"}"))).is_null());
        // The timestamp is returned as a JSON value and put into the reply unchanged, so even a
        // text comes back as it was sent. The host does not interpret it; a viewer's own pongTs
        // later accepts only numbers.
        const Json pong =
            Messages::pong(Readers::pingTs(*Msg::decode(QStringLiteral("{\"t\":\"ping\",\"ts\":\"odd\"}"))));
        QCOMPARE(QString::fromStdString(pong.dump()), QStringLiteral("{\"t\":\"pong\",\"ts\":\"odd\"}"));
    }

    void authReader()
    {
        auto a = Readers::auth(*Msg::decode(QStringLiteral("{\"t\":\"auth\",\"mode\":\"Files\"}")));
        QVERIFY(a);
        QVERIFY(!a->name);
        // The reader hands on the mode as written, without changing case or checking it against
        // known modes. That decision stays with the caller.
        QCOMPARE(a->mode, QStringLiteral("Files"));
        // Basic fields are stricter than the optional extensions: a name of the wrong type refuses
        // the whole "auth", while a wrong extension value is merely ignored.
        QVERIFY(!Readers::auth(*Msg::decode(QStringLiteral("{\"t\":\"auth\",\"name\":3}"))));
    }

    void welcomeReader_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("cameraCount");
        QTest::addColumn<bool>("canCamera");
        QTest::newRow("no cameras") << R"({"t":"welcome","canCapture":true,"canCamera":1})" << true << 0
                                    << false;
        QTest::newRow("cameras") << R"({"t":"welcome","canCamera":true,"cameras":[{"id":"a"},{"name":"B"}]})"
                                 << true << 2 << true;
        // Null counts as no camera list and is accepted, but another non-list value in the next
        // row refuses the message.
        QTest::newRow("cameras null") << R"({"t":"welcome","cameras":null})" << true << 0 << false;
        QTest::newRow("cameras not a list")
            << R"({"t":"welcome","cameras":{"id":"a"}})" << false << 0 << false;
        // One bad entry refuses the entire "welcome", in contrast to the monitor list, whose bad
        // entries are skipped one by one.
        QTest::newRow("entry not a map")
            << R"({"t":"welcome","cameras":[{"id":"a"},7]})" << false << 0 << false;
        QTest::newRow("bad rotation")
            << R"({"t":"welcome","cameras":[{"rotation":"x"}]})" << false << 0 << false;
        // 1e300 is a number, so the rotation is limited to the integer range and the camera stays.
        // The row above has a text there, which is a type error and refuses the message.
        QTest::newRow("huge rotation")
            << R"({"t":"welcome","cameras":[{"rotation":1e300}]})" << true << 1 << false;
    }
    void welcomeReader()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(int, cameraCount);
        QFETCH(bool, canCamera);
        const auto w = Readers::welcome(*Msg::decode(text));
        QCOMPARE(bool(w), valid);
        if (w) {
            QCOMPARE(w->cameras.size(), cameraCount);
            QCOMPARE(w->canCamera, canCamera);
        }
    }

    void welcomeReaderBoundsCamerasAndReadsKeys()
    {
        Messages::Welcome out;
        // The camera list is optional and starts unset, so it needs a value before the loop can
        // append through it.
        out.cameras = QList<CameraInfo>();
        for (int i = 0; i < Readers::maxCameras + 10; ++i)
            out.cameras->append(
                CameraInfo{QString::number(i), QStringLiteral("c"), QStringLiteral("front"), 0});
        out.pairKey = QStringLiteral("abcd");
        out.canCapture = true;
        const auto w = Readers::welcome(Messages::welcome(out));
        QVERIFY(w);
        // Ten cameras more than allowed were sent; the surplus is cut from the end, as the first
        // id still being "0" confirms.
        QCOMPARE(w->cameras.size(), Readers::maxCameras);
        QCOMPARE(w->cameras.first().id, QStringLiteral("0"));
        QCOMPARE(w->pairKey, QStringLiteral("abcd"));
        // onceKey was never set, so the writer left the key out and the reader gives an empty
        // string. A wrongly typed pairKey below also reads as empty.
        QVERIFY(w->onceKey.isEmpty());
        QVERIFY(w->canCapture);
        QVERIFY(Readers::welcome(*Msg::decode(QStringLiteral(R"({"t":"welcome","pairKey":5})")))
                    ->pairKey.isEmpty());
    }

    void viewerReaders()
    {
        // Returns the JSON by value, since the optional it comes from is gone when the lambda
        // returns. The result of decode is not checked, so these literals have to be valid
        // messages.
        auto m = [](const char* json) { return *Msg::decode(QByteArray(json)); };
        const auto h = Readers::hello(Messages::hello(QStringLiteral("host-1"), QStringLiteral("Desk"),
                                                      DeviceOs::Linux, QStringLiteral("00ff")));
        QCOMPARE(h.hostId, QStringLiteral("host-1"));
        QCOMPARE(h.nonce, QStringLiteral("00ff"));
        // The reader for "hello" returns a plain struct and has no way to refuse. Values of the
        // wrong type become empty strings, so callers must check the nonce before using it.
        QVERIFY(Readers::hello(m(R"({"t":"hello","id":4,"nonce":[1]})")).nonce.isEmpty());

        QCOMPARE(Readers::reason(m(R"({"t":"bye","reason":"host stopped"})")),
                 QStringLiteral("host stopped"));
        // A reason that is a number is turned into text, so the user still sees something. Null
        // and a missing key both give no reason.
        QCOMPARE(Readers::reason(m(R"({"t":"camerr","reason":12})")), QStringLiteral("12"));
        QVERIFY(!Readers::reason(m(R"({"t":"camerr"})")));
        QVERIFY(!Readers::reason(m(R"({"t":"camerr","reason":null})")));

        // Milliseconds or not, the value is cut to an integer. Text and null give no result, so no
        // round trip can be computed from them.
        QCOMPARE(Readers::pongTs(m(R"({"t":"pong","ts":1234.9})")), 1234);
        QVERIFY(!Readers::pongTs(m(R"({"t":"pong","ts":null})")));
        QVERIFY(!Readers::pongTs(m(R"({"t":"pong","ts":"1"})")));

        QCOMPARE(Readers::fgrabCount(m(R"({"t":"fgrabres","n":3.7})")), 3);
        // A missing or negative count reads as 0, and 1e30 as the largest int, which avoids an
        // overflow in the conversion. Only a value that is not a number gives no result.
        QCOMPARE(Readers::fgrabCount(m(R"({"t":"fgrabres"})")), 0);
        QCOMPARE(Readers::fgrabCount(m(R"({"t":"fgrabres","n":-4})")), 0);
        QCOMPARE(Readers::fgrabCount(m(R"({"t":"fgrabres","n":1e30})")), std::numeric_limits<int>::max());
        QVERIFY(!Readers::fgrabCount(m(R"({"t":"fgrabres","n":"3"})")));
    }
};

// Starts the test with a QCoreApplication and without the GUI classes, so it needs no display. The
// .moc file included below is required because a class with Q_OBJECT is defined in a .cpp file;
// without it the meta-object code would be missing at link time.
QTEST_GUILESS_MAIN(ProtocolTest)
#include "test_protocol.moc"
