#pragma once
// What the settings window asks of the update module: the About page and the
// sidebar footer with its update button, as widget factories for its hooks, and
// the engine's standard windows for the controller.
#include <QWidget>
#include <functional>

#include "updates/controller/AppUpdater.h"

namespace quillon {

class ReducedMotion;

using UpdateWidgetFactory = std::function<QWidget*(QWidget* parent)>;

// The About page over `updater`; `english` is asked each time a page is made;
// `showWelcome` may be empty (no "Getting Started" section).
UpdateWidgetFactory aboutPageFactory(AppUpdater& updater, std::function<bool()> english, std::function<void()> showWelcome);
// The sidebar footer (version label and, while installable, the update button);
// `motion` (may be null; must outlive the footers) turns the button's animation off.
UpdateWidgetFactory sidebarUpdateFooterFactory(AppUpdater& updater, std::function<bool()> english,
                                               ReducedMotion* motion = nullptr);
// The engine's own windows in the given language.
AppUpdater::StandardDriverFactory standardDriverFactory(std::function<bool()> english);

}  // namespace quillon
