// The viewer's side of the host's sound against a scripted host: offered in "auth" (and not when told not
// to), taken only once agreed, malformed and oversized packets dropped and counted, the mute told to the
// host again on every link, the host's missing PipeWire shown in words, and a recording of what arrived
// that keeps lost packets (concealed) and silent stretches in their place.

#include "channel/native_sound.h"
#include "core/messages.h"
#include "core/sound_packet.h"
#include "scripted_host.h"
#include "sound/opus_frame_encoder.h"
#include "tone_analysis.h"
#include "viewer/remote_session.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <chrono>
#include <cmath>
#include <numbers>

using namespace tavro;
using namespace std::chrono_literals;

namespace {

// Ten milliseconds of a 440 Hz sine at peak 0.5, frame `n` of an endless tone.
std::vector<float> toneFrame(int n)
{
    std::vector<float> f(SoundFormat::frameSamples * 2);
    for (int i = 0; i < SoundFormat::frameSamples; ++i) {
        const double t = double(n * SoundFormat::frameSamples + i) / SoundFormat::rate;
        f[2 * i] = f[2 * i + 1] = 0.5f * float(std::sin(2 * std::numbers::pi * 440.0 * t));
    }
    return f;
}

QByteArray packetBytes(quint32 seq, qint64 ts, const QByteArray& opus)
{
    return SoundPacket{seq, ts, opus}.encode();
}

// A CELT frame of 10 ms, stereo: what the decoder takes as one frame whatever follows its first byte.
const QByteArray celtFrame = QByteArray(1, char(0xF4)) + QByteArray(60, 'a');

} // namespace

class SessionSoundTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ScriptedHost> host;

    std::unique_ptr<RemoteSession> streaming(RemoteSessionOptions options = {})
    {
        options.playSound = false;
        options.timing.reconnectScale = 0.05;
        auto s = std::make_unique<RemoteSession>(QStringLiteral("127.0.0.1"), QStringLiteral("Test Host"),
                                                 QStringLiteral("viewer-1"), QStringLiteral("Viewer"),
                                                 host->port(), options);
        s->connectToHost();
        if (!QTest::qWaitFor([&] { return s->state() == SessionState::Streaming; }, 5000))
            return nullptr;
        return s;
    }

