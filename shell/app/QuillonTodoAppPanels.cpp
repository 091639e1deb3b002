// Opening and closing module panels: under their status items, one at a time, each
// open and close recorded with its reason; outside clicks and hover opening.
#include <QApplication>
#include <algorithm>
#include <array>
#include <cmath>

#include "core/log/DiagnosticLog.h"
#include "core/store/AppStore.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/TextFormat.h"
#include "platform/menubar/StatusBar.h"
#include "platform/menubar/StatusButton.h"
#include "platform/menubar/StatusItem.h"
#include "platform/menubar/StatusItemWindow.h"
#include "pomodoro/store/PomodoroStore.h"
#include "preferences/PreferencesStore.h"
#include "quick-launch/panel/QuickLaunchViewController.h"
#include "reminders/system/SystemIntegration.h"
#include "shell/app/ModulePanel.h"
#include "shell/app/PanelReasons.h"
#include "shell/app/QuillonTodoApp.h"
#include "shell/app/StatusItemHoverMonitor.h"
#include "shell/menubar/GeometryText.h"
#include "shell/menubar/MenuBarStatusItems.h"
#include "system-status/store/SystemStatusStore.h"

namespace quillon {

namespace {

QString sizeText(double value) {
    return QString::fromStdString(shortestDecimal(value));
}

// The order in which all panels are walked.
constexpr std::array kPanelOrder = kFeatureModules;

}  // namespace

ModulePanel* QuillonTodoApp::panel(SettingsModule module) const {
    const auto found = panels_.find(module);
    return found == panels_.end() ? nullptr : found->second.get();
}

bool QuillonTodoApp::anyPanelVisible() const {
    return std::any_of(panels_.begin(), panels_.end(), [](const auto& entry) { return entry.second->isVisible(); });
}

void QuillonTodoApp::showPanel(SettingsModule module, const QString& reason) {
    buildPanelView(module);
    ModulePanel* target = panel(module);
    if (!target || target->isVisible()) return;
    MenuBarSlot* slot = statusItems_ ? statusItems_->menuBar().slot(module) : nullptr;
    if (!slot || !slot->isVisible()) return;

    StatusBar& bar = *services_.statusBar;
    const QPointF pointer = bar.coordinates().toYUp(bar.mouseLocation());
    if (const std::optional<QString> rejection = slot->menuBarAnchorRejection()) {
        LogFields fields = slot->anchorDiagnosticFields(pointer);
        fields[QStringLiteral("reason")] = reason;
        fields[QStringLiteral("rejection")] = *rejection;
        record(caseName(module), QStringLiteral("panel.open_rejected"), fields);
        return;
    }
    if (reason == panelReason::hover && moduleAtPointer() != module) return;

    if (module == SettingsModule::todo && system_) {
        // The reminder line's delivery warning is read fresh for the panel; nothing waits.
        system_->refreshTodoReminderDelivery();
    }
    if (module == SettingsModule::todo && reason != panelReason::reminder) {
        // Bring the reminder the menu bar names into view, else the first due one.
        std::optional<QUuid> target = statusItems_->reminderAlertTarget();
        if (!target) {
            const QList<TodoItem> pending = store_->pendingReminders();
            if (!pending.isEmpty()) target = pending.first().id;
        }
        if (target) store_->locateReminder(*target, services_.clock->now());
    }

    switchingPanels_ = true;
    closePanels(panelReason::moduleSwitch);
    statusItems_->lockWidths();
    freezeSystemStatusWidth();
    // The slot may have been rebuilt by a close; look it up again.
    slot = statusItems_->menuBar().slot(module);
    StatusButton* button = slot ? slot->button() : nullptr;
    // The to-do and Pomodoro panels show the time: their store's clock runs while they are up.
    setTimeShown(module, true);
    if (module == SettingsModule::todo && button) prepareTodoHeight(button);
    if (module == SettingsModule::motto && button) prepareMottoHeight(button);
    if (module == SettingsModule::pomodoro) {
        pomodoroHeight_ = pomodoroMeasurement_.panelHeight(pomodoro_->state().session.has_value());
    }
    target->setContentSize(panelSize(module));
    if (button) target->showUnder(button, &bar);
    if (module == SettingsModule::quickLaunch && quickLaunchContent_) quickLaunchContent_->focusForPresentation();
    if (module == SettingsModule::systemStatus && systemStatus_) systemStatus_->scanCleanup();
    switchingPanels_ = false;

    const bool opened = target->isVisible();
    if (!opened) setTimeShown(module, false);
    // A panel coming up takes the place of the welcome hint.
    if (opened && welcome_) welcome_->dismissHint();
    LogFields fields = slot ? slot->anchorDiagnosticFields(pointer) : LogFields{};
    fields[QStringLiteral("reason")] = reason;
    fields[QStringLiteral("width")] = sizeText(target->contentSize().width());
    fields[QStringLiteral("height")] = sizeText(target->contentSize().height());
    fields[QStringLiteral("panel_frame")] = rectText(bar.coordinates().toYUp(target->frame()));
    record(caseName(module), opened ? QStringLiteral("panel.opened") : QStringLiteral("panel.open_failed"), fields);
    if (opened) {
        monitorOutsideClicks();
    } else {
        stopMonitoringOutsideClicks();
        statusItems_->unlockWidths();
    }
}

void QuillonTodoApp::toggle(SettingsModule module) {
    hoverMonitor().markOpened(module);
    ModulePanel* target = panel(module);
    if (target && target->isVisible()) {
        panelCloseReasons_[module] = panelReason::toggle;
        target->performClose();
        return;
    }
    showPanel(module, panelReason::click);
}

void QuillonTodoApp::closePanels(const QString& reason) {
    if (welcome_) welcome_->dismissHint();
    for (SettingsModule module : kPanelOrder) {
        ModulePanel* target = panel(module);
        if (!target || !target->isVisible()) continue;
        // Stored first: the close handler reads it while the panel closes.
        panelCloseReasons_[module] = reason;
        target->performClose();
    }
}

QSizeF QuillonTodoApp::panelSize(SettingsModule module) const {
    if (module == SettingsModule::todo) return QSizeF(kPanelWidth, std::min(todoHeight_, todoSizing_.maximumHeight()));
    if (module == SettingsModule::motto) return QSizeF(kPanelWidth, mottoSizing_.openingHeight());
    // Modules without their own sizing: limited by the screen under their item.
    double limit = kFallbackHeightLimit;
    if (MenuBarSlot* slot = statusItems_ ? statusItems_->menuBar().slot(module) : nullptr) {
        if (const std::optional<StatusItemAnchor> anchor = slot->anchor()) {
            limit = anchor->screen.visibleFrame.height() - kScreenAllowance;
        }
    }
    double wanted = todoHeight_;
    if (module == SettingsModule::pomodoro) wanted = pomodoroHeight_;
    if (module == SettingsModule::quickLaunch) wanted = quickLaunchHeight_;
    if (module == SettingsModule::systemStatus) wanted = systemStatusHeight_;
    const double width = module == SettingsModule::pomodoro ? kPomodoroPanelWidth : kPanelWidth;
    return QSizeF(width, std::max(std::min(limit, wanted), kMinimumPanelHeight));
}

void QuillonTodoApp::setTimeShown(SettingsModule module, bool shown) {
    if (module == SettingsModule::todo && store_) store_->setTimeShown(shown);
    if (module == SettingsModule::pomodoro && pomodoro_) pomodoro_->setTimeShown(shown);
}

void QuillonTodoApp::closeTodoPanel() {
    if (ModulePanel* todo = panel(SettingsModule::todo)) todo->performClose();
}

void QuillonTodoApp::applyPanelSize(SettingsModule module) {
    ModulePanel* target = panel(module);
    if (!target) return;
    const QSizeF size = panelSize(module);
    if (target->contentSize() != size) target->setContentSize(size);
}

void QuillonTodoApp::resizeTodoPanelForContentChange(bool reduceMotion) {
    if (ModulePanel* todo = panel(SettingsModule::todo)) {
        todo->resizeForContentChange(panelSize(SettingsModule::todo), reduceMotion);
    }
}

void QuillonTodoApp::setTodoContentMotionReduced(bool reduced) {
    if (ModulePanel* todo = panel(SettingsModule::todo)) todo->setContentMotionReduced(reduced);
}

void QuillonTodoApp::prepareTodoHeight(StatusButton* button) {
    ModulePanel* todo = panel(SettingsModule::todo);
    if (!todo) return;
    if (const std::optional<double> maximum = todo->maximumContentHeight(button, services_.statusBar)) {
        todoSizing_.setMaximumHeight(std::max(*maximum, 1.0));
    }
    todoHeight_ = todoSizing_.openingHeight();
}

void QuillonTodoApp::configure(SettingsModule module, ModulePanel& target, QSizeF size, QWidget* content) {
    QPointer<QuillonTodoApp> self(this);
    target.setOnClose([self, module] {
        if (self) self->panelClosed(module);
    });
    target.setContentSize(size);
    target.setContent(content);
}

void QuillonTodoApp::panelClosed(SettingsModule module) {
    QString reason = panelReason::dismissed;
    if (const auto found = panelCloseReasons_.find(module); found != panelCloseReasons_.end()) {
        reason = found->second;
        panelCloseReasons_.erase(found);
    }
    LogFields fields{{QStringLiteral("reason"), reason}};
    if (ModulePanel* target = panel(module)) {
        fields[QStringLiteral("width")] = sizeText(target->contentSize().width());
        fields[QStringLiteral("height")] = sizeText(target->contentSize().height());
    }
    record(caseName(module), QStringLiteral("panel.closed"), fields);
    setTimeShown(module, false);
    if (welcome_) welcome_->dismissHint();
    panelDidClose();
}

void QuillonTodoApp::panelDidClose() {
    if (switchingPanels_ || anyPanelVisible()) return;
    stopMonitoringOutsideClicks();
    if (statusItems_) statusItems_->unlockWidths();
}

void QuillonTodoApp::monitorOutsideClicks() {
    if (outsideClickMonitor_ || !services_.monitors) return;
    QPointer<QuillonTodoApp> self(this);
    // A click in another application (on X11: the app lost activation). A click on one
    // of our own module items is left to that item, unless the item never got it.
    outsideClickMonitor_ = services_.monitors->addOtherApplicationClickMonitor([self](const MonitoredEvent& event) {
        if (!self || !self->statusItems_) return;
        if (self->choosingQuickLaunchTarget()) return;
        StatusBar& bar = *self->services_.statusBar;
        if (!event.onCover && (event.button == Qt::LeftButton || event.button == Qt::NoButton)) {
            const QPointF pointer = bar.coordinates().toYUp(bar.mouseLocation());
            if (self->statusItems_->menuBar().module(pointer, true)) return;
            if (self->isOnOpenTrayItem(bar.mouseLocation())) return;
        }
        self->closePanels(panelReason::outsideClick);
    });
    // A click in one of our windows: inside a panel (or a window it owns) or on the bar
    // (level above 24) is not outside. The event always goes on.
    localOutsideClickMonitor_ = services_.monitors->addLocalMouseDownMonitor([self](const MonitoredEvent& event) {
        if (!self || self->choosingQuickLaunchTarget()) return false;
        if (!self->isInsidePanels(event)) self->closePanels(panelReason::outsideClick);
        return false;
    });
}

bool QuillonTodoApp::isOnOpenTrayItem(QPointF point) const {
    if (!statusItems_) return false;
    StatusBar* bar = services_.statusBar;
    const double margin = bar ? bar->thickness() : 0;
    for (const auto& [module, target] : panels_) {
        if (!target->isVisible()) continue;
        const MenuBarSlot* slot = statusItems_->menuBar().slot(module);
        const std::optional<StatusItemAnchor> anchor = slot ? slot->anchor() : std::nullopt;
        if (!anchor || !anchor->marksTheIcon()) continue;
        // An icon's geometry is exact; an activation is one point somewhere on the icon,
        // so the next click on the same icon lands within an icon's size of it.
        const QRectF icon = anchor->source == StatusItemAnchor::Source::iconGeometry
                                ? anchor->rect
                                : anchor->rect.adjusted(-margin, -margin, margin, margin);
        if (icon.contains(point)) return true;
    }
    return false;
}

bool QuillonTodoApp::isInsidePanels(const MonitoredEvent& event) const {
    // A press on our cover over the desktop's own surfaces reaches nothing under it, a tray
    // icon there included: it is a click outside wherever it lands.
    if (event.onCover) return false;
    // A press on the open panel's own tray icon is left to the icon, which closes it.
    if (isOnOpenTrayItem(event.globalPosition)) return true;
    if (!event.window) return false;
    // Our bar is ours: a press on an item is left to the item, one on its empty part is outside.
    if (event.level > 24) return !pressesEmptyBar(event);
    QList<QWidget*> chain{event.window.data()};
    for (const QPointer<QWidget>& parent : event.transientParents) {
        if (parent) chain.append(parent.data());
    }
    for (const auto& [module, target] : panels_) {
        if (chain.contains(target->window())) return true;
    }
    return false;
}

bool QuillonTodoApp::pressesEmptyBar(const MonitoredEvent& event) const {
    StatusBar* bar = services_.statusBar;
    if (!bar || !event.window || !bar->reportsGeometry()) return false;
    const quint64 pressed = quint64(event.window->internalWinId());
    if (!pressed) return false;
    bool inBar = false;
    for (StatusItem* item : bar->orderedItems()) {
        StatusButton* button = item ? item->button() : nullptr;
        const std::optional<StatusItemWindow> window = button ? button->window() : std::nullopt;
        if (!window || window->number != pressed) continue;
        inBar = true;
        if (!item->isVisible()) continue;
        const std::optional<QRectF> frame = button->convertToScreen(button->bounds());
        if (frame && frame->contains(event.globalPosition)) return false;
    }
    return inBar;
}

void QuillonTodoApp::stopMonitoringOutsideClicks() {
    if (!outsideClickMonitor_) return;
    services_.monitors->removeMonitor(*outsideClickMonitor_);
    outsideClickMonitor_.reset();
    if (localOutsideClickMonitor_) services_.monitors->removeMonitor(*localOutsideClickMonitor_);
    localOutsideClickMonitor_.reset();
}

StatusItemHoverMonitor& QuillonTodoApp::hoverMonitor() {
    if (!hoverMonitor_) {
        QPointer<QuillonTodoApp> self(this);
        hoverMonitor_ = std::make_unique<StatusItemHoverMonitor>(
            [self]() -> std::optional<SettingsModule> { return self ? self->moduleAtPointer() : std::nullopt; },
            [self](SettingsModule module) {
                if (self) self->showPanel(module, panelReason::hover);
            },
            *services_.clock, *services_.timers);
    }
    return *hoverMonitor_;
}

std::optional<SettingsModule> QuillonTodoApp::moduleAtPointer() {
    if (preferences_->value().panelTrigger != PanelTrigger::hover || !statusItems_) return std::nullopt;
    StatusBar& bar = *services_.statusBar;
    if (bar.pressedMouseButtons() != Qt::NoButton) return std::nullopt;
    if (QApplication::activeModalWidget()) return std::nullopt;
    return statusItems_->menuBar().module(bar.coordinates().toYUp(bar.mouseLocation()), true);
}

}  // namespace quillon
