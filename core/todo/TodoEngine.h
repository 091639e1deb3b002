#pragma once
// The pure operations that change a to-do snapshot: the title rule, renaming,
// starting and stopping the timer, completing, restoring, deleting and
// reordering to-dos, and the subtask operations. Each either makes its whole
// change or throws a TodoFailure and leaves the snapshot exactly as it was
// (every check comes before the first change). No clock, no state: operations
// that need the current moment take it as `now`.
//
// To-dos are looked up in `active` only, except by `restore`.
#include <QString>
#include <QUuid>
#include <optional>

#include "core/errors/TodoFailure.h"
#include "core/todo/ClockMode.h"
#include "core/todo/TodoSnapshot.h"

namespace quillon::TodoEngine {

// The place of the subtask `subtaskID` in `item`, or -1.
qsizetype subtaskIndex(const TodoItem& item, const QUuid& subtaskID);

// The largest title, in user-perceived characters, after trimming.
inline constexpr qsizetype kMaxTitleLength = 30;
// Countdown lengths accepted by `start`, in whole minutes.
inline constexpr qint64 kMinCountdownMinutes = 1;
inline constexpr qint64 kMaxCountdownMinutes = 1440;

// What `deleteItem` removed, kept by the store for its one-step undo.
struct DeletedItem {
    TodoItem item;
    qsizetype index = 0;
};

// Trims white space and line breaks from both ends; empty → emptyTitle; more
// than 30 user-perceived characters → titleTooLong.
QString cleanTitle(const QString& title);

void rename(const QUuid& itemID, const QString& title, TodoSnapshot& snapshot);
// Starts a new session on the item (replacing any session outright), selects the
// item and shows it in the menu bar. Countdowns need 1–1440 minutes; a stopwatch
// ignores `minutes`.
void start(const QUuid& itemID, ClockMode mode, std::optional<qint64> minutes, TodoSnapshot& snapshot, Date now);
// Ends the session and returns to the selection and menu-bar entry remembered
// when the first of a chain of starts happened. Without a session: nothing.
void stop(TodoSnapshot& snapshot);
// Moves the item to the front of `archived`; returns the index it had in `active`.
qsizetype complete(const QUuid& itemID, TodoSnapshot& snapshot, Date now);
// Puts an archived item back into `active` at `index` (clamped; the end when absent).
void restore(const QUuid& itemID, TodoSnapshot& snapshot, std::optional<qsizetype> index);
// Removes an open item. (`delete` is a C++ keyword.)
DeletedItem deleteItem(const QUuid& itemID, TodoSnapshot& snapshot);
// `destination` is an insertion point in the list as it was before the move.
void move(const QUuid& itemID, qsizetype destination, TodoSnapshot& snapshot);
// The same gesture in the panel, where the displayed to-do stays pinned in its slot.
void moveInPopover(const QUuid& itemID, qsizetype destination, TodoSnapshot& snapshot);
// Ticks a subtask off or back on; true when it is now complete.
bool toggleSubtask(const QUuid& subtaskID, const QUuid& itemID, TodoSnapshot& snapshot, Date now);
void moveSubtask(const QUuid& subtaskID, const QUuid& itemID, qsizetype destination, TodoSnapshot& snapshot);
// Puts a deleted subtask back at `index` (clamped); missingItem when the item is
// gone or already holds a subtask with that id.
void reinsertSubtask(const TodoSubitem& subtask, qsizetype index, const QUuid& itemID, TodoSnapshot& snapshot);

}  // namespace quillon::TodoEngine
