/*
 * Chooses the next row to reveal when the pointer is near an edge of the viewport. It first
 * gathers the frames of the list being reordered, either the subtasks of one to-do or the
 * reorderable to-dos, then tests the top zone and after it the bottom one. A row without a
 * reported frame is skipped and does not stop the step.
 */
#include "todo-panel/drag/model/TodoAutoScroll.h"

#include <QList>
#include <algorithm>
#include <utility>

namespace quillon {

namespace {

using Row = std::pair<QUuid, QRectF>;

}  // namespace

std::optional<TodoScrollRequest> TodoAutoScroll::step(const TodoDragState& state, const TodoSnapshot& snapshot,
                                                      const TodoDragFrames& frames) {
    if (state.dragIsSettling || !state.inProgress()) return std::nullopt;
    const auto viewportFound = frames.constFind(TodoDragAnchor::viewport());
    if (viewportFound == frames.cend()) return std::nullopt;
    const QRectF viewport = viewportFound.value();

    QList<Row> rows;
    double pointer = 0;
    if (state.childDrag) {
        const qsizetype parentIndex = snapshot.activeIndex(state.childDrag->parentID);
        if (parentIndex < 0) return std::nullopt;
        const TodoItem& parent = snapshot.active[parentIndex];
        for (const TodoSubitem& subtask : parent.subtasks) {
            const auto found = frames.constFind(TodoDragAnchor::child(parent.id, subtask.id));
            if (found != frames.cend()) rows.append({subtask.id, found.value()});
        }
        pointer = state.childDrag->pointerY;
    } else {
        for (const TodoItem& item : snapshot.reorderableItems()) {
            const auto found = frames.constFind(TodoDragAnchor::row(item.id));
            if (found != frames.cend()) rows.append({item.id, found.value()});
        }
        // On screen order, which is the stored order except for rows still moving.
        std::stable_sort(rows.begin(), rows.end(),
                         [](const Row& a, const Row& b) { return a.second.top() < b.second.top(); });
        pointer = state.drag->pointerY;
    }

    if (pointer < viewport.top() + kEdgeZone) {
        // Walking up from the last row makes the first match the hidden row closest to the edge.
        // With the viewport top at 100, a pointer at 110 is in the zone (below 124), and rows with
        // tops at 20, 60 and 99.5 give the one at 60, since 99.5 is not below 99.
        for (auto row = rows.crbegin(); row != rows.crend(); ++row) {
            if (row->second.top() < viewport.top() - kHiddenSlack) return TodoScrollRequest{row->first, TodoScrollAnchor::top};
        }
    }
    // Still tested when the top zone found nothing to reveal: in a viewport less than 48 points
    // high the two zones overlap.
    if (pointer > viewport.bottom() - kEdgeZone) {
        for (const Row& row : rows) {
            if (row.second.bottom() > viewport.bottom() + kHiddenSlack) {
                return TodoScrollRequest{row.first, TodoScrollAnchor::bottom};
            }
        }
    }
    return std::nullopt;
}

}  // namespace quillon
