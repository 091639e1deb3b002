// The Pomodoro timer in the app: its panel, its status item (glyph and time, or the
// ringing capsule), the completion notice and alert sound, and the stop of ringing.
#include <cmath>

#include "core/log/DiagnosticLog.h"
#include "platform/motion/QtFrameClock.h"
#include "platform/motion/ReducedMotion.h"
#include "platform/notifications/NotificationTypes.h"
#include "pomodoro/menubar/PomodoroStatusReminder.h"
#include "pomodoro/panel/PomodoroPanelInstall.h"
#include "pomodoro/panel/PomodoroPanelView.h"
#include "pomodoro/store/PomodoroStore.h"
#include "preferences/PreferencesStore.h"
#include "preferences/sound/ModuleSoundPlayer.h"
#include "reminders/system/SystemIntegration.h"
#include "shell/app/ModulePanel.h"
#include "shell/app/QuillonTodoApp.h"
#include "shell/menubar/MenuBarStatusItems.h"
#include "ui-kit/panel/PanelHost.h"

namespace quillon {

// Connects the timer's store and sound to the menu bar item and, if there is a panel window,
// installs the panel view in it. pomodoro_ and pomodoroSound_ are used without a check, so both
// must exist first. The closing tick has to stay last: a period it finds finished can then reach
// the completion handler and the redraw connections set up above it.
void QuillonTodoApp::configurePomodoro() {
    QPointer<QuillonTodoApp> self(this);
    // Stopping the ringing sound ends the ringing in the menu bar too.
    pomodoroSound_->onAlertStopped = [self] {
        if (self) self->pomodoro_->clearCompletionReminder();
    };
    pomodoro_->setOnCompletion([self](PomodoroKind kind) {
        if (self) self->pomodoroDidComplete(kind == PomodoroKind::focus);
    });
    auto redraw = [self] {
        if (self) self->updatePomodoroItem();
    };
    // Queued, so a redraw runs from the event loop after the store's signal has returned, and
    // reads the state as it stands then. Passing this as the context drops redraws still waiting
    // when the app is destroyed.
    connect(pomodoro_.get(), &PomodoroStore::stateChanged, this, redraw, Qt::QueuedConnection);
    connect(pomodoro_.get(), &PomodoroStore::nowChanged, this, redraw, Qt::QueuedConnection);
    connect(pomodoro_.get(), &PomodoroStore::completionReminderChanged, this, redraw, Qt::QueuedConnection);

    if (ModulePanel* target = panel(SettingsModule::pomodoro)) {
        PomodoroPanelCallbacks callbacks;
        callbacks.openSettings = [self] {
            if (self) self->openSettings(SettingsModule::pomodoro);
        };
        callbacks.close = [self] {
            if (!self) return;
            if (ModulePanel* pomodoro = self->panel(SettingsModule::pomodoro)) pomodoro->performClose();
        };
        // The height is stored before applyPanelSize, which reads it back through panelSize and
        // limits it to the screen and the minimum. Rounding up keeps a fractional height from
        // cutting the content: 300.2 becomes 301.
        callbacks.onHeightChange = [self](double height) {
            if (!self) return;
            self->pomodoroHeight_ = std::ceil(height);
            self->applyPanelSize(SettingsModule::pomodoro);
        };
        // The animated counterpart of onHeightChange. The new height is kept even if the panel is
        // missing, and the animation aims at the limited result of panelSize, which can differ
        // from resize.height. The upper and footer heights go on unrounded.
        callbacks.onHeightTransition = [self](const PomodoroPanelResize& resize) {
            if (!self) return;
            self->pomodoroHeight_ = std::ceil(resize.height);
            ModulePanel* pomodoro = self->panel(SettingsModule::pomodoro);
            if (!pomodoro) return;
            PanelResizeContent content;
            content.sourceUpperHeight = resize.sourceUpperHeight;
            content.targetUpperHeight = resize.targetUpperHeight;
            content.footerHeight = resize.footerHeight;
            content.crossfadesChanges = true;
            content.update = resize.update;
            pomodoro->animateSize(self->panelSize(SettingsModule::pomodoro), resize.duration, std::move(content),
                                  resize.completion);
        };
        // A missing app and a missing panel both count as not presented.
        callbacks.isPresented = [self] {
            ModulePanel* pomodoro = self ? self->panel(SettingsModule::pomodoro) : nullptr;
            return pomodoro && pomodoro->isVisible();
        };
        PomodoroPanelInstallation installed = installPomodoroPanel(
            {*pomodoro_, pomodoroSound_.get(), pomodoroMeasurement_, clock(), timers(), &ReducedMotion::system(),
             std::move(callbacks)});
        // The driver moves into a member so that it outlives this function; the view goes to the
        // host below.
        pomodoroPanelDriver_ = std::move(installed.driver);
        // The starting height depends on whether a session exists. It is not limited to the screen
        // here, as showPanel measures again and applies panelSize before the panel comes up.
        pomodoroHeight_ = pomodoroMeasurement_.panelHeight(pomodoro_->state().session.has_value());
        configure(SettingsModule::pomodoro, *target, QSizeF(kPomodoroPanelWidth, pomodoroHeight_),
                  new PanelHost(*services_.style, installed.view));
    }
    // A period that ended while the app was not running is finished now.
    pomodoro_->tick(services_.clock->now());
}

// The alert sound is prepared before the status item check, so that step happens even when there
// are no status items to redraw.
void QuillonTodoApp::updatePomodoroItem() {
    prepareAlertSound();
    if (!statusItems_) return;
    statusItems_->updatePomodoro(pomodoro_->menuText(), pomodoro_->completionReminder());
}

// Runs from the store's completion handler, with focus telling a finished focus period from a
// finished break. The item is redrawn directly instead of waiting for the queued redraw, so it is
// updated before the notice and the sound. The sound request at the end is made whether or not a
// notice was sent.
void QuillonTodoApp::pomodoroDidComplete(bool focus) {
    updatePomodoroItem();
    const Preferences& value = preferences_->value();
    ModulePanel* pomodoroPanel = panel(SettingsModule::pomodoro);
    const bool panelOpen = pomodoroPanel && pomodoroPanel->isVisible();
    // An open panel already shows the change, so the notice is sent only while it is closed.
    if (value.notifyPomodoro && !panelOpen && system_) {
        const bool english = preferences_->isEnglish();
        const QString title = focus ? (english ? QStringLiteral("Focus complete") : QStringLiteral("专注结束"))
                                    : (english ? QStringLiteral("Break complete") : QStringLiteral("休息结束"));
        const QString body =
            focus ? (english ? QStringLiteral("Your break has started.") : QStringLiteral("已自动开始休息。"))
                  : (english ? QStringLiteral("Your break is over. Start another focus session when ready.")
                             : QStringLiteral("休息结束，准备好后再开始专注。"));
        system_->notifyPomodoro(title, body);
    } else {
        const QString authorization =
            system_ ? rawValueText(system_->notificationStatus()) : rawValueText(AuthorizationStatus::notDetermined);
        // The preference decides the reason first: if notices are turned off while the panel is
        // also open, preference_disabled is recorded, not panel_open.
        services_.log->record(QStringLiteral("notification"), QStringLiteral("completion.skipped"), logLevel::info,
                              {{QStringLiteral("kind"), focus ? QStringLiteral("focus") : QStringLiteral("rest")},
                               {QStringLiteral("reason"), value.notifyPomodoro ? QStringLiteral("panel_open")
                                                                               : QStringLiteral("preference_disabled")},
                               {QStringLiteral("authorization"), authorization}});
    }
    // The alert rings as the preferences say (a sound that is off plays nothing).
    pomodoroSound_->play(preferences_->value().pomodoroSound(),
                         SoundSource::alert(focus ? QStringLiteral("focus") : QStringLiteral("rest")));
}

}  // namespace quillon
