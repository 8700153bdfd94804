#pragma once

#include "core/device_address.h"
#include "core/result.h"
#include "discovery/peer.h"
#include "services/address_check.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <functional>

namespace tavro {

// What the views ask of the running services, handed to the view-models by whoever builds them (the program
// entry). Every hook is called on the main thread; an empty hook does nothing.
struct UiHooks {
    // Starts the host server when hosting is switched on, else stops it; then lets discovery follow.
    std::function<QCoro::Task<>()> applyHostSettings;
    // Re-publishes this device's advertisement (after the display name changed).
    std::function<void()> syncAdvertising;
    // Asks the native layer for one permission ("capture", "input" or "camera"), waits for its answer, then
    // re-reads the host capabilities, which reach the views through PermissionsModel::setGrants.
    std::function<QCoro::Task<>(QString which)> requestPermission;
    // Starts a new instance of the program shortly and ends this one.
    std::function<void()> relaunchApp;
    // Stops hosting and ends the program, whatever closing the window would do.
    std::function<void()> quitApp;

    // Asks discovery to look again at once (Rescan, Re-run checks).
    std::function<void()> rescan;
    // Sends the viewer that watches this device's camera away.
    std::function<QCoro::Task<>()> stopCameraSharing;
    // Sends the viewer that controls this device away.
    std::function<QCoro::Task<>()> disconnectController;
    // Sends files to the viewer that controls this device; nothing when none does.
    std::function<QCoro::Task<>(QStringList files)> sendFilesToController;
    // Sends files to a discovered device through a session of its own; fails with the first error.
    std::function<QCoro::Task<Result<>>(Peer peer, QStringList files)> sendFilesToPeer;
    // Devices reached by address. checkAddress probes `address` and reads its host's greeting; it fails with
    // the text the user sees. rememberDevice keeps a checked device (false: the settings cannot be written);
    // forgetDevice drops one; wakeDevice sends its magic packet and then probes it every second for a minute
    // (fails with the reason it cannot be woken); probeRemembered turns the regular probes on while the home
    // page can be seen, and off.
    std::function<QCoro::Task<Result<CheckedDevice>>(DeviceAddress address)> checkAddress;
    std::function<bool(CheckedDevice device)> rememberDevice;
    std::function<void(QString id)> forgetDevice;
    std::function<Result<>(QString id)> wakeDevice;
    // After wakeDevice: completes with true as soon as the device answers, false once the wake window ended
    // without an answer.
    std::function<QCoro::Task<bool>(QString id)> wokenDevice;
    std::function<void(bool on)> probeRemembered;
    // Re-reads the host capabilities.
    std::function<QCoro::Task<>()> refreshCaps;
    // The native layer's power and sign-in switches. setAutoStart completes with true when the system took
    // the change; the power switches complete with success once it did, else with why not (it failed, the
    // user cancelled its password prompt, logind refused).
    std::function<QCoro::Task<bool>(bool on)> setAutoStart;
    std::function<QCoro::Task<Result<>>(bool on)> setKeepAwake;
    std::function<QCoro::Task<Result<>>(bool on)> setLidClosedAwake;
};

} // namespace tavro
