// The quick-launch shortcuts pinned to the menu bar: their items follow the store's
// pinned list and the display mode, a click launches the shortcut (a launch that
// cannot start opens the quick-launch panel with the store's message).
#include "core/log/DiagnosticLog.h"
#include "preferences/PreferencesStore.h"
#include "quick-launch/icons/QuickLaunchIcons.h"
#include "quick-launch/store/QuickLaunchStore.h"
#include "shell/app/QuillonTodoApp.h"
#include "shell/menubar/MenuBarStatusItems.h"
#include "shell/menubar/PinnedShortcutItems.h"

namespace quillon {

namespace {

// A pinned shortcut's launch could not start.
const QString kLaunchFailed = QStringLiteral("launch_failed");

}  // namespace

void QuillonTodoApp::updatePinnedShortcuts() {
    if (!statusItems_ || !quickLaunch_ || !quickLaunchIcons_ || terminated_) return;
    if (!pinnedShortcuts_) {
        pinnedShortcuts_ = std::make_unique<PinnedShortcutItems>(statusItems_->menuBar(), *services_.timers, services_.log,
                                                                 services_.style);
        QPointer<QuillonTodoApp> self(this);
        pinnedShortcuts_->launch = [self](const QuickLaunchItem& item) {
            if (!self || !self->quickLaunch_) return;
            if (!self->quickLaunch_->launch(item)) self->showPanel(SettingsModule::quickLaunch, kLaunchFailed);
        };
    }
    pinnedShortcuts_->update(quickLaunch_->state().upper, *quickLaunchIcons_, preferences_->value().quickLaunchDisplay);
}

}  // namespace quillon
