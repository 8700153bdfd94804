#pragma once

// One logging category per layer of the application, so that a user whose session fails can send what
// happened: `QT_LOGGING_RULES="tavro.*.debug=true"` (or the --verbose option) adds the details, info and
// above are on by default. Lines name peers, addresses, reasons, codecs and outcomes; never a key, a proof
// or a file's contents. Text that came from another device or a stored file goes through
// `OutsideText::escaped` first, so that a log line stays one line and sends nothing to a terminal.

#include <QLoggingCategory>

namespace tavro::Log {

Q_DECLARE_LOGGING_CATEGORY(core)      // settings, identity: "tavro.core"
Q_DECLARE_LOGGING_CATEGORY(host)      // the host server and its sessions: "tavro.host"
Q_DECLARE_LOGGING_CATEGORY(viewer)    // remote sessions, decoders, the camera feed: "tavro.viewer"
Q_DECLARE_LOGGING_CATEGORY(discovery) // beacons, probes, multicast DNS, wake: "tavro.discovery"
Q_DECLARE_LOGGING_CATEGORY(transfer)  // file transfers: "tavro.transfer"
Q_DECLARE_LOGGING_CATEGORY(services)  // what one running copy is made of: "tavro.services"
Q_DECLARE_LOGGING_CATEGORY(cli)       // the commands without a window: "tavro.cli"
Q_DECLARE_LOGGING_CATEGORY(ui)        // views and their models: "tavro.ui"
Q_DECLARE_LOGGING_CATEGORY(shell)     // program entry, window and tray: "tavro.shell"

// Turns on the debug lines of every category of ours (the --verbose option).
void enableVerbose();

// Makes every line start with its category ("tavro.discovery: found …"), unless QT_MESSAGE_PATTERN chooses
// another form. Called once, first thing in main, before any line is written.
void useCategoryPattern();

} // namespace tavro::Log
