// Applying preferences: sounds, the Pomodoro default lengths, the to-do store's mirror,
// the main menu's language, the style (theme, appearance, language), the activation
// policy, the status items, hover opening and system sampling; building the status
// items with the views that draw into them; keeping the items drawn.
#include <QTimer>

#include "core/log/DiagnosticLog.h"
#include "core/store/AppStore.h"
#include "mottos/menubar/MottoStatusController.h"
#include "platform/menubar/StatusBar.h"
#include "platform/menubar/StatusButton.h"
#include "platform/motion/QtFrameClock.h"
#include "platform/motion/ReducedMotion.h"
#include "pomodoro/menubar/PomodoroStatusReminder.h"
#include "pomodoro/store/PomodoroStore.h"
#include "preferences/PreferencesStore.h"
#include "preferences/sound/ModuleSoundPlayer.h"
#include "reminders/menubar/TodoReminderAlertController.h"
#include "shell/app/MainMenu.h"
#include "shell/app/MenuBarArtworkSource.h"
#include "shell/app/ModulePanel.h"
#include "shell/app/PanelReasons.h"
#include "shell/app/QuillonTodoApp.h"
#include "shell/app/StatusItemHoverMonitor.h"
#include "shell/menubar/MenuBarStatusItems.h"
#include "shell/menubar/MottoStatusItemSink.h"
#include "ui-kit/style/StyleSettings.h"

