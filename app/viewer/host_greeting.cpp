/*
 * Carries one session through the greeting on each of its links, using the session options and
 * whatever the settings store about the host. Each link starts by wiping the per-link id and code
 * state; the host's hello then passes the pin check before any reply is built, and that reply may
 * open the code exchange. A later nonce from the host completes the code, and the welcome turns
 * the outcome into stored keys and a remembered device. The allow-once key and the plain-host flag
 * outlive a link, so a reconnect can use them.
 */
#include "viewer/host_greeting.h"

#include "core/app_settings.h"
#include "core/code_commitment.h"
#include "core/device_identity.h"
#include "core/device_os.h"
#include "core/log_categories.h"
#include "core/messages.h"
#include "core/outside_text.h"
#include "core/pairing.h"
#include "core/platform_info.h"
#include "core/wire_names.h"

#include <QCoreApplication>
#include <QHostAddress>

namespace tavro {

HostGreeting::HostGreeting(QString host, quint16 port, QString deviceId, QString deviceName,
                           const RemoteSessionOptions& options)
    : m_host(std::move(host)), m_port(port), m_deviceId(std::move(deviceId)),
      m_deviceName(std::move(deviceName)), m_options(options)
{
}

// Must run before the hello of each link: an empty nonce is what marks "no commitment made", both
// for the host's nonce and for the withheld check. The allow-once key is left alone on purpose,
// since the next link's proof may need it.
void HostGreeting::startLink()
{
    m_hostId.clear();
    m_codeNonce.clear();
    m_codeHostFingerprint.clear();
    m_codeViewerFingerprint.clear();
    m_code.clear();
}

std::optional<Json> HostGreeting::answerCodeNonce(const Json& message)
{
    const std::optional<QString> hostNonce = Readers::codeNonce(message);
    // A code already present means the host's nonce was answered on this link. A second one is
    // refused, so the code cannot change after the reveal.
    if (m_codeNonce.isEmpty() || !m_code.isEmpty() || !hostNonce)
        return std::nullopt;
    m_code = CodeCommitment::code(m_codeHostFingerprint, m_codeViewerFingerprint, m_codeNonce, *hostNonce);
    // Without a code our nonce is not revealed, and the exchange stays open.
    if (m_code.isEmpty())
        return std::nullopt;
    return Messages::codeReveal(m_codeNonce);
}

Result<Json, HostGreeting::PinMismatch> HostGreeting::answer(const Readers::HelloInfo& hello, bool encrypted,
                                                             const QString& fingerprint)
{
    m_hostId = hello.hostId;
    m_hostName = hello.name;
    m_hostOs = hello.os;
    qCDebug(Log::viewer).noquote() << "hello from" << OutsideText::escaped(m_hostName) << "id"
                                   << OutsideText::escaped(m_hostId) << "on"
                                   << OutsideText::escaped(m_hostOs);
    // Both ids are checked because they can differ: if "A" was expected and the hello says "B", a
    // pin held for A must still match, so a host cannot avoid it by naming another id. An id
    // without a pin is passed over.
    for (const QString& id : {m_options.expectedHostId, m_hostId}) {
        const QString pin =
            m_options.settings && !id.isEmpty() ? m_options.settings->pinnedFingerprint(id) : QString();
        if (pin.isEmpty())
            continue;
        // Any pin rules out a plain link, whatever fingerprint was passed in.
        if (!encrypted || fingerprint != pin) {
            qCWarning(Log::viewer).noquote()
                << QStringLiteral("certificate pin mismatch for %1: pinned %2, presented %3")
                       .arg(OutsideText::escaped(id), pin,
                            encrypted ? fingerprint : QStringLiteral("none (the link is not encrypted)"));
            // Leaves before the proof and the commitment are made, so neither exists for a host
            // that breaks its pin.
            return PinMismatch{id};
        }
        qCInfo(Log::viewer).noquote()
            << "certificate of" << OutsideText::escaped(id) << "matches its pin" << pin;
    }
    // A plain link gets here only when neither id has a pin. The flag is never lowered again.
    if (!encrypted)
        m_plainHost = true;
    QString proof;
    // The proof is computed over the host's nonce and id, so without either one the reply goes out
    // with an empty proof.
    if (!m_hostId.isEmpty() && !hello.nonce.isEmpty()) {
        // The "Allow once" key of this session is the newest grant, so it wins over a stored key the host may
        // have forgotten since.
        QString key = m_onceKeyHost == m_hostId ? m_onceKey : QString();
        if (key.isEmpty() && m_options.settings)
            key = m_options.settings->pairingKey(m_hostId);
        if (!key.isEmpty())
            proof = Pairing::proof(key, hello.nonce, m_deviceId, m_hostId);
    }
    // Files-only wins when both options are set.
    const QString mode = QString::fromLatin1(m_options.filesOnly    ? WireName::modeFiles
                                             : m_options.cameraMode ? WireName::modeCamera
                                                                    : WireName::modeControl);
    Messages::AuthOffer offer;
    // Camera and files-only sessions leave these fields of the offer at their defaults.
    if (!m_options.cameraMode && !m_options.filesOnly) {
        offer.codecs = Codec::offerNames(m_options.codecs);
        offer.monitors = m_options.monitors;
        offer.clipboard = m_options.clipboard;
        offer.grabReasons = m_options.grabReasons;
        offer.captureErrors = m_options.captureErrors;
        offer.linkWindow = m_options.linkWindow;
        // The tiles refine H.264 pictures only.
        offer.exactTiles = m_options.exactTiles && m_options.codecs.contains(VideoCodec::H264);
        offer.sound = m_options.sound;
    }
    offer.resume = offersResume();
    offer.wake = m_options.askWake && m_options.settings;
    const QString ownFingerprint =
        m_options.settings ? m_options.settings->identity().fingerprint() : QString();
    // Both certificates go into the commitment, so both must be well-formed fingerprints.
    // Otherwise the nonce stays empty, as the start of the link left it, and no code can come
    // about.
    if (encrypted && CodeCommitment::isFingerprint(fingerprint) &&
        CodeCommitment::isFingerprint(ownFingerprint)) {
        m_codeNonce = Pairing::randomHex(CodeCommitment::nonceBytes);
        m_codeHostFingerprint = fingerprint;
        m_codeViewerFingerprint = ownFingerprint;
        offer.codeCommit = CodeCommitment::commitment(m_codeNonce, fingerprint, ownFingerprint);
    }
    qCDebug(Log::viewer).noquote() << "auth for" << mode << (proof.isEmpty() ? "without" : "with")
                                   << "a pairing proof";
    return Messages::auth(m_deviceId, m_deviceName, Os::current(), mode, proof, offer);
}

bool HostGreeting::codeWithheld(bool encrypted) const
{
    // Only an exchange this side opened and the host left unfinished can count as withheld.
    if (!encrypted || m_codeNonce.isEmpty() || !m_code.isEmpty() || !m_options.settings)
        return false;
    for (const QString& id : {m_options.expectedHostId, m_hostId})
        if (!id.isEmpty() && m_options.settings->hostSpeaksCode(id))
            return true;
    return false;
}

QString HostGreeting::codeWithheldText(const QString& peerName)
{
    return QCoreApplication::translate("HostGreeting",
                                       "%1 did not check a verification code as it did before: "
                                       "the connection may pass through another device")
        .arg(peerName);
}

// The pin is read before a new pairing key is stored, so a certificate first pinned by this very
// welcome does not count as proof on this link.
void HostGreeting::admitted(const Readers::WelcomeInfo& welcome, bool encrypted, const QString& fingerprint)
{
    if (m_hostId.isEmpty())
        return;
    // The host proved who it is only by showing the certificate pinned for it.
    const QString pinned = m_options.settings ? m_options.settings->pinnedFingerprint(m_hostId) : QString();
    // True only with a non-empty pin, which needs settings; the code note below relies on that
    // when it uses them without a check.
    const bool provenHost = encrypted && !pinned.isEmpty() && fingerprint == pinned;
    rememberHost(welcome.macs, Pairing::isHex(welcome.pairKey), provenHost);
    // A host paired before it spoke the exchange is noted once it does.
    if (provenHost && !m_code.isEmpty() && !m_options.settings->hostSpeaksCode(m_hostId))
        m_options.settings->setHostSpeaksCode(m_hostId);
    // A pairing key on a plain link is stored with an empty pin.
    if (Pairing::isHex(welcome.pairKey)) {
        const QString pin = encrypted ? fingerprint : QString();
        if (m_options.settings && m_options.settings->setPairingKey(m_hostId, welcome.pairKey, pin) &&
            !m_code.isEmpty())
            m_options.settings->setHostSpeaksCode(m_hostId);
        qCInfo(Log::viewer).noquote()
            << QStringLiteral("paired with %1, %2")
                   .arg(OutsideText::escaped(m_hostId),
                        pin.isEmpty() ? QStringLiteral("no certificate to pin on a plain link")
                                      : QStringLiteral("certificate pinned: ") + pin);
        // The reply to a hello prefers the allow-once key, so one left here would hide the key
        // just stored at the next reconnect.
        m_onceKey.clear();
        m_onceKeyHost.clear();
    } else if (Pairing::isHex(welcome.onceKey)) {
        m_onceKey = welcome.onceKey;
        m_onceKeyHost = m_hostId;
        qCInfo(Log::viewer).noquote()
            << QStringLiteral("allowed once by %1: its key is kept in memory for this session's reconnects")
                   .arg(OutsideText::escaped(m_hostId));
    }
}

// Files-only sessions offer resuming too; only camera mode rules it out.
bool HostGreeting::offersResume() const
{
    return m_options.resumeTransfers && m_options.transfers && !m_options.cameraMode;
}

// For example, id "host1" with a fingerprint starting "0123456789abcdef" gives
// "host1/0123456789abcdef" on an encrypted link, and "host1" on a plain one.
QString HostGreeting::resumePeer(bool encrypted, const QString& fingerprint) const
{
    if (m_hostId.isEmpty() || !encrypted)
        return m_hostId;
    return m_hostId + u'/' + fingerprint.left(16);
}

void HostGreeting::rememberHost(const QStringList& macs, bool paired, bool provenHost)
{
    if (!m_options.settings)
        return;
    std::optional<RememberedDevice> known = m_options.settings->rememberedDevice(m_hostId);
    // A host that is neither known nor being paired now leaves no record, so an allow-once visit
    // alone does not add one.
    if (!known && !paired)
        return;
    // Starts from the existing record, so whatever is not overwritten below survives, such as
    // known MAC addresses.
    RememberedDevice device = known.value_or(RememberedDevice{});
    device.id = m_hostId;
    // An empty name keeps the remembered one, whereas the system name below is replaced even by an
    // empty one. Both come from the host and are cut to the record's limit.
    if (!m_hostName.isEmpty())
        device.name = m_hostName.left(RememberedDevice::maxTextLength);
    device.os = m_hostOs.left(RememberedDevice::maxTextLength);
    device.address = m_host;
    device.port = m_port;
    device.lastSeen = QDateTime::currentDateTime();
    // Over a plain link anyone can answer for the host: the addresses it names are taken only while none are
    // known, and replaced only by a host that proved who it is.
    if (!macs.isEmpty() && (device.macs.isEmpty() || provenHost))
        device.macs = macs.mid(0, RememberedDevice::maxMacs);
    // Where a magic packet reaches it from here: the subnets it is on now.
    const QStringList targets = PlatformInfo::broadcastTargetsFor(QHostAddress(m_host));
    // With no targets found from here, the ones remembered earlier stay.
    if (!targets.isEmpty())
        device.wakeTargets = targets.mid(0, RememberedDevice::maxWakeTargets);
    m_options.settings->rememberDevice(device);
}

} // namespace tavro
