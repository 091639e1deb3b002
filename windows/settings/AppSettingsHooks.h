#pragma once
// The settings hooks of the running app: what other modules put on the settings
// window (the diagnostics export on the General page, the About page and the
// sidebar's update footer), all over the application delegate.
#include <functional>

#include "windows/settings/SettingsViewFactory.h"

namespace quillon {

class AppUpdater;
class ReducedMotion;

// `delegate` is asked each time a hook runs: the entry point makes the hooks before
// the delegate exists, and the window opens only after it does. A null answer makes
// every hook do nothing. `motion` may be null and must outlive the footers.
SettingsHooks appSettingsHooks(std::function<QuillonTodoApp*()> delegate, AppUpdater& updater, ReducedMotion* motion);

}  // namespace quillon
