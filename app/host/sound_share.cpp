#include "host/sound_share.h"

#include "channel/native_sound.h"
#include "core/log_categories.h"
#include "core/message_readers.h"
#include "core/messages.h"
#include "core/outside_text.h"
#include "core/sound_packet.h"
#include "host/host_server.h"
#include "host/session.h"

namespace tavro {

SoundShare::SoundShare(HostServer& server, Session& session) : m_server(server), m_session(session) {}

SoundShare::~SoundShare() = default;

void SoundShare::start()
{
    if (!m_agreed || m_running)
        return;
    m_running = true;
    if (!m_server.soundAllowed())
        m_session.sendJson(Messages::soundSwitch(false));
    update();
}

void SoundShare::onViewerSwitch(const Json& message)
{
    const auto s = Readers::soundSwitch(message);
    if (!m_agreed || !s)
        return;
    m_viewerOn = s->on;
    update();
}

void SoundShare::onHostSwitch(bool allowed)
{
    if (!m_agreed || !m_running)
        return;
    if (!m_failed)
        m_session.sendJson(Messages::soundSwitch(allowed));
    update();
}

void SoundShare::stop()
{
    m_running = false;
    m_capture.reset();
}

void SoundShare::update()
{
    const bool wanted = m_running && !m_failed && m_viewerOn && m_server.soundAllowed();
    if (!wanted) {
        m_capture.reset();
        return;
    }
    if (m_capture)
        return;
    auto opened = m_server.sound().captureOutput();
    if (!opened) {
        m_failed = true;
        qCInfo(Log::host, "No sound for %s: %s", qUtf8Printable(OutsideText::escaped(m_session.peerName())),
               qUtf8Printable(OutsideText::escaped(opened.error().text())));
        m_session.sendJson(
            Messages::soundSwitch(false, QString::fromLatin1(Messages::soundReasonNoPipeWire)));
        return;
    }
    m_capture = std::move(opened.value());
    QObject::connect(m_capture.get(), &SoundCapture::packet, m_capture.get(),
                     [this](const SoundPacket& packet) { send(packet); });
}

void SoundShare::send(const SoundPacket& packet)
{
    if (m_session.closed() || m_session.queuedBytes() > Session::maxQueuedSoundBytes)
        return;
    // Numbered by what this session sent, across captures: a gap the viewer sees is a packet lost.
    SoundPacket numbered = packet;
    numbered.seq = quint32(m_sent);
    const QByteArray bytes = numbered.encode();
    if (bytes.isEmpty())
        return;
    m_session.sendBinary(bytes);
    ++m_sent;
}

} // namespace tavro
