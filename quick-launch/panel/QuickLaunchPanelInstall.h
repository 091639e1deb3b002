#pragma once
// The quick-launch panel as the application shell installs it: one call builds
// the panel's content widget and the controller that drives it from the
// quick-launch store, with the host's callbacks wired in.
//
// The install also hands the icon cache the desktop's icons of applications
// (through `workspace`, when given), asks the cache for the site icons of every
// shortcut now and after each change of the document, and makes a successful
// launch call `launched` (the host closes its panels there) and a late failure
// `launchFailed`.
#include <QWidget>
#include <functional>
#include <memory>

#include "quick-launch/panel/QuickLaunchViewController.h"

namespace quillon {

class PreferencesStore;
class QuickLaunchIcons;
class QuickLaunchStore;
class Workspace;

struct QuickLaunchPanelCallbacks {
    // The content height the panel asks for, whenever it changes.
    std::function<void(double height)> onHeightChange;
    // Escape with nothing left to end in the panel.
    std::function<void()> close;
    // A shortcut was opened (from the panel or elsewhere through the store).
    std::function<void()> launched;
    // A shortcut handed over earlier did not open after all (the program or browser
    // failed); the store has published its message.
    std::function<void()> launchFailed;
    // The settings window's quick-launch page.
    std::function<void()> openSettings;
    // Whether one more pinned shortcut fits in the menu bar; absent means always.
    std::function<bool()> canPin;
};

struct QuickLaunchPanel {
    // The panel window's content (404 wide); the host wraps it and the window owns it.
    QWidget* view = nullptr;
    // Drives the view; kept by the host until the view is gone, dropped before the stores.
    std::unique_ptr<QuickLaunchViewController> driver;
};

// `preferences` and `workspace` may be null. All references must outlive the driver.
QuickLaunchPanel installQuickLaunchPanel(QuickLaunchStore& store, QuickLaunchIcons& icons, PreferencesStore* preferences,
                                         Workspace* workspace, QuickLaunchPanelCallbacks callbacks,
                                         QuickLaunchViewController::Timing timing = {},
                                         QuickLaunchCaptionTooltips captionTooltips = {});

// The desktop's icon of a shortcut's target: the application's own icon for an
// application entry, else the icon theme's picture of the file type or folder.
QIcon workspaceIcon(Workspace& workspace, const QuickLaunchItem& item);

}  // namespace quillon
