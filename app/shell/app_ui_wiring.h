#pragma once

#include <functional>
#include <memory>

namespace tavro {

class AppServices;
class TavroAppModel;

// The view-model of the views over running services: its hooks act on the services, and the home page, the
// settings page and the permission rows follow the services' state from now on. `relaunchApp` is what
// "Restart" runs, `quitApp` what Ctrl+Q runs. Main thread; `services` must outlive the model.
std::unique_ptr<TavroAppModel> makeAppModel(AppServices& services, std::function<void()> relaunchApp,
                                            std::function<void()> quitApp = {});

} // namespace tavro
