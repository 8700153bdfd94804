#pragma once

#include "core/shared_enums.h"

#include <QString>

namespace tavro {

// What the camera page writes for the session's state and for its camera bar.
namespace CameraTexts {

// The facts the status overlay is chosen from.
struct OverlayInput {
    SessionState state = SessionState::Connecting;
    bool noCamera = false;           // the host answered and listed no camera
    bool canCamera = false;          // the host may use its camera
    bool waitingForApproval = false; // the host is asking its user whether to admit this viewer
    QString name;                    // the peer's display name
    QString reason;                  // the session's failure or camera error; empty: none
    QString feedError;               // the last failure to start the local feed; empty: none
};

struct Overlay {
    QString title;
    QString subtitle;
    QString icon;       // an IconPainter name
    bool alarm = false; // the icon in the error colour instead of green
    bool progress = false;
};

Overlay overlay(const OverlayInput& in);

// The status pill: "{fps} fps · {rtt} ms" while streaming, else the state's name.
QString pillText(SessionState state, double fps, int rttMs);

// The camera menu's icon for a camera facing "front", "back" or anything else.
QString facingIcon(const QString& facing);

} // namespace CameraTexts

} // namespace tavro
