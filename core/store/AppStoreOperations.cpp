// The to-do store's operations on to-dos, subtasks, the selection and the
// timer. Each saved change goes through the gate once; the toasts and undo
// records that follow some of them are set after the gate returns.
#include <algorithm>

#include "core/store/AppStore.h"
#include "core/todo/TodoEngine.h"
#include "platform/foundation/Uuid.h"

namespace quillon {

namespace {

const QString kCompletedText = QStringLiteral("已完成");
const QString kDeletedText = QStringLiteral("已删除");
const QString kRestoredText = QStringLiteral("已恢复到待办提醒");

[[noreturn]] void missingItem() { throw TodoFailure(TodoFailure::Case::missingItem); }

// The result is always a valid index into `active`, so callers subscript with it unchecked. An
// unknown id throws out of the mutation before it has edited anything.
qsizetype requireItem(const TodoSnapshot& snapshot, const QUuid& itemID) {
    const qsizetype index = snapshot.activeIndex(itemID);
    if (index < 0) missingItem();
    return index;
}

// The index belongs to this item's own list, so callers resolve the to-do first and then the
// subtask within it.
qsizetype requireSubtask(const TodoItem& item, const QUuid& subtaskID) {
    const qsizetype index = TodoEngine::subtaskIndex(item, subtaskID);
    if (index < 0) missingItem();
    return index;
}

// The insertion point `offset` steps away from position `from`; a step down
// passes the neighbour, so one more. Absent when it falls outside 0...count.
std::optional<qsizetype> stepDestination(qsizetype from, qsizetype offset, qsizetype count) {
    // Destinations are gaps between rows, counted before the moved row is taken out. With three
    // rows, moving row 1 down by 1 gives 1 + 1 + 1 = 3, the gap after row 2; moving it up by 1
    // gives 0. Row 2 moved down gives 4, which exceeds 3 and yields nothing.
    const qsizetype destination = from + offset + (offset > 0 ? 1 : 0);
    if (destination < 0 || destination > count) return std::nullopt;
    return destination;
}

}  // namespace

bool AppStore::add(const QString& title) {
    return change(
        [&](TodoSnapshot& snapshot) {
            const Date now = time_.now();  // the moment of creation, not the clock's last tick
            QString cleaned = TodoEngine::cleanTitle(title);
            snapshot.active.append(TodoItem{makeUuid(), std::move(cleaned), {}, now, std::nullopt, std::nullopt});
            // Runs after the append, so the selection is settled against a list that already holds
            // the new to-do.
            snapshot.normalizeSelection();
        },
        QStringLiteral("add(_:)"));
}

bool AppStore::rename(QUuid itemID, const QString& title) {
    return change([&](TodoSnapshot& snapshot) { TodoEngine::rename(itemID, title, snapshot); },
                  QStringLiteral("rename(_:to:)"));
}

bool AppStore::addSubtask(const QString& title, QUuid itemID) {
    return change(
        [&](TodoSnapshot& snapshot) {
            const qsizetype index = requireItem(snapshot, itemID);
            QString cleaned = TodoEngine::cleanTitle(title);
            snapshot.active[index].subtasks.append(TodoSubitem{makeUuid(), std::move(cleaned), std::nullopt});
        },
        QStringLiteral("addSubtask(_:to:)"));
}

bool AppStore::renameSubtask(QUuid subtaskID, QUuid itemID, const QString& title) {
    return change(
        [&](TodoSnapshot& snapshot) {
            const qsizetype index = requireItem(snapshot, itemID);
            const qsizetype position = requireSubtask(snapshot.active[index], subtaskID);
            QString cleaned = TodoEngine::cleanTitle(title);
            snapshot.active[index].subtasks[position].title = std::move(cleaned);
        },
        QStringLiteral("renameSubtask(_:in:to:)"));
}

// The mutation hands the removed subtask and its position out through locals, because after the
// change the snapshot no longer holds them. The undo record needs both to put the subtask back
// where it was.
bool AppStore::deleteSubtask(QUuid subtaskID, QUuid itemID) {
    TodoSubitem removed;
    qsizetype removedAt = 0;
    const bool saved = change(
        [&](TodoSnapshot& snapshot) {
            const qsizetype index = requireItem(snapshot, itemID);
            removedAt = requireSubtask(snapshot.active[index], subtaskID);
            removed = snapshot.active[index].subtasks.takeAt(removedAt);
        },
        QStringLiteral("deleteSubtask(_:in:)"));
    // A change that was not saved leaves the previous undo record and toast as they were.
    if (!saved) return false;
    undoRecord_ = undo::DeletedSubtask{itemID, removed, removedAt};
    showFeedback(removed.title, kDeletedText, true);
    return true;
}

// Completing and reopening share this path, and the engine's return value tells which one
// happened. Both arguments are copies, so the title is still readable for the toast once the
// snapshot has changed.
void AppStore::toggleSubtask(TodoSubitem subtask, TodoItem item) {
    bool nowComplete = false;
    // Every date an operation stores is read from the wall clock as it runs: the to-do
    // clock moves once a second, so its value can be older than a to-do made just now.
    const Date now = time_.now();
    const bool saved = change(
        [&](TodoSnapshot& snapshot) {
            nowComplete = TodoEngine::toggleSubtask(subtask.id, item.id, snapshot, now);
        },
        QStringLiteral("toggleSubtask(_:in:)"));
    if (!saved) return;
    if (nowComplete) {
        undoRecord_ = undo::SubtaskCompleted{item.id, subtask.id};
        showFeedback(subtask.title, kCompletedText, true);
    } else {
        // Undoing a ticked subtask simply toggles it again. If the record outlived a manual
        // reopening, undo would complete the subtask a second time, so the record and its toast go
        // together.
        undoRecord_.reset();
        dismissFeedback();
    }
}

void AppStore::complete(TodoItem item) {
    // Both values are read before the change, since the mutation may overwrite them. Undo uses
    // them to bring back the selection and the menu-bar state.
    const std::optional<QUuid> selectionBefore = snapshot_.selectedID;
    const std::optional<bool> menuBarEntryBefore = snapshot_.menuBarEntry;
    qsizetype completedAt = 0;
    const Date now = time_.now();  // not the to-do clock's last tick
    const bool saved = change(
        [&](TodoSnapshot& snapshot) {
            completedAt = TodoEngine::complete(item.id, snapshot, now);
            // Completing a to-do that isn't selected leaves the menu-bar flag alone, and so does
            // completing one while nothing is selected.
            if (selectionBefore != item.id) return;
            // The displayed to-do was completed: show the one that took its place, or the entry.
            snapshot.menuBarEntry = preferences_.completionDisplay == CompletionDisplay::entry;
            if (!snapshot.active.isEmpty()) {
                // The index is capped for when the last row was completed: with three to-dos,
                // completing index 2 leaves two, and min(2, 1) selects index 1. Completing index 0
                // selects the new index 0. An empty list skips this step, as there is nothing to
                // select.
                snapshot.selectedID = snapshot.active[std::min(completedAt, snapshot.active.size() - 1)].id;
            }
        },
        QStringLiteral("complete(_:)"));
    if (!saved) return;
    undoRecord_ = undo::Completed{item.id, completedAt, selectionBefore, menuBarEntryBefore};
    showFeedback(item.title, kCompletedText, true);
}

// The undo record carries the whole to-do rather than its id, because undo inserts it back into
// `active` from the record. The index and the earlier selection are kept for the same reason.
void AppStore::deleteItem(TodoItem item) {
    const std::optional<QUuid> selectionBefore = snapshot_.selectedID;
    const std::optional<bool> menuBarEntryBefore = snapshot_.menuBarEntry;
    TodoEngine::DeletedItem deleted;
    const bool saved = change([&](TodoSnapshot& snapshot) { deleted = TodoEngine::deleteItem(item.id, snapshot); },
                              QStringLiteral("delete(_:)"));
    if (!saved) return;
    undoRecord_ = undo::Deleted{deleted.item, deleted.index, selectionBefore, menuBarEntryBefore};
    showFeedback(item.title, kDeletedText, true);
}

void AppStore::restore(TodoItem item) {
    const bool saved = change([&](TodoSnapshot& snapshot) { TodoEngine::restore(item.id, snapshot, std::nullopt); },
                              QStringLiteral("restore(_:)"));
    if (!saved) return;
    // An earlier record could be the completion of this very to-do, and undoing it would try to
    // restore it again. The toast therefore offers no undo either.
    undoRecord_.reset();
    showFeedback(item.title, kRestoredText, false);
}

void AppStore::moveInPopover(QUuid itemID, qsizetype destination) {
    change([&](TodoSnapshot& snapshot) { TodoEngine::moveInPopover(itemID, destination, snapshot); },
           QStringLiteral("moveInPopover(_:to:)"));
}

// The offset counts rows of `reorderableItems()`, not of `active`, so the destination is a
// position in that list too. An id outside the list, or a step past either end, returns without
// starting a change.
void AppStore::moveBy(QUuid itemID, qsizetype offset) {
    const QList<TodoItem> reorderable = snapshot_.reorderableItems();
    const auto found = std::find_if(reorderable.begin(), reorderable.end(), [&](const TodoItem& i) { return i.id == itemID; });
    if (found == reorderable.end()) return;
    const auto destination = stepDestination(found - reorderable.begin(), offset, reorderable.size());
    if (destination) moveInPopover(itemID, *destination);
}

void AppStore::moveSubtask(QUuid subtaskID, QUuid itemID, qsizetype destination) {
    change([&](TodoSnapshot& snapshot) { TodoEngine::moveSubtask(subtaskID, itemID, destination, snapshot); },
           QStringLiteral("moveSubtask(_:in:to:)"));
}

// Turns a relative step into an insertion point among the to-do's subtasks and leaves the move to
// `moveSubtask`. A missing to-do or subtask is ignored here instead of throwing, as no mutation is
// running yet.
void AppStore::moveSubtaskBy(QUuid subtaskID, QUuid itemID, qsizetype offset) {
    const qsizetype index = snapshot_.activeIndex(itemID);
    if (index < 0) return;
    const TodoItem& item = snapshot_.active[index];
    const qsizetype from = TodoEngine::subtaskIndex(item, subtaskID);
    if (from < 0) return;
    const auto destination = stepDestination(from, offset, item.subtasks.size());
    if (destination) moveSubtask(subtaskID, itemID, *destination);
}

void AppStore::select(QUuid itemID) {
    change(
        [&](TodoSnapshot& snapshot) {
            snapshot.selectedID = itemID;  // not checked: views treat an unknown id as no selection
            // While the flag is true the menu bar shows no title, so choosing a to-do has to clear
            // it.
            snapshot.menuBarEntry = false;
        },
        QStringLiteral("select(_:)"));
}

// Only the flag changes. The selection stays, so the same to-do is there when its title is shown
// again.
void AppStore::hideMenuBarTitle() {
    change([](TodoSnapshot& snapshot) { snapshot.menuBarEntry = true; }, QStringLiteral("hideMenuBarTitle()"));
}

void AppStore::start(QUuid itemID, ClockMode mode, std::optional<qint64> minutes, Date at) {
    // The clock is moved first because the mutation reads its start time back from `clock_`, not
    // from `at`.
    clock_.setNow(at);
    change(
        [&](TodoSnapshot& snapshot) {
            std::optional<qint64> length = minutes;
            // The preferred length fills in only for a countdown without minutes. Any other mode
            // passes on what the caller gave, including no length at all.
            if (mode == ClockMode::countdown && !length) length = preferences_.todoMinutes;
            TodoEngine::start(itemID, mode, length, snapshot, clock_.now());
            snapshot.menuBarEntry = false;
        },
        QStringLiteral("start(_:mode:minutes:at:)"));
}

void AppStore::stop() {
    change([](TodoSnapshot& snapshot) { TodoEngine::stop(snapshot); }, QStringLiteral("stop()"));
}

void AppStore::pause(Date at) {
    tick(at);  // a countdown that has just run out expires instead of pausing
    change(
        [&](TodoSnapshot& snapshot) {
            auto& session = snapshot.session;
            // This also covers a countdown the tick above has just expired: its phase is no longer
            // running, so the expiry stands.
            if (!session || session->phase != ClockPhase::running) return;
            // The elapsed time is banked while `runStartedAt` is still set; clearing the start
            // first would lose the current run.
            session->elapsedBeforeRun = session->elapsed(at);
            session->runStartedAt.reset();
            session->phase = ClockPhase::paused;
        },
        QStringLiteral("pause(at:)"));
}

// Only a paused session continues; an expired or running one is left as it is. `elapsedBeforeRun`
// is not touched, so the time banked by `pause` still counts and the new run starts at `at`.
void AppStore::resume(Date at) {
    clock_.setNow(at);
    change(
        [&](TodoSnapshot& snapshot) {
            auto& session = snapshot.session;
            if (!session || session->phase != ClockPhase::paused) return;
            session->runStartedAt = at;
            session->phase = ClockPhase::running;
        },
        QStringLiteral("resume(at:)"));
}

}  // namespace quillon
