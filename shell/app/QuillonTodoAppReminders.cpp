// To-do reminders as desktop notifications: the wiring made once at launch, and the
// to-do panel opened when the user chose to view a delivered reminder.
#include "platform/menubar/StatusBar.h"
#include "platform/menubar/StatusButton.h"
#include "platform/session/activation/ActivationToken.h"
#include "reminders/system/SystemIntegration.h"
#include "reminders/wiring/TodoReminderWiring.h"
#include "shell/app/ModulePanel.h"
#include "shell/app/PanelReasons.h"
#include "shell/app/QuillonTodoApp.h"
#include "shell/menubar/MenuBarStatusItems.h"

namespace quillon {

void QuillonTodoApp::configureTodoReminders() {
    // Outside an installed bundle no reminder is ever scheduled and answers never
    // reach the store.
    if (!services_.runsFromBundle || !services_.notifications || !system_) return;
    QPointer<QuillonTodoApp> self(this);
    TodoReminderWiring::Actions actions;
    actions.openNotificationSettings = [self] {
        if (self && self->system_) self->system_->openNotificationSettings();
    };
    actions.revealToDo = [self](QUuid, const QString& activationToken) {
        if (self) self->showReminderTodo(activationToken);
    };
    todoReminders_ = std::make_unique<TodoReminderWiring>(*store_, *system_, *services_.notifications,
                                                          *services_.clock, *services_.log, std::move(actions));
}

void QuillonTodoApp::showReminderTodo(const QString& activationToken) {
    ModulePanel* todo = panel(SettingsModule::todo);
    if (!todo || todo->isVisible() || !statusItems_) return;
    // The panel is shown on the desktop's say-so: a window manager that prevents focus
    // stealing lets it take the keyboard.
    if (!activationToken.isEmpty()) {
        if (QWidget* window = todo->window()) {
            window->winId();
            useActivationToken(window->windowHandle(), activationToken);
        }
    }
    NativeMenuBar& bar = statusItems_->menuBar();
    if (MenuBarSlot* slot = bar.slot(SettingsModule::todo); slot && slot->isVisible()) {
        showPanel(SettingsModule::todo, panelReason::reminder);
        return;
    }
    // The to-do item is hidden: under the app's own item when it is shown, else under
    // any shown module item, else nowhere (a hidden item has no place on screen).
    MenuBarSlot* anchor = bar.app() && bar.app()->isVisible() && bar.app()->button() ? bar.app() : nullptr;
    if (!anchor) {
        for (MenuBarSlot* slot : bar.orderedSlots()) {
            if (slot && slot->isVisible() && slot->button()) {
                anchor = slot;
                break;
            }
        }
    }
    if (!anchor) return;
    // The same anchor check as every other opening: an item the bar cannot place is refused.
    if (const std::optional<QString> rejection = anchor->menuBarAnchorRejection()) {
        StatusBar& statusBar = *services_.statusBar;
        LogFields fields = anchor->anchorDiagnosticFields(statusBar.coordinates().toYUp(statusBar.mouseLocation()));
        fields[QStringLiteral("reason")] = panelReason::reminder;
        fields[QStringLiteral("rejection")] = *rejection;
        record(caseName(SettingsModule::todo), QStringLiteral("panel.open_rejected"), fields);
        return;
    }
    closePanels(panelReason::reminder);
    statusItems_->lockWidths();
    prepareTodoHeight(anchor->button());
    todo->setContentSize(panelSize(SettingsModule::todo));
    todo->showUnder(anchor->button(), services_.statusBar);
    monitorOutsideClicks();
}

}  // namespace quillon