namespace quillon {

namespace {

// Nothing left in the bar to reach the app by: no app item and every module hidden.
bool leavesNothingInBar(const Preferences& value) {
    return !value.showAppIcon && value.hiddenModules.size() == kFeatureModules.size();
}

}  // namespace

void QuillonTodoApp::apply(const Preferences& value) {
    if (terminated_) return;
    const bool first = !previousPreferences_;
    const bool wasUnreachable = !first && leavesNothingInBar(*previousPreferences_);
    pomodoroSound_->configure(value.pomodoroSound());
    todoSound_->configure(value.todoSound);
    applyPomodoroDefaults(value, first);
    store_->setPreferences(value);
    if (first || value.language != previousPreferences_->language) installMainMenu();
    applyStyle(value, first);
    previousPreferences_ = value;
    restoreWindowActivationPolicy();
    ensureStatusItems().apply(value, preferences_->isEnglish());
    updatePinnedShortcuts();
    installAppItemMenu();
    hoverMonitor().setEnabled(value.panelTrigger == PanelTrigger::hover);
    applySystemStatusSampling(value);
    updateStatusItems();
    // Nothing left in the bar to reach the app by: the settings take its place, once
    // when that state begins (later changes in it must not pull the window back).
    if (leavesNothingInBar(value) && !wasUnreachable) openSettings(SettingsModule::menuBar);
    if (first) QTimer::singleShot(0, this, [this] { buildPanelView(SettingsModule::todo); });
}

void QuillonTodoApp::applyStyle(const Preferences& value, bool first) {
    StyleSettings& style = *services_.style;
    if (first) {
        style.setDesktopAppearance(services_.desktopAppearance);
        // The bar's ink follows the app's light or dark look.
        auto followStyle = [this] {
            services_.statusBar->setAppearance(services_.style->colorScheme() == ColorScheme::dark ? BarAppearance::dark
                                                                                                 : BarAppearance::light);
        };
        connect(&style, &StyleSettings::changed, this, followStyle);
        followStyle();
    }
    style.setPanelTheme(value.panelTheme);
    style.setAppearance(value.appearance);
    style.setEnglish(preferences_->isEnglish());
}

void QuillonTodoApp::applyPomodoroDefaults(const Preferences& value, bool first) {
    // Only lengths of 1 to 480 minutes count.
    const auto counts = [](qint64 minutes) { return minutes >= 1 && minutes <= 480; };
    if (first) {
        // Seeds the panel's choices until the user picks lengths there.
        if (counts(value.focusMinutes) && counts(value.restMinutes) && !pomodoro_->state().hasSelections) {
            pomodoro_->configureDefaults(value.focusMinutes, value.restMinutes, false);
        }
        return;
    }
    if (counts(value.focusMinutes) && value.focusMinutes != previousPreferences_->focusMinutes) {
        pomodoro_->setDefault(value.focusMinutes, PomodoroKind::focus);
    }
    if (counts(value.restMinutes) && value.restMinutes != previousPreferences_->restMinutes) {
        pomodoro_->setDefault(value.restMinutes, PomodoroKind::rest);
    }
}

MenuBarStatusItems& QuillonTodoApp::ensureStatusItems() {
    if (statusItems_) return *statusItems_;
    QPointer<QuillonTodoApp> self(this);
    MenuBarStatusActions actions;
    actions.toggle = [self](SettingsModule module) {
        if (self) self->toggle(module);
    };
    actions.openSettings = [self] {
        if (self) self->openSettings(SettingsModule::general);
    };
    // A Ctrl-drag in the bar becomes the saved module order.
    actions.saveModuleOrder = [self](const std::vector<SettingsModule>& order) {
        if (!self) return false;
        return self->preferences_->update([&order](Preferences& value) { value.moduleOrder = order; },
                                          NativeMenuBar::kNativeOrderEvent);
    };
    actions.closeAllPanels = [self] {
        if (!self) return;
        self->closePanels(panelReason::dismissed);
        self->hoverMonitor().reset();
    };
    actions.closePanel = [self](SettingsModule module) {
        if (!self) return;
        if (ModulePanel* target = self->panel(module); target && target->isVisible()) target->performClose();
    };
    DiagnosticLog* log = services_.log;
    auto diagnostics = [log](const QString& module, const QString& event, const LogFields& fields) {
        log->record(module, event, logLevel::info, fields);
    };
    statusItems_ = std::make_unique<MenuBarStatusItems>(*services_.statusBar, menuBarArtwork(*services_.statusBar),
                                                        std::move(actions), *services_.clock, *services_.timers,
                                                        std::move(diagnostics));
    // Due reminders show as the orange capsule on the to-do item.
    if (!frameClock_) frameClock_ = std::make_unique<QtFrameClock>();
    statusItems_->setReminderAlert(std::make_unique<TodoReminderAlertController>(*services_.statusBar, *frameClock_,
                                                                                 ReducedMotion::system()));
    // The Pomodoro item rings as a capsule with a rocking stopwatch.
    StatusBar* bar = services_.statusBar;
    auto pomodoroReminder = std::make_unique<PomodoroStatusReminder>(*frameClock_, &ReducedMotion::system(),
                                                                     [bar] { return bar->largestScale(); });
    pomodoroReminder->setBar(bar);
    statusItems_->setPomodoroReminder(std::move(pomodoroReminder));
    // The motto view draws the motto item itself, frame by frame.
    mottoSink_ = std::make_unique<MottoStatusItemSink>(*statusItems_, *services_.statusBar);
    mottoStatus_ = MottoStatusController::create(*mottos_, *mottoSink_);
    // A strip that hands its items to a tray started later: the motto stands still there.
    connect(services_.statusBar, &StatusBar::itemsShownChanged, this, [self] {
        if (self && self->mottoStatus_) self->mottoStatus_->refreshEnvironment();
    });
    statusItems_->setSelfDrawn(SettingsModule::motto,
                               SelfDrawnItem{[self] {
                                                 if (self && self->mottoStatus_) self->mottoStatus_->redraw();
                                             },
                                             [self](bool inside) {
                                                 if (self && self->mottoStatus_) self->mottoStatus_->setHovered(inside);
                                             }});
    installSystemStatusItem(*statusItems_);
    return *statusItems_;
}

void QuillonTodoApp::installAppItemMenu() {
    MenuBarSlot* app = statusItems_ ? statusItems_->menuBar().app() : nullptr;
    if (!app) return;
    // A tray shows (or exports) the item's menu itself; the strip sends the secondary click.
    if (StatusButton* button = app->button()) button->setMenu(mainMenu_ ? mainMenu_->menu() : nullptr);
    QPointer<QuillonTodoApp> self(this);
    QPointer<MenuBarSlot> slot(app);
    app->secondaryActivate = [self, slot] {
        if (!self || !slot || !self->mainMenu_) return;
        QPoint at;
        if (StatusButton* button = slot->button()) {
            if (const std::optional<QRectF> frame = button->convertToScreen(button->bounds())) {
                at = frame->bottomLeft().toPoint();
            }
        }
        self->mainMenu_->popup(at);
    };
}

void QuillonTodoApp::prepareAlertSound() {
    // The audio system takes from a fraction of a second to seconds to start; started a
    // minute before an alert may ring, off the main thread, it is ready when it rings.
    // Not earlier: an app with no alert coming pays nothing for it.
    constexpr double kLeadSeconds = 60;
    if (alertSoundPrepared_ || !services_.prepareAlertSound || !store_ || !preferences_) return;
    const Preferences& value = preferences_->value();
    const TodoSnapshot& snapshot = store_->snapshot();
    const bool todo = TodoReminderSoundCoordinator::mayRingWithin(snapshot.active, snapshot.session, value,
                                                                  store_->clock().now(), kLeadSeconds);
    const bool pomodoro = pomodoro_ && value.playPomodoroSound &&
                          TodoReminderSoundCoordinator::countdownEndsWithin(pomodoro_->state().session,
                                                                            pomodoro_->now(), kLeadSeconds);
    if (!todo && !pomodoro) return;
    alertSoundPrepared_ = true;
    services_.prepareAlertSound();
}

void QuillonTodoApp::updateStatusItems() {
    if (!statusItems_ || !previousPreferences_) return;
    updateSystemStatusItems();
    const TodoSnapshot& snapshot = store_->snapshot();
    const QList<TodoItem> pending = store_->pendingReminders();
    prepareAlertSound();
    todoReminderSound_.update(pending, snapshot.session, preferences_->value(), *todoSound_);
    QStringList titles;
    for (const TodoItem& item : pending) titles.append(item.title);
    statusItems_->updateTodo(TodoStatusInput{snapshot, store_->clock().now(), titles, pending});
    updatePomodoroItem();
}

}  // namespace quillon
