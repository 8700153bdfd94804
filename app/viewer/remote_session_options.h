#pragma once

#include "core/quality_preset.h"
#include "core/video_codec.h"
#include "viewer/remote_session_timing.h"

#include <QList>
#include <QString>

namespace tavro {

class AppSettings;
class TransferManager;

// What one RemoteSession is for and what it offers a host; fixed when the session is made.
struct RemoteSessionOptions {
    bool cameraMode = false;
    bool filesOnly = false;
    QualityPreset preset = QualityPreset::Auto;
    // The video codecs a screen session offers besides JPEG, best first. Empty: the plain protocol, JPEG
    // only. Camera and files-only sessions never offer any.
    QList<VideoCodec> codecs{VideoCodec::H264};
    // A screen session offers to let its user choose among the host's monitors; false: the plain protocol.
    bool monitors = true;
    // A screen session offers to share clipboards with the host; false: the plain protocol.
    bool clipboard = true;
    // Where the user's clipboard switch starts (setClipboardOn): off still offers, so that it can be turned
    // on.
    bool clipboardOn = true;
    TransferManager* transfers = nullptr; // none: file traffic is dropped
    AppSettings* settings = nullptr;      // where pairing keys live; none: no pairing proof
    // The device id discovery reported for the host; empty when unknown. Its pinned certificate is required
    // too, whatever id the answering host claims.
    QString expectedHostId;
    // False: plain WebSocket only, as a peer of the plain protocol connects (measurements compare the two).
    // A host this device pinned then fails the session, as any plain link to it does.
    bool tls = true;
    // Offers to resume transfers that a drop interrupted (not in camera sessions, nor without `transfers`).
    // False: the plain protocol.
    bool resumeTransfers = true;
    // Asks a host for its hardware addresses in "auth" (only a paired host answers), to wake it later.
    bool askWake = true;
    // A screen session offers to hear why a file grab found nothing; false: the plain protocol.
    bool grabReasons = true;
    // A screen session offers to hear why the host's screen capture did not start; false: the plain protocol.
    bool captureErrors = true;
    // A screen session lets the host keep as many pictures in flight as the link holds (up to about a
    // round trip of them); false: the plain protocol's two.
    bool linkWindow = true;
    // A screen session offers to draw lossless tiles of resting regions over its H.264 pictures, so that a
    // screen at rest is shown exactly; false: the plain protocol.
    bool exactTiles = true;
    // A screen session offers to play the host's sound; false: the plain protocol.
    bool sound = true;
    // The host's sound is played through this device's default output; false: only counted (and recorded
    // when asked), as a command without a speaker does.
    bool playSound = true;
    RemoteSessionTiming timing;
};

} // namespace tavro
