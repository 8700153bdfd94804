#pragma once

// The verification code that both ends of a TLS session show, made so that a relay in the middle cannot
// choose it: the numeric comparison of pairing protocols, bound to the certificates each side sees.
//
// The exchange, on a TLS link between two copies that both speak it (V viewer, H host; fpH and fpV the
// host's and the viewer's certificate fingerprints as this side sees them on the link):
//
//   H -> V  "hello"       as always (its "nonce" is for the pairing proof and plays no part here)
//   V -> H  "auth"        + "codeCommit": C = HMAC-SHA256(key Nv, "tavro code commit" ‖ fpH ‖ fpV),
//                         Nv 32 fresh random bytes kept secret for now
//   H -> V  "codenonce"   "nonce": Nh, 32 fresh random bytes, sent only after C has arrived
//   V -> H  "codereveal"  "nonce": Nv, sent only after Nh has arrived
//   H                     checks C against Nv and its own fpH, fpV: a mismatch refuses the viewer
//   both                  code = six digits of SHA-256("tavro code" ‖ fpH ‖ fpV ‖ Nv ‖ Nh)
//   H                     asks its user (the prompt shows the code; the viewer shows it too), or admits a
//                         trusted device at once; then "welcome" or "denied" as always
//
// The viewer reveals last and committed first; the host picks Nh once Nv is fixed. A relay talks to each end
// with certificates of its own, so the viewer's C does not check at the host and the relay must commit
// itself: towards the host it fixes its Nv' before it learns Nh, towards the viewer it sends its Nh' before
// it learns Nv. Whatever it does, each end's code depends on a random value the relay could not know when it
// made its last choice there: the two codes agree only by chance, one in a million per attempt.
//
// Negotiation: a viewer offers "codeCommit" only on a TLS link with a certificate of its own; a host that
// does not know it ignores it and never sends "codenonce", and a viewer that does not know it never offers
// it, so a peer that offers nothing has the protocol byte for byte as before. Without the exchange neither
// side shows a code: one made from the certificates alone is one a relay can match.
//
// Pure functions; any thread.

#include <QString>

namespace tavro::CodeCommitment {

// Bytes of Nv and Nh.
inline constexpr int nonceBytes = 32;
// Digits of the code.
inline constexpr int codeDigits = 6;

// Whether `fingerprint` is a certificate fingerprint this exchange can bind: 64 hex digits.
bool isFingerprint(const QString& fingerprint);
// Whether `commitmentHex` has the form of C: 64 hex digits.
bool isCommitment(const QString& commitmentHex);
// Whether `nonceHex` is exactly `nonceBytes` bytes as hex.
bool isNonce(const QString& nonceHex);

// C for the viewer's random value: lowercase hex; empty when a fingerprint or the nonce is not one.
QString commitment(const QString& viewerNonceHex, const QString& hostFingerprint,
                   const QString& viewerFingerprint);
// Whether `commitmentHex` is C for these values (the same time wherever the texts differ).
bool matches(const QString& commitmentHex, const QString& viewerNonceHex, const QString& hostFingerprint,
             const QString& viewerFingerprint);
// The six digits both ends show; empty when any input is not what it must be.
QString code(const QString& hostFingerprint, const QString& viewerFingerprint, const QString& viewerNonceHex,
             const QString& hostNonceHex);

} // namespace tavro::CodeCommitment