private Q_SLOTS:
    void init()
    {
        host = std::make_unique<ScriptedHost>();
        host->welcome.sound = true;
    }
    void cleanup() { host.reset(); }

    void offeredUnlessToldNot_data()
    {
        QTest::addColumn<bool>("offer");
        QTest::newRow("offered") << true;
        QTest::newRow("plain") << false;
    }
    void offeredUnlessToldNot()
    {
        QFETCH(bool, offer);
        RemoteSessionOptions options;
        options.sound = offer;
        auto s = streaming(options);
        QVERIFY(s);
        const auto auth = host->named("auth");
        QCOMPARE(auth.size(), 1);
        QCOMPARE(auth.first().contains("sound"), offer);
        // A host that sends sound anyway is not listened to.
        QCOMPARE(s->sound().agreed(), offer);
        host->sendBinary(packetBytes(0, 0, celtFrame));
        if (offer)
            QVERIFY(QTest::qWaitFor([&] { return s->sound().stats().packets == 1; }, 3000));
        else
            QTest::qWait(300);
        QCOMPARE(s->sound().stats().packets, offer ? 1 : 0);
    }

    void malformedPacketsAreDroppedAndCounted_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray header = QByteArray::fromHex("06"
                                                      "00000000"
                                                      "0000000000000000");
        QTest::newRow("short header") << header.left(9);
        QTest::newRow("no payload") << header;
        QTest::newRow("oversized") << header + QByteArray(1, char(0xF4)) +
                                          QByteArray(SoundPacket::maxPayloadBytes, 'x');
        QTest::newRow("20 ms frame") << header + QByteArray(1, char(0xFC)) + QByteArray(60, 'x');
        QTest::newRow("120 ms in one packet") << header + QByteArray::fromHex("fb8c") + QByteArray(60, 'x');
    }
    void malformedPacketsAreDroppedAndCounted()
    {
        QFETCH(QByteArray, bytes);
        auto s = streaming();
        QVERIFY(s);
        host->sendBinary(bytes);
        host->sendBinary(packetBytes(1, 10000, celtFrame));
        QVERIFY(QTest::qWaitFor([&] { return s->sound().stats().packets == 1; }, 3000));
        QCOMPARE(s->sound().stats().malformed, 1);
        QCOMPARE(s->state(), SessionState::Streaming);
    }

    void theHostsMissingPipeWireIsShown()
    {
        auto s = streaming();
        QVERIFY(s);
        QCOMPARE(s->sound().unavailableReason(), QString());
        host->send(Messages::soundSwitch(false, QString::fromLatin1(Messages::soundReasonNoPipeWire)));
        QVERIFY(QTest::qWaitFor([&] { return !s->sound().unavailableReason().isEmpty(); }, 3000));
        QCOMPARE(s->sound().unavailableReason(), QStringLiteral("Sound needs PipeWire on Test Host"));
        QVERIFY(!s->sound().hostOn());
    }

    // The mute holds for the session: the host is told at once and again on each new link.
    void theMuteIsToldOnEveryLink()
    {
        auto s = streaming();
        QVERIFY(s);
        s->sound().setOn(false);
        QVERIFY(QTest::qWaitFor([&] { return !host->named("sound").isEmpty(); }, 3000));
        QCOMPARE(Msg::encode(host->named("sound").first()), QStringLiteral(R"({"t":"sound","on":false})"));
        host->closeClient();
        QVERIFY(QTest::qWaitFor(
            [&] { return host->connections() == 2 && s->state() == SessionState::Streaming; }, 5000));
        QVERIFY(QTest::qWaitFor([&] { return !host->named("sound").isEmpty(); }, 3000));
        QCOMPARE(Msg::encode(host->named("sound").first()), QStringLiteral(R"({"t":"sound","on":false})"));
    }

    void aRecordingKeepsWhatArrivedInItsPlace()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("heard.wav"));
        auto encoder = OpusFrameEncoder::create();
        QVERIFY(encoder);
        RemoteSessionOptions options;
        options.playSound = false;
        auto s = std::make_unique<RemoteSession>(QStringLiteral("127.0.0.1"), QStringLiteral("Test Host"),
                                                 QStringLiteral("viewer-1"), QStringLiteral("Viewer"),
                                                 host->port(), options);
        QVERIFY(s->sound().record(path));
        s->connectToHost();
        QVERIFY(QTest::qWaitFor([&] { return s->state() == SessionState::Streaming; }, 5000));
        // 50 frames of tone; frame 20 is lost on the way; then 30 frames of silence that the host does not
        // send, and 10 more frames of tone.
        quint32 seq = 0;
        for (int n = 0; n < 50; ++n) {
            auto opus = encoder->encode(toneFrame(n).data());
            QVERIFY(opus);
            if (n != 20)
                host->sendBinary(packetBytes(seq, qint64(n) * 10000, *opus));
            ++seq;
        }
        for (int n = 80; n < 90; ++n) {
            auto opus = encoder->encode(toneFrame(n).data());
            QVERIFY(opus);
            host->sendBinary(packetBytes(seq++, qint64(n) * 10000, *opus));
        }
        QVERIFY(QTest::qWaitFor([&] { return s->sound().stats().packets == 59; }, 3000));
        QCOMPARE(s->sound().stats().lost, 1);
        s.reset(); // closes the file

        QFile wav(path);
        QVERIFY(wav.open(QIODevice::ReadOnly));
        const QByteArray bytes = wav.readAll();
        QCOMPARE(bytes.left(4), QByteArray("RIFF"));
        QCOMPARE(bytes.mid(8, 8), QByteArray("WAVEfmt "));
        QCOMPARE(qFromLittleEndian<quint32>(bytes.constData() + 24), quint32(48000));
        QCOMPARE(qFromLittleEndian<quint16>(bytes.constData() + 22), quint16(2));
        const quint32 dataBytes = qFromLittleEndian<quint32>(bytes.constData() + 40);
        QCOMPARE(qsizetype(dataBytes), bytes.size() - 44);
        // 50 + 30 + 10 frames of 10 ms, each in its place.
        QCOMPARE(dataBytes, quint32(90 * SoundFormat::frameSamples * 4));
        std::vector<float> samples(dataBytes / 2);
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = qFromLittleEndian<qint16>(bytes.constData() + 44 + 2 * i) / 32768.0f;
        const auto frames = [&](int from, int to) {
            return std::vector<float>(samples.begin() + from * 960, samples.begin() + to * 960);
        };
        const test::Tone first = test::analyse(frames(2, 19));
        QVERIFY2(std::abs(first.frequencyHz - 440.0) < 1.0, qPrintable(QString::number(first.frequencyHz)));
        QVERIFY2(std::abs(test::Tone::dbOf(first.rms) - test::Tone::dbOf(0.5 / std::sqrt(2.0))) < 1.0,
                 qPrintable(QString::number(test::Tone::dbOf(first.rms))));
        QVERIFY(test::analyse(frames(55, 79)).rms < 1e-4);
        QVERIFY(std::abs(test::analyse(frames(82, 90)).frequencyHz - 440.0) < 2.0);
    }
};

QTEST_GUILESS_MAIN(SessionSoundTest)
#include "test_session_sound.moc"
