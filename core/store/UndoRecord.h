#pragma once
// The one change the to-do store can take back, with what it needs to do so.
// Private to the store.
#include <QUuid>
#include <optional>
#include <variant>

#include "core/todo/TodoItem.h"
#include "core/todo/TodoReminder.h"
#include "core/todo/TodoSubitem.h"

namespace quillon::undo {

// A to-do was completed; it goes back to `index` of the open list.
struct Completed {
    QUuid itemID;
    qsizetype index = 0;
    std::optional<QUuid> selectionBefore;
    std::optional<bool> menuBarEntryBefore;
};

// An open to-do was deleted; the removed value goes back to `index`.
struct Deleted {
    TodoItem item;
    qsizetype index = 0;
    std::optional<QUuid> selectionBefore;
    std::optional<bool> menuBarEntryBefore;
};

// A subtask was ticked off; undoing reopens it.
struct SubtaskCompleted {
    QUuid itemID;
    QUuid subtaskID;
};

// A subtask was deleted from `itemID`; it goes back to `index`.
struct DeletedSubtask {
    QUuid itemID;
    TodoSubitem subtask;
    qsizetype index = 0;
};

// A reminder was set, changed or removed; `before` is what the to-do had (none included).
struct ReminderChanged {
    QUuid itemID;
    std::optional<TodoReminder> before;
};

}  // namespace quillon::undo

namespace quillon {

using UndoRecord = std::variant<undo::Completed, undo::Deleted, undo::SubtaskCompleted, undo::DeletedSubtask, undo::ReminderChanged>;

}  // namespace quillon
