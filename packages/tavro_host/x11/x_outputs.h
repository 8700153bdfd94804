#pragma once

// The monitors of an X screen as RandR describes them (XRRGetMonitors, so that monitors set by
// `xrandr --setmonitor` count as much as those of real outputs), and what an OutputChoice comes to on them.
//
// Every call makes a round trip to the server on `display`; use it only on the thread that owns it.

#include "api/output_choice.h"

#include <QList>

// X headers last: their macros break Qt headers included after them.
#include <X11/Xlib.h>

namespace tavro::XOutputs {

// A screen has a handful of monitors; more are not read.
inline constexpr int maxOutputs = 16;

using Output = XOutput;

// The lit monitors in RandR's order. Exactly one is primary: RandR's primary monitor, else the one that
// covers `PrimaryOutput::rect`, else the first. Empty without RandR 1.5.
QList<Output> list(Display* display);

// The rectangle `choice` shows: the primary monitor of `list` (`PrimaryOutput::rect` without RandR 1.5), a
// named monitor (the primary one, with `lost`, when no monitor has that name any more) or the whole root
// window.
ResolvedOutput resolve(Display* display, const OutputChoice& choice);

} // namespace tavro::XOutputs
