#pragma once
// Shows the reminder editor the panel's state asks for: while `reminderEditor` is
// set, a frameless popup under that to-do's menu button, built anew for every
// token so that each opening starts fresh. The editor's own close (cancel,
// Escape, a save or removal) and an outside click that ends the popup clear the
// panel's target; a target cleared by the panel (its hiding, Escape, a revealed
// reminder) closes the popup.
#include <QObject>
#include <QPointer>
#include <QUuid>
#include <optional>

#include "reminders/editor/TodoReminderPopover.h"
#include "todo-panel/model/TodoReminderEditorTarget.h"

namespace quillon {

class Clock;
class PopoverView;
class TodoListPage;
class TodoPanelController;

class TodoReminderEditorHost final : public QObject {
    Q_OBJECT

public:
    // The editor keeps this far from the edges of the screen's available area, as the
    // panels do.
    static constexpr int kScreenMargin = 8;

    // `systemClock` gives the moment a save happens at. The list page anchors the popup.
    TodoReminderEditorHost(TodoPanelController& controller, TodoListPage& list, const Clock& systemClock,
                           QObject* parent = nullptr);
    ~TodoReminderEditorHost() override;

    // The open editor, if any.
    TodoReminderPopover* editor() const { return editor_; }

private:
    void sync();
    void open(const TodoReminderEditorTarget& target);
    void closeEditor();
    void place();

    TodoPanelController& controller_;
    TodoListPage& list_;
    const Clock& clock_;
    QPointer<TodoReminderPopover> editor_;
    std::optional<TodoReminderEditorTarget> shown_;
    bool closing_ = false;
};

// Puts the reminder editor and the reminder line's words into the panel view.
TodoReminderEditorHost* installTodoReminderEditor(PopoverView& view, TodoListPage& list, const Clock& systemClock);

}  // namespace quillon
