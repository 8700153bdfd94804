#pragma once

#include "core/json.h"
#include "core/message_readers.h"
#include "core/result.h"
#include "viewer/remote_session_options.h"

#include <QString>
#include <optional>

namespace tavro {

// The viewer's half of the greeting on each link of one RemoteSession, and the certificate pins it rests
// on. At "hello" it learns who answers, checks the certificate the link presented against the one pinned
// for that host (for the id discovery reported too) and answers with "auth", carrying a pairing proof when
// this device holds a key for the host: the "Allow once" key of this session first, else the stored one.
// On a TLS link, with a certificate of its own, "auth" also opens the verification code's exchange
// (CodeCommitment): it commits to a fresh random value, reveals it only once the host's "codenonce" came, and
// only then has a code to show. A host that never sends "codenonce" leaves it without a code.
// At "welcome" it stores a pairing key with the certificate to pin, keeps an "Allow once" key in memory for
// the reconnects of this session, and remembers the host for waking it later.
//
// Called on the session's thread. What it learnt of a host lasts for the session: a host once reached
// without TLS and admitted to "hello" is opened without TLS from then on.
class HostGreeting {
public:
    // The host did not present exactly the certificate pinned for `hostId` (a different one, or none on a
    // plain link): nothing may go out, and retrying cannot help.
    struct PinMismatch {
        QString hostId;
    };

    // `host`/`port` are the session's address, `deviceId`/`deviceName` this device's identity. `options`
    // (the settings and transfer engine it names included) must outlive the greeting.
    HostGreeting(QString host, quint16 port, QString deviceId, QString deviceName,
                 const RemoteSessionOptions& options);

    // A new link begins: the host's id is unknown until its "hello", and there is no code yet.
    void startLink();
    // The answer to `hello` on a link with this TLS state and host certificate: the "auth" to send, or the
    // pin it breaks.
    Result<Json, PinMismatch> answer(const Readers::HelloInfo& hello, bool encrypted,
                                     const QString& fingerprint);
    // The answer to the host's "codenonce" on this link: the "codereveal" to send, with the code now known.
    // None when this link's "auth" made no commitment, the host's value came already, or it is malformed.
    std::optional<Json> answerCodeNonce(const Json& message);
    // The six digits the host's prompt shows too; empty until this link's exchange reached them.
    QString verificationCode() const { return m_code; }
    // Whether this link's host withheld the verification code's exchange although its pinned record says it
    // took part before (AppSettings::hostSpeaksCode): at "welcome" the session must then end, as a host that
    // has stopped speaking it is not the one this device paired with or has been downgraded.
    bool codeWithheld(bool encrypted) const;
    // What the session says then: "{name} did not check a verification code as it did before: the connection
    // may pass through another device".
    static QString codeWithheldText(const QString& peerName);
    // Keeps what the host granted in `welcome` on that link and remembers the host; nothing without a host
    // id. Notes in the host's pinned record that it took part in the code's exchange.
    void admitted(const Readers::WelcomeInfo& welcome, bool encrypted, const QString& fingerprint);

    // The id the host gave in this link's "hello"; empty before it.
    QString hostId() const { return m_hostId; }
    // A plain link to this host was admitted to "hello" without a pin.
    bool plainHost() const { return m_plainHost; }
    // The session offers to resume interrupted transfers in "auth".
    bool offersResume() const;
    // Whom this link's paused transfers belong to: the host's id together with the certificate it showed
    // (the pinned one, where there is a pin), so that another device answering with the same id never
    // resumes them; the id alone on a plain link, which shows nothing else. Empty without a host id.
    QString resumePeer(bool encrypted, const QString& fingerprint) const;

private:
    // `provenHost`: the link showed the certificate pinned for the host; only then may known wake addresses
    // be replaced.
    void rememberHost(const QStringList& macs, bool paired, bool provenHost);

    const QString m_host;
    const quint16 m_port;
    const QString m_deviceId;
    const QString m_deviceName;
    const RemoteSessionOptions& m_options;

    QString m_hostId;   // from this link's "hello"
    QString m_hostName; // from this link's "hello"
    QString m_hostOs;   // from this link's "hello"
    QString m_onceKey;  // "Allow once" key for m_onceKeyHost; in memory only, for reconnects of this session
    QString m_onceKeyHost; // the host id m_onceKey belongs to
    bool m_plainHost = false;
    // This link's share of the verification code: the committed value and the certificates it binds.
    QString m_codeNonce;
    QString m_codeHostFingerprint;
    QString m_codeViewerFingerprint;
    QString m_code;
};

} // namespace tavro
