// Quick launch joined to the app once at launch: the browser a web shortcut opens
// in, what follows a launch or a failed one, the panel's content and height, and
// its close record.
#include "core/log/DiagnosticLog.h"
#include "preferences/PreferencesStore.h"
#include "quick-launch/icons/QuickLaunchIcons.h"
#include "quick-launch/panel/QuickLaunchPanelInstall.h"
#include "quick-launch/store/QuickLaunchStore.h"
#include "shell/app/ModulePanel.h"
#include "shell/app/PanelReasons.h"
#include "shell/app/QuillonTodoApp.h"
#include "shell/menubar/PinnedShortcutItems.h"
#include "ui-kit/panel/PanelHost.h"
#include "ui-kit/style/StyleSettings.h"

namespace quillon {

namespace {

// The chosen browser reported that it could not open a web shortcut.
const QString kBrowserLaunchFailed = QStringLiteral("browser_launch_failed");
// A shortcut opened: every panel makes way for it.
const QString kLaunched = QStringLiteral("launch");

}  // namespace

void QuillonTodoApp::configureQuickLaunch() {
    ModulePanel* target = panel(SettingsModule::quickLaunch);
    if (!quickLaunch_ || !target) return;
    QPointer<QuillonTodoApp> self(this);

    quickLaunch_->setBrowserID([self]() -> std::optional<QString> {
        return self ? self->preferences_->value().quickLaunchBrowserID : std::nullopt;
    });
    QuickLaunchPanelCallbacks callbacks;
    // The panel shows the store's message about the browser.
    callbacks.launchFailed = [self] {
        if (self) self->showPanel(SettingsModule::quickLaunch, kBrowserLaunchFailed);
    };
    callbacks.onHeightChange = [self](double height) {
        if (self) self->setQuickLaunchHeight(height);
    };
    callbacks.close = [self] {
        if (ModulePanel* own = self ? self->panel(SettingsModule::quickLaunch) : nullptr) own->performClose();
    };
    callbacks.launched = [self] {
        if (self) self->closePanels(kLaunched);
    };
    callbacks.openSettings = [self] {
        if (self) self->openSettings(SettingsModule::quickLaunch);
    };
    // One more pinned shortcut only while the bar has room for its item.
    callbacks.canPin = [self] { return self && self->pinnedShortcuts_ && self->pinnedShortcuts_->canAddShortcut(); };
    QuickLaunchPanel built = installQuickLaunchPanel(
        *quickLaunch_, *quickLaunchIcons_, preferences_.get(), services_.workspace, std::move(callbacks),
        QuickLaunchPanelTiming{.clock = *services_.clock, .timers = *services_.timers},
        QuickLaunchCaptionTooltips{.bar = services_.statusBar, .log = services_.log});
    quickLaunchContent_ = std::move(built.driver);

    target->setOnClose([self] {
        if (self) self->quickLaunchPanelClosed();
    });
    target->setContentSize(panelSize(SettingsModule::quickLaunch));
    target->setContent(new PanelHost(*services_.style, built.view));
    // The pinned items follow every published change of the shortcuts (not the current state).
    connect(quickLaunch_.get(), &QuickLaunchStore::stateChanged, this, [self] {
        if (self) self->updatePinnedShortcuts();
    }, Qt::QueuedConnection);
}

void QuillonTodoApp::setQuickLaunchHeight(double height) {
    quickLaunchHeight_ = height;
    if (ModulePanel* target = panel(SettingsModule::quickLaunch)) {
        target->setContentSize(panelSize(SettingsModule::quickLaunch));
    }
}

void QuillonTodoApp::quickLaunchPanelClosed() {
    QString reason = panelReason::dismissed;
    if (const auto found = panelCloseReasons_.find(SettingsModule::quickLaunch); found != panelCloseReasons_.end()) {
        reason = found->second;
        panelCloseReasons_.erase(found);
    }
    // A program started from the panel takes the keyboard before it counts as started:
    // the app loses it to the launch, not to a click elsewhere.
    const bool lostTheKeyboard = reason == panelReason::outsideClick || reason == panelReason::appInactive;
    if (lostTheKeyboard && quickLaunchContent_ && quickLaunchContent_->launchPending()) reason = kLaunched;
    // Unlike the other panels' records, this one carries the reason alone.
    record(caseName(SettingsModule::quickLaunch), QStringLiteral("panel.closed"), {{QStringLiteral("reason"), reason}});
    panelDidClose();
}

bool QuillonTodoApp::choosingQuickLaunchTarget() const {
    return quickLaunch_ && quickLaunch_->choosingTarget;
}

}  // namespace quillon
