/*
 * Cancels the open draft once a snapshot no longer holds what it edits. The constructor connects
 * check to the store's snapshotChanged signal, and callers can also run it directly.
 */
#include "todo-panel/list/TodoDraftTargetWatch.h"

#include <algorithm>

#include "core/store/AppStore.h"
#include "todo-panel/list/TodoListHost.h"

namespace quillon {

namespace {

bool targetExists(const Draft& draft, const TodoSnapshot& snapshot) {
    // A new to-do has no existing target, so no snapshot can close it.
    if (draft.kind == Draft::Kind::task) return true;
    const qsizetype index = snapshot.activeIndex(draft.itemID);
    if (index < 0) return false;
    // Other kinds need just their to-do to be active; a subtask rename needs the subtask as well.
    if (draft.kind != Draft::Kind::renameSubtask) return true;
    const QList<TodoSubitem>& subtasks = snapshot.active[index].subtasks;
    return std::any_of(subtasks.begin(), subtasks.end(),
                       [&](const TodoSubitem& subtask) { return subtask.id == draft.subtaskID; });
}

}  // namespace

TodoDraftTargetWatch::TodoDraftTargetWatch(TodoListHost& host, QObject* parent) : QObject(parent), host_(host) {
    connect(&host_.store(), &AppStore::snapshotChanged, this, &TodoDraftTargetWatch::check);
}

bool TodoDraftTargetWatch::check(const TodoSnapshot& snapshot) {
    const std::optional<Draft>& draft = host_.state().draft;
    if (!draft || targetExists(*draft, snapshot)) return false;
    host_.cancelDraft();
    return true;
}

}  // namespace quillon
