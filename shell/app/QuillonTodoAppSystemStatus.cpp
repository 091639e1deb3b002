// System status joined to the app: its panel under its item, the item drawn from
// every sample, sampling started and stopped with the module's visibility and
// interval, and the item's width held while a panel is open.
#include "platform/motion/ReducedMotion.h"
#include "preferences/PreferencesStore.h"
#include "shell/app/ModulePanel.h"
#include "shell/app/QuillonTodoApp.h"
#include "shell/menubar/MenuBarStatusItems.h"
#include "shell/menubar/SystemStatusItemSinkOnSlot.h"
#include "system-status/menubar/SystemStatusMenuEntries.h"
#include "system-status/panel/SystemStatusLayout.h"
#include "system-status/panel/SystemStatusPanelInstall.h"
#include "system-status/store/SystemStatusStore.h"
#include "ui-kit/panel/PanelHost.h"
#include "ui-kit/style/StyleSettings.h"

namespace quillon {

double QuillonTodoApp::defaultSystemStatusHeight() {
    return SystemStatusLayout::height(SystemMetricConfiguration{}, false);
}

void QuillonTodoApp::configureSystemStatus() {
    if (!systemStatus_) return;
    QPointer<QuillonTodoApp> self(this);
    if (ModulePanel* target = panel(SettingsModule::systemStatus)) {
        SystemStatusPanelCallbacks callbacks;
        callbacks.onHeightChange = [self](double height) {
            if (self) self->setSystemStatusHeight(height);
        };
        callbacks.close = [self] {
            if (ModulePanel* own = self ? self->panel(SettingsModule::systemStatus) : nullptr) own->performClose();
        };
        callbacks.openSettings = [self] {
            if (self) self->openSettings(SettingsModule::systemStatus);
        };
        // The panel keeps its frame under a dragged row until it closes.
        callbacks.onDragBegan = [self] {
            if (ModulePanel* own = self ? self->panel(SettingsModule::systemStatus) : nullptr) {
                own->freezeFrameUntilClose();
            }
        };
        // The Quick Clean spinner stands still while the desktop asks for reduced motion.
        ReducedMotion* motion = services_.systemStatusMotion ? services_.systemStatusMotion : &ReducedMotion::system();
        SystemStatusPanel built = installSystemStatusPanel(*systemStatus_, *preferences_, std::move(callbacks), motion,
                                                           *services_.clock, *services_.timers);
        systemStatusPanelDriver_ = std::move(built.driver);
        configure(SettingsModule::systemStatus, *target, panelSize(SettingsModule::systemStatus),
                  new PanelHost(*services_.style, built.view));
    }
    connect(systemStatus_.get(), &SystemStatusStore::snapshotChanged, this, [this] { updateSystemStatusItems(); });
    systemStatus_->configure(preferences_->value().systemRefreshInterval);
    systemStatus_->start();
}

void QuillonTodoApp::setSystemStatusHeight(double height) {
    systemStatusHeight_ = height;
    // Set even when unchanged: the panel follows its content's report.
    if (ModulePanel* target = panel(SettingsModule::systemStatus)) {
        target->setContentSize(panelSize(SettingsModule::systemStatus));
    }
}

void QuillonTodoApp::applySystemStatusSampling(const Preferences& value) {
    if (!systemStatus_) return;
    systemStatus_->configure(value.systemRefreshInterval);
    // A hidden item shows no figures: nothing is sampled for it.
    if (value.hiddenModules.count(SettingsModule::systemStatus)) systemStatus_->stop();
    else systemStatus_->start();
}

void QuillonTodoApp::installSystemStatusItem(MenuBarStatusItems& items) {
    if (!systemStatus_) return;
    systemStatusSink_ = std::make_unique<SystemStatusItemSinkOnSlot>(items);
    systemEntries_ = std::make_unique<SystemStatusMenuEntries>();
    systemEntries_->primary = systemStatusSink_.get();
    QPointer<QuillonTodoApp> self(this);
    // Called after every rebuild (a new slot) and when the frozen widths are released:
    // either way the next picture is drawn afresh at its natural width.
    items.setSelfDrawn(SettingsModule::systemStatus, SelfDrawnItem{[self] {
                                                                       if (!self || !self->systemEntries_) return;
                                                                       self->systemEntries_->unfreeze();
                                                                       self->updateSystemStatusItems();
                                                                   },
                                                                   {}});
}

void QuillonTodoApp::freezeSystemStatusWidth() {
    if (systemEntries_) systemEntries_->freeze();
}

void QuillonTodoApp::updateSystemStatusItems() {
    if (!statusItems_ || !systemStatus_ || !systemEntries_ || !previousPreferences_) return;
    if (!statusItems_->menuBar().slot(SettingsModule::systemStatus)) return;
    const Preferences& value = preferences_->value();
    QPointer<QuillonTodoApp> self(this);
    systemEntries_->update(systemStatusSink_.get(), value.systemMetrics,
                           !value.hiddenModules.count(SettingsModule::systemStatus), systemStatus_->snapshot(),
                           preferences_->isEnglish(), [self] {
                               if (self) self->toggle(SettingsModule::systemStatus);
                           });
}

}  // namespace quillon
