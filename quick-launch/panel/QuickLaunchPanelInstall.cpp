/*
 * Builds the controller and ties it to the store, the icon cache and the host. Launch results
 * travel from the store through the controller to the host's callbacks, while each change of the
 * store's state sends the full list of shortcuts to the icon cache. The callbacks are attached
 * before the first refresh.
 */
#include "quick-launch/panel/QuickLaunchPanelInstall.h"

#include <QPointer>

#include "platform/workspace/Workspace.h"
#include "quick-launch/icons/QuickLaunchIcons.h"
#include "quick-launch/store/QuickLaunchStore.h"

namespace quillon {

namespace {

std::vector<QuickLaunchItem> everyShortcut(const QuickLaunchStore& store) {
    std::vector<QuickLaunchItem> items = store.state().upper;
    items.insert(items.end(), store.state().lower.begin(), store.state().lower.end());
    return items;
}

}  // namespace

// An application that is not found, or has no icon of its own, falls through to the theme's
// picture.
QIcon workspaceIcon(Workspace& workspace, const QuickLaunchItem& item) {
    if (item.kind == QuickLaunchKind::app) {
        if (const auto application = workspace.applicationAt(item.localPath())) {
            const QIcon icon = workspace.icon(*application);
            if (!icon.isNull()) return icon;
        }
    }
    return QuickLaunchIcons::themeIcon(item);
}

QuickLaunchPanel installQuickLaunchPanel(QuickLaunchStore& store, QuickLaunchIcons& icons, PreferencesStore* preferences,
                                         Workspace* workspace, QuickLaunchPanelCallbacks callbacks,
                                         QuickLaunchViewController::Timing timing,
                                         QuickLaunchCaptionTooltips captionTooltips) {
    if (workspace) icons.setLocalIcon([workspace](const QuickLaunchItem& item) { return workspaceIcon(*workspace, item); });

    auto driver = std::make_unique<QuickLaunchViewController>(store, icons, preferences, std::move(timing),
                                                              captionTooltips);
    driver->onHeightChange = std::move(callbacks.onHeightChange);
    driver->closePanel = std::move(callbacks.close);
    driver->openSettings = std::move(callbacks.openSettings);
    if (callbacks.canPin) driver->canPin = std::move(callbacks.canPin);

    const QPointer<QuickLaunchViewController> weak(driver.get());
    store.setOnLaunch([weak, launched = std::move(callbacks.launched)] {
        if (weak) weak->launchAnswered();
        // Checked a second time because launchAnswered() may end the controller's life. A failure,
        // by contrast, reaches the host even without a controller.
        if (weak && launched) launched();
    });
    store.setOnLaunchFailure([weak, failed = std::move(callbacks.launchFailed)] {
        if (weak) weak->launchAnswered();
        if (failed) failed();
    });
    const QPointer<QuickLaunchIcons> cache(&icons);
    // The driver is the connection's context, so the connection ends with it.
    QObject::connect(&store, &QuickLaunchStore::stateChanged, driver.get(), [cache, &store] {
        if (cache) cache->loadWebIcons(everyShortcut(store));
    });
    icons.loadWebIcons(everyShortcut(store));
    driver->refresh();
    // Read before the move, which leaves driver null.
    QWidget* view = driver->view();
    return QuickLaunchPanel{view, std::move(driver)};
}

}  // namespace quillon
