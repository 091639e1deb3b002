// To-do reminders as desktop notifications: the wiring made once at launch, and the
// to-do panel opened when the user chose to view a delivered reminder.
#include "platform/menubar/StatusButton.h"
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
    actions.revealToDo = [self](QUuid, const QString&) {
        if (self) self->showReminderTodo();
    };
    todoReminders_ = std::make_unique<TodoReminderWiring>(*store_, *system_, *services_.notifications,
                                                          *services_.clock, *services_.log, std::move(actions));
}

void QuillonTodoApp::showReminderTodo() {
    ModulePanel* todo = panel(SettingsModule::todo);
    if (!todo || todo->isVisible() || !statusItems_) return;
    NativeMenuBar& bar = statusItems_->menuBar();
    if (MenuBarSlot* slot = bar.slot(SettingsModule::todo); slot && slot->isVisible()) {
        showPanel(SettingsModule::todo, panelReason::reminder);
        return;
    }
    // The to-do item is hidden: under the app's own item, else under any shown module item.
    StatusButton* anchor = bar.app() ? bar.app()->button() : nullptr;
    if (!anchor) {
        for (MenuBarSlot* slot : bar.orderedSlots()) {
            if (slot && slot->isVisible() && slot->button()) {
                anchor = slot->button();
                break;
            }
        }
    }
    if (!anchor) return;
    closePanels(panelReason::reminder);
    statusItems_->lockWidths();
    prepareTodoHeight(anchor);
    todo->setContentSize(panelSize(SettingsModule::todo));
    todo->showUnder(anchor, services_.statusBar);
    monitorOutsideClicks();
}

}  // namespace quillon
