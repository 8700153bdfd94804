#pragma once

#include <QCoroTask>
#include <QString>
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
};

} // namespace tavro
